// The system's own code pages and display colours for the text conversions and colour texts.
// Windows only (TextServicesWin32.cpp).
#pragma once

#include "text/CodePages.h"
#include "text/ColorText.h"

namespace qv {

// The ANSI and OEM code pages of the system: MultiByteToWideChar / WideCharToMultiByte with
// CP_ACP (characters the code page lacks become its default character, no best-fit
// replacements), CharToOemBuff and OemToCharBuff.
const CodePageServices& SystemCodePages();

// The colours the system currently uses for its display elements (GetSysColor).
const SystemColors& CurrentSystemColors();

}  // namespace qv
