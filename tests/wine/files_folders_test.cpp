// qvFolderSize and qvDeleteFolder on real trees, with the Linux side as the witness: sizes from
// find, the trash folder of the desktop (where Wine's recycle bin puts things).
#include "host/Input.h"
#include "tests/wine/Session.h"
#include "tests/wine/files_support.h"
#include "tests/wine/import_patch.h"
#include "frame/Sync.h"

#include <shellapi.h>

#include <atomic>

namespace qvtest {
namespace {

using files::Exists;
using files::RunUnix;
using files::TempTree;

std::uint64_t LinuxTotalSize(const TempTree& tree) {
  std::uint64_t total = 0;
  for (const std::string& line : files::SplitLines(RunUnix("find '" + tree.Unix() + "' -type f -printf '%s\\n'")))
    total += std::stoull(line);
  return total;
}

TEST(FolderSize, EveryFileCountsWithItsFullSize) {
  TempTree t;
  t.File("a.txt", 10);
  t.File(".profile", 20);                                         // hidden by its dot
  t.File("sys.bin", 30, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
  t.File("sub\\deep\\x", 40);
  t.File(".hidden dir\\y", 50);                                   // inside a hidden folder
  t.SparseFile("big\\huge.bin", (5ull << 30) + 123);              // above 4 GiB
  t.SparseFile("big\\huge2.bin", 3ull << 30);                     // and a total above 4 GiB too
  ASSERT_EQ(GetFileAttributesA((t / "sys.bin").c_str()) & 0x6, 0x6u);

  const std::uint64_t expected = 10 + 20 + 30 + 40 + 50 + (5ull << 30) + 123 + (3ull << 30);
  ASSERT_EQ(LinuxTotalSize(t), expected);
  Session s;
  for (const std::string& folder : {t.Root(), t.Root() + "\\"}) {
    EXPECT_TRUE(s.Run("qvFolderSize", {folder, "[size]"}));
    EXPECT_EQ(s.host.GetVar("[size]"), std::to_string(expected)) << folder;
  }
}

TEST(FolderSize, EmptyOrMissingFolderIsZeroAndNoVariableWritesNothing) {
  TempTree t;
  t.Dir("empty");
  Session s;
  EXPECT_TRUE(s.Run("qvFolderSize", {t / "empty", "[a]"}));
  EXPECT_EQ(s.host.GetVar("[a]"), "0");
  EXPECT_TRUE(s.Run("qvFolderSize", {t / "missing", "[b]"}));
  EXPECT_EQ(s.host.GetVar("[b]"), "0");
  const std::size_t before = s.host.Variables().size();
  EXPECT_TRUE(s.Run("qvFolderSize", {t.Root(), ""}));
  EXPECT_TRUE(s.Run("qvFolderSize", {"", "[c]"}));
  EXPECT_EQ(s.host.Variables().size(), before);
}

// Folder size counts the folder's own tree, as du does: no link is followed, into the tree or
// out of it.
TEST(FolderSize, LinksAreNotFollowed) {
  TempTree t, other;
  t.File("a.txt", 5);
  t.File("sub\\b.txt", 7);
  other.File("big.bin", 1000);
  RunUnix("ln -s .. '" + t.Unix() + "/sub/loop' && ln -s '" + t.Unix() + "' '" + t.Unix() + "/self' && ln -s '" +
          other.Unix() + "' '" + t.Unix() + "/out'");
  WIN32_FIND_DATAA data;
  const HANDLE h = FindFirstFileA((t / "sub\\loop").c_str(), &data);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  FindClose(h);
  ASSERT_EQ(data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT),
            DWORD(FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT));  // how Wine shows a link
  Session s;
  EXPECT_TRUE(s.Run("qvFolderSize", {t.Root(), "[size]"}));
  EXPECT_EQ(s.host.GetVar("[size]"), "12");
}

TEST(FolderSize, DeepTree) {
  TempTree t;
  std::string path;
  for (int depth = 0; depth < 60; ++depth) {
    path += "d\\";
    t.File(path + "f", 3);
  }
  Session s;
  EXPECT_TRUE(s.Run("qvFolderSize", {t.Root(), "[size]"}));
  EXPECT_EQ(s.host.GetVar("[size]"), std::to_string(LinuxTotalSize(t)));
  EXPECT_EQ(s.host.GetVar("[size]"), "180");
}

// --- Deletion -------------------------------------------------------------------------------

// A private recycle bin: Wine moves deleted items into the desktop trash under XDG_DATA_HOME,
// which its shell reads once per process; so every test of the process shares one, emptied
// before each test.
class DeleteFolder : public ::testing::Test {
 protected:
  static const TempTree& Bin() {
    static const TempTree bin;
    return bin;
  }
  void SetUp() override {
    files::RunUnix("rm -rf '" + Bin().Unix() + "/xdg'");
    Bin().Dir("xdg\\Trash\\files");
    Bin().Dir("xdg\\Trash\\info");
    SetEnvironmentVariableA("XDG_DATA_HOME", (Bin().Unix() + "/xdg").c_str());
  }

  bool InTrash(const std::string& name) const { return Exists(Bin() / ("xdg\\Trash\\files\\" + name)); }
  bool TrashEmpty() const { return files::RunUnix("ls -A '" + Bin().Unix() + "/xdg/Trash/files'").empty(); }

  TempTree t;
};

// Answers the shell's confirmation windows of this process with "Yes" while it lives, and
// counts them.
class ConfirmationAnswerer {
 public:
  ConfirmationAnswerer()
      : thread_([this] {
          while (!stop_) {
            for (HWND dialog : qvhost::input::VisibleDialogs()) Answer(dialog);
            Sleep(50);
          }
        }) {}
  ~ConfirmationAnswerer() {
    stop_ = true;
    thread_.join();
  }
  int Seen() const { return seen_; }

 private:
  void Answer(HWND dialog) {
    if (std::find(answered_.begin(), answered_.end(), dialog) == answered_.end()) {
      answered_.push_back(dialog);
      ++seen_;
    }
    PostMessageA(dialog, WM_COMMAND, IDYES, 0);
  }
  std::atomic<bool> stop_{false};
  std::atomic<int> seen_{0};
  std::vector<HWND> answered_;
  qv::Thread thread_;
};

TEST_F(DeleteFolder, ForGoodWithoutAQuestion) {
  t.File("victim\\a.txt", 1);
  t.File("victim\\sub\\b.txt", 1);
  Session s;
  ConfirmationAnswerer answerer;
  EXPECT_TRUE(s.Run("qvDeleteFolder", {t / "victim", "", ""}));
  EXPECT_FALSE(Exists(t / "victim"));
  EXPECT_TRUE(TrashEmpty());
  EXPECT_EQ(answerer.Seen(), 0);
}

TEST_F(DeleteFolder, UndoInAnyCaseGoesToTheRecycleBin) {
  t.File("victim\\a.txt", 1);
  Session s;
  EXPECT_TRUE(s.Run("qvDeleteFolder", {t / "victim", "UNDO", "no"}));
  EXPECT_FALSE(Exists(t / "victim"));
  EXPECT_TRUE(InTrash("victim\\a.txt"));
}

TEST_F(DeleteFolder, ConfirmInAnyCaseLetsTheShellAsk) {
  t.File("victim\\a.txt", 1);
  Session s;
  ConfirmationAnswerer answerer;
  EXPECT_TRUE(s.Run("qvDeleteFolder", {t / "victim", "undo", "confirm"}));
  EXPECT_GE(answerer.Seen(), 1);
  EXPECT_FALSE(Exists(t / "victim"));
  EXPECT_TRUE(InTrash("victim\\a.txt"));
}

TEST_F(DeleteFolder, WhatTheLookupLeavesAlone) {
  t.File(".hidden\\a.txt", 1);                                    // a hidden folder
  t.File("sys.txt", 1, FILE_ATTRIBUTE_SYSTEM);
  t.File("keep\\a.txt", 1);
  t.File("victim1\\a.txt", 1);
  t.File("victim2\\a.txt", 1);
  // Hidden by its attribute: a leading dot hides only under Wine.
  ASSERT_TRUE(SetFileAttributesA((t / ".hidden").c_str(), FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN));
  Session s;
  for (const std::string& path : {t / ".hidden", t / "sys.txt", t / "keep\\", t / "missing", std::string()})
    EXPECT_TRUE(s.Run("qvDeleteFolder", {path, "", ""})) << path;
  // A pattern that only hidden or system entries match finds nothing: nothing is deleted.
  for (const std::string& pattern : {t / ".hid*", t / "sys.*", t / "nothing*"})
    EXPECT_TRUE(s.Run("qvDeleteFolder", {pattern, "", ""})) << pattern;
  for (const char* name : {".hidden", "sys.txt", "keep", "victim1", "victim2"}) EXPECT_TRUE(Exists(t / name)) << name;
}

// A pattern goes to the shell with its wildcards once the lookup finds a visible match: every
// match is deleted, and what matches nothing stays. (Windows' shell also deletes the matches in
// the subfolders, where Wine's does not: no subfolder is asked about here.)
TEST_F(DeleteFolder, APatternDeletesEveryMatch) {
  t.File("work\\a.tmp", 1);
  t.File("work\\b.tmp", 1);
  t.File("work\\dir.tmp\\inner.txt", 1);
  t.File("work\\keep.txt", 1);
  t.File("work\\.hidden.tmp", 1, FILE_ATTRIBUTE_HIDDEN);
  Session s;
  EXPECT_TRUE(s.Run("qvDeleteFolder", {t / "work\\*.tmp", "", ""}));
  for (const char* gone : {"a.tmp", "b.tmp", "dir.tmp"}) EXPECT_FALSE(Exists(t / (std::string("work\\") + gone))) << gone;
  EXPECT_TRUE(Exists(t / "work\\keep.txt"));
  EXPECT_TRUE(TrashEmpty());
}

// What the shell is asked. Windows keeps undo information, and so uses the recycle bin, only
// for fully qualified paths: a relative one would be deleted for good. So whatever the script
// wrote, the shell gets the full path, made from the current folder, wildcards kept.
struct ShellDelete {
  std::string from;
  bool listEnds;  // the path is followed by the list's two zero bytes
  FILEOP_FLAGS flags;
};
std::vector<ShellDelete> g_deletes;
decltype(&SHFileOperationW) g_shellOperation = nullptr;
int WINAPI RecordShellOperation(LPSHFILEOPSTRUCTW operation) {
  const std::wstring from = operation->pFrom;
  std::string ansi(from.size() * 2 + 1, '\0');
  ansi.resize(WideCharToMultiByte(CP_ACP, 0, from.c_str(), int(from.size()), ansi.data(), int(ansi.size()), nullptr, nullptr));
  g_deletes.push_back({ansi, operation->pFrom[from.size() + 1] == L'\0', operation->fFlags});
  return g_shellOperation(operation);
}

TEST_F(DeleteFolder, TheShellGetsTheFullyQualifiedPath) {
  t.File("victim\\a.txt", 1);
  t.File("work\\a.tmp", 1);
  t.File("work\\keep.txt", 1);
  t.File("gone\\a.txt", 1);
  Session s;
  ImportPatch patch(s.plugin->Module(), "shell32.dll", "SHFileOperationW", reinterpret_cast<void*>(&RecordShellOperation));
  g_shellOperation = patch.Original<decltype(&SHFileOperationW)>();
  char previous[MAX_PATH] = {};
  GetCurrentDirectoryA(MAX_PATH, previous);
  ASSERT_TRUE(SetCurrentDirectoryA(t.Root().c_str()));
  struct Case {
    const char* path;
    const char* undo;
    std::string expected;
  } cases[] = {
      {"victim", "Undo", t / "victim"},
      {"work\\*.tmp", "undo", t / "work\\*.tmp"},
      {".\\gone", "", t / "gone"},
      {"missing", "Undo", ""},  // the lookup finds nothing: the shell is not asked
  };
  for (const Case& c : cases) {
    g_deletes.clear();
    EXPECT_TRUE(s.Run("qvDeleteFolder", {c.path, c.undo, ""})) << c.path;
    if (c.expected.empty()) {
      EXPECT_TRUE(g_deletes.empty()) << c.path;
      continue;
    }
    ASSERT_EQ(g_deletes.size(), 1u) << c.path;
    EXPECT_EQ(g_deletes[0].from, c.expected);
    EXPECT_TRUE(g_deletes[0].listEnds) << c.path;
    EXPECT_EQ(g_deletes[0].flags & FOF_ALLOWUNDO, *c.undo ? FOF_ALLOWUNDO : 0) << c.path;
  }
  SetCurrentDirectoryA(previous);
  EXPECT_TRUE(InTrash("victim\\a.txt"));
  EXPECT_TRUE(InTrash("a.tmp"));
  EXPECT_TRUE(Exists(t / "work\\keep.txt"));
  EXPECT_FALSE(Exists(t / "gone"));
}

TEST_F(DeleteFolder, APatternWithUndoGoesToTheRecycleBin) {
  t.File("work\\a.tmp", 1);
  t.File("work\\b.tmp", 1);
  t.File("work\\keep.txt", 1);
  Session s;
  EXPECT_TRUE(s.Run("qvDeleteFolder", {t / "work\\?.tmp", "Undo", ""}));
  EXPECT_FALSE(Exists(t / "work\\a.tmp"));
  EXPECT_FALSE(Exists(t / "work\\b.tmp"));
  EXPECT_TRUE(Exists(t / "work\\keep.txt"));
  EXPECT_TRUE(InTrash("a.tmp"));
  EXPECT_TRUE(InTrash("b.tmp"));
}

TEST_F(DeleteFolder, AFileAndAPathOfAnyLength) {
  t.File("plain.txt", 1);
  const std::string longName = std::string(120, 'n') + "\\" + std::string(70, 'm');
  t.File(longName + "\\a.txt", 1);
  ASSERT_GT((t / longName).size(), 200u);  // far beyond a 129-byte list
  Session s;
  EXPECT_TRUE(s.Run("qvDeleteFolder", {t / "plain.txt", "", ""}));
  EXPECT_TRUE(s.Run("qvDeleteFolder", {t / longName, "", ""}));
  EXPECT_FALSE(Exists(t / "plain.txt"));
  EXPECT_FALSE(Exists(t / longName));
}

}  // namespace
}  // namespace qvtest
