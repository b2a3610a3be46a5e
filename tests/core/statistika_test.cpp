/*
 * Checks IzracunajStatistiku, which works from the daily values of a TPodaciGodine and updates
 * that record in place. It derives each month's extremes, their days, the mean and the flags. From
 * those it derives the yearly extremes, their dates, the means of the monthly extremes and the
 * statistic flags. Each test builds a year with the godina helper, changes a few days or stored
 * fields, runs the calculation for a year number and then reads the record back. The cases cover
 * dry, missing, unneeded and non-existent days, ties, stored extremes that are kept, flag
 * propagation, an empty year, and a bad stored day that throws partway through.
 */
#include "core/statistika.h"

#include <gtest/gtest.h>

#include "core/datum.h"
#include "core/oznake.h"

namespace rivomar {
namespace {

// A year whose existing days all hold `vrijednost`, whose stored extremes are absent.
TPodaciGodine godina(std::int16_t g, float vrijednost = 10.0f)
{
    TPodaciGodine z;
    z.PostaviGodinu(g);
    // A nonzero BajtDnevnih lets the calculation run; with 0 it leaves the record untouched, as
    // NoDailyDataLeavesTheRecordAlone checks.
    z.PostaviBajtDnevnih(1);
    for (int m = 1; m <= 12; ++m) {
        for (int d = 1; d <= 31; ++d)
            z.PostaviDnevnu(d, m, d <= DanaUMjesecu(g, m) ? vrijednost : NepostojeciDan);
        // Stored extremes start as NemaPodatka with day 99, so the calculation fills them from the
        // days; a stored value is kept instead, as StoredExtremesAreCheckedNotReplaced shows.
        z.PostaviMjesecniMaksimum(m, NemaPodatka);
        z.PostaviMjesecniMinimum(m, NemaPodatka);
        z.PostaviDanMaksimuma(m, 99);
        z.PostaviDanMinimuma(m, 99);
    }
    return z;
}

TEST(IzracunajStatistiku, AMonthOfDryDays)
{
    TPodaciGodine z = godina(2003);
    for (int d = 1; d <= 31; ++d) {
        z.PostaviDnevnu(d, 8, Suho);
        z.PostaviOznakuDnevne(d, 8, OznakaSuh);
    }
    IzracunajStatistiku(z, 2003);
    EXPECT_EQ(z.MjesecniMaksimum(8), Suho);
    EXPECT_EQ(z.MjesecniMinimum(8), Suho);
    EXPECT_EQ(z.DanMaksimuma(8), 1);
    EXPECT_EQ(z.DanMinimuma(8), 1);
    EXPECT_EQ(z.MjesecniSrednjak(8), Suho);
    // The month's mean flag carries the days' OznakaSuh and adds OznakaSadrziSuhe.
    EXPECT_EQ(z.OznakaSrednjaka(8), OznakaSuh | OznakaSadrziSuhe);
    // The dry month takes part in the yearly minimum and in the mean of the minima only as dry.
    EXPECT_EQ(z.GodisnjiMinimum(), Suho);
    EXPECT_EQ(z.DatumMinimuma(), DanIzDatuma(2003, 8, 1));
    // The other eleven months each have minimum 10, so their mean is 10 with August left out.
    EXPECT_EQ(z.SrednjakMinimuma(), 10.0f);
    const auto oznake = static_cast<std::uint16_t>(z.OznakeStatistike());
    EXPECT_TRUE(oznake & StatMinimumSuh);
    EXPECT_TRUE(oznake & StatSrednjakMinimumaSuhe);
    EXPECT_TRUE(oznake & StatSrednjakSuhe);
    EXPECT_FALSE(oznake & StatMinimumIzNepotpunih);
    // Every non-dry day holds 10, so a yearly mean of exactly 10 shows the dry August values are
    // not averaged in.
    EXPECT_EQ(z.GodisnjiSrednjak(), 10.0f);
}

TEST(IzracunajStatistiku, MissingDaysMakeTheMonthIncomplete)
{
    TPodaciGodine z = godina(2003);
    for (int d = 1; d <= 29; ++d)
        z.PostaviDnevnu(d, 3, static_cast<float>(d));
    z.PostaviDnevnu(30, 3, NemaPodatka);
    z.PostaviDnevnu(31, 3, NemaPodatka);
    IzracunajStatistiku(z, 2003);
    EXPECT_EQ(z.MjesecniSrednjak(3), 15.0f);
    EXPECT_EQ(z.MjesecniMaksimum(3), 29.0f);
    EXPECT_EQ(z.DanMaksimuma(3), 29);
    EXPECT_EQ(z.MjesecniMinimum(3), 1.0f);
    for (auto oznaka : {z.OznakaSrednjaka(3), z.OznakaMaksimuma(3), z.OznakaMinimuma(3)})
        EXPECT_EQ(oznaka & OznakaIzNepotpunih, OznakaIzNepotpunih);
    // Incompleteness reaches the year-level daily flag, while April stays clean, so the month
    // flags are set per month.
    EXPECT_EQ(z.OznakaDnevnihGodine() & OznakaIzNepotpunih, OznakaIzNepotpunih);
    EXPECT_EQ(z.OznakaSrednjaka(4) & OznakaIzNepotpunih, 0);
}

TEST(IzracunajStatistiku, UnneededDaysAndNonExistentDaysAreIgnored)
{
    TPodaciGodine z = godina(2003);
    z.PostaviDnevnu(10, 5, 500.0f);
    // Without the unneeded flag, 500 would become May's maximum and raise its mean.
    z.PostaviOznakuDnevne(10, 5, OznakaNepotreban);
    IzracunajStatistiku(z, 2003);
    EXPECT_EQ(z.MjesecniMaksimum(5), 10.0f);
    EXPECT_EQ(z.MjesecniSrednjak(5), 10.0f);
    EXPECT_EQ(z.OznakaSrednjaka(5) & OznakaIzNepotpunih, 0);
    // February 2003 ends on the 28th: the three marker slots neither count nor make it incomplete.
    EXPECT_EQ(z.OznakaSrednjaka(2), 0);
    EXPECT_EQ(z.OznakaDnevnihGodine() & OznakaIzNepotpunih, 0);
}

TEST(IzracunajStatistiku, TheEarliestOfEqualExtremesWins)
{
    TPodaciGodine z = godina(2003);
    z.PostaviDnevnu(3, 6, 40.0f);
    z.PostaviDnevnu(17, 6, 40.0f);
    z.PostaviDnevnu(5, 6, 1.0f);
    z.PostaviDnevnu(20, 6, 1.0f);
    // September 9 also reaches 40, but June 3 comes first in the year, so the yearly date stays in
    // June.
    z.PostaviDnevnu(9, 9, 40.0f);
    IzracunajStatistiku(z, 2003);
    EXPECT_EQ(z.DanMaksimuma(6), 3);
    EXPECT_EQ(z.DanMinimuma(6), 5);
    EXPECT_EQ(z.GodisnjiMaksimum(), 40.0f);
    EXPECT_EQ(z.DatumMaksimuma(), DanIzDatuma(2003, 6, 3));
    EXPECT_EQ(z.GodisnjiMinimum(), 1.0f);
    EXPECT_EQ(z.DatumMinimuma(), DanIzDatuma(2003, 6, 5));
}

TEST(IzracunajStatistiku, StoredExtremesAreCheckedNotReplaced)
{
    struct Slucaj {
        float pohranjen, dnevni;
        bool razlicit;
    };
    // The pairs bound the tolerance: near 50 a gap of 0.0004 counts as equal and 0.001 as
    // different; near 0 a gap of 0.000005 is equal and 0.00002 is different.
    const Slucaj slucajevi[] = {
        {50.0f, 50.0004f, false},
        {50.0f, 50.001f, true},
        {0.0f, 0.00002f, true},
        {0.0f, 0.000005f, false},
    };
    for (const auto &s : slucajevi) {
        SCOPED_TRACE(s.dnevni);
        // All other days hold -1, so day 12 is July's computed maximum.
        TPodaciGodine z = godina(2003, -1.0f);
        z.PostaviDnevnu(12, 7, s.dnevni);
        z.PostaviMjesecniMaksimum(7, s.pohranjen);
        z.PostaviDanMaksimuma(7, 20);
        // The flag starts as the opposite of the expected result, so the cases prove it is both
        // set and cleared.
        z.PostaviOznakuMaksimuma(7, static_cast<std::int16_t>(s.razlicit ? 0 : OznakaEkstremRazlicit));
        IzracunajStatistiku(z, 2003);
        EXPECT_EQ(z.MjesecniMaksimum(7), s.pohranjen);
        EXPECT_EQ(z.DanMaksimuma(7), 20);
        EXPECT_EQ((z.OznakaMaksimuma(7) & OznakaEkstremRazlicit) != 0, s.razlicit);
    }
}

TEST(IzracunajStatistiku, FlagsOfDaysReachExtremesAndMeans)
{
    TPodaciGodine z = godina(2003);
    z.PostaviDnevnu(4, 1, 90.0f);
    // Day 4 becomes the maximum and day 8 carries only a correction flag.
    z.PostaviOznakuDnevne(4, 1, OznakaProcijenjen | 0x0003);
    z.PostaviOznakuDnevne(8, 1, OznakaKorigiran);
    IzracunajStatistiku(z, 2003);
    // The maximum keeps day 4's own flags and still gains OznakaUkljucujeKorigirane from day 8, so
    // the "includes" flags come from the whole month.
    EXPECT_EQ(z.OznakaMaksimuma(1), OznakaProcijenjen | 0x0003 | OznakaUkljucujeKorigirane | OznakaUkljucujeProcijenjene);
    // The mean's flag ORs the flags of all days, plus both "includes" flags.
    EXPECT_EQ(z.OznakaSrednjaka(1),
              OznakaProcijenjen | OznakaKorigiran | 0x0003 | OznakaUkljucujeKorigirane | OznakaUkljucujeProcijenjene);
    const auto oznake = static_cast<std::uint16_t>(z.OznakeStatistike());
    EXPECT_EQ(oznake & (StatSrednjakKorigirane | StatSrednjakProcijenjene), StatSrednjakKorigirane | StatSrednjakProcijenjene);
}

TEST(IzracunajStatistiku, NoDailyDataLeavesTheRecordAlone)
{
    TPodaciGodine z = godina(2003);
    z.PostaviBajtDnevnih(0);
    // The copy is compared with operator== to prove no field changed.
    const TPodaciGodine prije = z;
    IzracunajStatistiku(z, 2003);
    EXPECT_EQ(z, prije);
}

TEST(IzracunajStatistiku, NoPresentMonth)
{
    TPodaciGodine z = godina(2004, NemaPodatka);
    IzracunajStatistiku(z, 2004);
    EXPECT_EQ(z.GodisnjiMaksimum(), NemaPodatka);
    EXPECT_EQ(z.GodisnjiMinimum(), NemaPodatka);
    // With nothing to date, both dates fall back to January 1 of the year passed in.
    EXPECT_EQ(z.DatumMaksimuma(), DanIzDatuma(2004, 1, 1));
    EXPECT_EQ(z.DatumMinimuma(), DanIzDatuma(2004, 1, 1));
    EXPECT_EQ(z.GodisnjiSrednjak(), NemaPodatka);
    EXPECT_EQ(z.SrednjakMaksimuma(), NemaPodatka);
    EXPECT_EQ(z.SrednjakMinimuma(), NemaPodatka);
    EXPECT_EQ(z.OznakaSrednjaka(1), 0);
    EXPECT_EQ(z.OznakaMaksimuma(1), 0);
    const auto oznake = static_cast<std::uint16_t>(z.OznakeStatistike());
    EXPECT_EQ(oznake & (StatMaksimumIzNepotpunih | StatMinimumIzNepotpunih | StatSrednjakIzNepotpunih),
              StatMaksimumIzNepotpunih | StatMinimumIzNepotpunih | StatSrednjakIzNepotpunih);
    // BajtStatistike becomes 1 even when no month has data.
    EXPECT_EQ(z.BajtStatistike(), 1);
}

TEST(IzracunajStatistiku, AnImpossibleExtremeDateRaisesAndStopsThere)
{
    TPodaciGodine z = godina(2003);
    z.PostaviDnevnu(15, 4, 77.0f);
    z.PostaviMjesecniMaksimum(4, 77.0f);
    z.PostaviDanMaksimuma(4, 31); // 31 April
    // Preset yearly fields show which ones are written before the throw.
    z.PostaviDatumMaksimuma(1234.0);
    z.PostaviSrednjakMaksimuma(-5.0f);
    z.PostaviGodisnjiMinimum(-6.0f);
    z.PostaviOznakeStatistike(0x0100);
    // The yearly maximum 77 is written, then dating it from 31 April throws. The preset date, mean
    // of maxima, minimum, flags and BajtStatistike 0 are therefore left as they were.
    EXPECT_THROW(IzracunajStatistiku(z, 2003), GreskaDatuma);
    EXPECT_EQ(z.GodisnjiMaksimum(), 77.0f);
    EXPECT_EQ(z.DatumMaksimuma(), 1234.0);
    EXPECT_EQ(z.SrednjakMaksimuma(), -5.0f);
    EXPECT_EQ(z.GodisnjiMinimum(), -6.0f);
    EXPECT_EQ(z.OznakeStatistike(), 0x0100);
    EXPECT_EQ(z.BajtStatistike(), 0);
    // A record of year 0 cannot date its extremes either.
    TPodaciGodine nulta = godina(2003);
    // The year comes from the argument, not the record, which is set to 2003.
    EXPECT_THROW(IzracunajStatistiku(nulta, 0), GreskaDatuma);
}

} // namespace
} // namespace rivomar
