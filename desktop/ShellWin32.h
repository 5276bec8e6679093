// The taskbar and the screen saver on this system: the layer under the taskbar and screen
// saver groups' actions.
#pragma once

namespace qv::desktop {

// Shows or hides the top-level window of that class and title (a null title: any title); no
// such window, nothing happens.
void ShowTopLevelWindow(const char* className, const char* title, bool show);

// The screen-saver-active setting: true when its lowest byte is not zero, false when it cannot
// be read.
bool ScreenSaverActive();

// Switches the screen saver on or off for this session: neither written to the user profile
// nor broadcast.
void SetScreenSaverActive(bool active);

// Asks the system to start the screen saver now.
void StartScreenSaver();

}  // namespace qv::desktop
