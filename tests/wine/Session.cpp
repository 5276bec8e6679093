/*
 * Sets up a plug-in inside a test host and window, and runs its actions by name. The constructor
 * loads the plug-in and script, starts the plug-in and then passes window moves on to it. An
 * action's name is looked up in the host's catalogue, and its id goes to the plug-in. Undeclared
 * behaviour is reported when the session ends.
 */
#include "tests/wine/Session.h"

#include <stdexcept>

namespace qvtest {

// Wine maps drive Z: to the Unix root by default. QV_PLUGIN_PATH must be a string literal to join
// with the prefix.
std::string PluginPath() {
  std::string path = "Z:" QV_PLUGIN_PATH;
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}

namespace {

// Goes through UTF-16, measuring before each conversion. Empty text returns early because the
// system call rejects a zero length.
std::string Convert(const std::string& text, UINT from, UINT to) {
  if (text.empty()) return text;
  const int wide = MultiByteToWideChar(from, 0, text.data(), int(text.size()), nullptr, 0);
  std::wstring w(std::size_t(wide), L'\0');
  MultiByteToWideChar(from, 0, text.data(), int(text.size()), w.data(), wide);
  const int bytes = WideCharToMultiByte(to, 0, w.data(), wide, nullptr, 0, nullptr, nullptr);
  std::string out(std::size_t(bytes), '\0');
  WideCharToMultiByte(to, 0, w.data(), wide, out.data(), bytes, nullptr, nullptr);
  return out;
}

}  // namespace

std::string FromCp1251(const std::string& text) { return Convert(text, 1251, CP_UTF8); }
std::string ToCp1251(const std::string& utf8) { return Convert(utf8, CP_UTF8, 1251); }

// The access options are set before the plug-in loads.
Session::Session(const SessionOptions& options)
    : application(host, "qvhost test " + std::to_string(GetCurrentProcessId())) {
  host.offerInterfaceAccess = options.interfaceAccess;
  host.offerStreamAccess = options.streamAccess;
  plugin = std::make_unique<qvhost::Plugin>(PluginPath());
  script = std::make_unique<qvhost::Script>(host, *plugin);
  script->Load(options.script);
  plugin->Start(host, window.Handle());
  window.OnMoveOrSize([this] {
    if (!plugin || !plugin->Module()) return;  // between an unload and the next load
    try {
      plugin->Message(5);
    } catch (const std::exception& e) {
      ADD_FAILURE() << "the move/size notice: " << e.what();
    }
  });
}

// The handler captures this, so it is removed before the members are destroyed.
Session::~Session() {
  window.OnMoveOrSize(nullptr);
  // Whatever the plug-in did that its catalogue does not declare fails the test it happened in.
  for (const std::string& breach : host.contract.Breaches()) ADD_FAILURE() << "undeclared: " << breach;
}

// Groups are skipped, and an unknown name throws.
std::int32_t Session::IdOf(const std::string& action) const {
  for (const auto& a : host.catalogue)
    if (!a.IsGroup() && a.name == action) return a.id;
  throw std::invalid_argument("no action " + action);
}

bool Session::Run(const std::string& action, const std::vector<std::string>& params) {
  return plugin->Exec(IdOf(action), params);
}

}  // namespace qvtest
