#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/tabelacelija.h"

namespace rivomar {

// Appends the filled daily table as fixed-width text lines (UTF-8; the one-byte code page
// keeps their widths): rows 0 to 40 with the month columns 7 characters wide, statistics
// from incomplete data left blank, and for sediment transport (300) the monthly and yearly
// sums. Reads only the cell texts and hints, so the text always matches the screen.
void TabelaDnevnihUTekst(const TabelaCelija &tabela, std::int16_t tip, std::vector<std::string> &redci);

// The daily table's text file: the window caption, an empty line and the table as text.
std::vector<std::string> RedciTekstaDnevnih(const TabelaCelija &tabela, std::int16_t tip, std::string_view naslov);

} // namespace rivomar
