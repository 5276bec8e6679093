// qvOpenWithDefault, qvCreateLink (read back with lnkinfo), qvFileGetAtrribute /
// qvFileSetAtrribute (checked against the attribute Wine stores on the Linux file) and
// qvClearIECache (checked through the Internet library's own enumeration).
#include "tests/wine/FailureRecord.h"
#include "tests/wine/Session.h"
#include "tests/wine/files_support.h"
#include "tests/wine/import_patch.h"
#include "tests/wine/wide_names.h"

#include <objbase.h>
#include <objidl.h>
#include <shellapi.h>
#include <cwchar>
#include <shobjidl.h>

#include <algorithm>
#include <vector>

#include <wininet.h>

namespace qvtest {
namespace {

using files::Exists;
using files::OwnFileType;
using files::RunUnix;
using files::TempTree;

const std::string kNotFound = "Файл не найден!";
const std::string kNoAttributes = "Ошибка получения атрибутов файла или папки!";

bool WaitFor(const std::string& path) {
  for (int i = 0; i < 1500 && !Exists(path); ++i) Sleep(20);
  return Exists(path);
}

TEST(OpenWithDefault, MissingFilesAndFolders) {
  TempTree t;
  t.Dir("folder");
  Session s;
  for (const std::string& path : {t / "missing.txt", t / "folder", std::string(), t / "*.txt"}) {
    s.host.SetVar("[LastError]", "");
    EXPECT_FALSE(s.Run("qvOpenWithDefault", {path, ""})) << path;
    EXPECT_EQ(FromCp1251(s.host.GetVar("[LastError]")), kNotFound) << path;
  }
}

TEST(OpenWithDefault, DefaultVerbRunsTheAssociation) {
  TempTree t;
  OwnFileType type;
  const std::string file = t.File("doc.qvtest", 1);
  Session s;
  EXPECT_TRUE(s.Run("qvOpenWithDefault", {file, "Editor"}));  // any word but "Edit": the default verb
  EXPECT_TRUE(WaitFor(file + ".opened"));
}

// What the shell is asked, and what the action makes of the shell's answer. The answer for a
// file with no program for the verb differs: Windows answers success and asks the user itself
// (which program to open it with, or that it cannot be opened); Wine answers 31, "no
// association". What Windows answers for a verb the type does not have is not established, so
// the stand-in gives the action each kind of answer for it.
struct ShellOpen {
  std::string verb, file;
  int show;
};
std::vector<ShellOpen> g_opens;
INT_PTR g_shellAnswer = 0;
std::string Ansi(LPCWSTR text) {
  std::string ansi(4 * std::wcslen(text) + 1, '\0');
  ansi.resize(WideCharToMultiByte(CP_ACP, 0, text, -1, ansi.data(), int(ansi.size()), nullptr, nullptr) - 1);
  return ansi;
}
HINSTANCE WINAPI AnswerShellOpen(HWND, LPCWSTR verb, LPCWSTR file, LPCWSTR, LPCWSTR, INT show) {
  g_opens.push_back({verb ? Ansi(verb) : "(default)", file ? Ansi(file) : "", show});
  return reinterpret_cast<HINSTANCE>(g_shellAnswer);
}

TEST(OpenWithDefault, TheShellsAnswerDecides) {
  TempTree t;
  const std::string file = t.File("x.qvnothing", 1);
  Session s;
  ImportPatch patch(s.plugin->Module(), "shell32.dll", "ShellExecuteW", reinterpret_cast<void*>(&AnswerShellOpen));
  struct Case {
    const char* mode;
    INT_PTR answer;
    const char* verb;
    bool result;
    const char* lastError;
  } cases[] = {
      {"", 42, "(default)", true, "unset"},     // Windows: its own question to the user
      {"Open", 31, "(default)", false, "31"},   // Wine: no association
      {"edit", 31, "edit", false, "31"},
      {"EDIT", 42, "edit", true, "unset"},
      {"Edit", 2, "edit", false, "2"},
  };
  for (const Case& c : cases) {
    g_opens.clear();
    g_shellAnswer = c.answer;
    s.host.SetVar("[LastError]", "unset");
    EXPECT_EQ(s.Run("qvOpenWithDefault", {file, c.mode}), c.result) << c.mode << " " << c.answer;
    EXPECT_EQ(s.host.GetVar("[LastError]"), c.lastError) << c.mode << " " << c.answer;
    ASSERT_EQ(g_opens.size(), 1u);
    EXPECT_EQ(g_opens[0].verb, c.verb);
    EXPECT_EQ(g_opens[0].file, file);
    EXPECT_EQ(g_opens[0].show, SW_SHOWNORMAL);
  }
}

// --- Shortcuts --------------------------------------------------------------------------------

// lnkinfo's fields, by label; the link's single-byte texts read in the prefix's code page.
std::map<std::string, std::string> ReadLink(const std::string& unixPath) {
  std::map<std::string, std::string> fields;
  for (const std::string& line : files::SplitLines(RunUnix("lnkinfo -c windows-1251 '" + unixPath + "'"))) {
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::string label = line.substr(0, colon), value = line.substr(colon + 1);
    auto trim = [](std::string& x) {
      x.erase(0, x.find_first_not_of(" \t"));
      x.erase(x.find_last_not_of(" \t") + 1);
    };
    trim(label);
    if (!value.empty() && value[0] == ' ') value.erase(0, 1);
    if (!fields.count(label)) fields[label] = value;
  }
  return fields;
}

// What the plug-in asks the shortcut for its show command. What Windows stores in the file for 0
// is not documented (only three values are meaningful there), so the test records the request
// instead of reading the file: the stand-in for the plug-in's CoCreateInstance gives the new
// shortcut a copy of its method table whose SetShowCmd records and passes on.
namespace showcmd {
using SetShowCmdCall = HRESULT(STDMETHODCALLTYPE*)(IShellLinkW*, int);
constexpr std::size_t kSetShowCmd = 15;  // IUnknown's 3, then IShellLinkW's in declaration order
constexpr std::size_t kMethods = 21;
void* g_table[kMethods];
SetShowCmdCall g_original = nullptr;
std::vector<int> g_requests;
ImportPatch* g_patch = nullptr;

HRESULT STDMETHODCALLTYPE Record(IShellLinkW* link, int show) {
  g_requests.push_back(show);
  return g_original(link, show);
}

HRESULT WINAPI CreateRecording(REFCLSID clsid, LPUNKNOWN outer, DWORD context, REFIID iid, LPVOID* object) {
  const HRESULT hr = g_patch->Original<decltype(&CoCreateInstance)>()(clsid, outer, context, iid, object);
  if (SUCCEEDED(hr) && IsEqualIID(iid, IID_IShellLinkW)) {
    void**& table = *static_cast<void***>(*object);
    std::copy(table, table + kMethods, g_table);
    g_original = reinterpret_cast<SetShowCmdCall>(g_table[kSetShowCmd]);
    g_table[kSetShowCmd] = reinterpret_cast<void*>(&Record);
    table = g_table;
  }
  return hr;
}
}  // namespace showcmd

TEST(CreateLink, TheShortcutCarriesTargetDescriptionAndArguments) {
  TempTree t;
  const std::string target = t.File("app.exe", 1);
  Session s;
  ImportPatch patch(s.plugin->Module(), "ole32.dll", "CoCreateInstance", reinterpret_cast<void*>(&showcmd::CreateRecording));
  showcmd::g_patch = &patch;
  showcmd::g_requests.clear();
  EXPECT_TRUE(s.Run("qvCreateLink", {target, t / "app", "My program", "-a \"b c\""}));
  EXPECT_EQ(showcmd::g_requests, std::vector<int>{0});
  ASSERT_TRUE(Exists(t / "app.lnk"));
  auto link = ReadLink(t.Unix() + "/app.lnk");
  EXPECT_EQ(link["Local path"], target);
  EXPECT_EQ(link["Description"], "My program");
  EXPECT_EQ(link["Command line arguments"], "-a \"b c\"");
  EXPECT_EQ(link["Working directory"], "");
  EXPECT_EQ(link["Icon location"], "");
  EXPECT_EQ(link["Icon index"], "0");
}

TEST(CreateLink, NamesGetTheirExtension) {
  TempTree t;
  Session s;
  const std::string target = "C:\\windows\\notepad.exe";
  EXPECT_TRUE(s.Run("qvCreateLink", {target, t / "Caps.LNK", "", ""}));
  EXPECT_TRUE(s.Run("qvCreateLink", {target, t / "tool.exe", "", ""}));
  EXPECT_TRUE(s.Run("qvCreateLink", {target, t / "plain", "", ""}));
  EXPECT_TRUE(Exists(t / "Caps.LNK"));
  EXPECT_FALSE(Exists(t / "Caps.LNK.lnk"));
  EXPECT_TRUE(Exists(t / "tool.exe.lnk"));
  EXPECT_TRUE(Exists(t / "plain.lnk"));
  EXPECT_EQ(ReadLink(t.Unix() + "/tool.exe.lnk")["Local path"], target);

  // A relative name is taken from the current folder; failures are silent.
  char before[MAX_PATH];
  GetCurrentDirectoryA(MAX_PATH, before);
  SetCurrentDirectoryA(t.Root().c_str());
  EXPECT_TRUE(s.Run("qvCreateLink", {target, "relative", "", ""}));
  SetCurrentDirectoryA(before);
  EXPECT_TRUE(Exists(t / "relative.lnk"));
  ExpectSystemFailure("file->Save");  // recorded in the test build; the action answers true
  EXPECT_TRUE(s.Run("qvCreateLink", {target, t / "no such folder\\x", "", ""}));
  EXPECT_FALSE(Exists(t / "no such folder"));
}

// Records the file names the shell's link objects are asked to save to: while it lives, the
// IPersistFile::Save slot of their interface table (one for every link object of the process)
// points to a recorder that calls the original. Windows' file calls take a path past 260
// characters only in the long form ("\\?\Z:\…"), Wine's take the plain one too: the name
// handed over is what shows that such a folder works on Windows.
class LinkSaveRecorder {
 public:
  LinkSaveRecorder() {
    static constexpr CLSID kShellLink = {0x00021401, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
    static constexpr IID kPersistFile = {0x0000010B, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
    initialised_ = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    IPersistFile* file = nullptr;
    if (FAILED(CoCreateInstance(kShellLink, nullptr, CLSCTX_INPROC_SERVER, kPersistFile, reinterpret_cast<void**>(&file)))) {
      ADD_FAILURE() << "no shell link object";
      return;
    }
    slot_ = &(*reinterpret_cast<void***>(file))[6];  // QueryInterface, AddRef, Release, GetClassID, IsDirty, Load, Save
    original_ = *slot_;
    Write(reinterpret_cast<void*>(&Recorded));
    file->Release();
    names.clear();
  }
  ~LinkSaveRecorder() {
    if (slot_) Write(original_);
    if (initialised_) CoUninitialize();
  }
  LinkSaveRecorder(const LinkSaveRecorder&) = delete;
  LinkSaveRecorder& operator=(const LinkSaveRecorder&) = delete;

  static inline std::vector<std::wstring> names;

 private:
  using Save = HRESULT(STDMETHODCALLTYPE*)(IPersistFile*, LPCOLESTR, BOOL);
  static HRESULT STDMETHODCALLTYPE Recorded(IPersistFile* self, LPCOLESTR name, BOOL remember) {
    names.push_back(name ? name : L"");
    return reinterpret_cast<Save>(original_)(self, name, remember);
  }
  void Write(void* value) {
    DWORD old = 0;
    VirtualProtect(slot_, sizeof(void*), PAGE_READWRITE, &old);
    *slot_ = value;
    VirtualProtect(slot_, sizeof(void*), old, &old);
  }
  static inline void* original_ = nullptr;
  void** slot_ = nullptr;
  bool initialised_ = false;
};

// Names the code page spells but the ANSI link object and a plain path do not carry: Cyrillic
// target, description and arguments (code page 1251), and a link file in a folder past 260
// characters, made through the wide calls. lnkinfo reads the file on the Linux side.
TEST(CreateLink, CyrillicTextsAndADeepFolder) {
  TempTree t;
  std::string deep;
  for (int level = 0; level < 12; ++level) deep += "Папка ярлыков номер " + std::to_string(10 + level) + "/";
  files::MakeWideFile(t, "Отчёт за год.txt", "report");
  files::MakeWideFolders(t, deep.substr(0, deep.size() - 1));
  const std::string target = files::ScriptPathIn(t, "Отчёт за год.txt");
  Session s;
  LinkSaveRecorder saves;
  struct Case {
    std::string link;  // below the tree, UTF-8
  } cases[] = {{"Ярлык отчёта"}, {deep + "Ярлык отчёта"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    const std::string name = files::ScriptPathIn(t, c.link);
    if (c.link.starts_with(deep)) EXPECT_GT(name.size(), 300u);
    LinkSaveRecorder::names.clear();
    EXPECT_TRUE(s.Run("qvCreateLink", {target, name, ToCp1251("Годовой отчёт"), ToCp1251("/открыть «быстро»")}));
    EXPECT_EQ(LinkSaveRecorder::names, std::vector<std::wstring>{files::LongPathIn(t, c.link + ".lnk")});
    auto link = ReadLink(ToCp1251(t.Unix() + "/" + c.link + ".lnk"));  // the command line goes in code page 1251
    EXPECT_EQ(link["Local path"], FromCp1251(target));
    EXPECT_EQ(link["Description"], "Годовой отчёт");
    EXPECT_EQ(link["Command line arguments"], "/открыть «быстро»");
  }
}

// --- Attributes -------------------------------------------------------------------------------

// What Wine keeps of the attributes on the Linux side: hidden, system and archive in an extended
// attribute, read-only as the file's write permission.
std::string StoredAttributes(const std::string& unixPath) {
  return RunUnix("python3 -c \"import os,sys; print(os.getxattr(sys.argv[1], 'user.DOSATTRIB').decode())\" '" +
                 unixPath + "' 2>/dev/null || echo none; stat -c %A '" + unixPath + "'");
}

TEST(FileAttributes, ReadByNameInAnyCase) {
  TempTree t;
  // Archive given too: Windows keeps only the bits given, where Wine always reads it set.
  const std::string file = t.File("f.txt", 1, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE);
  const std::string folder = t.Dir("dir");
  Session s;
  const std::pair<std::string, const char*> answers[] = {
      {"hidden", "True"}, {"READONLY", "True"}, {"System", "False"}, {"archive", "True"},
      {"Directory", "False"}, {"SymLink", "False"}, {"Bogus", "False"}};
  for (const auto& [name, answer] : answers) {
    EXPECT_TRUE(s.Run("qvFileGetAtrribute", {file, name, "[a]"}));
    EXPECT_EQ(s.host.GetVar("[a]"), answer) << name;
  }
  EXPECT_TRUE(s.Run("qvFileGetAtrribute", {folder, "directory", "[a]"}));
  EXPECT_EQ(s.host.GetVar("[a]"), "True");
  EXPECT_TRUE(s.Run("qvFileGetAtrribute", {folder, "symlink", "[a]"}));
  EXPECT_EQ(s.host.GetVar("[a]"), "False");
  RunUnix("ln -s dir '" + t.Unix() + "/link'");
  EXPECT_TRUE(s.Run("qvFileGetAtrribute", {t / "link", "SymLink", "[a]"}));
  EXPECT_EQ(s.host.GetVar("[a]"), "True");  // a link to a folder: a reparse point
  EXPECT_TRUE(s.Run("qvFileGetAtrribute", {t / "link", "Directory", "[a]"}));
  EXPECT_EQ(s.host.GetVar("[a]"), "True");

  s.host.SetVar("[a]", "kept");
  EXPECT_TRUE(s.Run("qvFileGetAtrribute", {t / "missing", "Hidden", "[a]"}));
  EXPECT_EQ(s.host.GetVar("[a]"), "kept");
  EXPECT_EQ(FromCp1251(s.host.GetVar("[LastError]")), kNoAttributes);
  SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST(FileAttributes, SetAndClearAsTheFileSystemStoresThem) {
  TempTree t;
  const std::string file = t.File("f.txt", 1);
  const std::string unix = t.Unix() + "/f.txt";
  Session s;
  EXPECT_TRUE(s.Run("qvFileSetAtrribute", {file, "readonly", "True"}));
  EXPECT_TRUE(s.Run("qvFileSetAtrribute", {file, "Hidden", "true"}));
  EXPECT_EQ(GetFileAttributesA(file.c_str()), DWORD(FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
  EXPECT_EQ(StoredAttributes(unix), "0x2\n-r--r--r--\n");  // the witness: what Wine wrote to the Linux file
  EXPECT_TRUE(s.Run("qvFileSetAtrribute", {file, "ReadOnly", "False"}));
  EXPECT_TRUE(s.Run("qvFileSetAtrribute", {file, "system", "TRUE"}));
  EXPECT_EQ(StoredAttributes(unix), "0x6\n-rw-r--r--\n");

  // Setting what is already set writes nothing: the Linux file's change time stays.
  const std::string changed = RunUnix("stat -c %z '" + unix + "'");
  Sleep(20);
  EXPECT_TRUE(s.Run("qvFileSetAtrribute", {file, "System", "True"}));
  EXPECT_TRUE(s.Run("qvFileSetAtrribute", {file, "Directory", "False"}));  // never changed
  EXPECT_TRUE(s.Run("qvFileSetAtrribute", {file, "SymLink", "True"}));
  EXPECT_EQ(RunUnix("stat -c %z '" + unix + "'"), changed);

  // "1" is an integer text, not a boolean one.
  EXPECT_FALSE(s.Run("qvFileSetAtrribute", {file, "Hidden", "1"}));
  EXPECT_FALSE(s.Run("qvFileSetAtrribute", {file, "Hidden", ""}));
  EXPECT_TRUE(GetFileAttributesA(file.c_str()) & FILE_ATTRIBUTE_HIDDEN);
  EXPECT_TRUE(s.Run("qvFileSetAtrribute", {t / "missing", "Hidden", "True"}));  // refused by the system, quietly
  EXPECT_FALSE(Exists(t / "missing"));
}

// --- Internet cache ---------------------------------------------------------------------------

// The Internet library, looked up at run time (the test program does not link it).
struct WinInet {
  HMODULE module = LoadLibraryA("wininet.dll");
  template <typename F>
  F Get(const char* name) const {
    return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name)));
  }
  decltype(&::CreateUrlCacheEntryA) CreateUrlCacheEntryA = Get<decltype(&::CreateUrlCacheEntryA)>("CreateUrlCacheEntryA");
  decltype(&::CommitUrlCacheEntryA) CommitUrlCacheEntryA = Get<decltype(&::CommitUrlCacheEntryA)>("CommitUrlCacheEntryA");
  decltype(&::FindFirstUrlCacheEntryA) FindFirstUrlCacheEntryA =
      Get<decltype(&::FindFirstUrlCacheEntryA)>("FindFirstUrlCacheEntryA");
  decltype(&::FindNextUrlCacheEntryA) FindNextUrlCacheEntryA =
      Get<decltype(&::FindNextUrlCacheEntryA)>("FindNextUrlCacheEntryA");
  decltype(&::FindCloseUrlCache) FindCloseUrlCache = Get<decltype(&::FindCloseUrlCache)>("FindCloseUrlCache");
  decltype(&::InternetSetCookieA) InternetSetCookieA = Get<decltype(&::InternetSetCookieA)>("InternetSetCookieA");
};
const WinInet& Inet() {
  static const WinInet inet;
  return inet;
}

void AddContentEntry(const std::string& url) {
  char local[MAX_PATH] = {};
  ASSERT_TRUE(Inet().CreateUrlCacheEntryA(url.c_str(), 4, "txt", local, 0));
  HANDLE h = CreateFileA(local, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  WriteFile(h, "data", 4, &written, nullptr);
  CloseHandle(h);
  FILETIME zero{};
  ASSERT_TRUE(Inet().CommitUrlCacheEntryA(url.c_str(), local, zero, zero, NORMAL_CACHE_ENTRY, nullptr, 0, nullptr, nullptr));
}

std::vector<std::string> CacheEntries(const char* pattern) {
  std::vector<std::string> urls;
  std::vector<char> buffer(8192);
  auto* info = reinterpret_cast<INTERNET_CACHE_ENTRY_INFOA*>(buffer.data());
  DWORD size = DWORD(buffer.size());
  HANDLE find = Inet().FindFirstUrlCacheEntryA(pattern, info, &size);
  while (find) {
    urls.push_back(info->lpszSourceUrlName);
    size = DWORD(buffer.size());
    if (!Inet().FindNextUrlCacheEntryA(find, info, &size)) break;
  }
  if (find) Inet().FindCloseUrlCache(find);
  return urls;
}

// The content entries: Wine lists the cookies without a pattern too.
std::vector<std::string> ContentEntries() {
  std::vector<std::string> content;
  for (const std::string& url : CacheEntries(nullptr))
    if (url.rfind("Cookie:", 0) != 0 && url.rfind("Visited:", 0) != 0) content.push_back(url);
  return content;
}

bool Has(const std::vector<std::string>& list, const std::string& part) {
  for (const std::string& item : list)
    if (item.find(part) != std::string::npos) return true;
  return false;
}

std::vector<std::string> g_cachePatterns;
decltype(&FindFirstUrlCacheEntryA) g_findCacheEntries = nullptr;
HANDLE WINAPI FindCacheEntriesAsWindowsDoes(LPCSTR pattern, LPINTERNET_CACHE_ENTRY_INFOA entry, LPDWORD size) {
  g_cachePatterns.push_back(pattern ? pattern : "(none)");
  const bool cookies = pattern && lstrcmpiA(pattern, "cookie:") == 0;
  return g_findCacheEntries(cookies ? "Cookie:" : pattern, entry, size);
}

TEST(ClearIECache, ContentEntriesOrCookies) {
  for (int i = 0; i < 5; ++i) AddContentEntry("http://qvtest.example/page" + std::to_string(i) + ".html");
  ASSERT_TRUE(Inet().InternetSetCookieA("http://qvtest.example/", "qvcookie", "1; expires=Sat, 01-Jan-2039 00:00:00 GMT"));
  ASSERT_TRUE(Has(ContentEntries(), "qvtest.example/page3"));
  ASSERT_TRUE(Has(CacheEntries("Cookie:"), "qvtest.example"));

  Session s;
  EXPECT_TRUE(s.Run("qvClearIECache", {""}));
  EXPECT_TRUE(ContentEntries().empty());
  EXPECT_TRUE(Has(CacheEntries("Cookie:"), "qvtest.example"));  // cookies are not content (Wine lists them
                                                                // with the content; they are skipped)

  AddContentEntry("http://qvtest.example/again.html");
  EXPECT_TRUE(s.Run("qvClearIECache", {"Anything"}));
  EXPECT_TRUE(ContentEntries().empty());
  EXPECT_TRUE(s.Run("qvClearIECache", {"Anything"}));  // an empty cache: still true

  // Cookies only (one test: the cache is shared by every process of the prefix). The search
  // pattern is "cookie:", which Windows compares with the "Cookie:" entries without regard to
  // case; Wine compares case-sensitively and would find none, so the test answers the request
  // as Windows does.
  AddContentEntry("http://qvtest.example/content.html");
  {
    ImportPatch patch(s.plugin->Module(), "wininet.dll", "FindFirstUrlCacheEntryA",
                      reinterpret_cast<void*>(&FindCacheEntriesAsWindowsDoes));
    g_findCacheEntries = patch.Original<decltype(&FindFirstUrlCacheEntryA)>();
    g_cachePatterns.clear();
    EXPECT_TRUE(s.Run("qvClearIECache", {"cookie"}));
    ASSERT_FALSE(g_cachePatterns.empty());
    for (const std::string& pattern : g_cachePatterns) EXPECT_EQ(pattern, "cookie:");
  }
  EXPECT_TRUE(Has(ContentEntries(), "qvtest.example/content.html"));
  EXPECT_FALSE(Has(CacheEntries("Cookie:"), "qvtest.example"));
  EXPECT_TRUE(s.Run("qvClearIECache", {""}));
}

}  // namespace
}  // namespace qvtest
