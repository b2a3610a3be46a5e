/*
 * Checks the hourly grid of one month. NovaTabelaSatnih creates it with headings,
 * PopuniTabeluSatnih fills it for a month from a TPodaciGodine and a measurement description, and
 * RedciCsvSatnih turns every month of the year into CSV lines. Cells are t(day, hour): hours 1 to
 * 24 are rows, followed by RedakSrednjakaSati with the mean of the day's hours and
 * RedakDnevneVrijednosti with the stored daily value. As in the daily grid, filling may clear dry
 * flags in the record, and texts use a decimal comma.
 */
#include "core/tabelasatnih.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/oznake.h"
#include "tablice_fixtures.h"

namespace rivomar {
namespace {

using testtablice::godinaZaTablice;
using testtablice::opisTipa;

class TabelaSatnih : public testtablice::SDecimalnimZarezom {
protected:
    // Unlike the daily grid, there is no preparation step; the headings come from
    // NovaTabelaSatnih.
    TabelaCelija popuni(TPodaciGodine &z, const TOpisMjerenja &opis, int mjesec)
    {
        TabelaCelija t = NovaTabelaSatnih();
        PopuniTabeluSatnih(t, z, opis, mjesec);
        return t;
    }

    // Gives all 24 hours of day d in month m the same value and flags.
    static void postaviDan(TPodaciGodine &z, int d, int m, float v, std::uint16_t oznake)
    {
        for (int h = 1; h <= 24; ++h) {
            z.PostaviSatnu(d, h, m, v);
            z.PostaviOznakuSatne(d, h, m, static_cast<std::int16_t>(oznake));
        }
    }
};

TEST_F(TabelaSatnih, HeadingsOfTheGrid)
{
    const TabelaCelija t = NovaTabelaSatnih();
    EXPECT_EQ(t(1, 0).tekst, "1.");
    EXPECT_EQ(t(31, 0).tekst, "31.");
    EXPECT_EQ(t(0, 24).tekst, "24");
    EXPECT_EQ(t(0, RedakSrednjakaSati).tekst, "Sred");
    EXPECT_EQ(t(0, RedakDnevneVrijednosti).tekst, "Dnev. sred.");
}

TEST_F(TabelaSatnih, DaysOutsideTheMonthStayGrey)
{
    struct Slucaj {
        int godina, mjesec, dana;
    };
    // Month lengths include 29 February in 2004.
    for (const Slucaj &s : {Slucaj{2003, 2, 28}, Slucaj{2004, 2, 29}, Slucaj{2003, 4, 30}, Slucaj{2003, 12, 31}}) {
        TPodaciGodine z = godinaZaTablice(s.godina);
        const TabelaCelija t = popuni(z, opisTipa(TipVodostaj), s.mjesec);
        EXPECT_EQ(t(0, 0).tekst, std::to_string(s.godina));
        for (int d = 1; d <= 31; ++d) {
            const bool postoji = d <= s.dana;
            SCOPED_TRACE(testing::Message() << s.godina << "-" << s.mjesec << "-" << d);
            EXPECT_EQ(t(d, 1).pozadina, postoji ? BojaBijela : BojaNepostojeceg);
            // Every hour of day d in the fixture holds 10 + d, so day 5 shows 15,0; days past the
            // month stay empty.
            EXPECT_EQ(t(d, 24).tekst, postoji ? std::to_string(10 + d) + ",0" : "");
            EXPECT_EQ(t(d, RedakSrednjakaSati).pozadina, postoji ? BojaBijela : BojaNepostojeceg);
        }
    }
}

TEST_F(TabelaSatnih, HourCellsByTypeValueAndFlags)
{
    struct Slucaj {
        std::int16_t tip;
        float v;
        std::uint16_t oznake;
        const char *tekst;
        Boja pozadina;
        std::uint16_t oznakePoslije;
    };
    // Hour cells differ from day cells: OznakaSadrziSuhe alone only marks a TipVodostaj value, and
    // Tip500 keeps OznakaSuh, showing "0,0 (S)" on the dry background. TipProtok still strips the
    // dry flag. A PrekoGranice value shows nothing.
    const Slucaj slucajevi[] = {
        {TipVodostaj, 12.5f, 0, "12,5", BojaBijela, 0},
        {TipVodostaj, NemaPodatka, 0, "", BojaBijela, 0},
        {TipVodostaj, 12.5f, OznakaProcijenjen, "12,5", BojaOznacenog, OznakaProcijenjen},
        {TipVodostaj, Suho, OznakaSuh, "SUHO", BojaSuhog, OznakaSuh},
        {TipVodostaj, 3.0f, OznakaSuh, "3,0 (S)", BojaSuhog, OznakaSuh},
        {TipVodostaj, 3.0f, OznakaSadrziSuhe, "3,0", BojaOznacenog, OznakaSadrziSuhe},
        {TipProtok, 0.0f, OznakaSuh, "0", BojaBijela, 0},
        {TipProtok, 4.0f, OznakaSuh, "4,0", BojaBijela, 0},
        {TipProtok, Suho, OznakaSuh, "0", BojaSuhog, 0},
        {Tip500, 0.0f, OznakaSuh, "0,0 (S)", BojaSuhog, OznakaSuh},
        {TipVodostaj, PrekoGranice, 0, "", BojaBijela, 0},
    };
    for (const Slucaj &s : slucajevi) {
        TPodaciGodine z = godinaZaTablice(2003);
        z.PostaviSatnu(9, 7, 5, s.v);
        z.PostaviOznakuSatne(9, 7, 5, static_cast<std::int16_t>(s.oznake));
        const TabelaCelija t = popuni(z, opisTipa(s.tip), 5);
        SCOPED_TRACE(testing::Message() << "tip " << s.tip << ", v " << s.v << ", oznake " << s.oznake);
        EXPECT_EQ(t(9, 7).tekst, s.tekst);
        EXPECT_EQ(t(9, 7).pozadina, s.pozadina);
        EXPECT_EQ(t(9, 7).napomena, TekstOznakaDana(s.oznakePoslije));
        EXPECT_EQ(static_cast<std::uint16_t>(z.OznakaSatne(9, 7, 5)), s.oznakePoslije);
    }
}

TEST_F(TabelaSatnih, MeanOfTheDaysHours)
{
    struct Slucaj {
        const char *naziv;
        std::int16_t tip;
        void (*priprema)(TPodaciGodine &);
        const char *tekst;
        const char *napomena;
        Boja pozadina;
    };
    // The hint is the mean with three decimals. All-dry hours show SUHO, while Suho without
    // OznakaSuh counts as missing. Dry hours are left out of the mean.
    const Slucaj slucajevi[] = {
        {"sve suho", TipVodostaj, [](TPodaciGodine &z) { postaviDan(z, 3, 1, Suho, OznakaSuh); }, "SUHO", "0,000",
         BojaSuhog},
        {"protok nula i suho", TipProtok, [](TPodaciGodine &z) { postaviDan(z, 3, 1, 0.0f, OznakaSuh); }, "0,0",
         "0,000", BojaBijela},
        {"protok suhi oznacitelj", TipProtok, [](TPodaciGodine &z) { postaviDan(z, 3, 1, Suho, OznakaSuh); }, "SUHO",
         "0,000", BojaSuhog},
        {"sve nedostaje", TipVodostaj, [](TPodaciGodine &z) { postaviDan(z, 3, 1, NemaPodatka, 0); }, "", "",
         BojaNepostojeceg},
        {"suho bez oznake", TipVodostaj, [](TPodaciGodine &z) { postaviDan(z, 3, 1, Suho, 0); }, "", "",
         BojaNepostojeceg},
        {"pola izmjereno",
         TipVodostaj,
         [](TPodaciGodine &z) {
             // Hours 1 to 12 sum to 78, and 78 / 12 = 6.5; the missing hours are left out.
             for (int h = 1; h <= 24; ++h)
                 z.PostaviSatnu(3, h, 1, h <= 12 ? static_cast<float>(h) : NemaPodatka);
         },
         "6,5", "6,500", BojaBijela},
        {"pola suho",
         TipVodostaj,
         [](TPodaciGodine &z) {
             for (int h = 1; h <= 24; ++h) {
                 // The twelve hours of 2.0 give a mean of 2.0, since the dry hours are left out
                 // rather than counted as zero.
                 z.PostaviSatnu(3, h, 1, h <= 12 ? 2.0f : Suho);
                 z.PostaviOznakuSatne(3, h, 1, static_cast<std::int16_t>(h <= 12 ? 0 : OznakaSuh));
             }
         },
         "2,0", "2,000", BojaBijela},
        {"izvan raspona nije mjerenje",
         TipVodostaj,
         [](TPodaciGodine &z) {
             postaviDan(z, 3, 1, 4.0f, 0);
             // The PrekoGranice hour is left out, so the other 23 hours of 4 give 4,0.
             z.PostaviSatnu(3, 5, 1, PrekoGranice);
         },
         "4,0", "4,000", BojaBijela},
    };
    for (const Slucaj &s : slucajevi) {
        TPodaciGodine z = godinaZaTablice(2003);
        s.priprema(z);
        const TabelaCelija t = popuni(z, opisTipa(s.tip), 1);
        const Celija &c = t(3, RedakSrednjakaSati);
        SCOPED_TRACE(s.naziv);
        EXPECT_EQ(c.tekst, s.tekst);
        EXPECT_EQ(c.napomena, s.napomena);
        EXPECT_EQ(c.pozadina, s.pozadina);
    }
}

TEST_F(TabelaSatnih, MeanHintIsInTheStoredUnit)
{
    TOpisMjerenja opis = opisTipa(TipVodostaj, 0);
    opis.PrikazDrugaJedinica = true;
    opis.Konverzija = -1004;
    opis.Decimale2 = 2;
    TPodaciGodine z = godinaZaTablice(2003);
    const TabelaCelija t = popuni(z, opis, 1);
    // Day 4 holds 14, shown as 0,14 in the second unit both in the hour cell and as the mean.
    EXPECT_EQ(t(4, 1).tekst, "0,14");
    EXPECT_EQ(t(4, RedakSrednjakaSati).tekst, "0,14");
    // The hint keeps the stored unit: 14,000.
    EXPECT_EQ(t(4, RedakSrednjakaSati).napomena, "14,000");
}

TEST_F(TabelaSatnih, DailyValueIsRedWhenItDiffersFromTheMean)
{
    TPodaciGodine z = godinaZaTablice(2003);
    // June 2: hours of 12.4 and a stored daily value of 12.44 both show 12,4, so the daily cell
    // stays dark blue.
    postaviDan(z, 2, 6, 12.4f, 0);
    z.PostaviDnevnu(2, 6, 12.44f);
    // June 3: 13.06 shows 13,1 against the hours' mean of 13,0, so its daily cell turns red.
    z.PostaviDnevnu(3, 6, 13.06f);
    const TabelaCelija t = popuni(z, opisTipa(TipVodostaj), 6);
    EXPECT_EQ(t(2, RedakDnevneVrijednosti).tekst, "12,4");
    EXPECT_EQ(t(2, RedakDnevneVrijednosti).slova, BojaTamnoplava);
    EXPECT_EQ(t(3, RedakDnevneVrijednosti).tekst, "13,1");
    EXPECT_EQ(t(3, RedakSrednjakaSati).tekst, "13,0");
    EXPECT_EQ(t(3, RedakDnevneVrijednosti).slova, BojaCrvena);
    // June has no day 31, so its daily cell is empty.
    EXPECT_EQ(t(31, RedakDnevneVrijednosti).tekst, "");

    // Refilling a copy of the filled grid with no daily data empties the daily row, so old cell
    // texts are overwritten.
    z.PostaviBajtDnevnih(0);
    TabelaCelija t2 = t;
    PopuniTabeluSatnih(t2, z, opisTipa(TipVodostaj), 6);
    EXPECT_EQ(t2(2, RedakDnevneVrijednosti).tekst, "");
}

TEST_F(TabelaSatnih, AbsoluteLevelsFollowTheSwitch)
{
    TOpisMjerenja opis = opisTipa(TipRazinaPodzemne, 2);
    opis.PrikazApsolutno = true;
    opis.HidroloskoMjerenje = 2;
    opis.KotaNule = 150.0f;
    TPodaciGodine z = godinaZaTablice(2003);
    const TabelaCelija t = popuni(z, opis, 3);
    // Kind 2 absolute level: 150 - 11 = 139,00 for March 1, both hourly and as the mean.
    EXPECT_EQ(t(1, 1).tekst, "139,00");
    EXPECT_EQ(t(1, RedakSrednjakaSati).tekst, "139,00");
}

TEST_F(TabelaSatnih, MonthOutsideTheYearThrows)
{
    TPodaciGodine z = godinaZaTablice(2003);
    TabelaCelija t = NovaTabelaSatnih();
    // Months 0 and 13 throw std::out_of_range.
    for (int m : {0, 13})
        EXPECT_THROW(PopuniTabeluSatnih(t, z, opisTipa(TipVodostaj), m), std::out_of_range);
}

TEST_F(TabelaSatnih, CsvLinesHoldEveryExistingDayOfEveryMonth)
{
    TPodaciGodine z = godinaZaTablice(2003);
    z.PostaviSatnu(2, 3, 1, 7.25f);
    z.PostaviSatnu(2, 4, 1, NemaPodatka);
    postaviDan(z, 10, 7, 0.0f, OznakaSuh);
    TabelaCelija t = NovaTabelaSatnih();
    // The grid passed in is reused as the working grid for each month.
    const auto redci = RedciCsvSatnih(t, z, opisTipa(TipProtok), "Satni podaci stanice Đakovo");

    // 365 days of 2003 plus the title line.
    ASSERT_EQ(redci.size(), 366u);
    EXPECT_EQ(redci[0], "Satni podaci stanice Đakovo");
    // January 2 holds 12 in every hour except hour 3, where 7.25 shows as 7,3, and hour 4, which
    // is missing and gives an empty field.
    std::string drugi = "2. 1. 2003. ;12,0;12,0;7,3;;";
    for (int h = 5; h <= 24; ++h)
        drugi += "12,0;";
    EXPECT_EQ(redci[2], drugi);
    std::string zadnjiVeljace = "28. 2. 2003. ;";
    for (int h = 1; h <= 24; ++h)
        zadnjiVeljace += "38,0;";
    // Index 0 is the title and index 1 is January 1, so index 31 + 28 is 28 February, whose hours
    // all hold 38.
    EXPECT_EQ(redci[31 + 28], zadnjiVeljace);
    EXPECT_EQ(redci[31 + 28 + 1].substr(0, 13), "1. 3. 2003. ;");
    // A dry TipProtok day of zeros writes "0" for each hour, and the dry flags are cleared in the
    // record.
    std::string suhiDan = "10. 7. 2003. ;";
    for (int h = 1; h <= 24; ++h)
        suhiDan += "0;";
    EXPECT_NE(std::find(redci.begin(), redci.end(), suhiDan), redci.end());
    EXPECT_EQ(static_cast<std::uint16_t>(z.OznakaSatne(10, 1, 7)), 0u);
    EXPECT_EQ(redci.back().substr(0, 15), "31. 12. 2003. ;");
    // After the CSV lines are made, the grid shows January, with 7,3 at day 2, hour 3.
    EXPECT_EQ(t(2, 3).tekst, "7,3") << "the grid is left on January";
}

} // namespace
} // namespace rivomar
