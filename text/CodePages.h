// Code pages for the text conversions: the services the conversions ask of the system, the
// byte tables of the single-byte code pages involved (Windows-1251, the DOS code page 866 and
// KOI8-R), and a table-driven stand-in for the system's services, used wherever Windows is
// not (native tests, fuzzers, tools). Portable: no Windows calls here; the system's own
// services are in TextServicesWin32.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "frame/Cp1251.h"

namespace qv {

// What the conversions need of the system's code pages. Every operation maps the empty text to
// the empty text.
class CodePageServices {
 public:
  virtual ~CodePageServices() = default;
  // A text in the ANSI code page as UTF-16.
  virtual std::u16string AnsiToWide(std::string_view text) const = 0;
  // UTF-16 in the ANSI code page; characters the code page lacks become its default character.
  virtual std::string WideToAnsi(std::u16string_view text) const = 0;
  // The system's re-encoding from the ANSI to the OEM (DOS) code page, and back.
  virtual std::string AnsiToDos(std::string_view text) const = 0;
  virtual std::string DosToAnsi(std::string_view text) const = 0;
};

// A single-byte code page: the UTF-16 unit of each of the 256 bytes.
using ByteTable = std::array<char16_t, 256>;

namespace detail {
constexpr ByteTable AsciiAndHigh(const char16_t (&high)[128]) {
  ByteTable table{};
  for (int i = 0; i < 128; ++i) table[i] = char16_t(i);
  for (int i = 0; i < 128; ++i) table[128 + i] = high[i];
  return table;
}

constexpr ByteTable Windows1251Table() {
  ByteTable table = AsciiAndHigh(kCp1251High);
  table[0x98] = 0x0098;  // unassigned; Windows passes it through as the C1 control
  return table;
}

// Code page 866, bytes 0x80..0xFF; made with iconv -f CP866 -t UTF-16LE over those bytes.
inline constexpr char16_t kCp866High[128] = {
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,  // 80
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,  // 88
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,  // 90
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,  // 98
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,  // A0
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D8
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,  // E0
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,  // E8
    0x0401, 0x0451, 0x0404, 0x0454, 0x0407, 0x0457, 0x040E, 0x045E,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x2116, 0x00A4, 0x25A0, 0x00A0,  // F8
};

// KOI8-R (RFC 1489), bytes 0x80..0xFF; made with iconv -f KOI8-R -t UTF-16LE over those bytes.
inline constexpr char16_t kKoi8rHigh[128] = {
    0x2500, 0x2502, 0x250C, 0x2510, 0x2514, 0x2518, 0x251C, 0x2524,  // 80
    0x252C, 0x2534, 0x253C, 0x2580, 0x2584, 0x2588, 0x258C, 0x2590,  // 88
    0x2591, 0x2592, 0x2593, 0x2320, 0x25A0, 0x2219, 0x221A, 0x2248,  // 90
    0x2264, 0x2265, 0x00A0, 0x2321, 0x00B0, 0x00B2, 0x00B7, 0x00F7,  // 98
    0x2550, 0x2551, 0x2552, 0x0451, 0x2553, 0x2554, 0x2555, 0x2556,  // A0
    0x2557, 0x2558, 0x2559, 0x255A, 0x255B, 0x255C, 0x255D, 0x255E,  // A8
    0x255F, 0x2560, 0x2561, 0x0401, 0x2562, 0x2563, 0x2564, 0x2565,  // B0
    0x2566, 0x2567, 0x2568, 0x2569, 0x256A, 0x256B, 0x256C, 0x00A9,  // B8
    0x044E, 0x0430, 0x0431, 0x0446, 0x0434, 0x0435, 0x0444, 0x0433,  // C0
    0x0445, 0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E,  // C8
    0x043F, 0x044F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0436, 0x0432,  // D0
    0x044C, 0x044B, 0x0437, 0x0448, 0x044D, 0x0449, 0x0447, 0x044A,  // D8
    0x042E, 0x0410, 0x0411, 0x0426, 0x0414, 0x0415, 0x0424, 0x0413,  // E0
    0x0425, 0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E,  // E8
    0x041F, 0x042F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0416, 0x0412,  // F0
    0x042C, 0x042B, 0x0417, 0x0428, 0x042D, 0x0429, 0x0427, 0x042A,  // F8
};
}  // namespace detail

inline constexpr ByteTable kWindows1251 = detail::Windows1251Table();
inline constexpr ByteTable kDos866 = detail::AsciiAndHigh(detail::kCp866High);
inline constexpr ByteTable kKoi8r = detail::AsciiAndHigh(detail::kKoi8rHigh);

// The code-page services of a system whose ANSI and OEM code pages are single-byte tables.
// Characters a code page lacks become "?" (no best-fit mapping).
class TableCodePages final : public CodePageServices {
 public:
  TableCodePages(const ByteTable& ansi, const ByteTable& oem);

  std::u16string AnsiToWide(std::string_view text) const override;
  std::string WideToAnsi(std::u16string_view text) const override;
  std::string AnsiToDos(std::string_view text) const override;
  std::string DosToAnsi(std::string_view text) const override;

 private:
  struct Page {
    explicit Page(const ByteTable& table);
    std::u16string ToWide(std::string_view text) const;
    std::string FromWide(std::u16string_view text) const;
    ByteTable table;
    std::vector<std::pair<char16_t, unsigned char>> reverse;  // sorted by unit
  };
  Page ansi_;
  Page oem_;
};

}  // namespace qv
