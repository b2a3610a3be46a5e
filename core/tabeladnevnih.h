#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/tabelacelija.h"
#include "core/topismjerenja.h"
#include "core/tpodacigodine.h"

namespace rivomar {

// The daily table: column 0 the labels, columns 1 to 12 the months; rows 1 to 31 the days,
// 33 to 37 the monthly statistics, 39 and 40 the yearly ones. The window shows the first 42
// rows; rows 42 to 45 hold what only the text layout of the table reads.
inline constexpr int StupciTabeleDnevnih = 13;
inline constexpr int VidljiviRedciTabeleDnevnih = 42;
inline constexpr int RedciTabeleDnevnih = 46;

// The grid as the window is built: month numerals, day numbers and the fixed labels of the
// yearly row ("Ekstrem", "datum"), which no fill rewrites.
TabelaCelija NovaTabelaDnevnih();

// Writes the labels that depend on the quantity symbol and clears every value cell; the
// year cell shows "nema" until a fill.
void PripremiTabeluDnevnih(TabelaCelija &tabela, const TOpisMjerenja &opis);

// Fills every value cell from a year record in the unit the descriptor's switches select.
// For discharge (100) and type 500 it clears the dry bits of the flag words in the record
// before showing them, and those bits stay cleared for every later reader.
void PopuniTabeluDnevnih(TabelaCelija &tabela, TPodaciGodine &zapis, const TOpisMjerenja &opis);

// The lines of the table's CSV file: the caption, then "d. m. yyyy. ;text;" for every day
// that exists, month by month, with the cell texts exactly as shown.
std::vector<std::string> RedciCsvDnevnih(const TabelaCelija &tabela, std::string_view naslov);

} // namespace rivomar
