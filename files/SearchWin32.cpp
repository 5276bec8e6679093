#include "files/SearchWin32.h"

#include "frame/Feature.h"
#include "frame/Lifecycle.h"
#include "frame/LongPaths.h"
#include "frame/PathsWin32.h"
#include "frame/HostThread.h"
#include "frame/SystemCalls.h"

#include <winnetwk.h>

namespace qv::files {
namespace {

// The entries of a wide directory search, each also spelled for the script (DirEntry).
class FindListing final : public DirectoryListing {
 public:
  FindListing(HANDLE handle, const WIN32_FIND_DATAW& first, bool spelled)
      : handle_(handle), data_(first), spelled_(spelled) {}

  bool Next(DirEntry& entry) override {
    if (!first_ && !QV_CHECKED_LOOKUP(FindNextFileW(handle_.get(), &data_))) return false;
    first_ = false;
    data_.cFileName[MAX_PATH - 1] = L'\0';
    data_.cAlternateFileName[13] = L'\0';
    const std::wstring_view longName(data_.cFileName);
    wideName_.assign(longName.begin(), longName.end());
    if (spelled_) SpellEntry(longName, data_.cAlternateFileName, name_, maskName_);
    entry.wideName = wideName_;
    entry.name = name_;
    entry.maskName = maskName_;
    entry.attributes = data_.dwFileAttributes;
    entry.reparseTag = (data_.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) ? data_.dwReserved0 : 0;
    entry.size = (static_cast<std::uint64_t>(data_.nFileSizeHigh) << 32) | data_.nFileSizeLow;
    return true;
  }

 private:
  UniqueFindHandle handle_;
  WIN32_FIND_DATAW data_;
  bool spelled_;
  bool first_ = true;
  std::u16string wideName_;
  std::string name_, maskName_;
};

// A background search on the thread of a private thread pool.
//
// Why a pool: the plug-in's unload (inside the loader's detach notification) must be able to
// wait for a running search. A thread of the plug-in's own would need the loader lock to end,
// which the unloading thread holds; and whatever of its code runs after it signals its end
// would run in a module about to disappear. A pool callback returns into the system's code, and
// WaitForThreadpoolWorkCallbacks waits for exactly that return (or cancels a callback that has
// not started), without the loader lock. The callback itself never needs it: it only reads
// directories, allocates memory and posts one message (the targets, the code page tables and
// everything else that could load a library are prepared on the owner's thread).
//
// Why a private one, of one thread: the pool is closed with the component, so its thread ends
// (asynchronously, in the system's code) when the plug-in goes, instead of idling in the
// process's shared pool; and one search at a time needs no more.
class PoolWorker final : public SearchWorker {
 public:
  explicit PoolWorker(std::function<void()> body) : body_(std::move(body)) {}

  ~PoolWorker() override { Finish(); }

  bool Start(PTP_CALLBACK_ENVIRON environment) {
    work_.reset(QV_CHECKED(CreateThreadpoolWork(&PoolWorker::Run, this, environment)));
    if (!work_) return false;
    SubmitThreadpoolWork(work_.get());
    return true;
  }

  void Finish() override {
    if (work_ && !finished_) WaitForThreadpoolWorkCallbacks(work_.get(), TRUE);
    finished_ = true;
  }

 private:
  static void CALLBACK Run(PTP_CALLBACK_INSTANCE, PVOID context, PTP_WORK) {
    auto* self = static_cast<PoolWorker*>(context);
    Contained([&] { self->body_(); });
  }

  std::function<void()> body_;
  UniqueThreadpoolWork work_;  // closed after Finish() has waited for its callback
  bool finished_ = false;
};

}  // namespace

CodePageRules SystemCodePageRules() {
  QV_ON_HOST_THREAD();  // never a search's worker: see CodePageRulesFeature
  CodePageRules rules;
  for (int b = 0; b < 256; ++b) {
    rules.lead[b] = IsDBCSLeadByte(static_cast<BYTE>(b)) != FALSE;
    char c = static_cast<char>(b);
    if (b != 0 && !rules.lead[b]) QV_IGNORED_VALUE(CharUpperBuffA(&c, 1), "answers the count, always 1 here");
    rules.upper[b] = static_cast<unsigned char>(c);
  }
  return rules;
}

namespace {

// The system's rules are read on the host's thread when the host starts the library, before
// any action runs (a search's worker must never ask the system for them), and stay installed
// for the library's life.
class CodePageRulesFeature final : public lifecycle::Feature {
 public:
  CodePageRulesFeature() : Feature(lifecycle::Place::FileCodePage) {}
  void OnNotice(std::int32_t code) override {
    if (code == lifecycle::kStartNotice) InstallSystemRules(SystemCodePageRules());
  }
  void Unload(bool) override {}
} g_codePageRules;

}  // namespace

void SpellEntry(std::wstring_view longName, std::wstring_view shortName, std::string& name, std::string& maskName) {
  if (std::optional<std::string> exact = AnsiOfWide(longName)) {
    name = std::move(*exact);
    maskName = name;
    return;
  }
  std::optional<std::string> brief = shortName.empty() ? std::nullopt : AnsiOfWide(shortName);
  name = brief ? std::move(*brief) : std::string();
  // Character by character, a surrogate pair as one: what the code page lacks becomes a zero.
  maskName.clear();
  for (std::size_t i = 0; i < longName.size();) {
    const std::size_t units = IS_HIGH_SURROGATE(longName[i]) && i + 1 < longName.size() ? 2 : 1;
    const std::optional<std::string> one = AnsiOfWide(longName.substr(i, units));
    if (one) maskName += *one;
    else maskName += '\0';
    i += units;
  }
}

std::unique_ptr<DirectoryListing> Win32Directory::Open(const std::u16string& folder, std::string_view mask) {
  const std::optional<std::wstring> wideMask = WideOfAnsi(mask);
  if (!wideMask || wideMask->empty()) return nullptr;
  std::wstring pattern(reinterpret_cast<const wchar_t*>(folder.data()), folder.size());
  pattern += *wideMask;
  // Short names only where a name may be handed out: the system makes them on request.
  const bool spelled = names_ == Names::Spelled;
  WIN32_FIND_DATAW data;
  const HANDLE handle = QV_CHECKED_LOOKUP(FindFirstFileExW(pattern.c_str(), spelled ? FindExInfoStandard : FindExInfoBasic,
                                                           &data, FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH));
  if (handle == INVALID_HANDLE_VALUE) return nullptr;
  return std::make_unique<FindListing>(handle, data, spelled);
}

std::optional<FolderIdentity> Win32Directory::Identity(const std::u16string& folder) {
  // Opened through any link, so the identity is that of the folder the link leads to.
  const std::wstring path(reinterpret_cast<const wchar_t*>(folder.data()), folder.size());
  const UniqueFileHandle handle(QV_CHECKED_LOOKUP(CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                                              nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr)));
  BY_HANDLE_FILE_INFORMATION info;
  if (!handle || !QV_CHECKED(GetFileInformationByHandle(handle.get(), &info))) return std::nullopt;
  return FolderIdentity{info.dwVolumeSerialNumber, (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow};
}

std::optional<ResolvedFolder> ResolveFolder(std::string_view path) {
  std::optional<std::wstring> full = PlainSystemPath(path);
  if (!full) return std::nullopt;
  // A mapped drive letter is searched, and its results given, in the network form.
  if (full->size() >= 2 && (*full)[1] == L':') {
    const wchar_t drive[3] = {(*full)[0], L':', L'\0'};
    std::wstring remote(MAX_PATH, L'\0');
    DWORD size = static_cast<DWORD>(remote.size());
    DWORD result = WNetGetConnectionW(drive, remote.data(), &size);
    if (result == ERROR_MORE_DATA) {
      remote.assign(size + 1, L'\0');
      size = static_cast<DWORD>(remote.size());
      result = WNetGetConnectionW(drive, remote.data(), &size);
    }
    if (result == NO_ERROR) {
      remote.resize(std::char_traits<wchar_t>::length(remote.c_str()));
      if (!remote.empty()) *full = remote + full->substr(2);
    }
  }
  std::optional<std::string> spelling = ScriptPathOf(*full);
  if (!spelling) return std::nullopt;
  const std::u16string longForm = LongForm(std::u16string_view(reinterpret_cast<const char16_t*>(full->data()), full->size()));
  return ResolvedFolder{longForm, std::move(*spelling)};
}

// Without its event (the system could not make one) the gate never closes: WaitOpen does not wait.
EventGate::EventGate() : event_(QV_CHECKED(CreateEventA(nullptr, TRUE, TRUE, nullptr))) {}
void EventGate::Close() {
  if (event_) QV_IGNORED(ResetEvent(event_.get()), "an owned event: the call cannot fail");
}
void EventGate::Open() {
  if (event_) QV_IGNORED(SetEvent(event_.get()), "an owned event: the call cannot fail");
}
void EventGate::WaitOpen() {
  if (event_) QV_IGNORED(WaitForSingleObject(event_.get(), INFINITE) != WAIT_FAILED, "an owned event: it can only be signalled");
}

Win32SearchPlatform::Win32SearchPlatform(std::function<void()> onSearchDone)
    : onSearchDone_(std::move(onSearchDone)), messageWindow_([this](WindowMessage& m) {
        if (m.message == kSearchDoneMessage) {
          if (onSearchDone_) onSearchDone_();
        } else {
          DefaultHandling(window_, m);
        }
      }) {
  window_ = messageWindow_.get();
}

// Every worker has finished by now (the finder waits for its own); closing the pool, after its
// environment, then ends its thread.
Win32SearchPlatform::~Win32SearchPlatform() = default;

std::unique_ptr<SearchWorker> Win32SearchPlatform::StartWorker(std::function<void()> body) {
  if (!pool_) {
    pool_.reset(QV_CHECKED(CreateThreadpool(nullptr)));
    if (!pool_) return nullptr;
    SetThreadpoolThreadMaximum(pool_.get(), 1);
    QV_IGNORED(SetThreadpoolThreadMinimum(pool_.get(), 1),
               "the pool's thread is then ended and made anew after an idle spell");  // kept otherwise
    environment_.emplace(pool_.get());
  }
  auto worker = std::make_unique<PoolWorker>(std::move(body));
  if (!worker->Start(environment_->get())) return nullptr;
  return worker;
}

bool Win32SearchPlatform::PostSearchDone() {
  // The system refuses a post while the thread's message queue is full (10,000 messages): ask
  // again for a while, as the host drains it. Should it still refuse, the next "Find" collects
  // the ended search itself, so that no search stays busy for good.
  constexpr int kAttempts = 100;
  constexpr DWORD kPause = 20;  // milliseconds: two seconds in all
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    if (QV_CHECKED(PostMessageA(window_, kSearchDoneMessage, 0, 0))) return true;
    if (!IsWindow(window_)) return true;  // the finder is going: it waits for this worker itself
    Sleep(kPause);
  }
  return false;
}

}  // namespace qv::files
