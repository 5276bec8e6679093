// qvhost: loads a plug-in as the publication host does and runs a publication script in it.
#include "host/AnsiText.h"
#include "host/Application.h"
#include "host/FailureRecord.h"
#include "host/Host.h"
#include "host/MainWindow.h"
#include "host/Plugin.h"
#include "host/Script.h"

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr char kUsage[] =
    "usage: qvhost [options] PLUGIN [SCRIPT]\n"
    "       qvhost --runs LIST\n"
    "  --list           print the catalogue the plug-in registered\n"
    "  --info           print the plug-in's title, author and description\n"
    "  --trace          print every line of the script as it runs (\"# 12: SetVar ...\"), every\n"
    "                   action with its result (\"> ...\", \"= True\"), every line the plug-in plays\n"
    "                   (\"< ...\"), every alert (\"! ...\") and the host's own notices\n"
    "  --trace-plugin   the same without the script's own lines and the notices: only what\n"
    "                   passes between host and plug-in (the form of the reference's examples)\n"
    "  --set VAR=VALUE  set a host variable before the script runs, e.g. --set [Name]=x\n"
    "  --print VAR      print a host variable after the script, e.g. --print [LastError]\n"
    "  --vars           print all host variables after the script\n"
    "  --transcript     print the lines the plug-in played, after the script\n"
    "  --no-interface   do not offer the interface access (queries)\n"
    "  --no-stream      do not offer the stream access (embedded files)\n"
    "  --utf8           print in UTF-8 instead of the ANSI code page\n"
    "  --picture FILE[,WINDOW]  after the script, save a PNG picture of the screen or of the\n"
    "                   window (MainWindow, TrayIcon, Balloon, a custom window's name, a handle)\n"
    "  --expect-failure CALL  a test build of the plug-in records a failed answer of this\n"
    "                   system call; one not recorded, or any other, ends qvhost with status 4\n"
    "  --runs LIST      several runs in this one process, one after another, each as its own\n"
    "                   qvhost would run: a line of LIST (tab-separated) is OUT, FOLDER, then the\n"
    "                   run's arguments. The run starts in FOLDER on a thread of its own, its\n"
    "                   output goes to OUT.out and OUT.err, and OUT.status gets its exit status\n";

bool g_utf8 = false;
std::FILE* g_out = stdout;  // a run's output and error lines (--runs gives each run files of its own)
std::FILE* g_err = stderr;
HMODULE g_plugin = nullptr;  // the plug-in of the last run, to check that it was unloaded

std::string ForOutput(const std::string& ansi) {
  return g_utf8 ? qvhost::Utf8Of(ansi) : ansi;
}

void Print(const std::string& text) {
  const std::string out = ForOutput(text) + "\n";
  std::fwrite(out.data(), 1, out.size(), g_out);
  std::fflush(g_out);
}

// The host's own error lines, in the same code page as the rest of its output: they quote the
// script (file names, subroutine names) and the plug-in's texts.
void PrintError(const std::string& text) {
  const std::string out = ForOutput("qvhost: " + text) + "\n";
  std::fflush(g_out);
  std::fwrite(out.data(), 1, out.size(), g_err);
  std::fflush(g_err);
}

std::string KindsText(const qvhost::RegisteredAction& a) {
  std::string text;
  for (std::uint8_t k : a.kinds) text += (text.empty() ? "" : ",") + std::to_string(k);
  return text;
}

// What the command line asks for.
struct Options {
  bool help = false;
  bool list = false, info = false, trace = false, traceOwnLines = false, vars = false, transcript = false;
  bool offerInterfaceAccess = true, offerStreamAccess = true;
  std::vector<std::string> prints, sets, pictures, expectedFailures, positional;
};

// Reads the options up to the end or up to --help; throws for an unknown one or a missing value.
Options ParseOptions(const std::vector<std::string>& args) {
  Options o;
  const std::size_t count = args.size();
  for (std::size_t i = 0; i < count; ++i) {
    const std::string arg = args[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= count) throw std::runtime_error(arg + " needs a value");
      return args[++i];
    };
    if (arg == "--list") o.list = true;
    else if (arg == "--runs") throw std::runtime_error("--runs goes alone: qvhost --runs LIST");
    else if (arg == "--info") o.info = true;
    else if (arg == "--trace") o.trace = o.traceOwnLines = true;
    else if (arg == "--trace-plugin") o.trace = true;
    else if (arg == "--vars") o.vars = true;
    else if (arg == "--transcript") o.transcript = true;
    else if (arg == "--utf8") g_utf8 = true;
    else if (arg == "--no-interface") o.offerInterfaceAccess = false;
    else if (arg == "--no-stream") o.offerStreamAccess = false;
    else if (arg == "--print") o.prints.push_back(value());
    else if (arg == "--set") o.sets.push_back(value());
    else if (arg == "--picture") o.pictures.push_back(value());
    else if (arg == "--expect-failure") o.expectedFailures.push_back(value());
    else if (arg == "--help" || arg == "-h") {
      o.help = true;
      return o;
    } else if (arg.rfind("--", 0) == 0) throw std::runtime_error("unknown option " + arg);
    else o.positional.push_back(arg);
  }
  return o;
}

// The script file, loaded and run; Embed lines name files beside it.
void RunScriptFile(qvhost::Script& script, const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot read " + path);
  std::stringstream text;
  text << file.rdbuf();
  char full[MAX_PATH] = {};
  char* fileName = nullptr;
  if (GetFullPathNameA(path.c_str(), MAX_PATH, full, &fileName) && fileName)
    script.directory.assign(full, fileName - 1);
  script.Load(text.str());
  script.Run();
}

int Run(const Options& o) {
  qvhost::Host host;
  if (o.help) {
    std::fputs(kUsage, g_out);
    return 0;
  }
  const std::vector<std::string>& positional = o.positional;
  if (positional.empty() || positional.size() > 2) {
    std::fputs(kUsage, g_err);
    return 1;
  }
  host.offerInterfaceAccess = o.offerInterfaceAccess;
  host.offerStreamAccess = o.offerStreamAccess;

  qvhost::Application application(host);
  qvhost::MainWindow mainWindow;
  qvhost::Plugin plugin(positional[0]);
  g_plugin = plugin.Module();
  qvhost::Script script(host, plugin);
  if (o.trace) script.trace = Print;
  script.traceOwnLines = o.traceOwnLines;
  for (const std::string& s : o.sets) {
    const std::size_t eq = s.find('=');
    if (eq == std::string::npos) throw std::runtime_error("--set needs VAR=VALUE");
    host.SetVar(s.substr(0, eq), s.substr(eq + 1));
  }

  host.SetMainWindow(mainWindow.Handle());
  const auto texts = plugin.Init(mainWindow.Handle());
  plugin.Register(host);
  plugin.RegisterOptional(host);
  plugin.Message(1);
  // From now on the main window tells the plug-in whenever it moves or changes size, as the
  // publication host does; until the plug-in is told the publication closes.
  mainWindow.OnMoveOrSize([&script] { script.Notice(5, "main window moved or sized"); });
  struct Quiet {
    qvhost::MainWindow& window;
    ~Quiet() { window.OnMoveOrSize(nullptr); }
  } quiet{mainWindow};

  if (o.info) {
    Print("title: " + texts.title);
    Print("author: " + texts.author);
    Print("description: " + texts.description);
  }
  if (o.list)
    for (const auto& a : host.catalogue) {
      if (a.IsGroup())
        Print("[" + a.name + "]");
      else
        Print(std::to_string(a.id) + " " + a.name + " (" + KindsText(a) + ") " + a.hint);
    }

  if (positional.size() == 2) RunScriptFile(script, positional[1]);

  for (const std::string& picture : o.pictures) {
    const std::size_t comma = picture.find(',');
    script.SavePictureOf(picture.substr(0, comma), comma == std::string::npos ? "" : picture.substr(comma + 1),
                         "--picture: ");
  }

  for (const std::string& name : o.prints) Print(name + "=" + host.GetVar(name));
  if (o.vars)
    for (const auto& [name, value] : host.Variables()) Print(name + "=" + value);
  if (o.transcript)
    for (const std::string& line : host.transcript) Print(line);

  mainWindow.OnMoveOrSize(nullptr);
  plugin.Message(2);
  // What the plug-in did that its catalogue does not declare.
  for (const std::string& breach : host.contract.Breaches()) PrintError("undeclared: " + breach);
  return host.contract.Breaches().empty() ? 0 : 3;
}

}  // namespace

// What a test build of the plug-in recorded, up to its unload: every failure is printed, and
// one the command line does not expect makes the status 4.
int CheckFailureRecord(qvhost::FailureRecord& record, const std::vector<std::string>& expected, int status) {
  bool unexpected = false;
  std::vector<std::string> unseen = expected;
  for (const qvhost::RecordedFailure& failure : record.TakeNew()) {
    const bool known = qvhost::IsExpected(failure, expected) || qvhost::IsMachineMade(failure);
    PrintError(std::string(known ? "expected" : "unexpected") + " system failure: " + failure.Text());
    unexpected = unexpected || !known;
    std::erase(unseen, failure.call);
  }
  for (const std::string& call : unseen) PrintError("expected a failure of " + call + ", none recorded");
  return status == 0 && (unexpected || !unseen.empty()) ? 4 : status;
}

namespace {

// One run as the command line ARGS asks for it; its exit status.
int RunOnce(qvhost::FailureRecord& record, const std::vector<std::string>& args) {
  g_utf8 = std::find(args.begin(), args.end(), "--utf8") != args.end();  // before any error can be printed
  try {
    const Options options = ParseOptions(args);
    return CheckFailureRecord(record, options.expectedFailures, Run(options));
  } catch (const qvhost::BoundaryViolation& e) {
    PrintError(e.what());
    return 2;
  } catch (const std::exception& e) {
    PrintError(e.what());
    return 1;
  }
}

// --runs LIST: the runs of LIST one after another, each on a thread of its own (so that what a
// run leaves in its thread, such as its windows, its message queue, its keyboard layout, ends
// with it), with the plug-in loaded anew. A run that does not end in its time ends the whole
// list, since what it holds would be shared with the next; so does a plug-in that stays loaded.
struct OneRun {
  qvhost::FailureRecord* record;
  std::vector<std::string> args;
  int status = 1;
};

DWORD WINAPI RunThread(void* parameter) {
  auto& run = *static_cast<OneRun*>(parameter);
  run.status = RunOnce(*run.record, run.args);
  return 0;
}

std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
    fields.push_back(line.substr(start, tab - start));
  fields.push_back(line.substr(start));
  return fields;
}

int RunList(qvhost::FailureRecord& record, const std::string& listPath, DWORD timeoutMs) {
  std::ifstream list(listPath, std::ios::binary);
  if (!list) throw std::runtime_error("cannot read " + listPath);
  for (std::string line; std::getline(list, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    std::vector<std::string> fields = SplitTabs(line);
    if (fields.size() < 3) throw std::runtime_error("a line of " + listPath + " lacks OUT, FOLDER or arguments: " + line);
    const std::string out = fields[0];
    if (!SetCurrentDirectoryA(fields[1].c_str())) throw std::runtime_error("cannot enter the folder " + fields[1]);
    struct Files {
      std::FILE* out;
      std::FILE* err;
      ~Files() {
        g_out = stdout, g_err = stderr;
        if (out) std::fclose(out);
        if (err) std::fclose(err);
      }
    } files{std::fopen((out + ".out").c_str(), "wb"), std::fopen((out + ".err").c_str(), "wb")};
    if (!files.out || !files.err) throw std::runtime_error("cannot write " + out + ".out or .err");
    g_out = files.out, g_err = files.err;
    OneRun run{&record, {fields.begin() + 2, fields.end()}};
    qv::UniqueHandle thread(CreateThread(nullptr, 0, RunThread, &run, 0, nullptr));
    if (!thread) throw std::runtime_error("cannot start a thread for " + out);
    if (WaitForSingleObject(thread.get(), timeoutMs) != WAIT_OBJECT_0) {
      PrintError("the run did not end in " + std::to_string(timeoutMs / 1000) + " s");
      std::fflush(nullptr);
      std::fprintf(stderr, "qvhost: %s did not end in its time; the later runs of the list are not run\n", out.c_str());
      std::fflush(stderr);
      TerminateProcess(GetCurrentProcess(), 5);  // its thread may hold anything the next run would need
    }
    char name[MAX_PATH];
    if (g_plugin && GetModuleFileNameA(g_plugin, name, MAX_PATH)) {
      PrintError("the plug-in stayed loaded after the run; the later runs of the list are not run");
      std::ofstream(out + ".status") << 6 << "\n";
      return 6;
    }
    std::ofstream(out + ".status") << run.status << "\n";
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  _setmode(_fileno(stdout), _O_BINARY);
  const std::vector<std::string> args(argv + 1, argv + argc);
  g_utf8 = std::find(args.begin(), args.end(), "--utf8") != args.end();  // before any error can be printed
  try {
    qvhost::FailureRecord record;  // named before the plug-in loads
    if (args.empty() || args[0] != "--runs") return RunOnce(record, args);
    if (args.size() != 2) throw std::runtime_error("usage: qvhost --runs LIST");
    const char* scale = std::getenv("QV_TIME_SCALE");
    return RunList(record, args[1], 120000u * static_cast<DWORD>(scale ? std::max(1, std::atoi(scale)) : 1));
  } catch (const std::exception& e) {
    PrintError(e.what());
    return 1;
  }
}
