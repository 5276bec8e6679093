// An empty result-variable name, action by action: most actions pass it to the host as they got
// it (the host then holds a variable with the empty name), a few write nothing and skip the work.
#include "tests/wine/Session.h"

#include <cstdint>

namespace qvtest {
namespace {

std::string WindowsPath(std::string unix) {
  for (char& c : unix)
    if (c == '/') c = '\\';
  return "Z:" + unix;
}

TEST(ResultNames, AnEmptyNameIsPassedOnOrNotWrittenAsEachActionSays) {
  Session s;
  const std::string window = std::to_string(reinterpret_cast<std::uintptr_t>(s.window.Handle()));
  const std::string plugin = WindowsPath(QV_PLUGIN_PATH);
  const std::string folder = plugin.substr(0, plugin.rfind('\\'));
  struct Case {
    const char* action;
    std::vector<std::string> params;
    bool written;  // under the empty name
  } cases[] = {
      {"qvScreenSaverStatus", {""}, true},
      {"qvFindWindow", {"no such window", "", ""}, true},
      {"qvGetWindowHandle", {"no such window", ""}, true},
      {"qvGetWindowTitle", {window, "", ""}, true},
      {"qvIsWindow", {window, "Visible", ""}, true},
      {"qvGetWindowRectangle", {window, "", "", "", "", ""}, true},
      {"qvGetDesktopRectangle", {"", "", "", ""}, true},
      {"qvFileGetAtrribute", {plugin, "ReadOnly", ""}, true},
      {"qvConvertString", {"Utf8ToAnsi", "abc", ""}, true},
      {"qvGetForegroundWindow", {""}, false},
      {"qvGetExeNameByHandle", {window, ""}, false},
      {"qvFolderSize", {folder, ""}, false},
      {"qvGetFileHash", {plugin, "", "MD5"}, false},
      {"qvGetStringHash", {"abc", "", "MD5", ""}, false},
  };
  for (const Case& c : cases) {
    s.host.SetVar("", "before");
    EXPECT_TRUE(s.Run(c.action, c.params)) << c.action;
    EXPECT_EQ(s.host.GetVar("") != "before", c.written) << c.action;
  }
}

}  // namespace
}  // namespace qvtest
