// The subscription of a publication's subroutine to the host's notice that its main window
// moved or changed size.
#pragma once

namespace qv::movesize {

void OnNotice();  // runs the subscribed subroutine, if armed
void Disarm();    // the closing notice: keep the line, stop running it
void Clear();     // unload: forget the line

}  // namespace qv::movesize
