// The system side of the file search: the directory search (FindFirstFileA), full paths with
// the network form of mapped drives, the ANSI code page's letter case, a worker on the system
// thread pool, the pause gate and the hidden window that receives the end message.
#pragma once

#include "files/FileText.h"
#include "files/SearchEngine.h"
#include "frame/Resources.h"
#include "frame/MessageWindowsWin32.h"

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace qv::files {

// The end message of a background search.
inline constexpr UINT kSearchDoneMessage = WM_USER + 1;

// The letter case and lead bytes of the system's ANSI code page; installed as the files group's
// rules (SystemRules) when the host starts the library.
CodePageRules SystemCodePageRules();

class Win32Directory : public DirectorySource {
 public:
  std::unique_ptr<DirectoryListing> Open(const std::string& pattern) override;
  std::optional<FolderIdentity> Identity(const std::string& folder) override;
};

// GetFullPathNameA, then the network form (\\server\share) of a mapped drive letter.
std::string FullPathOf(std::string_view path);

// A manual-reset event: open while signalled.
class EventGate : public PauseGate {
 public:
  EventGate();
  void Close() override;
  void Open() override;
  void WaitOpen() override;

 private:
  UniqueHandle event_;
};

class Win32SearchPlatform : public SearchPlatform {
 public:
  // `onSearchDone` runs on this thread when a worker's end message arrives.
  explicit Win32SearchPlatform(std::function<void()> onSearchDone);
  ~Win32SearchPlatform() override;
  Win32SearchPlatform(const Win32SearchPlatform&) = delete;
  Win32SearchPlatform& operator=(const Win32SearchPlatform&) = delete;

  bool HasWindow() const { return window_ != nullptr; }
  HWND Window() const { return window_; }

  std::unique_ptr<DirectoryListing> Open(const std::string& pattern) override { return directory_.Open(pattern); }
  std::optional<FolderIdentity> Identity(const std::string& folder) override { return directory_.Identity(folder); }
  std::string FullPath(std::string_view path) const override { return FullPathOf(path); }
  std::unique_ptr<SearchWorker> StartWorker(std::function<void()> body) override;
  bool PostSearchDone() override;
  PauseGate& Gate() override { return gate_; }

 private:
  Win32Directory directory_;
  EventGate gate_;
  std::function<void()> onSearchDone_;
  MessageWindow messageWindow_;
  HWND window_ = nullptr;
  UniqueThreadpool pool_;  // the workers' private pool, made with the first worker
  std::optional<ThreadpoolEnvironment> environment_;  // bound to pool_, destroyed before it
};

}  // namespace qv::files
