// qvGetFileHash and qvGetStringHash through the exports, on files made and hashed on the Linux
// side by independent tools (tests/wine/make_hash_oracle.py: md5sum, sha1sum, zlib).
#include "tests/wine/Session.h"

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
