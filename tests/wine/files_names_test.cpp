// File actions on the names real machines hold, under code page 1251: Chinese, Greek and emoji
// names the code page cannot spell, look-alike siblings ("café.txt" beside "cafe.txt"), names
// ending in a dot or a space, paths far past 260 characters and a tree 300 levels deep, made
// through the wide calls. Linux (find, md5sum) is the witness of what the tree holds; a delete
// must leave every bystander, beside the target and in the current folder.
#include "tests/wine/Session.h"
#include "tests/wine/files_support.h"
#include "tests/wine/import_patch.h"

#include <algorithm>
#include <map>

namespace qvtest {
namespace {

using files::RunUnix;
using files::SplitLines;
using files::TempTree;
using Lines = std::vector<std::string>;

std::wstring Wide(const std::string& ansi) {
  std::wstring wide(ansi.size() + 1, L'\0');
  wide.resize(MultiByteToWideChar(CP_ACP, 0, ansi.data(), int(ansi.size()), wide.data(), int(wide.size())));
  return wide;
}
std::string Utf8(const std::wstring& wide) {
  std::string text(wide.size() * 4 + 1, '\0');
  text.resize(WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), text.data(), int(text.size()), nullptr, nullptr));
  return text;
}
std::wstring LongForm(const std::wstring& path) { return L"\\\\?\\" + path; }

// Makes the folders on the way and the file, through the wide calls in long form; its content
// is its own relative name, so that every file of a tree has a digest of its own.
void MakeFile(const std::wstring& root, const std::wstring& relative) {
  const std::wstring path = root + L"\\" + relative;
  for (std::size_t at = root.size() + 1; (at = path.find(L'\\', at)) != std::wstring::npos; ++at)
    CreateDirectoryW(LongForm(path.substr(0, at)).c_str(), nullptr);
  const HANDLE h = CreateFileW(LongForm(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE) << Utf8(relative) << " error " << GetLastError();
  const std::string content = Utf8(relative);
  DWORD written = 0;
  WriteFile(h, content.data(), DWORD(content.size()), &written, nullptr);
  CloseHandle(h);
}

std::wstring Deep(int levels) {
  std::wstring path;
  for (int i = 0; i < levels; ++i) path += L"d\\";
  return path;
}

// The hostile tree, relative to its root.
std::vector<std::wstring> HostileNames() {
  const std::wstring part(130, L'L');
  std::wstring longPath = L"long";
  for (int i = 0; i < 6; ++i) longPath += L"\\" + part;  // past 800 characters
  return {
      L"\u4E2D\u6587\\deep.txt",  L"x\u4E2D.txt",         L"xy.txt",        L"ok\\keep.txt",
      L"\u03A9\u03BC\u03AD\u03B3\u03B1 \u03C8.txt",        L"\U0001F600\\in.txt",
      L"caf\u00E9.txt",           L"cafe.txt",           L"Caf\u00E9s\\a.txt", L"Cafes\\b.txt",
      L"dir.\\trail.",            L"space \\f.txt",      L"\u041E\u0442\u0447\u0451\u0442.txt",
      longPath + L"\\f.txt",      Deep(300) + L"bottom.txt",
  };
}

class HostileNamesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const std::wstring& name : HostileNames()) MakeFile(Wide(t.Root()), name);
    ASSERT_EQ(LinuxFileCount(t), HostileNames().size());
  }

  static std::size_t LinuxFileCount(const TempTree& tree) {
    return SplitLines(RunUnix("find '" + tree.Unix() + "' -type f")).size();
  }
  static std::uint64_t LinuxTotalSize(const TempTree& tree) {
    std::uint64_t total = 0;
    for (const std::string& line : SplitLines(RunUnix("find '" + tree.Unix() + "' -type f -printf '%s\\n'")))
      total += std::stoull(line);
    return total;
  }
  // md5sum's digest of every file, upper case, sorted.
  static Lines LinuxDigests(const TempTree& tree) {
    Lines digests;
    for (const std::string& line : SplitLines(RunUnix("find '" + tree.Unix() + "' -type f -exec md5sum {} +"))) {
      std::string digest = line.substr(0, 32);
      std::transform(digest.begin(), digest.end(), digest.begin(), ::toupper);
      digests.push_back(digest);
    }
    std::sort(digests.begin(), digests.end());
    return digests;
  }

  Lines Results(const std::string& variable) { return SplitLines(s.host.GetVar(variable)); }

  // The digest of each listed name, through the plug-in: a name that opens another file, or
  // none, shows.
  Lines DigestsOf(const Lines& results) {
    Lines digests;
    for (const std::string& line : results) {
      s.host.SetVar("[h]", "");
      s.host.SetVar("[LastError]", "");
      EXPECT_TRUE(s.Run("qvGetFileHash", {line, "[h]", "MD5"})) << line << ": " << s.host.GetVar("[LastError]");
      digests.push_back(s.host.GetVar("[h]"));
    }
    std::sort(digests.begin(), digests.end());
    return digests;
  }

  TempTree t;
  Session s;
};

TEST_F(HostileNamesTest, FolderSizeCountsWhatLinuxCounts) {
  EXPECT_TRUE(s.Run("qvFolderSize", {t.Root(), "[size]"}));
  EXPECT_EQ(s.host.GetVar("[size]"), std::to_string(LinuxTotalSize(t)));
  // Below a folder the code page cannot spell, and past the path limit, too.
  for (const char* sub : {"long", "d"}) {
    EXPECT_TRUE(s.Run("qvFolderSize", {t / sub, "[part]"})) << sub;
    EXPECT_NE(s.host.GetVar("[part]"), "0") << sub;
  }
}

// Every name the search lists opens the very file it was listed for, once each: together their
// digests are those of every file of the tree.
TEST_F(HostileNamesTest, EveryResultOpensItsOwnFile) {
  const Lines expected = LinuxDigests(t);
  for (const char* options : {"", "Async"}) {
    s.host.SetVar("[qvFindFilesCount]", "unset");
    s.host.SetVar("[found]", "");
    EXPECT_TRUE(s.Run("qvFindFiles", {"*", ">" + t.Root(), options, "", "[found]", "Find"}));
    for (int i = 0; i < 3000 && s.host.GetVar("[qvFindFilesCount]") == "unset"; ++i) qvhost::Script::PumpMessages(20);
    const Lines found = Results("[found]");
    for (const std::string& line : found) EXPECT_EQ(line.find('?'), std::string::npos) << line;
    EXPECT_EQ(DigestsOf(found), expected) << options;
  }
  // The masks see the long names: "x?.txt" is "x中.txt" as well as "xy.txt".
  EXPECT_TRUE(s.Run("qvFindFiles", {"x?.txt", "<" + t.Root(), "", "", "[x]", "Find"}));
  EXPECT_EQ(Results("[x]").size(), 2u);
}

TEST_F(HostileNamesTest, AttributesOfEveryName) {
  struct Case {
    std::string path;
    const char* attribute;
    const char* answer;
  } cases[] = {
      {t / "dir.", "Directory", "True"},
      {t / "dir.\\trail.", "Directory", "False"},
      {t / "space ", "Directory", "True"},
      {t / "\xCE\xF2\xF7\xB8\xF2.txt", "Directory", "False"},  // Отчёт.txt
  };
  for (const Case& c : cases) {
    s.host.SetVar("[a]", "unset");
    EXPECT_TRUE(s.Run("qvFileGetAtrribute", {c.path, c.attribute, "[a]"}));
    EXPECT_EQ(s.host.GetVar("[a]"), c.answer) << c.path;
  }
  // A deep file: set and read back, and Linux still holds it.
  std::string deep = t.Root() + "\\";
  for (int i = 0; i < 300; ++i) deep += "d\\";
  deep += "bottom.txt";
  EXPECT_TRUE(s.Run("qvFileSetAtrribute", {deep, "ReadOnly", "True"}));
  EXPECT_TRUE(s.Run("qvFileGetAtrribute", {deep, "ReadOnly", "[ro]"}));
  EXPECT_EQ(s.host.GetVar("[ro]"), "True");
  EXPECT_EQ(RunUnix("find '" + t.Unix() + "' -name bottom.txt | wc -l"), "1\n");
}

// --- Deletion -------------------------------------------------------------------------------

// The current folder for the time of a test, in wide form.
class CurrentFolder {
 public:
  explicit CurrentFolder(const std::wstring& folder) {
    previous_.resize(GetCurrentDirectoryW(0, nullptr));
    previous_.resize(GetCurrentDirectoryW(DWORD(previous_.size()), previous_.data()));
    EXPECT_TRUE(SetCurrentDirectoryW(folder.c_str()));
  }
  ~CurrentFolder() { SetCurrentDirectoryW(previous_.c_str()); }

 private:
  std::wstring previous_;
};

class DeleteExactly : public HostileNamesTest {
 protected:
  void SetUp() override {
    HostileNamesTest::SetUp();
    // Bystanders in a current folder of their own, a deep tree among them.
    MakeFile(Wide(here.Root()), L"bystander.txt");
    MakeFile(Wide(here.Root()), Deep(300) + L"deep.txt");
    MakeFile(Wide(here.Root()), L"sub\\a.txt");
    ASSERT_EQ(LinuxFileCount(here), 3u);
    // The shell's recycle bin, private to the test (Wine's follows XDG_DATA_HOME).
    bin.Dir("xdg\\Trash\\files");
    bin.Dir("xdg\\Trash\\info");
    SetEnvironmentVariableA("XDG_DATA_HOME", (bin.Unix() + "/xdg").c_str());
  }
  // Whether Linux still sees the entry (its name in UTF-8, relative to the tree).
  static bool Gone(const TempTree& tree, const std::string& relative) {
    const Lines all = SplitLines(RunUnix("cd '" + tree.Unix() + "' && find . -printf '%P\\n'"));
    return std::find(all.begin(), all.end(), relative) == all.end();
  }

  TempTree here, bin;
};

// A tree the shell cannot take (past its path limit, names ending in a dot or a space) goes
// exactly, through the wide calls, with the current folder and the target's siblings whole.
TEST_F(DeleteExactly, ForGoodWhateverTheTreeHolds) {
  CurrentFolder current(Wide(here.Root()));
  EXPECT_TRUE(s.Run("qvDeleteFolder", {t / "d", "", ""}));
  EXPECT_TRUE(s.Run("qvDeleteFolder", {t / "long", "", ""}));
  EXPECT_TRUE(s.Run("qvDeleteFolder", {t / "dir.", "", ""}));
  EXPECT_TRUE(s.Run("qvDeleteFolder", {t / "space ", "", ""}));
  for (const char* gone : {"d", "long", "dir.", "space "}) EXPECT_TRUE(Gone(t, gone)) << gone;
  EXPECT_EQ(LinuxFileCount(t), HostileNames().size() - 4);
  EXPECT_EQ(LinuxFileCount(here), 3u);
}

// With "Undo" (or "Confirm") such a tree stays whole: the recycle bin takes no such paths and
// there is no shell to ask.
TEST_F(DeleteExactly, UndoLeavesATreeTheShellCannotTake) {
  CurrentFolder current(Wide(here.Root()));
  EXPECT_TRUE(s.Run("qvDeleteFolder", {t / "d", "Undo", ""}));
  EXPECT_TRUE(s.Run("qvDeleteFolder", {t / "dir.", "", "Confirm"}));
  EXPECT_EQ(LinuxFileCount(t), HostileNames().size());
  EXPECT_EQ(LinuxFileCount(here), 3u);
  EXPECT_TRUE(RunUnix("ls -A '" + bin.Unix() + "/xdg/Trash/files'").empty());
}

// A relative path is taken from the current folder as it is, not as the code page spells it:
// from "Café", "sub" is "Café\sub", never its look-alike sibling "Cafe\sub".
TEST_F(DeleteExactly, RelativeToACurrentFolderTheCodePageCannotSpell) {
  MakeFile(Wide(t.Root()), L"Caf\u00E9\\sub\\a.txt");
  MakeFile(Wide(t.Root()), L"Cafe\\sub\\a.txt");
  MakeFile(Wide(t.Root()), L"Caf\u00E9\\sub2\\a.txt");
  CurrentFolder current(Wide(t.Root()) + L"\\Caf\u00E9");
  EXPECT_TRUE(s.Run("qvDeleteFolder", {"sub", "", ""}));
  EXPECT_TRUE(s.Run("qvDeleteFolder", {"sub2", "Undo", ""}));
  EXPECT_TRUE(Gone(t, "Café/sub"));
  EXPECT_TRUE(Gone(t, "Café/sub2"));
  EXPECT_FALSE(Gone(t, "Cafe/sub/a.txt"));
  EXPECT_FALSE(RunUnix("ls -A '" + bin.Unix() + "/xdg/Trash/files'").empty());
}

// A name the search lists for an entry the code page cannot spell deletes that entry alone.
TEST_F(DeleteExactly, AListedNameDeletesItsOwnEntry) {
  CurrentFolder current(Wide(here.Root()));
  EXPECT_TRUE(s.Run("qvFindFiles", {"x*.txt", "<" + t.Root(), "", "", "[x]", "Find"}));
  const Lines found = Results("[x]");
  ASSERT_EQ(found.size(), 2u);
  for (const std::string& line : found)
    if (line != t / "xy.txt") EXPECT_TRUE(s.Run("qvDeleteFolder", {line, "", ""})) << line;
  EXPECT_TRUE(Gone(t, "x中.txt"));
  EXPECT_FALSE(Gone(t, "xy.txt"));
  EXPECT_EQ(LinuxFileCount(t), HostileNames().size() - 1);
  EXPECT_EQ(LinuxFileCount(here), 3u);
}

// --- Placeholders and links, as Windows lists them ------------------------------------------

// Wine gives no reparse tags: the listing of the plug-in is given Windows' answer for a OneDrive
// folder and file (the reparse-point attribute with a cloud tag) and for a symbolic link.
constexpr DWORD kCloudTag = 0x9000601A;
constexpr DWORD kSymlinkTag = 0xA000000C;
void Tag(WIN32_FIND_DATAW* data) {
  const std::wstring name = data->cFileName;
  if (name == L"Documents" || name == L"cloud.txt") {
    data->dwFileAttributes |= FILE_ATTRIBUTE_REPARSE_POINT;
    data->dwReserved0 = kCloudTag;
  } else if (name == L"link") {
    data->dwFileAttributes |= FILE_ATTRIBUTE_REPARSE_POINT;
    data->dwReserved0 = kSymlinkTag;
  }
}
decltype(&FindFirstFileExW) g_findFirst = nullptr;
decltype(&FindNextFileW) g_findNext = nullptr;
HANDLE WINAPI TaggedFindFirst(LPCWSTR pattern, FINDEX_INFO_LEVELS level, LPVOID data, FINDEX_SEARCH_OPS ops, LPVOID filter,
                              DWORD flags) {
  const HANDLE h = g_findFirst(pattern, level, data, ops, filter, flags);
  if (h != INVALID_HANDLE_VALUE) Tag(static_cast<WIN32_FIND_DATAW*>(data));
  return h;
}
BOOL WINAPI TaggedFindNext(HANDLE h, LPWIN32_FIND_DATAW data) {
  const BOOL more = g_findNext(h, data);
  if (more) Tag(data);
  return more;
}

TEST(Placeholders, CloudFilesAreOrdinaryLinksAreNot) {
  TempTree t;
  t.File("Documents\\a.txt", 100);
  t.File("cloud.txt", 10);
  t.File("elsewhere\\big.bin", 1000);
  t.Dir("link");
  t.File("link\\big.bin", 1000);  // what a link would lead to: not the folder's own
  Session s;
  ImportPatch first(s.plugin->Module(), "kernel32.dll", "FindFirstFileExW", reinterpret_cast<void*>(&TaggedFindFirst));
  ImportPatch next(s.plugin->Module(), "kernel32.dll", "FindNextFileW", reinterpret_cast<void*>(&TaggedFindNext));
  g_findFirst = first.Original<decltype(&FindFirstFileExW)>();
  g_findNext = next.Original<decltype(&FindNextFileW)>();
  EXPECT_TRUE(s.Run("qvFolderSize", {t.Root(), "[size]"}));
  EXPECT_EQ(s.host.GetVar("[size]"), "1110");  // all but what the link holds
  EXPECT_TRUE(s.Run("qvFindFiles", {"a.txt", ">" + t.Root(), "", "", "[found]", "Find"}));
  EXPECT_EQ(SplitLines(s.host.GetVar("[found]")), Lines{t / "Documents\\a.txt"});
  for (const auto& [name, answer] : {std::pair{"cloud.txt", "False"}, {"Documents", "False"}, {"link", "True"}}) {
    s.host.SetVar("[l]", "unset");
    EXPECT_TRUE(s.Run("qvFileGetAtrribute", {t / name, "SymLink", "[l]"}));
    EXPECT_EQ(s.host.GetVar("[l]"), answer) << name;
  }
}

}  // namespace
}  // namespace qvtest
