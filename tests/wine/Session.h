// A publication session for the Wine tests: the substitute host with a main window and the
// plug-in loaded and started as the publication host does it.
#pragma once

#include "host/Application.h"
#include "host/Host.h"
#include "host/MainWindow.h"
#include "host/Plugin.h"
#include "host/Script.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace qvtest {

// The Windows path of the plug-in under test.
std::string PluginPath();

// UTF-8 from code page 1251 and back, through Windows' own conversion.
std::string FromCp1251(const std::string& text);
std::string ToCp1251(const std::string& utf8);

struct SessionOptions {
  bool interfaceAccess = true;
  bool streamAccess = true;
  std::string script{};  // subroutines and lines that the publication has
};

// As in the publication host, the main window sends the plug-in loaded now the move/size
// notice (nbMessage 5) whenever it moves or changes size.
class Session {
 public:
  explicit Session(const SessionOptions& options = {});
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  qvhost::Host host;
  qvhost::Application application;  // "TApplication", titled as "[AppTitle]" (unique per process)
  qvhost::MainWindow window;
  std::unique_ptr<qvhost::Plugin> plugin;
  std::unique_ptr<qvhost::Script> script;

  // Runs an action by name through nbExecAction.
  bool Run(const std::string& action, const std::vector<std::string>& params = {});
  std::int32_t IdOf(const std::string& action) const;
};

}  // namespace qvtest
