#include "files/ShortcutWin32.h"

#include "files/FileRules.h"
#include "files/SearchWin32.h"
#include "frame/Resources.h"
#include "frame/SystemCalls.h"
#include "text/TextServicesWin32.h"

#include <windows.h>
#include <objbase.h>
#include <objidl.h>
#include <shobjidl.h>

namespace qv::files {
namespace {

// {00021401-0000-0000-C000-000000000046}, {000214EE-...}, {0000010B-...}
constexpr CLSID kClsidShellLink = {0x00021401, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
constexpr IID kIidShellLinkA = {0x000214EE, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
constexpr IID kIidPersistFile = {0x0000010B, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

}  // namespace

void CreateShellLink(const std::string& target, const std::string& arguments, const std::string& workingDirectory,
                     const std::string& linkFileName, const std::string& description, const std::string& iconPath,
                     int iconIndex, int showCommand) {
  const ComScope com;  // uninitialises only if it initialised
  ComPtr<IShellLinkA> link;
  if (FAILED(QV_CHECKED_HR(CoCreateInstance(kClsidShellLink, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER,
                                            kIidShellLinkA, link.put_void()))))
    return;
  // A property the link refuses (a text too long for it) stays empty in the file; the file is
  // still written, as the shell's own dialog writes what it can.
  constexpr char kPropertyWhy[] = "the property stays empty; the shortcut is still written";
  QV_IGNORED_HR(link->SetPath(target.c_str()), kPropertyWhy);
  QV_IGNORED_HR(link->SetArguments(arguments.c_str()), kPropertyWhy);
  QV_IGNORED_HR(link->SetWorkingDirectory(workingDirectory.c_str()), kPropertyWhy);
  QV_IGNORED_HR(link->SetDescription(description.c_str()), kPropertyWhy);
  QV_IGNORED_HR(link->SetIconLocation(iconPath.c_str(), iconIndex), kPropertyWhy);
  QV_IGNORED_HR(link->SetShowCmd(showCommand), kPropertyWhy);
  ComPtr<IPersistFile> file;
  if (FAILED(QV_CHECKED_HR(link->QueryInterface(kIidPersistFile, file.put_void())))) return;
  const std::u16string name = SystemCodePages().AnsiToWide(linkFileName);
  if (name.empty()) return;
  QV_IGNORED_HR(file->Save(reinterpret_cast<const wchar_t*>(name.c_str()), FALSE),
                "a folder missing or not writable: no file; the action answers true, as the reference says");
}

}  // namespace qv::files
