// Texts handed across the boundary as out-parameters are blocks of the Windows global-memory
// allocator, freed by the receiver.
#pragma once

namespace qv {

// Frees the block *slot holds (if any), then stores a new fixed block holding a copy of text.
// If the allocation fails, *slot is null and false is returned.
bool SetHostText(char** slot, const char* text);

// Frees the block *slot holds (if any) and sets *slot to null.
void FreeHostText(char** slot);

}  // namespace qv
