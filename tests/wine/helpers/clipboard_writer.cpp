// A second process that changes the clipboard, for the clipboard monitor tests:
//   clipboard_writer TEXT...   puts each text on the clipboard in turn, one change per text.
// Exit code 0 when every change was made.
#include <windows.h>

#include <cstring>

namespace {

bool PutText(const char* text) {
  const std::size_t size = std::strlen(text) + 1;
  for (int attempt = 0; attempt < 200; ++attempt) {
    if (OpenClipboard(nullptr)) {
      bool ok = false;
      if (EmptyClipboard()) {
        if (HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size)) {
          std::memcpy(GlobalLock(block), text, size);
          GlobalUnlock(block);
          ok = SetClipboardData(CF_TEXT, block) != nullptr;
          if (!ok) GlobalFree(block);
        }
      }
      CloseClipboard();
      return ok;
    }
    Sleep(10);  // another program has it open
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (!PutText(argv[i])) return 1;
  return 0;
}
