// qvSetCustomWindowMask: custom windows shaped by pictures embedded in the publication or stored
// on disk; the regions are read back from the windows.
#include "tests/unit/windows_bmp_builder.h"
#include "tests/wine/FailureRecord.h"
#include "tests/wine/Session.h"
#include "tests/wine/wide_names.h"
#include "tests/wine/windows_support.h"

#include <fstream>

namespace qvtest {
namespace {

using Pixels = std::vector<std::uint32_t>;  // 0x00RRGGBB, top row first

const std::string kNotFound = "Файл не найден";
const std::string kAlert = "AlertBox \"Error\" \"This feature requires NeoBook 5.0.0 or higher\"";

std::string TempPath(const std::string& name) {
  char dir[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, dir);
  return std::string(dir) + "qvmask-" + std::to_string(GetCurrentProcessId()) + "-" + name;
}

class DiskFile {
 public:
  DiskFile(const std::string& name, const std::vector<std::uint8_t>& bytes) : path_(TempPath(name)) {
    std::ofstream(path_, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
  ~DiskFile() { DeleteFileA(path_.c_str()); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// The region of the pixels that are not pure white, made one pixel at a time.
HRGN ExpectedRegion(std::int32_t w, std::int32_t h, const Pixels& rgb) {
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  for (std::int32_t y = 0; y < h; ++y)
    for (std::int32_t x = 0; x < w; ++x)
      if (rgb[std::size_t(y) * w + x] != 0xFFFFFF) {
        HRGN pixel = CreateRectRgn(x, y, x + 1, y + 1);
        CombineRgn(region, region, pixel, RGN_OR);
        DeleteObject(pixel);
      }
  return region;
}

// The window's region equals the expected one (which is consumed). A window without a region
// counts as no match.
::testing::AssertionResult HasRegion(HWND window, HRGN expected) {
  HRGN actual = CreateRectRgn(0, 0, 0, 0);
  const int type = GetWindowRgn(window, actual);
  const bool equal = type != ERROR && EqualRgn(actual, expected);
  RECT box{};
  GetRgnBox(actual, &box);
  DeleteObject(actual);
  DeleteObject(expected);
  if (equal) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "region type " << type << ", box " << box.left << "," << box.top << ","
                                       << box.right << "," << box.bottom;
}

// A picture with holes: white stripes, white blocks, and an almost-white run that stays.
Pixels Pattern(std::int32_t w, std::int32_t h) {
  Pixels rgb(std::size_t(w) * h, 0x3366CC);
  for (std::int32_t y = 0; y < h; ++y)
    for (std::int32_t x = 0; x < w; ++x) {
      std::uint32_t& p = rgb[std::size_t(y) * w + x];
      if (y % 5 == 2 || (x >= w - 3) || (x / 4 + y / 3) % 4 == 0) p = 0xFFFFFF;
      if (y == 1 && x < 6) p = 0xFEFFFF;  // (254, 255, 255) is not white
    }
  return rgb;
}

class Mask : public ::testing::Test {
 protected:
  void SetUp() override { help_ = s_.host.windows.AddCustomWindow("Help", 300, 200, 240, 180); }
  void TearDown() override { EXPECT_EQ(qvhost::EmbeddedFiles::LiveStreams(), 0); }

  bool Run(const std::string& picture, const std::string& window = "Help") {
    return s_.Run("qvSetCustomWindowMask", {picture, window});
  }
  std::string LastError() const { return FromCp1251(s_.host.GetVar("[LastError]")); }

  Session s_;
  HWND help_ = nullptr;
};

TEST_F(Mask, APictureOnDiskShapesTheWindow) {
  const Pixels rgb = Pattern(31, 17);
  DiskFile file("shape.bmp", bmp::Rgb24(31, 17, rgb));
  s_.host.SetVar("[LastError]", "unset");
  EXPECT_TRUE(Run(file.path()));
  EXPECT_TRUE(HasRegion(help_, ExpectedRegion(31, 17, rgb)));
  EXPECT_EQ(s_.host.GetVar("[LastError]"), "unset");
}

// Picture files under paths the system's plain paths do not take, made through the wide calls:
// past 260 characters, names ending in a dot or a space, and a folder whose name the code page
// cannot spell, which the script names by its short name (as the file actions list it).
TEST_F(Mask, PicturesUnderLongPathsAndHostileNamesShapeTheWindow) {
  files::TempTree t;
  std::string deep;
  for (int level = 0; level < 12; ++level) deep += "Папка с картинками " + std::to_string(10 + level) + "/";
  const Pixels rgb = Pattern(13, 11);
  const std::vector<std::uint8_t> picture = bmp::Rgb24(13, 11, rgb);
  struct Case {
    std::string file;  // UTF-8, '/' between the names
    bool byShortName;
  } cases[] = {{deep + "Маска.bmp", false}, {"маска.", false}, {"маска ", false}, {"图片 🖼/маска.bmp", true}, {"形状.bmp", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    files::MakeWideFile(t, c.file, std::string(picture.begin(), picture.end()));
    const std::string path = c.byShortName ? files::ShortScriptPathIn(t, c.file) : files::ScriptPathIn(t, c.file);
    SetWindowRgn(help_, nullptr, TRUE);
    s_.host.SetVar("[LastError]", "unset");
    EXPECT_TRUE(Run(path));
    EXPECT_TRUE(HasRegion(help_, ExpectedRegion(13, 11, rgb)));
    EXPECT_EQ(s_.host.GetVar("[LastError]"), "unset");
  }
}

TEST_F(Mask, AnEmbeddedPictureWinsOverAFileOfTheSameName) {
  const Pixels onDisk = Pattern(12, 9), embedded = Pattern(20, 7);
  DiskFile file("both.bmp", bmp::Rgb24(12, 9, onDisk));
  s_.host.embedded.Add(file.path(), bmp::Rgb24(20, 7, embedded));
  EXPECT_TRUE(Run(file.path()));
  EXPECT_TRUE(HasRegion(help_, ExpectedRegion(20, 7, embedded)));
}

TEST_F(Mask, EmbeddedPicturesOfOtherFormats) {
  // An 8-bit RLE picture and a 16-bit top-down one, both read through the host's stream.
  bmp::BmpLayout rle;
  rle.width = 8;
  rle.height = 3;
  rle.bitsPerPixel = 8;
  rle.compression = bmp::kRle8;
  rle.palette = {0x000000, 0xFFFFFF, 0x00FF00};
  rle.colorsUsed = 3;
  rle.imageSize = ~0u;
  // Bottom row: 3 white, 5 green; then 8 green; then a delta past 2 pixels and 2 white.
  const std::vector<std::uint8_t> data = {3, 1, 5, 2, 0, 0, 8, 2, 0, 0, 0, 2, 2, 0, 2, 1, 0, 1};
  s_.host.embedded.Add("rle", bmp::File(rle, data));
  EXPECT_TRUE(Run("rle"));
  const Pixels rleRgb = {0x0, 0x0, 0xFFFFFF, 0xFFFFFF, 0x0, 0x0, 0x0, 0x0,  // skipped pixels are index 0
                         0xFF00, 0xFF00, 0xFF00, 0xFF00, 0xFF00, 0xFF00, 0xFF00, 0xFF00,
                         0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFF00, 0xFF00, 0xFF00, 0xFF00, 0xFF00};
  EXPECT_TRUE(HasRegion(help_, ExpectedRegion(8, 3, rleRgb)));

  bmp::BmpLayout s16;
  s16.width = 5;
  s16.height = -2;
  s16.bitsPerPixel = 16;
  s_.host.embedded.Add("sixteen", bmp::File(s16, bmp::PackRows(s16, {0x7FFF, 0, 0x7FFF, 0x7FFF, 1, 0, 0, 0, 0, 0x7FFF})));
  EXPECT_TRUE(Run("SIXTEEN"));  // the host's names ignore letter case
  EXPECT_TRUE(HasRegion(help_, ExpectedRegion(5, 2, {0xFFFFFF, 0, 0xFFFFFF, 0xFFFFFF, 1, 0, 0, 0, 0, 0xFFFFFF})));
}

TEST_F(Mask, EdgeCasesOfTheShape) {
  struct Case {
    std::int32_t w, h;
    Pixels rgb;
  } cases[] = {
      {3, 2, Pixels(6, 0xFFFFFF)},  // all white: nothing left
      {3, 2, Pixels(6, 0x000000)},  // no white: the full 3 x 2, the rest of the window cut off
      {1, 1, {0xFFFFFF}},
      {1, 1, {0x000000}},
      {4, 1, {0x0, 0x0, 0xFFFFFF, 0xFFFFFF}},  // a white run at the right edge
      {2, 2, {0xFEFFFF, 0xFFFEFF, 0xFFFFFE, 0xFFFFFF}},
  };
  for (const Case& c : cases) {
    s_.host.embedded.Add("edge", bmp::Rgb24(c.w, c.h, c.rgb));
    EXPECT_TRUE(Run("edge"));
    EXPECT_TRUE(HasRegion(help_, ExpectedRegion(c.w, c.h, c.rgb))) << c.w << " x " << c.h;
  }
}

TEST_F(Mask, APictureOfNoBytesMakesTheWindowInvisible) {
  s_.host.embedded.Add("nothing", {});
  EXPECT_TRUE(Run("nothing"));
  EXPECT_TRUE(HasRegion(help_, CreateRectRgn(0, 0, 0, 0)));
  SetWindowRgn(help_, nullptr, TRUE);
  DiskFile empty("empty.bmp", {});
  EXPECT_TRUE(Run(empty.path()));
  EXPECT_TRUE(HasRegion(help_, CreateRectRgn(0, 0, 0, 0)));
}

TEST_F(Mask, NoPictureReportsFileNotFoundAndKeepsTheShape) {
  const Pixels rgb = Pattern(10, 10);
  s_.host.embedded.Add("good", bmp::Rgb24(10, 10, rgb));
  ASSERT_TRUE(Run("good"));

  std::vector<std::uint8_t> truncated = bmp::Rgb24(10, 10, rgb);
  truncated.resize(truncated.size() - 1);
  std::vector<std::uint8_t> huge = bmp::Rgb24(10, 10, rgb);
  huge[18] = 0x10, huge[19] = 0x27;  // width 10000: more rows than the data holds
  std::vector<std::uint8_t> notBmp = {'P', 'K', 3, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  DiskFile truncatedFile("truncated.bmp", truncated), hugeFile("huge.bmp", huge), textFile("text.bmp", notBmp);
  for (const std::string& picture :
       {TempPath("missing.bmp"), truncatedFile.path(), hugeFile.path(), textFile.path(), std::string(), TempPath("")}) {
    s_.host.SetVar("[LastError]", "unset");
    EXPECT_TRUE(Run(picture)) << picture;
    EXPECT_EQ(LastError(), kNotFound) << picture;
    EXPECT_TRUE(HasRegion(help_, ExpectedRegion(10, 10, rgb))) << picture;
  }
}

TEST_F(Mask, AnEmbeddedPictureThatCannotBeReadIsReportedLikeAMissingFile) {
  const auto picture = bmp::Rgb24(4, 4, Pixels(16, 0));
  using Fault = qvhost::EmbeddedFiles::Fault;
  std::vector<std::uint8_t> truncated = picture;
  truncated.resize(40);
  s_.host.embedded.Add("read fails", picture, Fault::FailRead);
  s_.host.embedded.Add("seek fails", picture, Fault::FailSeek);
  s_.host.embedded.Add("ends early", picture, Fault::ShortRead);
  s_.host.embedded.Add("cut short", truncated);
  s_.host.embedded.Add("text", {'h', 'e', 'l', 'l', 'o'});
  for (const char* name : {"read fails", "seek fails", "ends early", "cut short", "text"}) {
    s_.host.SetVar("[LastError]", "unset");
    EXPECT_TRUE(Run(name)) << name;
    EXPECT_EQ(LastError(), kNotFound) << name;
    HRGN none = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetWindowRgn(help_, none), ERROR) << name;  // no region was set
    DeleteObject(none);
  }
}

TEST_F(Mask, TheCustomWindowMustResolve) {
  DiskFile file("shape.bmp", bmp::Rgb24(2, 2, Pixels(4, 0)));
  s_.host.SetVar("[LastError]", "unset");
  EXPECT_FALSE(Run(file.path(), "Nobody"));
  s_.host.SetVar("[Odd.WinHandle]", "not a handle");
  EXPECT_FALSE(Run(file.path(), "Odd"));
  EXPECT_EQ(s_.host.GetVar("[LastError]"), "unset");

  s_.host.SetVar("[Zero.WinHandle]", "0");  // the system refuses the region; the action does not mind
  EXPECT_TRUE(Run(file.path(), "Zero"));
  EXPECT_TRUE(Run(TempPath("missing.bmp"), "Zero"));
  EXPECT_EQ(LastError(), kNotFound);
}

TEST(MaskWithoutStreamAccess, AlertsAndStillReadsTheFile) {
  Session s{{.streamAccess = false}};
  HWND help = s.host.windows.AddCustomWindow("Help", 300, 200, 240, 180);
  const Pixels rgb = Pattern(9, 6);
  DiskFile file("alert.bmp", bmp::Rgb24(9, 6, rgb));
  s.host.embedded.Add(file.path(), bmp::Rgb24(2, 2, Pixels(4, 0)));  // offered by nobody
  s.host.SetVar("[LastError]", "unset");
  EXPECT_TRUE(s.Run("qvSetCustomWindowMask", {file.path(), "Help"}));
  EXPECT_EQ(s.host.transcript, std::vector<std::string>{kAlert});
  EXPECT_EQ(s.script->alerts, std::vector<std::string>{"Error: This feature requires NeoBook 5.0.0 or higher"});
  EXPECT_TRUE(HasRegion(help, ExpectedRegion(9, 6, rgb)));
  EXPECT_EQ(s.host.GetVar("[LastError]"), "unset");

  EXPECT_TRUE(s.Run("qvSetCustomWindowMask", {TempPath("missing.bmp"), "Help"}));  // every call alerts
  EXPECT_EQ(s.host.transcript.size(), 2u);
  EXPECT_EQ(FromCp1251(s.host.GetVar("[LastError]")), kNotFound);
}

TEST_F(Mask, TheFileIsSharedForReadingOnlyWhileItIsRead) {
  const Pixels rgb = Pattern(6, 6);
  DiskFile file("locked.bmp", bmp::Rgb24(6, 6, rgb));
  {
    // A writer holds the file: the mask cannot deny it writing, so the file is not read.
    HANDLE writer = CreateFileA(file.path().c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    ExpectSystemFailure("CreateFileW");  // a sharing violation: recorded, the action reports it
    EXPECT_TRUE(Run(file.path()));
    EXPECT_EQ(LastError(), kNotFound);
    CloseHandle(writer);
  }
  s_.host.SetVar("[LastError]", "unset");
  EXPECT_TRUE(Run(file.path()));
  EXPECT_EQ(s_.host.GetVar("[LastError]"), "unset");
  // Closed again: another program may now write it.
  HANDLE writer = CreateFileA(file.path().c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  EXPECT_NE(writer, INVALID_HANDLE_VALUE);
  CloseHandle(writer);
}

}  // namespace
}  // namespace qvtest
