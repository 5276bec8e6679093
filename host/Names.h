// How the host compares names (variables, custom windows, embedded files): ASCII letters in any
// case are the same, every other byte must match exactly.
#pragma once

#include <cstddef>
#include <string_view>

namespace qvhost {

// Case-insensitive ordering of names; transparent, so maps keyed by it are searched with views.
struct NameLess {
  static constexpr unsigned char Fold(char c) {
    return static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  }
  constexpr bool operator()(std::string_view a, std::string_view b) const {
    const std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i)
      if (Fold(a[i]) != Fold(b[i])) return Fold(a[i]) < Fold(b[i]);
    return a.size() < b.size();
  }
  using is_transparent = void;
};

// The same name under NameLess.
constexpr bool SameName(std::string_view a, std::string_view b) { return !NameLess{}(a, b) && !NameLess{}(b, a); }

}  // namespace qvhost
