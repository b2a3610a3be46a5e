/*
 * Checks that the daily and hourly data titles pick the first or second unit of the measurement
 * description by the switch. The station, river or year and abbreviation appear in them, and the
 * doubled spaces around the abbreviation and before the unit are kept.
 */
#include "core/naslovipodataka.h"

#include <gtest/gtest.h>

namespace rivomar {
namespace {

TEST(NasloviPodataka, UnitFollowsTheSwitchAndThePartsKeepTheirSpacing)
{
    TOpisMjerenja opis;
    opis.Kratica = "Vodostaj";
    opis.Jedinica = "cm";
    opis.Jedinica2 = "m";
    struct Slucaj {
        bool druga;
        const char *dnevni;
        const char *satni;
    };
    // Each case differs only in the unit switch, so any other difference between the two titles
    // would show up as a failure.
    const Slucaj slucajevi[] = {
        {false, "Dnevni podaci stanice Čakovec - Drava,  Vodostaj  (cm)",
         "Satni podaci stanice Čakovec  za godinu 2003,  Vodostaj  (cm)"},
        {true, "Dnevni podaci stanice Čakovec - Drava,  Vodostaj  (m)",
         "Satni podaci stanice Čakovec  za godinu 2003,  Vodostaj  (m)"},
    };
    for (const Slucaj &s : slucajevi) {
        EXPECT_EQ(NaslovDnevnihPodataka("Čakovec", "Drava", opis, s.druga), s.dnevni);
        EXPECT_EQ(NaslovSatnihPodataka("Čakovec", 2003, opis, s.druga), s.satni);
    }
}

} // namespace
} // namespace rivomar
