#include "frame/ModuleWin32.h"
#include "frame/SystemCalls.h"

#include <windows.h>

#include <cstring>

extern "C" IMAGE_DOS_HEADER __ImageBase;  // the linker's name for this module's image

namespace qv {

HINSTANCE ThisModule() { return reinterpret_cast<HINSTANCE>(&__ImageBase); }

bool SetHostText(char** slot, const char* text) {
  FreeHostText(slot);
  const std::size_t size = std::strlen(text) + 1;
  auto* block = static_cast<char*>(GlobalAlloc(GMEM_FIXED, size));
  if (!block) return false;
  std::memcpy(block, text, size);
  *slot = block;
  return true;
}

void FreeHostText(char** slot) {
  if (*slot) QV_IGNORED(GlobalFree(*slot) == nullptr, "answers the block when it could not be freed; the slot is cleared anyway");
  *slot = nullptr;
}

}  // namespace qv
