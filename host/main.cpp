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

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr char kUsage[] =
    "usage: qvhost [options] PLUGIN [SCRIPT]\n"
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
    "                   system call; one not recorded, or any other, ends qvhost with status 4\n";

bool g_utf8 = false;

std::string ForOutput(const std::string& ansi) {
  return g_utf8 ? qvhost::Utf8Of(ansi) : ansi;
}

void Print(const std::string& text) {
  const std::string out = ForOutput(text) + "\n";
  std::fwrite(out.data(), 1, out.size(), stdout);
  std::fflush(stdout);
}

// The host's own error lines, in the same code page as the rest of its output: they quote the
// script (file names, subroutine names) and the plug-in's texts.
void PrintError(const std::string& text) {
  const std::string out = ForOutput("qvhost: " + text) + "\n";
  std::fflush(stdout);
  std::fwrite(out.data(), 1, out.size(), stderr);
  std::fflush(stderr);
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
Options ParseOptions(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) throw std::runtime_error(arg + " needs a value");
      return argv[++i];
    };
    if (arg == "--list") o.list = true;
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
    std::fputs(kUsage, stdout);
    return 0;
  }
  const std::vector<std::string>& positional = o.positional;
  if (positional.empty() || positional.size() > 2) {
    std::fputs(kUsage, stderr);
    return 1;
  }
  host.offerInterfaceAccess = o.offerInterfaceAccess;
  host.offerStreamAccess = o.offerStreamAccess;

  qvhost::Application application(host);
  qvhost::MainWindow mainWindow;
  qvhost::Plugin plugin(positional[0]);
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

int main(int argc, char** argv) {
  _setmode(_fileno(stdout), _O_BINARY);
  for (int i = 1; i < argc; ++i)
    if (std::string(argv[i]) == "--utf8") g_utf8 = true;  // before any error can be printed
  try {
    qvhost::FailureRecord record;  // named before the plug-in loads
    const Options options = ParseOptions(argc, argv);
    return CheckFailureRecord(record, options.expectedFailures, Run(options));
  } catch (const qvhost::BoundaryViolation& e) {
    PrintError(e.what());
    return 2;
  } catch (const std::exception& e) {
    PrintError(e.what());
    return 1;
  }
}
