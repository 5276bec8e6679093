// Real windows for the window-action tests: windows of the test itself, and a window of a
// second process (the window_owner helper).
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace qvtest {

inline std::string HandleText(HWND window) {
  return std::to_string(static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(window)));
}

inline std::string TitleOf(HWND window) {
  char text[1024] = {};
  GetWindowTextA(window, text, sizeof text);
  return text;
}

inline LONG ExStyleOf(HWND window) { return GetWindowLongA(window, GWL_EXSTYLE); }

inline void PumpMessages() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

// A top-level window of this thread. Its procedure counts the close requests it sees and,
// when `refuseClose` is set, ignores them.
class TestWindow {
 public:
  explicit TestWindow(const std::string& title, DWORD style = WS_OVERLAPPEDWINDOW, const char* className = nullptr,
                      RECT box = {200, 150, 200 + 320, 150 + 240}) {
    EnsureClass(className ? className : kClassName);
    window_ = CreateWindowExA(0, className ? className : kClassName, title.c_str(), style, box.left, box.top,
                              box.right - box.left, box.bottom - box.top, nullptr, nullptr, GetModuleHandleA(nullptr),
                              this);
    if (window_) SetWindowLongPtrA(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  ~TestWindow() {
    if (IsWindow(window_)) DestroyWindow(window_);
  }
  TestWindow(const TestWindow&) = delete;
  TestWindow& operator=(const TestWindow&) = delete;

  HWND get() const { return window_; }
  std::string Text() const { return HandleText(window_); }

  bool refuseClose = false;
  int closeRequests = 0;

 private:
  static constexpr char kClassName[] = "qvTestWindow";

  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
    auto* self = reinterpret_cast<TestWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (self && message == WM_CLOSE) {
      ++self->closeRequests;
      if (self->refuseClose) return 0;
    }
    return DefWindowProcA(window, message, w, l);
  }
  static void EnsureClass(const char* name) {
    WNDCLASSA wc{};
    if (GetClassInfoA(GetModuleHandleA(nullptr), name, &wc)) return;
    wc.lpfnWndProc = Procedure;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = name;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    RegisterClassA(&wc);
  }

  HWND window_ = nullptr;
};

// The window_owner helper: a second process with one window of the given class and title; run
// from `program` where given (a copy of the helper under another name).
class OwnerProcess {
 public:
  OwnerProcess(const std::string& className, const std::string& title, const std::wstring& program = {}) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) return;
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = writeEnd;
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    auto wide = [](const std::string& text) {
      std::wstring w(text.size(), L'\0');
      w.resize(std::size_t(MultiByteToWideChar(CP_ACP, 0, text.data(), int(text.size()), w.data(), int(w.size()))));
      return w;
    };
    const std::wstring path = program.empty() ? wide(ProgramPath()) : program;
    std::wstring command = L"\"" + path + L"\" " + wide("\"" + className + "\" \"" + title + "\"");
    if (CreateProcessW(path.c_str(), command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &info_)) {
      CloseHandle(writeEnd);
      writeEnd = nullptr;
      std::string line;
      char c;
      DWORD got;
      while (ReadFile(readEnd, &c, 1, &got, nullptr) && got == 1 && c != '\n') line += c;
      if (!line.empty()) window_ = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(std::stoul(line)));
    }
    if (writeEnd) CloseHandle(writeEnd);
    CloseHandle(readEnd);
  }
  ~OwnerProcess() {
    if (!info_.hProcess) return;
    if (IsWindow(window_)) PostMessageA(window_, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(info_.hProcess, 10000) != WAIT_OBJECT_0) TerminateProcess(info_.hProcess, 1);
    CloseHandle(info_.hThread);
    CloseHandle(info_.hProcess);
  }
  OwnerProcess(const OwnerProcess&) = delete;
  OwnerProcess& operator=(const OwnerProcess&) = delete;

  HWND window() const { return window_; }
  std::string Text() const { return HandleText(window_); }
  DWORD ProcessId() const { return info_.dwProcessId; }

  // The helper's program file, in the Windows form.
  static std::string ProgramPath() {
    std::string path = "Z:" QV_WINDOW_OWNER;
    for (char& c : path)
      if (c == '/') c = '\\';
    return path;
  }

 private:
  PROCESS_INFORMATION info_{};
  HWND window_ = nullptr;
};

}  // namespace qvtest
