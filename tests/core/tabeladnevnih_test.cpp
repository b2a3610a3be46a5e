/*
 * Checks the daily grid of a year. NovaTabelaDnevnih creates it, and PripremiTabeluDnevnih writes
 * the labels for a measurement description and clears the value cells. PopuniTabeluDnevnih then
 * fills days, monthly statistics and yearly values from a TPodaciGodine, and RedciCsvDnevnih turns
 * a filled grid into CSV lines. Cells are t(column, row), with the month as the column and the day
 * as the row; rows 33 to 37 hold monthly statistics and row 40 the yearly values. Filling may also
 * clear flags in the record, so several tests read the record after the call. Expected texts use a
 * decimal comma.
 */
#include "core/tabeladnevnih.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/oznake.h"
#include "tablice_fixtures.h"

namespace rivomar {
namespace {

using testtablice::godinaZaTablice;
using testtablice::opisTipa;

class TabelaDnevnih : public testtablice::SDecimalnimZarezom {
protected:
    // Runs the steps in order: a new grid, labels for the description, then values. z is non-const
    // because filling may clear flags in it.
    TabelaCelija popuni(TPodaciGodine &z, const TOpisMjerenja &opis)
    {
        TabelaCelija t = NovaTabelaDnevnih();
        PripremiTabeluDnevnih(t, opis);
        PopuniTabeluDnevnih(t, z, opis);
        return t;
    }
};

TEST_F(TabelaDnevnih, PreparationWritesTheLabelsOfTheSymbolAndClearsTheValues)
{
    TabelaCelija t = NovaTabelaDnevnih();
    TPodaciGodine z = godinaZaTablice(2003);
    const TOpisMjerenja opis = opisTipa(TipProtok);
    // Filling before preparing and adding a note at (5, 40) leaves something for the preparation
    // to clear.
    PopuniTabeluDnevnih(t, z, opis);
    t(5, 40).napomena = "stara";
    PripremiTabeluDnevnih(t, opis);

    // Until filling, the corner reads "nema"; after filling it shows the year.
    EXPECT_EQ(t(0, 0).tekst, "nema");
    // The discharge description gives its own labels: rows 33 to 37 name the monthly statistics,
    // row 39 the yearly ones and row 42 two further labels.
    const std::pair<std::pair<int, int>, const char *> oznake[] = {
        {{0, 33}, "Dat NQ"}, {{0, 34}, "NQ"},   {{0, 35}, "SQ"},   {{0, 36}, "VQ"},    {{0, 37}, "Dat VQ"},
        {{0, 39}, "Ekstrem"}, {{2, 39}, "NQ"},  {{3, 39}, "datum"}, {{4, 39}, "SNQ"},  {{6, 39}, "SQ"},
        {{9, 39}, "SVQ"},    {{10, 39}, "VQ"},  {{11, 39}, "datum"}, {{2, 42}, "NNQ"}, {{10, 42}, "VVQ"},
        {{3, 0}, "III"},     {{12, 0}, "XII"},  {{0, 31}, "31"},
    };
    for (const auto &[mjesto, tekst] : oznake)
        EXPECT_EQ(t(mjesto.first, mjesto.second).tekst, tekst) << mjesto.first << "," << mjesto.second;
    // After preparation, day cells are empty with the non-existent colour until filled; statistic
    // rows 35, 40 and 43 return to a default Celija, which drops the note written above.
    for (int c = 1; c <= 12; ++c) {
        EXPECT_EQ(t(c, 15), (Celija{"", "", BojaNepostojeceg}));
        EXPECT_EQ(t(c, 35), Celija{});
        EXPECT_EQ(t(c, 40), Celija{});
        EXPECT_EQ(t(c, 43), Celija{});
    }
}

TEST_F(TabelaDnevnih, OnlyCalendarDaysOfTheYearAreShown)
{
    struct Slucaj {
        int godina, dan, mjesec;
        bool postoji;
    };
    // Leap rules: 2000 has 29 February but 1900 and 2001 do not, no year has 30 February, and
    // April and November never have day 31.
    const Slucaj slucajevi[] = {
        {2000, 29, 2, true},  {2001, 29, 2, false}, {1900, 29, 2, false}, {2004, 30, 2, false},
        {2001, 31, 4, false}, {2001, 30, 4, true},  {2001, 31, 11, false}, {2001, 31, 12, true},
    };
    for (const Slucaj &s : slucajevi) {
        TPodaciGodine z = godinaZaTablice(s.godina);
        const TabelaCelija t = popuni(z, opisTipa(TipVodostaj));
        const Celija &c = t(s.mjesec, s.dan);
        EXPECT_EQ(c.pozadina, s.postoji ? BojaBijela : BojaNepostojeceg) << s.godina << "-" << s.mjesec << "-" << s.dan;
        EXPECT_EQ(c.tekst.empty(), !s.postoji);
        // Row 0 of column 0 and row 43 of column 0 repeat the year once filled.
        EXPECT_EQ(t(0, 0).tekst, std::to_string(s.godina));
        EXPECT_EQ(t(0, 43).tekst, "Do " + std::to_string(s.godina));
    }
}

TEST_F(TabelaDnevnih, DayCellsByTypeValueAndFlags)
{
    struct Slucaj {
        std::int16_t tip;
        float v;
        std::uint16_t oznake;
        const char *tekst;
        Boja pozadina;
        std::uint16_t oznakePoslije;
    };
    // For TipVodostaj, TipRazinaPodzemne, TipPronos and TipKoncentracija, a dry flag gives a value
    // the " (S)" suffix and the dry background, and Suho or a missing value with OznakaSuh shows
    // "SUHO". For TipProtok and Tip500 the dry flags are removed from the record, and only a Suho
    // value keeps the dry background. TipProtok zero shows "0" only when flagged dry and "0,0"
    // otherwise. Tip500 shows "0" even for tiny and negative values.
    const Slucaj slucajevi[] = {
        {TipVodostaj, 12.5f, 0, "12,5", BojaBijela, 0},
        {TipVodostaj, NemaPodatka, 0, "", BojaBijela, 0},
        {TipVodostaj, 12.5f, OznakaKorigiran, "12,5", BojaOznacenog, OznakaKorigiran},
        {TipVodostaj, Suho, OznakaSuh, "SUHO", BojaSuhog, OznakaSuh},
        {TipVodostaj, 3.2f, OznakaSuh, "3,2 (S)", BojaSuhog, OznakaSuh},
        {TipVodostaj, 3.2f, OznakaSadrziSuhe, "3,2 (S)", BojaSuhog, OznakaSadrziSuhe},
        {TipVodostaj, NemaPodatka, OznakaSuh, "SUHO", BojaSuhog, OznakaSuh},
        {TipRazinaPodzemne, 0.0f, OznakaSuh, "0,0 (S)", BojaSuhog, OznakaSuh},
        {TipPronos, 0.0f, OznakaSuh, "0,0 (S)", BojaSuhog, OznakaSuh},
        {TipKoncentracija, Suho, OznakaSuh, "SUHO", BojaSuhog, OznakaSuh},
        {TipProtok, 0.0f, OznakaSuh, "0", BojaBijela, 0},
        {TipProtok, 0.0f, OznakaSuh | OznakaKorigiran, "0", BojaOznacenog, OznakaKorigiran},
        {TipProtok, 5.0f, OznakaSuh | OznakaSadrziSuhe, "5,0", BojaBijela, 0},
        {TipProtok, 0.0f, 0, "0,0", BojaBijela, 0},
        {TipProtok, NemaPodatka, 0, "", BojaBijela, 0},
        {TipProtok, Suho, OznakaSuh, "0", BojaSuhog, 0},
        {Tip500, 0.000001f, 0, "0", BojaBijela, 0},
        {Tip500, -3.0f, 0, "0", BojaBijela, 0},
        {Tip500, NemaPodatka, 0, "", BojaBijela, 0},
        {Tip500, Suho, OznakaSuh, "0", BojaSuhog, 0},
        {Tip500, 2.0f, OznakaSuh, "2,0", BojaBijela, 0},
    };
    for (const Slucaj &s : slucajevi) {
        TPodaciGodine z = godinaZaTablice(2003);
        z.PostaviDnevnu(5, 3, s.v);
        z.PostaviOznakuDnevne(5, 3, static_cast<std::int16_t>(s.oznake));
        const TabelaCelija t = popuni(z, opisTipa(s.tip));
        const Celija &c = t(3, 5);
        SCOPED_TRACE(testing::Message() << "tip " << s.tip << ", v " << s.v << ", oznake " << s.oznake);
        EXPECT_EQ(c.tekst, s.tekst);
        EXPECT_EQ(c.pozadina, s.pozadina);
        // The record keeps only the flags left after filling, and the hint is TekstOznakaDana of
        // exactly those, so a stripped flag also vanishes from the hint.
        EXPECT_EQ(static_cast<std::uint16_t>(z.OznakaDnevne(5, 3)), s.oznakePoslije);
        EXPECT_EQ(c.napomena, TekstOznakaDana(s.oznakePoslije));
        EXPECT_EQ(c.poravnanje, Poravnanje::Sredina);
    }
}

TEST_F(TabelaDnevnih, DayHintListsTheFlags)
{
    TPodaciGodine z = godinaZaTablice(2003);
    z.PostaviOznakuDnevne(1, 1, 0x0013);
    const TabelaCelija t = popuni(z, opisTipa(TipVodostaj));
    // The hint gives one text per flag, separated by "\n\r".
    EXPECT_EQ(t(1, 1).napomena, "Ledostaj\n\rSuh");
    EXPECT_EQ(t(1, 1).tekst, "11,0 (S)");
}

TEST_F(TabelaDnevnih, ValuesFollowTheUnitSwitches)
{
    TOpisMjerenja opis = opisTipa(TipVodostaj, 0);
    opis.Decimale2 = 2;
    opis.Konverzija = -1004;
    opis.DecimaleApsolutno = 2;
    opis.KotaNule = 100.0f;
    opis.HidroloskoMjerenje = 1;
    TPodaciGodine z = godinaZaTablice(2003);
    // Day 2 holds 12 and is shown with 0 decimals.
    EXPECT_EQ(popuni(z, opis)(1, 2).tekst, "12");
    opis.PrikazDrugaJedinica = true;
    // The second unit, with Decimale2 2, shows 12 as 0,12.
    EXPECT_EQ(popuni(z, opis)(1, 2).tekst, "0,12");
    opis.PrikazApsolutno = true;
    // With both switches on, the absolute form wins: 100 + 12 gives 112,00 with DecimaleApsolutno
    // 2.
    EXPECT_EQ(popuni(z, opis)(1, 2).tekst, "112,00");
}

TEST_F(TabelaDnevnih, MonthlyStatistics)
{
    TPodaciGodine z = godinaZaTablice(2003);
    // February gets a maximum with day 32, which cannot exist; March and April get dry means, and
    // May a missing minimum.
    z.PostaviMjesecniMaksimum(2, 38.25f);
    z.PostaviOznakuMaksimuma(2, static_cast<std::int16_t>(OznakaIzNepotpunih));
    z.PostaviDanMaksimuma(2, 32);
    z.PostaviMjesecniSrednjak(3, 4.0f);
    z.PostaviOznakuSrednjaka(3, static_cast<std::int16_t>(OznakaSuh | OznakaSadrziSuhe));
    z.PostaviMjesecniSrednjak(4, Suho);
    z.PostaviOznakuSrednjaka(4, static_cast<std::int16_t>(OznakaSuh | OznakaSadrziSuhe));
    z.PostaviMjesecniMinimum(5, NemaPodatka);
    const TabelaCelija t = popuni(z, opisTipa(TipVodostaj));

    // January's rows show the minimum's day, minimum, mean, maximum and maximum's day; with no
    // flags the letters are black.
    EXPECT_EQ(t(1, 33).tekst, "1.");
    EXPECT_EQ(t(1, 34).tekst, "11,0");
    EXPECT_EQ(t(1, 35).tekst, "26,0");
    EXPECT_EQ(t(1, 36).tekst, "41,0");
    EXPECT_EQ(t(1, 37).tekst, "31.");
    EXPECT_EQ(t(1, 36).slova, BojaCrna);

    // 38.25 rounds up to 38,3; OznakaIzNepotpunih gives red letters, its hint text and the marked
    // background.
    EXPECT_EQ(t(2, 36).tekst, "38,3");
    EXPECT_EQ(t(2, 36).slova, BojaCrvena);
    EXPECT_EQ(t(2, 36).napomena, "Ekstrem/srednjak iz nepotpunih");
    EXPECT_EQ(t(2, 36).pozadina, BojaOznacenog);
    // Day 32 cannot be dated in February, so the date cell stays empty rather than throwing.
    EXPECT_EQ(t(2, 37).tekst, "");

    // OznakaSuh on a numeric mean adds " (S)" and the dry background; a Suho mean shows "SUHO".
    EXPECT_EQ(t(3, 35).tekst, "4,0 (S)");
    EXPECT_EQ(t(3, 35).pozadina, BojaSuhog);
    EXPECT_EQ(t(4, 35).tekst, "SUHO");
    EXPECT_EQ(t(4, 35).pozadina, BojaSuhog);
    EXPECT_EQ(t(5, 34).tekst, "");
    EXPECT_EQ(t(5, 34).pozadina, BojaBijela);
}

TEST_F(TabelaDnevnih, MonthlyStatisticsOfDischargeAndType500)
{
    struct Slucaj {
        std::int16_t tip;
        float srednjak;
        std::uint16_t oznake;
        const char *tekst;
        Boja pozadina;
        std::uint16_t oznakePoslije;
    };
    // Tip500 shows "0" even for a missing mean. For TipProtok and Tip500 the dry flags are
    // stripped from the record, while OznakaIzNepotpunih stays. TipVodostaj keeps
    // OznakaSadrziSuhe, which on its own only marks the cell, with no " (S)" and no dry
    // background, unlike the March case above.
    const Slucaj slucajevi[] = {
        {Tip500, NemaPodatka, 0, "0", BojaBijela, 0},
        {Tip500, Suho, OznakaSuh, "0", BojaBijela, 0},
        {Tip500, 7.0f, OznakaSadrziSuhe | OznakaIzNepotpunih, "7,0", BojaOznacenog, OznakaIzNepotpunih},
        {TipProtok, 0.0f, OznakaSadrziSuhe, "0", BojaBijela, 0},
        {TipProtok, NemaPodatka, 0, "", BojaBijela, 0},
        {TipProtok, Suho, OznakaSuh, "0", BojaSuhog, 0},
        {TipProtok, 7.0f, OznakaSuh, "7,0", BojaBijela, 0},
        {TipVodostaj, 7.0f, OznakaSadrziSuhe, "7,0", BojaOznacenog, OznakaSadrziSuhe},
    };
    for (const Slucaj &s : slucajevi) {
        TPodaciGodine z = godinaZaTablice(2004);
        z.PostaviMjesecniSrednjak(6, s.srednjak);
        z.PostaviOznakuSrednjaka(6, static_cast<std::int16_t>(s.oznake));
        const TabelaCelija t = popuni(z, opisTipa(s.tip));
        SCOPED_TRACE(testing::Message() << "tip " << s.tip << ", srednjak " << s.srednjak);
        EXPECT_EQ(t(6, 35).tekst, s.tekst);
        EXPECT_EQ(t(6, 35).pozadina, s.pozadina);
        EXPECT_EQ(static_cast<std::uint16_t>(z.OznakaSrednjaka(6)), s.oznakePoslije);
        // Red letters depend only on OznakaIzNepotpunih surviving in the record.
        EXPECT_EQ(t(6, 35).slova, (s.oznakePoslije & OznakaIzNepotpunih) ? BojaCrvena : BojaCrna);
    }
}

TEST_F(TabelaDnevnih, YearlyValuesAndTheirDates)
{
    TPodaciGodine z = godinaZaTablice(2003);
    const TabelaCelija t = popuni(z, opisTipa(TipVodostaj));
    // In row 40, column 2 is the minimum and 3 its date, 4 and 9 the means of the minima and
    // maxima, 6 the mean, 10 the maximum and 11 its date; column 5 stays empty.
    const std::pair<int, const char *> stupci[] = {{2, "11,0"}, {3, "1. 1."},  {4, "11,0"},   {6, "25,7"},
                                                   {9, "40,5"}, {10, "41,0"}, {11, "31. 12."}, {5, ""}};
    for (const auto &[stupac, tekst] : stupci) {
        EXPECT_EQ(t(stupac, 40).tekst, tekst) << stupac;
        EXPECT_EQ(t(stupac, 40).pozadina, BojaBijela) << stupac;
    }
}

TEST_F(TabelaDnevnih, AbsentOrDamagedYearlyDatesAreEmpty)
{
    // Zero, 99, negative and huge stored dates all give an empty date cell rather than a text or
    // an exception.
    for (double datum : {0.0, 99.0, -5.0, 1e300}) {
        TPodaciGodine z = godinaZaTablice(2003);
        z.PostaviDatumMinimuma(datum);
        const TabelaCelija t = popuni(z, opisTipa(TipVodostaj));
        EXPECT_EQ(t(3, 40).tekst, "") << datum;
    }
}

// Each yearly cell shows only the statistic flags that concern it.
TEST_F(TabelaDnevnih, YearlyFlagsAreMaskedPerCell)
{
    struct Slucaj {
        std::uint16_t y;
        int stupac;
        const char *napomena;
        Boja slova;
    };
    // A hint appears only on the cell its flag names, but the red letters of an incomplete extreme
    // also reach the matching mean column (2 to 4, 10 to 9). The "different" flags add a hint
    // without red.
    const Slucaj slucajevi[] = {
        {StatMinimumIzNepotpunih, 2, "Minimum iz nepotpunih", BojaCrvena},
        {StatMinimumIzNepotpunih, 4, "", BojaCrvena},
        {StatMinimumIzNepotpunih, 10, "", BojaCrna},
        {StatMaksimumIzNepotpunih, 10, "Maksimum iz nepotpunih", BojaCrvena},
        {StatMaksimumIzNepotpunih, 9, "", BojaCrvena},
        {StatSrednjakIzNepotpunih | StatSrednjakKorigirane, 6, "Srednjak iz nepotpunih\n\rSrednjak uključuje korigirane",
         BojaCrvena},
        {StatSrednjakMinimumaSuhe | StatSrednjakKorigirane, 4, "Srednjak minimuma uključuje suhe\n\rSrednjak uključuje korigirane",
         BojaCrna},
        {StatMinimumRazlicit, 2, "Minimum različit od izračunatog", BojaCrna},
        {StatMaksimumRazlicit, 2, "", BojaCrna},
    };
    for (const Slucaj &s : slucajevi) {
        TPodaciGodine z = godinaZaTablice(2003);
        z.PostaviOznakeStatistike(static_cast<std::int16_t>(s.y));
        const TabelaCelija t = popuni(z, opisTipa(TipVodostaj));
        const Celija &c = t(s.stupac, 40);
        SCOPED_TRACE(testing::Message() << "y " << s.y << ", stupac " << s.stupac);
        EXPECT_EQ(c.napomena, s.napomena);
        // The background is marked exactly when the cell shows a hint.
        EXPECT_EQ(c.pozadina, *s.napomena ? BojaOznacenog : BojaBijela);
        EXPECT_EQ(c.slova, s.slova);
    }
}

TEST_F(TabelaDnevnih, DryYearlyValues)
{
    struct Slucaj {
        std::int16_t tip;
        float minimum;
        std::uint16_t y;
        const char *tekst;
        Boja pozadina;
        std::uint16_t yPoslije;
    };
    // For TipVodostaj only a Suho minimum gets the dry background; a numeric minimum flagged dry
    // gets " (S)" and the marked background, unlike the monthly cells. TipProtok strips
    // StatMinimumSuh from the record but keeps StatMinimumIzNepotpunih, which still marks the
    // cell.
    const Slucaj slucajevi[] = {
        {TipVodostaj, Suho, StatMinimumSuh, "SUHO", BojaSuhog, StatMinimumSuh},
        {TipVodostaj, 2.0f, StatMinimumSuh, "2,0 (S)", BojaOznacenog, StatMinimumSuh},
        {TipProtok, 0.0f, StatMinimumSuh | StatMinimumIzNepotpunih, "0", BojaOznacenog, StatMinimumIzNepotpunih},
        {TipProtok, 2.0f, StatMinimumSuh, "2,0", BojaBijela, 0},
        {TipProtok, Suho, StatMinimumSuh, "0", BojaSuhog, 0},
        {Tip500, NemaPodatka, 0, "0", BojaBijela, 0},
    };
    for (const Slucaj &s : slucajevi) {
        TPodaciGodine z = godinaZaTablice(2003);
        z.PostaviGodisnjiMinimum(s.minimum);
        z.PostaviOznakeStatistike(static_cast<std::int16_t>(s.y));
        const TabelaCelija t = popuni(z, opisTipa(s.tip));
        SCOPED_TRACE(testing::Message() << "tip " << s.tip << ", minimum " << s.minimum);
        EXPECT_EQ(t(2, 40).tekst, s.tekst);
        EXPECT_EQ(t(2, 40).pozadina, s.pozadina);
        EXPECT_EQ(static_cast<std::uint16_t>(z.OznakeStatistike()), s.yPoslije);
    }
}

// Absolute levels of kind 2 are the gauge zero minus the value: the smallest value is the
// highest level, so minimum and maximum change places.
TEST_F(TabelaDnevnih, AbsoluteLevelsOfKind2SwapMinimumAndMaximum)
{
    struct Slucaj {
        std::int16_t vrsta;
        float kotaNule;
        bool obrnuto;
    };
    // Only kind 2 with a known gauge zero swaps; kind 1, or kind 2 with NepoznataKota, keeps the
    // plain layout.
    const Slucaj slucajevi[] = {{2, 100.0f, true}, {1, 100.0f, false}, {2, NepoznataKota, false}};
    for (const Slucaj &s : slucajevi) {
        TOpisMjerenja opis = opisTipa(TipRazinaPodzemne);
        opis.PrikazApsolutno = true;
        opis.HidroloskoMjerenje = s.vrsta;
        opis.KotaNule = s.kotaNule;
        TPodaciGodine z = godinaZaTablice(2003);
        // Flags put on the maximum let the test see them follow the value to wherever it lands.
        z.PostaviOznakuMaksimuma(1, static_cast<std::int16_t>(OznakaIzNepotpunih));
        z.PostaviOznakeStatistike(static_cast<std::int16_t>(StatMaksimumSuh | StatMaksimumIzNepotpunih));
        const TabelaCelija t = popuni(z, opis);
        SCOPED_TRACE(testing::Message() << "vrsta " << s.vrsta << ", kota " << s.kotaNule);
        // Expected texts come from TekstPrikaza with the same description, so these checks cover
        // placement rather than the conversion itself.
        auto razina = [&](float v) { return TekstPrikaza(opis, 7, v); };
        // When swapped, January's largest value 41 lands in the minimum row 34, and the yearly
        // maximum in column 2.
        const int redakMaksimuma = s.obrnuto ? 34 : 36;
        const int stupacMaksimuma = s.obrnuto ? 2 : 10;
        EXPECT_EQ(t(1, redakMaksimuma).tekst, razina(41.0f));
        EXPECT_EQ(t(1, redakMaksimuma).slova, BojaCrvena);
        EXPECT_EQ(t(1, s.obrnuto ? 33 : 37).tekst, "31.");
        EXPECT_EQ(t(1, s.obrnuto ? 36 : 34).tekst, razina(11.0f));
        EXPECT_EQ(t(1, s.obrnuto ? 37 : 33).tekst, "1.");
        // The yearly maximum keeps its " (S)" suffix and both hints in whichever column it lands.
        EXPECT_EQ(t(stupacMaksimuma, 40).tekst, razina(41.0f) + " (S)");
        EXPECT_EQ(t(stupacMaksimuma, 40).napomena, "Maksimum iz nepotpunih\n\rMaksimum SUH");
        EXPECT_EQ(t(s.obrnuto ? 3 : 11, 40).tekst, "31. 12.");
        EXPECT_EQ(t(s.obrnuto ? 4 : 9, 40).tekst, razina(40.5f));
        EXPECT_EQ(t(s.obrnuto ? 10 : 2, 40).tekst, razina(11.0f));
        EXPECT_EQ(t(s.obrnuto ? 11 : 3, 40).tekst, "1. 1.");
        EXPECT_EQ(t(s.obrnuto ? 9 : 4, 40).tekst, razina(11.0f));
    }
}

TEST_F(TabelaDnevnih, CsvLinesHoldEveryExistingDayAsShown)
{
    // 2003 and 2004 check that the line count follows the year's length.
    for (int godina : {2003, 2004}) {
        TPodaciGodine z = godinaZaTablice(godina);
        z.PostaviDnevnu(5, 3, 12.5f);
        z.PostaviDnevnu(7, 4, NemaPodatka);
        z.PostaviDnevnu(8, 4, Suho);
        z.PostaviOznakuDnevne(8, 4, static_cast<std::int16_t>(OznakaSuh));
        const TabelaCelija t = popuni(z, opisTipa(TipVodostaj));
        const auto redci = RedciCsvDnevnih(t, "Dnevni podaci stanice Čakovec");
        const std::size_t dana = godina == 2004 ? 366 : 365;
        // One title line, then one line per existing day.
        ASSERT_EQ(redci.size(), dana + 1);
        EXPECT_EQ(redci[0], "Dnevni podaci stanice Čakovec");
        // Each line is "d. m. yyyy. ;" followed by the cell's text and ";".
        EXPECT_EQ(redci[1], "1. 1. " + std::to_string(godina) + ". ;11,0;");
        const std::string g = std::to_string(godina);
        EXPECT_NE(std::find(redci.begin(), redci.end(), "5. 3. " + g + ". ;12,5;"), redci.end());
        // A missing day gives an empty field, a dry one "SUHO", and 31 April gets no line at all.
        EXPECT_NE(std::find(redci.begin(), redci.end(), "7. 4. " + g + ". ;;"), redci.end());
        EXPECT_NE(std::find(redci.begin(), redci.end(), "8. 4. " + g + ". ;SUHO;"), redci.end());
        EXPECT_EQ(std::find(redci.begin(), redci.end(), "31. 4. " + g + ". ;;"), redci.end());
        EXPECT_EQ(redci.back(), "31. 12. " + g + ". ;41,0;");
    }
}

TEST_F(TabelaDnevnih, CellsOutsideTheGridThrow)
{
    // A 2x2 grid: indexes at the size or below zero throw std::out_of_range.
    TabelaCelija t(2, 2);
    EXPECT_THROW(t(2, 0), std::out_of_range);
    EXPECT_THROW(t(0, -1), std::out_of_range);
    TPodaciGodine z = godinaZaTablice(2003);
    // Filling a grid too small for the year throws instead of writing outside it.
    EXPECT_THROW(PopuniTabeluDnevnih(t, z, opisTipa(TipVodostaj)), std::out_of_range);
}

} // namespace
} // namespace rivomar
