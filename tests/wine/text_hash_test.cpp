// qvGetFileHash and qvGetStringHash through the exports, on files made and hashed on the Linux
// side by independent tools (tests/wine/make_hash_oracle.py: md5sum, sha1sum, zlib), and on
// files with long paths and names that end in a dot or a space, made here through the wide calls
// and hashed on the Linux side by the same tools.
#include "tests/wine/FailureRecord.h"
#include "tests/wine/Session.h"
#include "tests/wine/import_patch.h"
#include "tests/wine/wide_names.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace qvtest {
namespace {

std::string OraclePath(const std::string& name) {
  std::string path = "Z:" QV_HASH_ORACLE_DIR "/" + name;
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}

struct Expected {
  std::string name, md5, crc32, sha1, middle;
};

std::vector<Expected> Digests() {
  std::ifstream in(QV_HASH_ORACLE_DIR "/digests.tsv");
  std::vector<Expected> rows;
  for (std::string line; std::getline(in, line);) {
    std::stringstream fields(line);
    Expected e;
    std::getline(fields, e.name, '\t');
    std::getline(fields, e.md5, '\t');
    std::getline(fields, e.crc32, '\t');
    std::getline(fields, e.sha1, '\t');
    std::getline(fields, e.middle, '\t');
    rows.push_back(e);
  }
  return rows;
}

class Hash : public ::testing::Test {
 protected:
  // The variable after the action, "<unchanged>" when nothing was written.
  std::string FileHash(const std::string& path, const std::string& mode, bool expectedResult = true) {
    s.host.SetVar("[h]", "<unchanged>");
    EXPECT_EQ(s.Run("qvGetFileHash", {path, "[h]", mode}), expectedResult) << path << " " << mode;
    return s.host.GetVar("[h]");
  }
  std::string StringHash(const std::string& text, const std::string& mode, const std::string& form = "") {
    s.host.SetVar("[h]", "<unchanged>");
    EXPECT_TRUE(s.Run("qvGetStringHash", {text, "[h]", mode, form}));
    return s.host.GetVar("[h]");
  }
  Session s;
};

TEST_F(Hash, FilesMatchIndependentTools) {
  const auto rows = Digests();
  ASSERT_GT(rows.size(), 20u);
  for (const Expected& e : rows) {
    SCOPED_TRACE(e.name);
    const std::string path = OraclePath(e.name);
    if (e.md5 != "-") {
      EXPECT_EQ(FileHash(path, "MD5"), e.md5);
      EXPECT_EQ(FileHash(path, "crc32"), e.crc32);
      EXPECT_EQ(FileHash(path, "Sha1"), e.sha1);
    }
    if (e.middle != "-") {
      EXPECT_EQ(FileHash(path, "CRC"), e.middle);
    }
  }
  EXPECT_EQ(s.host.GetVar("[LastError]"), "");
}

TEST_F(Hash, CrcOfAFileTooShortFailsWithAMessage) {
  for (const char* name : {"size0.bin", "size1.bin", "size3.bin"}) {
    s.host.SetVar("[LastError]", "");
    EXPECT_EQ(FileHash(OraclePath(name), "CRC", false), "<unchanged>") << name;
    EXPECT_EQ(FromCp1251(s.host.GetVar("[LastError]")), "Ошибка чтения файла!");
  }
}

TEST_F(Hash, APathThatNamesNoFileFailsAndWritesNothing) {
  for (const std::string& path : {OraclePath("no-such-file.bin"), std::string("Z:" QV_HASH_ORACLE_DIR), std::string()}) {
    s.host.SetVar("[LastError]", "");
    EXPECT_EQ(FileHash(path, "MD5", false), "<unchanged>") << path;
    EXPECT_EQ(FromCp1251(s.host.GetVar("[LastError]")), "Файл не найден!") << path;
  }
  // Without a variable nothing is computed, and nothing fails.
  s.host.SetVar("[LastError]", "");
  EXPECT_TRUE(s.Run("qvGetFileHash", {OraclePath("no-such-file.bin"), "", "MD5"}));
  EXPECT_EQ(s.host.GetVar("[LastError]"), "");
}

TEST_F(Hash, UnknownModesWriteNothing) {
  EXPECT_EQ(FileHash(OraclePath("size64.bin"), "SHA256"), "<unchanged>");
  EXPECT_EQ(FileHash(OraclePath("size64.bin"), ""), "<unchanged>");
  EXPECT_TRUE(s.Run("qvGetFileHash", {OraclePath("size64.bin"), "", "MD5"}));
  EXPECT_EQ(s.host.GetVar("[LastError]"), "");
}

// Held open for writing by another program; a file of several pieces, so that CRC-32 reads it
// on several handles at once.
TEST_F(Hash, AFileOpenElsewhereFailsOnlyForTheExclusiveMd5) {
  const auto rows = Digests();
  const auto e = std::find_if(rows.begin(), rows.end(), [](const Expected& r) { return r.name == "size9437189.bin"; });
  ASSERT_NE(e, rows.end());
  const std::string path = OraclePath(e->name);
  HANDLE other = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                             OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(other, INVALID_HANDLE_VALUE);
  EXPECT_EQ(FileHash(path, "MD5", false), "<unchanged>");
  EXPECT_EQ(FromCp1251(s.host.GetVar("[LastError]")), "Ошибка чтения файла!");
  EXPECT_EQ(FileHash(path, "CRC32"), e->crc32);
  EXPECT_EQ(FileHash(path, "SHA1"), e->sha1);
  EXPECT_EQ(FileHash(path, "CRC"), e->middle);
  CloseHandle(other);
  EXPECT_EQ(FileHash(path, "MD5"), e->md5);
}

// Names the code page spells but the system's plain paths do not take: past 260 characters, and
// ending in a dot or a space (which the plain form drops); and names it cannot spell, given by
// their short names. Each file has its own bytes; the large one is read by several readers at
// once for CRC-32, on a volume asked through its long path.
TEST_F(Hash, LongPathsAndNamesEndingInADotOrASpaceHashLikeAnyOther) {
  files::TempTree t;
  std::string deep;
  for (int level = 0; level < 12; ++level) deep += "Папка с длинным именем " + std::to_string(10 + level) + "/";
  const std::string big(3 * 1024 * 1024 + 17, 'q');
  struct Case {
    std::string file, content;
    bool byShortName = false;
  };
  const Case cases[] = {
      {"Отчёт.", "ends in a dot"},
      {"пробел ", "ends in a space"},
      {"папка./файл.txt", "in a folder that ends in a dot"},
      {"папка /файл.txt", "in a folder that ends in a space"},
      {"точки...", "ends in three dots"},
      {deep + "Итог.txt", "deep below"},
      {deep + "Большой.bin", big},
      {"文件夹 🔑/数据.bin", "Chinese and emoji", true},
      {"Ωμέγα/отчёт.txt", "Greek folder", true},
  };
  for (const Case& c : cases) files::MakeWideFile(t, c.file, c.content);
  const auto linux = files::DigestsOnLinux(t);
  ASSERT_EQ(linux.size(), std::size(cases));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string path = c.byShortName ? files::ShortScriptPathIn(t, c.file) : files::ScriptPathIn(t, c.file);
    if (c.file.starts_with(deep)) EXPECT_GT(path.size(), 300u);
    ASSERT_TRUE(linux.count(c.file)) << "the Linux side has no " << c.file;
    const files::LinuxDigests& expected = linux.at(c.file);
    s.host.SetVar("[LastError]", "");
    EXPECT_EQ(FileHash(path, "MD5"), expected.md5);
    EXPECT_EQ(FileHash(path, "SHA1"), expected.sha1);
    EXPECT_EQ(FileHash(path, "CRC32"), expected.crc32);
    EXPECT_NE(FileHash(path, "CRC"), "<unchanged>");
    EXPECT_EQ(s.host.GetVar("[LastError]"), "");
  }
  // The same name without its trailing dot names no file.
  s.host.SetVar("[LastError]", "");
  EXPECT_EQ(FileHash(files::ScriptPathIn(t, "Отчёт"), "MD5", false), "<unchanged>");
  EXPECT_EQ(FromCp1251(s.host.GetVar("[LastError]")), "Файл не найден!");
}

// A range of the file another program has locked (LockFileEx): Windows fails every read that
// overlaps it with ERROR_LOCK_VIOLATION (Microsoft, "ReadFile", "LockFileEx"); Wine reads
// through the lock. The plug-in's reads are answered as Windows answers them, for the range the
// test locked for real.
struct LockedRange {
  BY_HANDLE_FILE_INFORMATION file;
  std::uint64_t start, length;
};
LockedRange g_locked{};
ImportPatch* g_readPatch = nullptr;

bool SameFile(HANDLE h, const BY_HANDLE_FILE_INFORMATION& file) {
  BY_HANDLE_FILE_INFORMATION info{};
  return GetFileInformationByHandle(h, &info) && info.dwVolumeSerialNumber == file.dwVolumeSerialNumber &&
         info.nFileIndexHigh == file.nFileIndexHigh && info.nFileIndexLow == file.nFileIndexLow;
}

BOOL WINAPI ReadAsWindowsWithALock(HANDLE h, LPVOID buffer, DWORD count, LPDWORD read, LPOVERLAPPED overlapped) {
  LARGE_INTEGER at{};
  if (overlapped) {
    at.LowPart = overlapped->Offset;
    at.HighPart = LONG(overlapped->OffsetHigh);
  } else {
    SetFilePointerEx(h, LARGE_INTEGER{}, &at, FILE_CURRENT);
  }
  const std::uint64_t from = std::uint64_t(at.QuadPart);
  if (count && from < g_locked.start + g_locked.length && g_locked.start < from + count && SameFile(h, g_locked.file)) {
    if (read) *read = 0;
    SetLastError(ERROR_LOCK_VIOLATION);
    return FALSE;
  }
  using Read = BOOL(WINAPI*)(HANDLE, LPVOID, DWORD, LPDWORD, LPOVERLAPPED);
  return g_readPatch->Original<Read>()(h, buffer, count, read, overlapped);
}

TEST_F(Hash, ARangeAnotherProgramLockedFailsWithTheReadErrorText) {
  const auto rows = Digests();
  auto digests = [&](const char* name) {
    const auto e = std::find_if(rows.begin(), rows.end(), [&](const Expected& r) { return r.name == name; });
    EXPECT_NE(e, rows.end()) << name;
    return *e;
  };
  ImportPatch patch(s.plugin->Module(), "kernel32.dll", "ReadFile", reinterpret_cast<void*>(&ReadAsWindowsWithALock));
  g_readPatch = &patch;
  // MD5 opens the file for itself alone, which fails while the locking program holds it open
  // (AFileOpenElsewhereFailsOnlyForTheExclusiveMd5): the other modes share it and meet the lock.
  struct Case {
    const char* file;
    std::uint64_t start, length;
    bool crc32, sha1, middle;  // which modes still read the file
  } cases[] = {
      {"size65536.bin", 0, 65536, false, false, false},      // the whole file
      {"size65536.bin", 0, 100, false, false, true},         // its head: the middle is free
      {"size65536.bin", 32768, 4, false, false, false},      // the first word of the middle
      {"size65536.bin", 1ull << 30, 4096, true, true, true}, // beyond the end: no read overlaps
      {"size9437189.bin", 9000000, 1, false, false, true},   // one byte of a file read in parallel
  };
  const std::string kReadError = "Ошибка чтения файла!";
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " locked at " + std::to_string(c.start) + "+" + std::to_string(c.length));
    const Expected e = digests(c.file);
    const std::string path = OraclePath(c.file);
    HANDLE other = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                               OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(other, INVALID_HANDLE_VALUE);
    OVERLAPPED where{};
    where.Offset = DWORD(c.start);
    where.OffsetHigh = DWORD(c.start >> 32);
    ASSERT_TRUE(LockFileEx(other, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, DWORD(c.length),
                           DWORD(c.length >> 32), &where));
    ASSERT_TRUE(GetFileInformationByHandle(other, &g_locked.file));
    g_locked.start = c.start;
    g_locked.length = c.length;
    if (!c.crc32 || !c.sha1 || !c.middle) ExpectSystemFailure("ReadFile");
    struct Mode {
      const char* word;
      bool reads;
      std::string digest;
    } modes[] = {{"MD5", false, e.md5}, {"CRC32", c.crc32, e.crc32}, {"SHA1", c.sha1, e.sha1}, {"CRC", c.middle, e.middle}};
    for (const Mode& m : modes) {
      SCOPED_TRACE(m.word);
      s.host.SetVar("[LastError]", "");
      if (m.reads) {
        EXPECT_EQ(FileHash(path, m.word), m.digest);
        EXPECT_EQ(s.host.GetVar("[LastError]"), "");
      } else {
        EXPECT_EQ(FileHash(path, m.word, false), "<unchanged>");
        EXPECT_EQ(FromCp1251(s.host.GetVar("[LastError]")), kReadError);
      }
    }
    CloseHandle(other);  // and with it the lock
  }
  g_readPatch = nullptr;
}

TEST_F(Hash, Strings) {
  EXPECT_EQ(StringHash("abc", "MD5"), "900150983CD24FB0D6963F7D28E17F72");
  EXPECT_EQ(StringHash("abc", "md5", "Int"), "900150983CD24FB0D6963F7D28E17F72");
  EXPECT_EQ(StringHash("abc", "CRC32"), "352441C2");
  EXPECT_EQ(StringHash("abc", "Crc32", "Int"), "891568578");
  EXPECT_EQ(StringHash("abc", "CRC32", "int"), "891568578");
  EXPECT_EQ(StringHash("abc", "CRC32", "Integer"), "352441C2");
  EXPECT_EQ(StringHash("", "MD5"), "<unchanged>");
  EXPECT_EQ(StringHash("abc", "CRC"), "<unchanged>");
  EXPECT_EQ(StringHash("abc", "SHA1"), "<unchanged>");
  // The bytes as the host hands them over, not re-encoded: "а" in code page 1251 is one byte.
  EXPECT_EQ(StringHash("\xE0", "CRC32"), "72080DF5");
}

}  // namespace
}  // namespace qvtest
