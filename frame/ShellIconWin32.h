// The shell's registration of one notification icon (Shell_NotifyIconA), owned like the
// resources of Resources.h: the icon the record describes is added when the owner is made and
// removed when it is destroyed, so no icon outlives what owns it. The record stays the
// caller's, who keeps it alive for as long as the owner: every request sends its current
// content, the removal too (the window and identifier of the icon added).
#pragma once

#include <windows.h>

#include "frame/SystemCalls.h"

#include <shellapi.h>

namespace qv {

class ShellIconRegistration {
 public:
  // Adds the icon. A refusal is not reported: the registration stands, so that the icon is
  // added again when the taskbar is made anew, and removed all the same.
  explicit ShellIconRegistration(NOTIFYICONDATAA& record) : record_(&record) {
    QV_IGNORED_VALUE(Notify(NIM_ADD), "a refusal is not reported: the icon comes when the taskbar is made again");
  }
  ~ShellIconRegistration() {
    QV_IGNORED_VALUE(Notify(NIM_DELETE), "an icon the shell no longer has is gone already");
  }
  ShellIconRegistration(const ShellIconRegistration&) = delete;
  ShellIconRegistration& operator=(const ShellIconRegistration&) = delete;

  // A request about the icon, with the record's current content.
  BOOL Notify(DWORD request) { return Notify(request, *record_); }
  // Every request to the shell: a refusal is recorded here, and each caller says why it can go
  // without the answer or what it does with it.
  static BOOL Notify(DWORD request, NOTIFYICONDATAA& record) {
    return QV_CHECKED(Shell_NotifyIconA(request, &record));
  }

 private:
  NOTIFYICONDATAA* record_;
};

}  // namespace qv
