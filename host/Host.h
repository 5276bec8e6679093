// The substitute host: what a publication host offers a plug-in. It keeps the host variables,
// records the catalogue the plug-in registers and every script line the plug-in plays, and
// answers the host queries. One host is current at a time; the service entries reach it.
#pragma once

#include "host/Contract.h"
#include "host/CustomWindows.h"
#include "host/EmbeddedFiles.h"
#include "host/Names.h"

#include <windows.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace qvhost {

struct RegisteredAction {
  std::int32_t id = 0;
  std::string name;
  std::string hint;
  std::vector<std::uint8_t> kinds;  // as passed: lastIndex + 1 bytes
  std::int32_t lastIndex = 0;
  std::int32_t count = 0;
  bool IsGroup() const { return id == 0; }
};

// Runs script lines that the plug-in plays, and names the publication's subroutines.
class ScriptRunner {
 public:
  virtual ~ScriptRunner() = default;
  virtual void RunLine(const std::string& line) = 0;
  virtual std::vector<std::string> SubroutineNames() const = 0;
};

class Host {
 public:
  Host();
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  static Host& Current();  // the host the service entries talk to

  // What the host offers; switch off before registration to test a host without them.
  bool offerInterfaceAccess = true;
  bool offerStreamAccess = true;

  // Host variables; names carry their square brackets ("[PubLeft]").
  std::string GetVar(std::string_view name) const;
  void SetVar(std::string_view name, std::string_view value);
  bool HasVar(std::string_view name) const;
  // How many times the variable has been written (by the script, the plug-in or a line it
  // played), for the script's WaitFor line.
  std::uint64_t WriteCount(std::string_view name) const;
  const std::map<std::string, std::string, NameLess>& Variables() const { return variables_; }
  // A variable the host itself provides ("[AppTitle]"): it reads like any other until the
  // publication sets a value of its own, and Variables() does not list it.
  void SetBuiltinVar(std::string_view name, std::string_view value) { builtins_[std::string(name)] = value; }

  // Publication objects the host reports by name (query code 7), e.g. Rectangle objects.
  void SetObjectWindow(std::string_view name, HWND window);

  // The publication's named custom windows and Rectangle objects, and its embedded files
  // (served through the stream access). "[PubLeft]" and "[PubTop]" read as the screen position
  // of the main window's client area until the publication sets them.
  CustomWindows windows{*this};
  EmbeddedFiles embedded;

  // The main window the plug-in is given (nbInitPlugIn).
  HWND MainWindow() const { return mainWindow_; }
  void SetMainWindow(HWND window) { mainWindow_ = window; }

  void SetRunner(ScriptRunner* runner) { runner_ = runner; }

  // What the plug-in did through the services.
  std::vector<RegisteredAction> catalogue;
  std::vector<std::string> transcript;  // lines played, in order
  bool recordReads = false;              // when set, every variable the plug-in reads is kept
  std::vector<std::string> variablesRead;  // names the plug-in read (GetVar), in order
  int secondEntryCalls = 0;
  Contract contract;  // what the plug-in did that its catalogue does not declare
  int queriesSent = 0;

  // Service implementations (called from the entries).
  void AddAction(RegisteredAction action) { catalogue.push_back(std::move(action)); }
  void PlayAction(const std::string& line);
  std::string Query(std::int32_t code, const std::string& input);
  bool OpenStream(const std::string& name, void** stream);

 private:
  Host* previous_;
  HWND mainWindow_ = nullptr;
  ScriptRunner* runner_ = nullptr;
  std::map<std::string, std::string, NameLess> variables_;
  std::map<std::string, std::string, NameLess> builtins_;
  std::map<std::string, std::uint64_t, NameLess> writes_;
  std::map<std::string, HWND, NameLess> objects_;
};

// A fixed global-memory block holding a copy of text, as the host hands texts over.
char* NewGlobalText(std::string_view text);
// The text of such a block handed to the host (empty for none); the block is freed and the
// pointer cleared.
std::string TakeGlobalText(char*& text);

}  // namespace qvhost
