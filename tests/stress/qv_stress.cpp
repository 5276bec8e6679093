// The plug-in under hostile use, in one host process under Wine:
//   qv_stress hostile PLUGIN SCRATCH [--seed N] [--calls N]
//       every action through the exports with generated parameter texts, among them every word
//       the catalogue declares;
//   qv_stress soak PLUGIN SCRATCH [--cycles N]
//       start and stop every long-lived feature many times, counting what the process holds;
//   qv_stress unload PLUGIN SCRATCH [--cycles N] [--features cycle,MouseMonitor,...]
//       load, register, start every long-lived feature the catalogue declares (QV_STARTS),
//       unload, many times; --features narrows the run down to the start/stop cycle and the
//       features named, for finding a leak.
// A crash, a hang (a call that does not return within a minute), an exception across the
// boundary, a broken calling convention or growth of what the process holds ends the run
// with a message and a non-zero exit code; so does, at the end, anything the plug-in wrote,
// read or played that its catalogue rows do not declare (exit code 3).
#include "host/FailureRecord.h"
#include "host/Host.h"
#include "host/Input.h"
#include "host/MainWindow.h"
#include "host/Plugin.h"
#include "host/Script.h"
#include "frame/Resources.h"
#include "tests/stress/Declared.h"
#include "tests/stress/HostileTexts.h"
#include "tests/stress/ProcessCounters.h"
#include "frame/Sync.h"

#include <windows.h>
#include <shellapi.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace qvstress {
namespace {

// The call in progress, for the watchdog and the crash report.
struct CurrentCall {
  std::atomic<bool> running{false};
  std::atomic<DWORD> started{0};
  char text[512] = {};
} g_call;

void Describe(const std::string& action, const std::vector<std::string>& params, long index) {
  std::string text = "#" + std::to_string(index) + " " + action;
  for (const std::string& p : params) {
    std::string shown = p.size() > 40 ? p.substr(0, 40) + "...(" + std::to_string(p.size()) + ")" : p;
    for (char& c : shown)
      if (static_cast<unsigned char>(c) < 0x20) c = '.';
    text += " \"" + shown + "\"";
  }
  std::snprintf(g_call.text, sizeof g_call.text, "%s", text.c_str());
}

LONG WINAPI ReportCrash(EXCEPTION_POINTERS* e) {
  std::fprintf(stderr, "CRASH 0x%08lX at %p during %s\n", e->ExceptionRecord->ExceptionCode,
               e->ExceptionRecord->ExceptionAddress, g_call.text);
  std::fflush(stderr);
  TerminateProcess(GetCurrentProcess(), 3);
  return EXCEPTION_EXECUTE_HANDLER;
}


// Ends the process when one call takes longer than a minute, and closes any dialog an action
// opens (colour, font, message boxes) so that the run goes on.
//
// The caller waits until the watchdog has made its first round: in a fresh Wine prefix, the
// watchdog's first window call racing with the main thread's first library load deadlocked on
// the loader lock (the main thread held it, the watchdog waited for it, neither went on).
void StartWatchdogs() {
  const qv::UniqueHandle ready(CreateEventA(nullptr, TRUE, FALSE, nullptr));
  qv::Thread([ready = ready.get()] {
    for (bool first = true;; first = false) {
      if (g_call.running && GetTickCount() - g_call.started > 60000) {
        std::fprintf(stderr, "HANG during %s\n", g_call.text);
        std::fflush(stderr);
        TerminateProcess(GetCurrentProcess(), 4);  // not ExitProcess: the hang may hold the loader lock
      }
      // Only dialogs that show: Wine's dialogs cancelled while they still set themselves up keep
      // some of what they took (a few to forty GDI objects), which no code of the plug-in holds.
      for (HWND dialog : qvhost::input::VisibleDialogs()) PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
      if (first) SetEvent(ready);
      Sleep(100);
    }
  }).detach();
  WaitForSingleObject(ready.get(), INFINITE);
}

void Drain() {
  MSG msg;
  for (int i = 0; i < 200 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

const char kPublication[] =
    ":OnEvent\nSetVar \"[events]\" \"[events]+\"\nReturn\n"
    ":OnMouse\nSetVar \"[mouse]\" \"[qvMouseCode]\"\nReturn\n"
    ":OnFind\nSetVar \"[found]\" \"[qvFindFilesCount]\"\nReturn\n";

// What the plug-in did, in every publication of the run, that its catalogue does not declare.
std::vector<std::string> g_breaches;

// A host with a publication, its main window and the plug-in started. The plug-in unloads with
// it, and what the host's contract kept is added to the run's breaches.
struct Publication {
  explicit Publication(const std::string& plugin) : plugin(plugin) {
    script = std::make_unique<qvhost::Script>(host, this->plugin);
    script->Load(kPublication);
    this->plugin.Start(host, window.Handle());
  }
  ~Publication() {
    plugin.Unload();
    const std::vector<std::string>& breaches = host.contract.Breaches();
    g_breaches.insert(g_breaches.end(), breaches.begin(), breaches.end());
  }
  Publication(const Publication&) = delete;
  Publication& operator=(const Publication&) = delete;
  qvhost::Host host;
  qvhost::MainWindow window;
  qvhost::Plugin plugin;
  std::unique_ptr<qvhost::Script> script;

  // Runs an action by name; false also when the action does not exist.
  bool Run(const std::string& action, const std::vector<std::string>& params) {
    for (const auto& a : host.catalogue)
      if (!a.IsGroup() && a.name == action) return plugin.Exec(a.id, params);
    return false;
  }
};

std::vector<std::string> HandleTexts(HWND mainWindow) {
  std::vector<std::string> handles = {"0", std::to_string(reinterpret_cast<UINT_PTR>(mainWindow)),
                                      std::to_string(reinterpret_cast<UINT_PTR>(GetDesktopWindow()))};
  HWND stale = CreateWindowExA(0, "STATIC", "stale", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  handles.push_back(std::to_string(reinterpret_cast<UINT_PTR>(stale)));
  DestroyWindow(stale);  // a handle of a window that was just destroyed
  if (HWND shell = FindWindowA("Shell_TrayWnd", nullptr)) handles.push_back(std::to_string(UINT_PTR(shell)));
  if (HWND progman = FindWindowA("Progman", nullptr)) handles.push_back(std::to_string(UINT_PTR(progman)));
  return handles;
}

// Actions that end or restart the whole session: never run here (their flag mapping is tested
// through a seam, their word handling by the ordinary tests).
bool Skipped(const std::string& action) { return action == "qvExitWindows"; }

// Every word the actions read, and texts of the colour forms, which no word list holds.
std::vector<std::string> Keywords() {
  std::vector<std::string> words = AllDeclaredWords();
  words.insert(words.end(), {"255,0,0", "#FF0000"});
  return words;
}

int Hostile(const std::string& pluginPath, const std::string& scratch, std::uint64_t seed, long calls) {
  Publication pub(pluginPath);
  HostileTexts texts(seed, {Keywords(), HandleTexts(pub.window.Handle()), scratch});
  std::vector<const qvhost::RegisteredAction*> actions;
  for (const auto& a : pub.host.catalogue)
    if (!a.IsGroup() && !Skipped(a.name)) actions.push_back(&a);

  long trueResults = 0;
  const DWORD start = GetTickCount();
  for (long i = 0; i < calls; ++i) {
    const auto* action = actions[texts.Random()() % actions.size()];
    std::vector<std::string> params;
    for (int p = 0; p < action->count; ++p) params.push_back(texts.Next(qv::ParamKind(action->kinds[p])));
    Describe(action->name, params, i);
    g_call.started = GetTickCount();
    g_call.running = true;
    trueResults += pub.plugin.Exec(action->id, params);
    g_call.running = false;
    Drain();
    if (i % 1000 == 999) {
      std::printf("%ld calls, %ld true, %.1f s\n", i + 1, trueResults, (GetTickCount() - start) / 1000.0);
      std::fflush(stdout);
    }
  }
  Describe("nbMessage 2 and unload", {}, calls);
  pub.plugin.Message(2);
  std::printf("hostile: %ld calls (seed %llu), %ld answered true, no crash, no hang, %.1f s\n", calls,
              static_cast<unsigned long long>(seed), trueResults, (GetTickCount() - start) / 1000.0);
  return 0;
}

// A tree for the background searches: enough folders that a search is still running when the
// next step comes.
void MakeTree(const std::string& root) {
  CreateDirectoryA((root + "tree").c_str(), nullptr);
  for (int d = 0; d < 100; ++d) {
    const std::string folder = root + "tree\\d" + std::to_string(d);
    CreateDirectoryA(folder.c_str(), nullptr);
    for (int f = 0; f < 20; ++f) {
      const qv::UniqueFileHandle file(CreateFileA((folder + "\\f" + std::to_string(f) + ".txt").c_str(), GENERIC_WRITE,
                                                  0, nullptr, CREATE_ALWAYS, 0, nullptr));
    }
  }
}

void PumpFor(unsigned milliseconds) { qvhost::Script::PumpMessages(milliseconds); }

// One start/stop cycle of every long-lived feature. `slow` adds the features that take real
// time (dialogs, the journal re-arm timer).
void Cycle(Publication& pub, const std::string& scratch, long index, bool slow) {
  auto run = [&](const char* action, std::vector<std::string> params) {
    Describe(action, params, index);
    g_call.started = GetTickCount();
    g_call.running = true;
    pub.Run(action, params);
    g_call.running = false;
  };
  run("qvSetOnMoveSize", {"OnEvent"});
  pub.plugin.Message(5);
  run("qvSetMouseMonitor", {"Local", "OnMouse", "True"});
  run("qvConfigMouseMonitor", {"GetInfo", "True"});
  Drain();
  run("qvDelMouseMonitor", {});
  run("qvSetMouseMonitor", {"Global", "OnMouse", "False"});
  if (slow) {
    PostThreadMessageA(GetCurrentThreadId(), WM_CANCELJOURNAL, 0, 0);  // re-armed by its timer
    PumpFor(1200);
  }
  run("qvDelMouseMonitor", {});
  run("qvClipboardMonitor", {"True", "OnEvent"});
  qvhost::input::CopyText("soak");
  Drain();
  run("qvClipboardMonitor", {"False", ""});
  run("qvTrayIcon", {"", "tip", "OnEvent", "OnEvent"});
  run("qvTrayBalloon", {"title", "a|b", "Information", "OnEvent", "OnEvent"});
  run("qvDeleteTrayIcon", {});
  run("qvFindFiles", {"*.txt", scratch + "tree", "Async+SubFolders", "OnFind", "[result]", "Find"});
  run("qvFindFiles", {"", "", "", "", "", "Suspend"});
  run("qvFindFiles", {"", "", "", "", "", "Resume"});
  if (index % 2) run("qvFindFiles", {"", "", "", "", "", "Abort"});
  PumpFor(5);
  if (slow) {
    run("qvColorBox", {"Red", "10", "10", "HTML", "[colour]"});  // cancelled by the watchdog
    run("qvFontBox", {"Red", "Arial", "10", "Bold", "", "10", "10"});
  }
}

bool Grew(const ProcessCounters& before, const ProcessCounters& after) {
  return after.windows > before.windows || after.gdiObjects > before.gdiObjects + 2 ||
         after.kernelHandles > before.kernelHandles + 4 || after.threads > before.threads ||
         after.committed > before.committed + 512 * 1024;
}

// Settles what a cycle may leave in flight (a background search finishing, posted messages).
ProcessCounters Settled() {
  PumpFor(300);
  return ProcessCounters::Now();
}

// What the process holds at the start and at the end of each quarter of the cycles. A leak grows
// it in every stretch of cycles; a cache of the system fills once, at some point, and then stays.
// So a count leaks when it grows in both of the last two quarters.
class Quarters {
 public:
  explicit Quarters(long cycles) : quarter_(cycles / 4 > 0 ? cycles / 4 : 1) {}

  void Start() { marks_.push_back(Settled()); }
  // After the cycle of this index (from 0): a mark at the end of each quarter.
  void After(long index) {
    if ((index + 1) % quarter_ == 0 && marks_.size() < 5) marks_.push_back(Settled());
  }

  bool Leaks() const {
    const std::size_t n = marks_.size();
    return n >= 3 && Grew(marks_[n - 3], marks_[n - 2]) && Grew(marks_[n - 2], marks_[n - 1]);
  }

  void Print(const char* start) const {
    for (std::size_t i = 0; i < marks_.size(); ++i)
      std::printf("  %-14s %s\n", i == 0 ? start : (std::to_string(i) + "/4:").c_str(), marks_[i].Text().c_str());
    if (Leaks()) std::fprintf(stderr, "LEAK: what the process holds grows with the number of cycles\n");
  }

 private:
  long quarter_;
  std::vector<ProcessCounters> marks_;
};

int Soak(const std::string& pluginPath, const std::string& scratch, long cycles) {
  MakeTree(scratch);
  Publication pub(pluginPath);
  // An icon of the host's own stays in the notification area throughout, as on any desktop:
  // without it Wine hides its tray window whenever the plug-in's icon goes, and on an X display
  // without a window manager each hiding waits two seconds for an answer that never comes.
  NOTIFYICONDATAA own = {};
  own.cbSize = sizeof own;
  own.hWnd = pub.window.Handle();
  own.uID = 1;
  own.uFlags = NIF_ICON | NIF_TIP;
  own.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
  std::strcpy(own.szTip, "qv_stress");
  Shell_NotifyIconA(NIM_ADD, &own);
  // Warm up caches and lazy set-up; the system's font dialog fills its caches over its first two
  // showings.
  for (long i = 0; i < 10; ++i) Cycle(pub, scratch, i, i < 3);
  Quarters quarters(cycles);
  quarters.Start();
  const DWORD begin = GetTickCount();
  for (long i = 0; i < cycles; ++i) {
    Cycle(pub, scratch, i, i % 50 == 0);
    quarters.After(i);
    if (i % 100 == 99) {
      std::printf("%ld cycles, %.1f s\n", i + 1, (GetTickCount() - begin) / 1000.0);
      std::fflush(stdout);
    }
  }
  Shell_NotifyIconA(NIM_DELETE, &own);
  std::printf("soak: %ld cycles in %.1f s\n", cycles, (GetTickCount() - begin) / 1000.0);
  quarters.Print("after warm-up:");
  return quarters.Leaks() ? 5 : 0;
}

// Windows of the plug-in's hidden-window class left in this process.
BOOL CALLBACK CountPluginWindow(HWND w, LPARAM counter) {
  char cls[32] = {};
  DWORD pid = 0;
  GetWindowThreadProcessId(w, &pid);
  if (pid == GetCurrentProcessId() && GetClassNameA(w, cls, sizeof cls) && !std::strcmp(cls, "TPUtilWindow"))
    ++*reinterpret_cast<int*>(counter);
  return TRUE;
}

int PluginWindowsLeft() {
  int count = 0;
  EnumWindows(CountPluginWindow, reinterpret_cast<LPARAM>(&count));
  return count;
}

// Loads, and keeps, every system library the plug-in imports, as a host that uses them itself
// keeps them: their own load and unload is then not counted against the plug-in. (Wine's
// Internet library, for one, keeps handles from every load of its own.) The names are read
// from the plug-in's import table, mapped without running or resolving anything.
void KeepImportedLibraries(const std::string& pluginPath) {
  HMODULE image = LoadLibraryExA(pluginPath.c_str(), nullptr, DONT_RESOLVE_DLL_REFERENCES);
  if (!image) return;
  const auto* base = reinterpret_cast<const std::uint8_t*>(image);
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& directory = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  std::vector<std::string> names;
  if (directory.VirtualAddress)
    for (auto* entry = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + directory.VirtualAddress);
         entry->Name; ++entry)
      names.emplace_back(reinterpret_cast<const char*>(base + entry->Name));
  FreeLibrary(image);
  for (const std::string& name : names) LoadLibraryA(name.c_str());  // kept until the process ends
}

// The parameters each long-lived feature is started with, by its place, to be left running at the
// unload. Every feature a QV_STARTS row declares has its entry (checked below).
using qv::lifecycle::Place;
using StartParams = std::vector<std::string> (*)(long cycle, const std::string& scratch);
struct FeatureStart {
  Place place;
  StartParams params;
};
constexpr FeatureStart kFeatureStarts[] = {
    {Place::MoveSize, [](long, const std::string&) -> std::vector<std::string> { return {"OnEvent"}; }},
    {Place::MouseMonitor,
     [](long cycle, const std::string&) -> std::vector<std::string> {
       return {cycle % 2 ? "Global" : "Local", "OnMouse", "True"};
     }},
    {Place::ClipboardMonitor, [](long, const std::string&) -> std::vector<std::string> { return {"True", "OnEvent"}; }},
    {Place::TrayIcon, [](long, const std::string&) -> std::vector<std::string> { return {"", "tip", "OnEvent", "OnEvent"}; }},
    {Place::FileSearch,
     [](long, const std::string& scratch) -> std::vector<std::string> {
       return {"*.txt", scratch + "tree", "Async+SubFolders", "OnFind", "[result]", "Find"};
     }},
};

constexpr const FeatureStart* StartOf(Place place) {
  for (const FeatureStart& start : kFeatureStarts)
    if (start.place == place) return &start;
  return nullptr;
}
constexpr bool EveryDeclaredFeatureStarts() {
  for (const DeclaredFeature& feature : kDeclaredFeatures)
    if (!StartOf(feature.place)) return false;
  return true;
}
static_assert(EveryDeclaredFeatureStarts(), "a feature of a QV_STARTS row has no entry in kFeatureStarts");

// What the unload cycles use: the start/stop cycle ("cycle") and the declared features, by name.
struct UnloadSelection {
  bool cycle = true;
  std::set<Place> features;
  static UnloadSelection All() {
    UnloadSelection all;
    for (const DeclaredFeature& feature : kDeclaredFeatures) all.features.insert(feature.place);
    return all;
  }
  // A comma-separated list of names; nothing when one names neither the cycle nor a feature.
  static std::optional<UnloadSelection> Named(const std::string& list) {
    UnloadSelection chosen;
    chosen.cycle = false;
    for (std::size_t at = 0; at <= list.size();) {
      const std::size_t comma = std::min(list.find(',', at), list.size());
      const std::string name = list.substr(at, comma - at);
      at = comma + 1;
      if (name == "cycle") {
        chosen.cycle = true;
        continue;
      }
      bool known = false;
      for (const DeclaredFeature& feature : kDeclaredFeatures)
        if (name == feature.name) {
          chosen.features.insert(feature.place);
          known = true;
        }
      if (!known) return std::nullopt;
    }
    return chosen;
  }
  bool Has(Place place) const { return features.count(place) > 0; }
};

int Unload(const std::string& pluginPath, const std::string& scratch, long cycles, const UnloadSelection& use) {
  KeepImportedLibraries(pluginPath);
  MakeTree(scratch);
  Quarters quarters(cycles - 3);
  const DWORD begin = GetTickCount();
  for (long i = 0; i < cycles; ++i) {
    {
      Publication pub(pluginPath);
      if (use.cycle) Cycle(pub, scratch, i, false);
      // Leave everything running: every feature an action starts.
      for (const DeclaredFeature& feature : kDeclaredFeatures)
        if (use.Has(feature.place)) pub.Run(feature.action, StartOf(feature.place)->params(i, scratch));
      if (use.Has(Place::FileSearch) && i % 3 == 1) pub.Run("qvFindFiles", {"", "", "", "", "", "Suspend"});
      if (i % 2) pub.plugin.Message(2);  // with and without the closing notice
      Describe("unload", {}, i);
      g_call.started = GetTickCount();
      g_call.running = true;
      pub.plugin.Unload();
      g_call.running = false;
    }
    // Anything of the plug-in still alive would now run code that is gone.
    qvhost::input::CopyText("after unload");
    PostThreadMessageA(GetCurrentThreadId(), WM_CANCELJOURNAL, 0, 0);
    PumpFor(20);
    if (const int left = PluginWindowsLeft()) {
      std::fprintf(stderr, "cycle %ld: %d hidden windows of the plug-in outlived it\n", i, left);
      return 6;
    }
    if (i == 2) quarters.Start();
    if (i > 2) quarters.After(i - 3);
  }
  std::printf("unload: %ld load/use/unload cycles in %.1f s\n", cycles, (GetTickCount() - begin) / 1000.0);
  quarters.Print("cycle 3:");
  return quarters.Leaks() ? 5 : 0;
}

// Prints each distinct text once with how often it came, in the order they first came.
void PrintCounted(const std::vector<std::string>& texts) {
  std::vector<std::pair<std::string, long>> counts;
  for (const std::string& text : texts) {
    auto it = std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == text; });
    if (it == counts.end()) counts.emplace_back(text, 1);
    else ++it->second;
  }
  for (const auto& [text, count] : counts) std::printf("  %ld x %s\n", count, text.c_str());
}

// Prints what the plug-in recorded, counted by place; unexpected ones (not the test machine's
// own) make the status 4.
int ReportFailureRecord(const std::vector<qvhost::RecordedFailure>& failures, bool expected, int status) {
  std::vector<std::string> sites;
  std::size_t faults = 0;
  for (const qvhost::RecordedFailure& f : failures) {
    if (!qvhost::IsMachineMade(f)) ++faults;
    sites.push_back(f.call + " at " + f.place + " (" + f.why + ")");
  }
  std::printf("system failures recorded: %zu\n", failures.size());
  PrintCounted(sites);
  return status == 0 && !expected && faults > 0 ? 4 : status;
}

// Prints what the plug-in did undeclared, each distinct breach once with its count; any makes
// the status 3.
int ReportBreaches(int status) {
  std::printf("undeclared by the catalogue: %zu\n", g_breaches.size());
  PrintCounted(g_breaches);
  return status == 0 && !g_breaches.empty() ? 3 : status;
}

}  // namespace
}  // namespace qvstress

int main(int argc, char** argv) {
  using namespace qvstress;
  SetUnhandledExceptionFilter(ReportCrash);
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
  if (argc < 4) {
    std::fprintf(stderr, "usage: qv_stress hostile|soak|unload PLUGIN SCRATCH [--seed N] [--calls N] [--cycles N] "
                         "[--features cycle,NAME,...]\n");
    return 2;
  }
  const std::string mode = argv[1], plugin = argv[2], scratch = argv[3];
  std::uint64_t seed = 1;
  long count = 0;
  UnloadSelection use = UnloadSelection::All();  // what the unload cycles use (for narrowing down a leak)
  for (int i = 4; i < argc; ++i) {
    const std::string arg = argv[i];
    if ((arg == "--seed" || arg == "--calls" || arg == "--cycles" || arg == "--features") && i + 1 < argc) {
      const std::string value = argv[++i];
      if (arg == "--seed") {
        seed = std::stoull(value);
      } else if (arg == "--features") {
        const std::optional<UnloadSelection> named = UnloadSelection::Named(value);
        if (!named) {
          std::fprintf(stderr, "--features: a comma-separated list of cycle and the features");
          for (const DeclaredFeature& feature : kDeclaredFeatures) std::fprintf(stderr, " %s", feature.name);
          std::fprintf(stderr, "\n");
          return 2;
        }
        use = *named;
      } else {
        count = std::stol(value);
      }
    } else {
      std::fprintf(stderr, "unknown argument %s\n", arg.c_str());
      return 2;
    }
  }
  StartWatchdogs();
  SetCurrentDirectoryA(scratch.c_str());
  qvhost::FailureRecord record;  // named before the plug-in loads
  try {
    int status = 2;
    if (mode == "hostile") status = Hostile(plugin, scratch, seed, count ? count : 10000);
    else if (mode == "soak") status = Soak(plugin, scratch, count ? count : 1000);
    else if (mode == "unload") status = Unload(plugin, scratch, count ? count : 100, use);
    else std::fprintf(stderr, "unknown mode %s\n", mode.c_str());
    // Hostile texts make system calls fail on purpose (windows that are gone, files that cannot
    // be); the soak and the unload cycles use the features as a publication does, so any
    // recorded failure there is a fault.
    return ReportBreaches(ReportFailureRecord(record.TakeNew(), mode == "hostile", status));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "FAILED during %s: %s\n", g_call.text, e.what());
    return 1;
  }
}
