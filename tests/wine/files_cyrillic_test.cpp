// Russian folder and file names end to end: a tree with Cyrillic names, part of it made by the
// plug-in's own side (Windows, code page 1251) and part from outside (Linux, UTF-8), through the
// file actions: the search with masks and levels, file hashes, folder sizes, attributes,
// shortcuts, opening and deleting. The Linux side (find, md5sum, stat, lnkinfo) is the witness
// that a name reached the disk as the same Cyrillic name, not as another one.
#include "tests/support/byte_literal.h"
#include "tests/wine/Session.h"
#include "tests/wine/files_support.h"

#include <algorithm>
#include <map>

namespace qvtest {
namespace {

using files::Exists;
using files::RunUnix;
using files::SplitLines;

const std::string kNotFound = "Файл не найден!";

// The tree; names in UTF-8 here, with '/' between the parts.
struct Entry {
  const char* path;
  const char* content;
};
// Made through the Windows side.
const Entry kInside[] = {
    {"Отчёты/Январь.txt", "123456789"},
    {"Отчёты/Февраль.doc", "12345"},
    {"Отчёты/Заявка.txt", "1"},
    {"Отчёты/2024/Март.txt", "12"},
    {"Отчёты/2024/Квартал/Итог.txt", "123"},
};
// Made from outside, by Linux programs.
const Entry kOutside[] = {
    {"Снаружи/Подпапка/Файл.txt", "abc"},
    {"Снаружи/Ящик.log", "xy"},
};

class CyrillicNames : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const Entry& e : kInside) {
      const std::string path = Windows(e.path);
      for (std::size_t at = path.find('\\', 3); at != std::string::npos; at = path.find('\\', at + 1))
        CreateDirectoryA(path.substr(0, at).c_str(), nullptr);
      HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
      ASSERT_NE(h, INVALID_HANDLE_VALUE) << Literal(path) << " error " << GetLastError();
      DWORD written = 0;
      WriteFile(h, e.content, DWORD(std::char_traits<char>::length(e.content)), &written, nullptr);
      CloseHandle(h);
    }
    for (const Entry& e : kOutside) {
      const std::string unix = Unix(e.path);
      Linux("mkdir -p '" + unix.substr(0, unix.rfind('/')) + "' && printf '" + e.content + "' > '" + unix + "'");
    }
    // Every name arrived on the disk as written, in UTF-8.
    ASSERT_EQ(Linux("cd '" + t.Unix() + "' && find . -type f | LC_ALL=C sort"),
              "./Отчёты/2024/Квартал/Итог.txt\n./Отчёты/2024/Март.txt\n./Отчёты/Заявка.txt\n"
              "./Отчёты/Февраль.doc\n./Отчёты/Январь.txt\n./Снаружи/Подпапка/Файл.txt\n./Снаружи/Ящик.log\n");
  }

  // The Windows path (code page 1251) and the Linux path (UTF-8) of a name of the tree.
  std::string Windows(const std::string& utf8) const {
    std::string relative = ToCp1251(utf8);
    std::replace(relative.begin(), relative.end(), '/', '\\');
    return t / relative;
  }
  std::string Unix(const std::string& utf8) const { return t.Unix() + "/" + utf8; }
  // A shell script with Cyrillic names, run on the Linux side: the command line goes through
  // Windows in code page 1251; the answer comes back in UTF-8.
  static std::string Linux(const std::string& utf8Script) { return RunUnix(ToCp1251(utf8Script)); }

  files::TempTree t;
  Session s;
};

TEST_F(CyrillicNames, SearchWithMasksAndLevels) {
  struct Case {
    const char* names;
    const char* folders;  // the first entry's folder is below the tree
    const char* options;
    std::vector<std::string> found;  // below the tree, sorted; names alone with NamesOnly
  };
  const Case cases[] = {
      {"*.txt", "Отчёты", "", {"Отчёты\\Заявка.txt", "Отчёты\\Январь.txt"}},
      {"Янв*; *.doc", "Отчёты", "SubFolders", {"Отчёты\\Февраль.doc", "Отчёты\\Январь.txt"}},
      {"*.txt", "2>Отчёты", "", {"Отчёты\\2024\\Март.txt", "Отчёты\\Заявка.txt", "Отчёты\\Январь.txt"}},
      {"*.txt", "2-3>Отчёты", "", {"Отчёты\\2024\\Квартал\\Итог.txt", "Отчёты\\2024\\Март.txt"}},
      {"заявка.txt", "Отчёты", "", {}},  // Cyrillic letters match in their own case only
      {"*.txt", "Отчёты", "NamesOnly+NoExt", {"Заявка", "Январь"}},
      {"*", ">Снаружи", "", {"Снаружи\\Подпапка\\Файл.txt", "Снаружи\\Ящик.log"}},
      {"Ф?йл.*", "<Снаружи\\Подпапка", "SubFolders", {"Снаружи\\Подпапка\\Файл.txt"}},
  };
  for (const Case& c : cases) {
    std::string folders = c.folders;
    const std::size_t name = folders.find_first_not_of("0123456789-<>");
    folders.insert(name, FromCp1251(t.Root()) + "\\");
    s.host.SetVar("[found]", "");
    EXPECT_TRUE(s.Run("qvFindFiles", {ToCp1251(c.names), ToCp1251(folders), c.options, "", "[found]", "Find"}));
    std::vector<std::string> found;
    for (std::string line : SplitLines(FromCp1251(s.host.GetVar("[found]")))) {
      if (line.rfind(FromCp1251(t.Root()) + "\\", 0) == 0) line.erase(0, FromCp1251(t.Root()).size() + 1);
      found.push_back(line);
    }
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, c.found) << c.names << " in " << c.folders << " with " << c.options;
    EXPECT_EQ(s.host.GetVar("[qvFindFilesCount]"), std::to_string(c.found.size())) << c.names << " in " << c.folders;
  }
}

TEST_F(CyrillicNames, FileHashesAndFolderSizes) {
  struct Hash {
    const char* file;
    const char* mode;
    const char* digest;  // the published test vectors of "123456789" and "abc"
  };
  const Hash hashes[] = {
      {"Отчёты/Январь.txt", "MD5", "25F9E794323B453885F5181F1B624D0B"},
      {"Отчёты/Январь.txt", "SHA1", "F7C3BC1D808E04732ADF679965CCC34CA7AE3441"},
      {"Отчёты/Январь.txt", "CRC32", "CBF43926"},
      {"Снаружи/Подпапка/Файл.txt", "MD5", "900150983CD24FB0D6963F7D28E17F72"},
  };
  for (const Hash& h : hashes) {
    s.host.SetVar("[hash]", "");
    EXPECT_TRUE(s.Run("qvGetFileHash", {Windows(h.file), "[hash]", h.mode})) << h.file << " " << h.mode;
    EXPECT_EQ(s.host.GetVar("[hash]"), h.digest) << h.file << " " << h.mode;
  }
  // md5sum reads the same Linux file.
  std::string witness = Linux("md5sum < '" + Unix("Снаружи/Подпапка/Файл.txt") + "' | tr a-f A-F");
  EXPECT_EQ(witness.substr(0, 32), "900150983CD24FB0D6963F7D28E17F72");
  s.host.SetVar("[LastError]", "");
  EXPECT_FALSE(s.Run("qvGetFileHash", {Windows("Отчёты/Нет такого.txt"), "[hash]", "MD5"}));
  EXPECT_EQ(FromCp1251(s.host.GetVar("[LastError]")), kNotFound);

  struct Size {
    const char* folder;
    const char* bytes;
  };
  for (const Size& size : {Size{"Отчёты", "20"}, Size{"Отчёты/2024", "5"}, Size{"Снаружи", "5"}}) {
    EXPECT_TRUE(s.Run("qvFolderSize", {Windows(size.folder), "[size]"})) << size.folder;
    EXPECT_EQ(s.host.GetVar("[size]"), size.bytes) << size.folder;
    EXPECT_EQ(Linux("find '" + Unix(size.folder) + "' -type f -printf '%s\\n' | awk '{s+=$1} END {print s}'"),
              std::string(size.bytes) + "\n")
        << size.folder;
  }
}

TEST_F(CyrillicNames, AttributesReachTheLinuxFile) {
  const std::string january = Windows("Отчёты/Январь.txt");
  struct Read {
    const char* path;
    const char* attribute;
    const char* answer;
  };
  for (const Read& r : {Read{"Отчёты", "Directory", "True"}, Read{"Отчёты/Январь.txt", "Directory", "False"},
                        Read{"Снаружи/Ящик.log", "ReadOnly", "False"}, Read{"Снаружи", "Hidden", "False"}}) {
    s.host.SetVar("[a]", "");
    EXPECT_TRUE(s.Run("qvFileGetAtrribute", {Windows(r.path), r.attribute, "[a]"})) << r.path;
    EXPECT_EQ(s.host.GetVar("[a]"), r.answer) << r.path << " " << r.attribute;
  }
  EXPECT_TRUE(s.Run("qvFileSetAtrribute", {january, "ReadOnly", "True"}));
  EXPECT_EQ(Linux("stat -c %A '" + Unix("Отчёты/Январь.txt") + "'"), "-r--r--r--\n");
  EXPECT_TRUE(s.Run("qvFileGetAtrribute", {january, "ReadOnly", "[a]"}));
  EXPECT_EQ(s.host.GetVar("[a]"), "True");
  EXPECT_TRUE(s.Run("qvFileSetAtrribute", {january, "ReadOnly", "False"}));
  EXPECT_EQ(Linux("stat -c %A '" + Unix("Отчёты/Январь.txt") + "'"), "-rw-r--r--\n");

  // A hidden file is no longer found.
  EXPECT_TRUE(s.Run("qvFileSetAtrribute", {Windows("Отчёты/Заявка.txt"), "Hidden", "True"}));
  EXPECT_TRUE(s.Run("qvFindFiles", {"*.txt", Windows("Отчёты"), "NamesOnly", "", "[found]", "Find"}));
  EXPECT_EQ(FromCp1251(s.host.GetVar("[found]")), "Январь.txt\r\n");
}

TEST_F(CyrillicNames, ShortcutAndOpen) {
  const std::string target = Windows("Отчёты/Январь.txt");
  EXPECT_TRUE(s.Run("qvCreateLink", {target, Windows("Отчёты/Ярлык отчёта"), ToCp1251("Январский отчёт"), ""}));
  ASSERT_TRUE(Exists(Windows("Отчёты/Ярлык отчёта.lnk")));
  std::map<std::string, std::string> link;
  for (const std::string& line :
       SplitLines(Linux("lnkinfo -c windows-1251 '" + Unix("Отчёты/Ярлык отчёта.lnk") + "'"))) {
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::string label = line.substr(0, colon);
    label.erase(0, label.find_first_not_of(" \t"));
    label.erase(label.find_last_not_of(" \t") + 1);
    link.emplace(label, line.substr(colon + 1 + (line.size() > colon + 1 && line[colon + 1] == ' ')));
  }
  EXPECT_EQ(link["Local path"], FromCp1251(target));
  EXPECT_EQ(link["Description"], "Январский отчёт");

  // Opening runs the type's program with the Cyrillic path (the test's own type: its program
  // writes "<file>.opened").
  files::OwnFileType type;
  const std::string document = Windows("Отчёты/Документ.qvtest");
  HANDLE h = CreateFileA(document.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  CloseHandle(h);
  EXPECT_TRUE(s.Run("qvOpenWithDefault", {document, ""}));
  for (int i = 0; i < 1500 && !Exists(document + ".opened"); ++i) Sleep(20);
  EXPECT_TRUE(Exists(document + ".opened"));
  EXPECT_EQ(Linux("ls '" + Unix("Отчёты") + "' | grep opened"), "Документ.qvtest.opened\n");

  s.host.SetVar("[LastError]", "");
  EXPECT_FALSE(s.Run("qvOpenWithDefault", {Windows("Отчёты/Нет такого.qvtest"), ""}));
  EXPECT_EQ(FromCp1251(s.host.GetVar("[LastError]")), kNotFound);
}

TEST_F(CyrillicNames, DeleteFoldersAndWildcardMatches) {
  struct Deletion {
    const char* path;
    std::vector<const char*> gone, kept;
  };
  const Deletion deletions[] = {
      {"Отчёты/2024", {"Отчёты/2024"}, {"Отчёты/Январь.txt"}},
      {"Отчёты/*.doc", {"Отчёты/Февраль.doc"}, {"Отчёты/Январь.txt", "Отчёты/Заявка.txt"}},
      {"Снаружи", {"Снаружи"}, {"Отчёты"}},
  };
  for (const Deletion& d : deletions) {
    EXPECT_TRUE(s.Run("qvDeleteFolder", {Windows(d.path), "", ""})) << d.path;
    for (const char* path : d.gone) {
      EXPECT_FALSE(Exists(Windows(path))) << path;
      EXPECT_EQ(Linux("test -e '" + Unix(path) + "' && echo there || echo gone"), "gone\n") << path;
    }
    for (const char* path : d.kept) EXPECT_EQ(Linux("test -e '" + Unix(path) + "' && echo there"), "there\n") << path;
  }
}

}  // namespace
}  // namespace qvtest
