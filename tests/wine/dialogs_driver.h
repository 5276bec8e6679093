// Drives a system dialog that an action opens on this thread: a thread timer, dispatched by
// the dialog's own modal loop, finds the dialog once it shows and hands it to the test's step,
// which reads it and confirms or cancels it.
#pragma once

#include "host/Input.h"

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace qvtest {

class DialogDriver {
 public:
  explicit DialogDriver(std::function<void(HWND)> step) : step_(std::move(step)) {
    current_ = this;
    timer_ = SetTimer(nullptr, 0, 30, &Tick);
  }
  ~DialogDriver() {
    KillTimer(nullptr, timer_);
    current_ = nullptr;
  }
  DialogDriver(const DialogDriver&) = delete;
  DialogDriver& operator=(const DialogDriver&) = delete;

  bool Acted() const { return acted_; }

  // The visible dialog ("#32770") of this thread, or null.
  static HWND FindDialog() {
    const std::vector<HWND> dialogs = qvhost::input::VisibleDialogs(GetCurrentThreadId());
    return dialogs.empty() ? nullptr : dialogs.front();
  }

  static void Confirm(HWND dialog) { PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0); }
  static void Cancel(HWND dialog) { PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0); }

  static std::string ItemText(HWND dialog, int id) {
    char text[256] = {};
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
  }

 private:
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    DialogDriver* self = current_;
    if (!self) return;
    HWND dialog = FindDialog();
    if (!dialog) return;
    if (self->acted_) {
      // A step that left its dialog open (a failed expectation): close it after a while.
      if (++self->ticksAfter_ > 100) Cancel(dialog);
      return;
    }
    self->acted_ = true;
    try {
      self->step_(dialog);
    } catch (...) {
      Cancel(dialog);  // never leave a test waiting on the dialog
    }
  }

  static inline DialogDriver* current_ = nullptr;
  std::function<void(HWND)> step_;
  UINT_PTR timer_ = 0;
  bool acted_ = false;
  int ticksAfter_ = 0;
};

}  // namespace qvtest
