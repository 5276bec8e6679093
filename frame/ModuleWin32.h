// What the plug-in has of its own at the boundary: its module, and the texts it hands across.
// Texts handed across the boundary as out-parameters are blocks of the Windows global-memory
// allocator, freed by the receiver.
#pragma once

#include <windows.h>

namespace qv {

// The module this code is linked into (the plug-in, or a test program that links its layers):
// the instance of its window class, hooks and dialog templates.
HINSTANCE ThisModule();

// Frees the block *slot holds (if any), then stores a new fixed block holding a copy of text.
// If the allocation fails, *slot is null and false is returned.
bool SetHostText(char** slot, const char* text);

// Frees the block *slot holds (if any) and sets *slot to null.
void FreeHostText(char** slot);

}  // namespace qv
