/*
 * Checks the hint texts built from a day's flag word and from a yearly statistics flag word. The
 * labels are joined by \n\r, with no separator after the last one.
 */
#include "core/oznake.h"

#include <gtest/gtest.h>

namespace rivomar {
namespace {

TEST(Oznake, DayFlagHintsListLabelsInOrder)
{
    struct Slucaj {
        std::uint16_t oznake;
        const char *tekst;
    };
    // A zero word and 0x0100 both give empty text, so a set bit need not add a label. The expected
    // strings also fix the order in which labels appear.
    const Slucaj slucajevi[] = {
        {0x0000, ""},
        {0x0100, ""},
        {0x0213, "Ledostaj\n\rSuh\n\rEkstrem/srednjak iz nepotpunih"},
        {0x0001, "Led uz obalu"},
        {0x0002, "Ledohod"},
        {0x00FC, "Nepotreban\n\rIzveden iz nepotpunih\n\rSuh\n\rKorigiran\n\rProcijenjen\n\rNepouzdan"},
        {0x7C00, "Ekstrem/srednjak sadrži suhe\n\rUključuje korigirane\n\rUključuje procijenjene\n\r"
                 "Uključuje nepouzdane\n\rEkstrem različit od izračunatog"},
    };
    for (const auto &s : slucajevi)
        EXPECT_EQ(TekstOznakaDana(s.oznake), s.tekst) << std::hex << s.oznake;
}

// The yearly labels are a separate set, so the same bit can carry a different label than in a
// day's word.
TEST(Oznake, YearlyFlagHintsFollowBitOrder)
{
    EXPECT_EQ(TekstOznakaStatistike(0), "");
    EXPECT_EQ(TekstOznakaStatistike(0x4001), "Maksimum iz nepotpunih\n\rMinimum različit od izračunatog");
    EXPECT_EQ(TekstOznakaStatistike(0x0030),
              "Mjesečna vrijednost maksimuma iz nepotpunih\n\rMjesečna vrijednost minimuma iz nepotpunih");
}

} // namespace
} // namespace rivomar
