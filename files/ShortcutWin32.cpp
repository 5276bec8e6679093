#include "files/ShortcutWin32.h"

#include "files/FileRules.h"
#include "files/SearchWin32.h"
#include "frame/Resources.h"
#include "frame/SystemCalls.h"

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

std::wstring FromAnsi(const std::string& text) {
  if (text.empty()) return {};
  const int length = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
  if (length <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  Ignored(MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, wide.data(), length), "the length was measured above");
  wide.resize(static_cast<std::size_t>(length) - 1);
  return wide;
}

}  // namespace

void CreateShellLink(const std::string& target, const std::string& arguments, const std::string& workingDirectory,
                     const std::string& linkFileName, const std::string& description, const std::string& iconPath,
                     int iconIndex, int showCommand) {
  const ComScope com;  // uninitialises only if it initialised
  ComPtr<IShellLinkA> link;
  if (FAILED(CoCreateInstance(kClsidShellLink, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER, kIidShellLinkA,
                              link.put_void())))
    return;
  link->SetPath(target.c_str());
  link->SetArguments(arguments.c_str());
  link->SetWorkingDirectory(workingDirectory.c_str());
  link->SetDescription(description.c_str());
  link->SetIconLocation(iconPath.c_str(), iconIndex);
  link->SetShowCmd(showCommand);
  ComPtr<IPersistFile> file;
  if (FAILED(link->QueryInterface(kIidPersistFile, file.put_void()))) return;
  const std::wstring name = FromAnsi(linkFileName);
  if (name.empty()) return;
  file->Save(name.c_str(), FALSE);
}

}  // namespace qv::files
