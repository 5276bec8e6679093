/*
 * Implements the code page and colour interfaces with Windows calls. Two accessor functions each
 * hand out one shared object without data members, which the conversions use through its base
 * class. Failures of the code page calls come back as empty strings.
 */
#include "text/TextServicesWin32.h"

#include <windows.h>

#include <climits>

namespace qv {
namespace {

class Win32CodePages final : public CodePageServices {
 public:
  std::u16string AnsiToWide(std::string_view text) const override {
    // The API counts in int and treats a zero length as an error, so both cases end here before
    // the cast.
    if (text.empty() || text.size() > INT_MAX) return {};
    const int size = static_cast<int>(text.size());
    // With no output buffer the call only returns the number of units needed. The explicit length
    // means that no terminator is expected or counted.
    const int units = MultiByteToWideChar(CP_ACP, 0, text.data(), size, nullptr, 0);
    if (units <= 0) return {};
    std::u16string wide(static_cast<std::size_t>(units), u'\0');
    // The cast relies on wchar_t being 16 bits wide on Windows, like char16_t.
    const int written = MultiByteToWideChar(CP_ACP, 0, text.data(), size,
                                            reinterpret_cast<wchar_t*>(wide.data()), units);
    wide.resize(written > 0 ? static_cast<std::size_t>(written) : 0);
    return wide;
  }

  std::string WideToAnsi(std::u16string_view text) const override {
    if (text.empty() || text.size() > INT_MAX) return {};
    // UTF-8 as the ANSI code page takes no flags; the others give their default character,
    // not a look-alike, for what they lack.
    const DWORD flags = GetACP() == CP_UTF8 ? 0 : WC_NO_BEST_FIT_CHARS;
    const auto* units = reinterpret_cast<const wchar_t*>(text.data());
    const int size = static_cast<int>(text.size());
    // Measures with the same flags as the conversion below, so that the size fits its output.
    const int bytes = WideCharToMultiByte(CP_ACP, flags, units, size, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0) return {};
    std::string ansi(static_cast<std::size_t>(bytes), '\0');
    const int written =
        WideCharToMultiByte(CP_ACP, flags, units, size, ansi.data(), bytes, nullptr, nullptr);
    ansi.resize(written > 0 ? static_cast<std::size_t>(written) : 0);
    return ansi;
  }

  std::string AnsiToDos(std::string_view text) const override { return Recoded(text, CharToOemBuffA); }

  std::string DosToAnsi(std::string_view text) const override { return Recoded(text, OemToCharBuffA); }

 private:
  // The text through CharToOemBuffA or OemToCharBuffA, which keep its length; empty when the
  // system refuses.
  static std::string Recoded(std::string_view text, BOOL(WINAPI* convert)(LPCSTR, LPSTR, DWORD)) {
    std::string out(text.size(), '\0');
    // The size is checked against MAXDWORD before it is narrowed, and convert runs only after both
    // checks pass.
    if (text.empty() || text.size() > MAXDWORD || !convert(text.data(), out.data(), static_cast<DWORD>(text.size())))
      return {};
    return out;
  }
};

class Win32SystemColors final : public SystemColors {
 public:
  ColorValue CurrentColor(int index) const override {
    // Asked anew at each call, so a changed system colour shows at the next one.
    return static_cast<ColorValue>(GetSysColor(index));
  }
};

}  // namespace

const CodePageServices& SystemCodePages() {
  // Built on the first call and kept until the program ends, so callers may hold the reference but
  // do not own it.
  static const Win32CodePages codePages;
  return codePages;
}

const SystemColors& CurrentSystemColors() {
  static const Win32SystemColors colors;
  return colors;
}

}  // namespace qv
