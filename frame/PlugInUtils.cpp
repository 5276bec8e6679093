#include "frame/PlugInUtils.h"

#include <windows.h>

#include <cstring>

namespace qv {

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
  if (*slot) GlobalFree(*slot);
  *slot = nullptr;
}

}  // namespace qv
