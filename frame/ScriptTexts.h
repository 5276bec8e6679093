// The texts of the publication's script as the actions read and write them: integer,
// decimal-number and boolean texts, item lists, and handles. All of them work on
// byte strings in the ANSI code page and never change their inputs. Portable: no Windows calls
// here; the caller supplies the user's decimal separator.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

// An integer text reads completely as a signed 32-bit integer: leading spaces, at most one
// sign, then decimal digits (value within the signed range) or a hexadecimal prefix ("$", "x",
// "X", "0x", "0X") with up to 32 bits of hexadecimal digits taken as two's complement, with the
// sign applied afterwards. Nothing may follow the last digit.
bool IsIntegerText(std::string_view text);
bool TryTextToInt(std::string_view text, std::int32_t& value);  // value untouched on failure

// A decimal-number text: optional spaces, optional sign, a non-empty mantissa of digits with an
// optional decimal separator (a lone separator reads as zero), an optional exponent, optional
// trailing spaces. Values beyond the extended floating-point range are not numbers.
// On success tells whether the value is zero.
bool TryDecimalIsZero(std::string_view text, char decimalSeparator, bool& isZero);

// The boolean value of a text: an integer text has none; a decimal-number text is true when
// non-zero; otherwise "True" or "False" in any letter case, nothing around them.
bool TryTextToBool(std::string_view text, bool& value, char decimalSeparator);  // value untouched on failure
bool TextToFlag(std::string_view text, char decimalSeparator);                  // false when none

// Equality that folds only the ASCII letters a..z; every other byte must match exactly.
bool SameTextAscii(std::string_view a, std::string_view b);

// True when one of the items of `list`, split at every `separator` (byte-exact; an empty
// separator never splits), equals `item` under SameTextAscii. Nothing is trimmed, and empty
// pieces are items.
bool ListHasItem(std::string_view list, std::string_view separator, std::string_view item);
bool LinesHaveItem(std::string_view list, std::string_view item);  // separator CR LF

// Every "|" becomes CR LF.
std::string BarsToLineBreaks(std::string_view text);

// A handle (window, hook, ...) as the publication reads it: a 32-bit number in decimal,
// unsigned unless a variable is defined to carry it signed.
std::string HandleText(std::uint32_t handle);
std::string SignedHandleText(std::uint32_t handle);

// A handle text as the actions read it: an integer text (TryTextToInt: decimal within the signed
// range, or hexadecimal, a negative number standing for its 32-bit pattern), or an unsigned
// decimal text up to 4294967295 (optional leading spaces and "+"), which is how HandleText
// writes handles. `handle` is untouched on failure.
bool TryTextToHandle(std::string_view text, std::uint32_t& handle);

}  // namespace qv
