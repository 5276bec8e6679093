// A library built like the plug-in (C++ with the same statically linked runtime, the same
// system imports) that does nothing. Loading and unloading it many times shows what the
// toolchain's runtime and the system libraries cost per cycle on their own, so that the unload
// check can tell the plug-in's own leaks from theirs.
#include <windows.h>
#include <wininet.h>
#include <winnetwk.h>
#include <commdlg.h>
#include <shellapi.h>
#include <objbase.h>

#include <string>

extern "C" __declspec(dllexport) int ProbeImports() {
  // Referenced so that the linker keeps the same imports as the plug-in.
  return static_cast<int>(reinterpret_cast<INT_PTR>(&DeleteUrlCacheEntryA) + reinterpret_cast<INT_PTR>(&ShellExecuteA) +
                          reinterpret_cast<INT_PTR>(&ChooseColorA) + reinterpret_cast<INT_PTR>(&WNetGetConnectionA) +
                          reinterpret_cast<INT_PTR>(&CoInitialize) + reinterpret_cast<INT_PTR>(&RegOpenKeyA) +
                          reinterpret_cast<INT_PTR>(&GetDC)) +
         static_cast<int>(std::string(64, 'x').size());
}
