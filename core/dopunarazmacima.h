#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace rivomar {

// A text right-aligned in a field of n characters: blanks in front when it is shorter, its
// last n characters when it is longer. Counts characters, not bytes, so a UTF-8 text keeps
// its width once it is written in the one-byte code page.
std::string DopuniRazmacima(std::string_view tekst, std::size_t n);

} // namespace rivomar
