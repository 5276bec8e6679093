#include "files/ShortcutWin32.h"

#include "frame/PathsWin32.h"
#include "frame/Resources.h"
#include "frame/SystemCalls.h"

#include <windows.h>
#include <objbase.h>
#include <objidl.h>
#include <shobjidl.h>

#include <optional>

namespace qv::files {
namespace {

// {00021401-0000-0000-C000-000000000046}, {000214F9-...}, {0000010B-...}
constexpr CLSID kClsidShellLink = {0x00021401, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
constexpr IID kIidShellLinkW = {0x000214F9, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
constexpr IID kIidPersistFile = {0x0000010B, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

// A property the link refuses (a text too long for it), or a text with a byte that is no
// character of the code page, stays empty in the file; the file is still written, as the
// shell's own dialog writes what it can.
constexpr char kPropertyWhy[] = "the property stays empty; the shortcut is still written";

template <typename Set>
void SetText(const std::string& text, Set set) {
  const std::optional<std::wstring> wide = WideOfAnsi(text);
  if (wide) set(wide->c_str());
}

}  // namespace

void CreateShellLink(const std::string& target, const std::string& arguments, const std::string& workingDirectory,
                     const std::string& linkFileName, const std::string& description, const std::string& iconPath,
                     int iconIndex, int showCommand) {
  const ComScope com;  // uninitialises only if it initialised
  ComPtr<IShellLinkW> link;
  if (FAILED(QV_CHECKED_HR(CoCreateInstance(kClsidShellLink, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER,
                                            kIidShellLinkW, link.put_void()))))
    return;
  // The texts as the script wrote them, in UTF-16 exactly: a target or folder is stored as
  // given (a relative one stays relative), so that the shortcut names what the script named.
  SetText(target, [&](const wchar_t* text) { QV_IGNORED_HR(link->SetPath(text), kPropertyWhy); });
  SetText(arguments, [&](const wchar_t* text) { QV_IGNORED_HR(link->SetArguments(text), kPropertyWhy); });
  SetText(workingDirectory, [&](const wchar_t* text) { QV_IGNORED_HR(link->SetWorkingDirectory(text), kPropertyWhy); });
  SetText(description, [&](const wchar_t* text) { QV_IGNORED_HR(link->SetDescription(text), kPropertyWhy); });
  SetText(iconPath, [&](const wchar_t* text) { QV_IGNORED_HR(link->SetIconLocation(text, iconIndex), kPropertyWhy); });
  QV_IGNORED_HR(link->SetShowCmd(showCommand), kPropertyWhy);
  ComPtr<IPersistFile> file;
  if (FAILED(QV_CHECKED_HR(link->QueryInterface(kIidPersistFile, file.put_void())))) return;
  // The link file by its full path in the long form (the saving takes an absolute path), so
  // that a folder past 260 characters or one the code page spells only exactly takes it too.
  const std::optional<std::wstring> name = SystemPath(linkFileName);
  if (!name) return;
  QV_IGNORED_HR(file->Save(name->c_str(), FALSE),
                "a folder missing or not writable: no file; the action answers true, as the reference says");
}

}  // namespace qv::files
