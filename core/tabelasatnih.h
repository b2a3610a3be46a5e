#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/tabelacelija.h"
#include "core/topismjerenja.h"
#include "core/tpodacigodine.h"

namespace rivomar {

// The hourly table of one month: column 0 the labels, columns 1 to 31 the days; rows 1 to 24
// the hour slots, row 26 the mean of the day's hours, row 28 the day's stored daily value.
inline constexpr int StupciTabeleSatnih = 32;
inline constexpr int RedciTabeleSatnih = 30;
inline constexpr int RedakSrednjakaSati = 26;
inline constexpr int RedakDnevneVrijednosti = 28;

// The grid as the window is built: day headings "1." to "31.", hour numbers, "Sred" and
// "Dnev. sred.".
TabelaCelija NovaTabelaSatnih();

// Clears the grid and fills it for month 1 to 12 (std::out_of_range otherwise) in the unit
// the descriptor's switches select. For discharge (100) it clears the dry bits of the hourly
// flag words in the record, and those bits stay cleared for every later reader.
void PopuniTabeluSatnih(TabelaCelija &tabela, TPodaciGodine &zapis, const TOpisMjerenja &opis, int mjesec);

// The lines of the hourly CSV file: the caption, then for every month and every day that
// exists "d. m. yyyy. ;" and the 24 hour texts, each followed by ";". The grid is filled for
// each month in turn and left filled for January.
std::vector<std::string> RedciCsvSatnih(TabelaCelija &tabela, TPodaciGodine &zapis, const TOpisMjerenja &opis,
                                        std::string_view naslov);

} // namespace rivomar
