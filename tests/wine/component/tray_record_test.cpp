// The record the tray actions hand to the shell, with real icons: the host's "MAINICON" or an
// icon file at the default icon size, texts cut to their fields, balloon and version fields.
#include "desktop/TrayIconWin32.h"
#include "frame/Action.h"
#include "frame/HostServices.h"
#include "frame/Lifecycle.h"
#include "host/Application.h"
#include "host/MainWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv::desktop {
namespace {

template <typename P>
bool RunAction(bool (*routine)(const ActionArgs<P>&), std::vector<std::string> params) {
  std::vector<const char*> texts;
  for (const std::string& p : params) texts.push_back(p.c_str());
  return routine(ActionArgs<P>(texts.data()));
}

const std::string kIconFile = "Z:" QV_SOURCE_DIR "/host/qvhost.ico";

HICON IconOf(const TrayIconRecord& r) { return reinterpret_cast<HICON>(std::uintptr_t{r.icon}); }

class TrayRecordTest : public ::testing::Test {
 protected:
  void SetUp() override { host::Services().window = main.Handle(); }  // the host's module is this program
  void TearDown() override {
    lifecycle::OnUnload(false);
    host::Services().window = nullptr;
  }
  qvhost::MainWindow main;
};

TEST_F(TrayRecordTest, MissingFileShowsTheHostsMainIcon) {
  for (const char* file : {"", "Z:\\no\\such\\file.ico", "Z:" QV_SOURCE_DIR}) {  // a folder is no file
    ASSERT_TRUE(RunAction(actions::qvTrayIcon, {file, "Tip", "", ""}));
    const TrayIconRecord& r = desktop::CurrentRecord();
    ASSERT_NE(qvhost::MainIcon(), nullptr);
    EXPECT_EQ(IconOf(r), qvhost::MainIcon()) << file;
    EXPECT_EQ(r.size, sizeof(TrayIconRecord));  // 488 in the 32-bit build
    EXPECT_EQ(reinterpret_cast<HWND>(std::uintptr_t{r.window}), desktop::TrayWindow());
    EXPECT_EQ(r.id, 10u);
    EXPECT_EQ(r.flags, 7u);
    EXPECT_EQ(r.callbackMessage, 10u);
    EXPECT_STREQ(r.tip, "Tip");
  }
}

TEST_F(TrayRecordTest, IconFileIsLoadedAtTheDefaultSizeAndFreedWithTheIcon) {
  ASSERT_TRUE(RunAction(actions::qvTrayIcon, {kIconFile, std::string(300, 'T'), "", ""}));
  HICON loaded = IconOf(desktop::CurrentRecord());
  ASSERT_NE(loaded, nullptr);
  EXPECT_NE(loaded, qvhost::MainIcon());
  ICONINFO info{};
  ASSERT_TRUE(GetIconInfo(loaded, &info));
  BITMAP bitmap{};
  GetObjectA(info.hbmColor, sizeof bitmap, &bitmap);
  EXPECT_EQ(bitmap.bmWidth, GetSystemMetrics(SM_CXICON));
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  EXPECT_EQ(std::string(desktop::CurrentRecord().tip), std::string(127, 'T'));

  // Replaced: the loaded icon is destroyed with the icon that showed it.
  ASSERT_TRUE(RunAction(actions::qvTrayIcon, {"", "", "", ""}));
  ICONINFO gone{};
  EXPECT_FALSE(GetIconInfo(loaded, &gone));
}

TEST_F(TrayRecordTest, BalloonFieldsAndTheVersionCall) {
  ASSERT_TRUE(RunAction(actions::qvTrayIcon, {"", "Tip", "", ""}));
  const auto window = desktop::CurrentRecord().window;
  RunAction(actions::qvTrayBalloon, {std::string(70, 'H'), "one|two||three", "warning", "", ""});
  const TrayIconRecord& r = desktop::CurrentRecord();
  EXPECT_EQ(r.flags, 0x10u);
  EXPECT_STREQ(r.info, "one\r\ntwo\r\n\r\nthree");
  EXPECT_EQ(std::string(r.infoTitle), std::string(63, 'H'));
  EXPECT_EQ(r.infoFlags, 2u);
  EXPECT_EQ(r.timeoutOrVersion, 3u);  // the balloon's 30000 was followed by the version call
  EXPECT_EQ(r.window, window);        // the icon stays
  EXPECT_STREQ(r.tip, "Tip");

  const std::pair<const char*, std::uint32_t> words[] = {{"None", 0},  {"information", 1}, {"WARNING", 2},
                                                         {"Error", 3}, {"pubicon", 4},     {"Question", 0}};
  for (const auto& [word, kind] : words) {
    RunAction(actions::qvTrayBalloon, {"t", std::string(400, 'x'), word, "", ""});
    EXPECT_EQ(desktop::CurrentRecord().infoFlags, kind) << word;
    EXPECT_EQ(std::string(desktop::CurrentRecord().info), std::string(255, 'x'));
  }
}

TEST_F(TrayRecordTest, BalloonWithoutIconMakesOneWithTheMainIconAndNoTip) {
  ASSERT_TRUE(RunAction(actions::qvTrayIcon, {"", "old tip", "", ""}));
  lifecycle::OnUnload(false);
  ASSERT_EQ(desktop::TrayWindow(), nullptr);
  RunAction(actions::qvTrayBalloon, {"Title", "Text", "", "", ""});
  const TrayIconRecord& r = desktop::CurrentRecord();
  ASSERT_NE(desktop::TrayWindow(), nullptr);
  EXPECT_EQ(reinterpret_cast<HWND>(std::uintptr_t{r.window}), desktop::TrayWindow());
  EXPECT_EQ(IconOf(r), qvhost::MainIcon());
  EXPECT_STREQ(r.tip, "");
  EXPECT_STREQ(r.infoTitle, "Title");
}

}  // namespace
}  // namespace qv::desktop
