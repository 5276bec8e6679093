// The system side of the file search: the wide directory search (FindFirstFileExW), full paths with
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

// The wide directory search (FindFirstFileExW), each entry spelled for the script; or, for a
// walk that hands no name out (the folder size), neither spelled nor with short names.
class Win32Directory : public DirectorySource {
 public:
  enum class Names { Spelled, Unused };
  explicit Win32Directory(Names names = Names::Spelled) : names_(names) {}
  std::unique_ptr<DirectoryListing> Open(const std::u16string& folder, std::string_view mask) override;
  std::optional<FolderIdentity> Identity(const std::u16string& folder) override;

 private:
  Names names_;
};

// How a listed entry reads in the script (DirEntry): `name` the long name where the code page
// spells it exactly, else the short name where that does, else empty; `maskName` the long name
// with a zero byte for each character the code page cannot spell.
void SpellEntry(std::wstring_view longName, std::wstring_view shortName, std::string& name, std::string& maskName);

// A folder text of the script as a full path of the system (long form), a mapped drive letter
// in the network form (\\server\share), with its spelling for the results.
std::optional<ResolvedFolder> ResolveFolder(std::string_view path);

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

  std::unique_ptr<DirectoryListing> Open(const std::u16string& folder, std::string_view mask) override {
    return directory_.Open(folder, mask);
  }
  std::optional<FolderIdentity> Identity(const std::u16string& folder) override { return directory_.Identity(folder); }
  std::optional<ResolvedFolder> FullPath(std::string_view path) const override { return ResolveFolder(path); }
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
