/*
 * Checks PopuniOpisMjerenja, which fills a TOpisMjerenja from a measurement-type row and a tuple
 * of station data: relative flag, gauge zero, a number, a subtype and a subtype abbreviation. It
 * also checks the display helpers VrijednostPrikaza, TekstPrikaza, OznakaJedinice and
 * OdaberiDecimale. The cases cover defaults for absent columns, when the gauge zero is taken,
 * cutting text by character count, and how the absolute view, the second unit and marker values
 * are displayed.
 */
#include "core/topismjerenja.h"

#include <gtest/gtest.h>

#include "core/tpodacigodine.h"
#include "core/vrijednosti.h"

namespace rivomar {
namespace {

// Water level is stored in cm. Code -1004 divides by 100 to give metres as the second unit, and
// the absolute view uses "m n.m." with 2 decimals.
RedakTipaMjerenja vodostaj()
{
    RedakTipaMjerenja r;
    r.kod = TipVodostaj;
    r.kratica = "H";
    r.opis = "Vodostaj";
    r.mjernaJedinica = "cm";
    r.mjernaJedinica2 = "m";
    r.oznaka = "H";
    r.apsolutnaMjernaJedinica = "m n.m.";
    r.brojDecimala = 0;
    r.brojDecimala2 = 2;
    r.konverzija = -1004;
    r.brDecimalaApsolutnog = 2;
    r.konverzijaUApsolutno = 0;
    return r;
}

TEST(TOpisMjerenja, NullColumnsTakeTheirDefaults)
{
    RedakTipaMjerenja r;
    r.kod = TipTemperatura;
    r.brojDecimala = 1;
    TOpisMjerenja opis;
    opis.PrikazApsolutno = true;
    opis.PrikazDrugaJedinica = true;
    // With an empty tuple, absent texts become "?" and absent decimal counts fall back to
    // brojDecimala (1). PrikazApsolutno is turned off, with the gauge zero left unknown, while
    // PrikazDrugaJedinica stays as it was set.
    PopuniOpisMjerenja(opis, r, {});
    EXPECT_EQ(opis.Jedinica, "?");
    EXPECT_EQ(opis.Jedinica2, "?");
    EXPECT_EQ(opis.ApsolutnaJedinica, "?");
    EXPECT_EQ(opis.Oznaka, "?");
    EXPECT_EQ(opis.Decimale2, 1);
    EXPECT_EQ(opis.DecimaleApsolutno, 1);
    EXPECT_EQ(opis.Konverzija, 0);
    EXPECT_EQ(opis.KraticaPodtipa, "");
    EXPECT_FALSE(opis.PrikazApsolutno);
    EXPECT_TRUE(opis.PrikazDrugaJedinica);
    EXPECT_EQ(opis.KotaNule, NepoznataKota);
}

TEST(TOpisMjerenja, GaugeZeroOnlyForRelativeLevelsAndGroundwater)
{
    struct Slucaj {
        std::int16_t tip;
        std::optional<std::string> relativno;
        std::optional<double> kota;
        float ocekivana;
    };
    // Water level takes the gauge zero only when the flag is "D". Groundwater takes it without the
    // flag. If the elevation is absent, the zero stays unknown.
    const Slucaj slucajevi[] = {
        {TipVodostaj, "D", 120.5, 120.5f},
        {TipVodostaj, "N", 120.5, NepoznataKota},
        {TipVodostaj, std::nullopt, 120.5, NepoznataKota},
        {TipRazinaPodzemne, std::nullopt, 88.25, 88.25f},
        {TipVodostaj, "D", std::nullopt, NepoznataKota},
    };
    for (const auto &s : slucajevi) {
        RedakTipaMjerenja r = vodostaj();
        r.kod = s.tip;
        TOpisMjerenja opis;
        PopuniOpisMjerenja(opis, r, {s.relativno, s.kota, 1, 3, "Ručno"});
        EXPECT_EQ(opis.KotaNule, s.ocekivana);
        EXPECT_EQ(opis.KraticaPodtipa, "Ručno");
        EXPECT_EQ(opis.Podtip, 3);
    }
}

TEST(TOpisMjerenja, TextsAreCutToTheirCapacityInCharacters)
{
    RedakTipaMjerenja r = vodostaj();
    r.mjernaJedinica = "čččččččččččččččččččč"; // 20 characters, 40 bytes
    TOpisMjerenja opis;
    PopuniOpisMjerenja(opis, r, {});
    // The unit is cut to 16 characters, not 16 bytes.
    EXPECT_EQ(opis.Jedinica, "čččččččččččččččč");
}

TEST(TOpisMjerenja, DisplayedValueUnitAndDecimals)
{
    PostaviDecimalniZnak('.');
    TOpisMjerenja opis;
    PopuniOpisMjerenja(opis, vodostaj(), {"D", 100.0, 1, 0, std::nullopt});
    struct Slucaj {
        bool apsolutno, druga;
        std::int16_t vrsta;
        float kota, v, prikaz;
        const char *tekst, *jedinica;
    };
    // In the absolute view the zero is added when HidroloskoMjerenje is 1 (100 + 2,5 = 102,5) and
    // subtracted when it is 2 (97,5). An unknown zero leaves the value as it is. The absolute view
    // wins over the second unit. SUHO prints as text, while no-data and over-limit values pass
    // through and print empty.
    const Slucaj slucajevi[] = {
        {true, false, 1, 100.0f, 2.5f, 102.5f, "102.50", "m n.m."},
        {true, false, 2, 100.0f, 2.5f, 97.5f, "97.50", "m n.m."},
        {true, false, 1, NepoznataKota, 2.5f, 2.5f, "2.50", "m n.m."},
        {false, true, 1, 100.0f, 250.0f, 2.5f, "2.50", "m"},
        {false, false, 1, 100.0f, 250.0f, 250.0f, "250", "cm"},
        {true, true, 1, 100.0f, 2.5f, 102.5f, "102.50", "m n.m."},
        {true, false, 1, 100.0f, Suho, Suho, "SUHO", "m n.m."},
        {false, true, 1, 100.0f, NemaPodatka, NemaPodatka, "", "m"},
        {false, false, 1, 100.0f, PrekoGranice, PrekoGranice, "", "cm"},
    };
    for (const auto &s : slucajevi) {
        SCOPED_TRACE(s.tekst);
        opis.PrikazApsolutno = s.apsolutno;
        opis.PrikazDrugaJedinica = s.druga;
        opis.HidroloskoMjerenje = s.vrsta;
        opis.KotaNule = s.kota;
        EXPECT_EQ(VrijednostPrikaza(opis, s.v), s.prikaz);
        EXPECT_EQ(TekstPrikaza(opis, 7, s.v), s.tekst);
        EXPECT_EQ(OznakaJedinice(opis), s.jedinica);
    }
}

TEST(TOpisMjerenja, SecondUnitWithoutConversionShowsTheStoredValue)
{
    PostaviDecimalniZnak('.');
    RedakTipaMjerenja r = vodostaj();
    r.konverzija = 0;
    TOpisMjerenja opis;
    PopuniOpisMjerenja(opis, r, {});
    opis.PrikazDrugaJedinica = true;
    // With conversion 0, the second unit still picks brojDecimala2 and the "m" label, but the
    // value stays 250.
    EXPECT_EQ(OdaberiDecimale(opis), 2);
    EXPECT_EQ(TekstPrikaza(opis, 7, 250.0f), "250.00");
    EXPECT_EQ(OznakaJedinice(opis), "m");
}

} // namespace
} // namespace rivomar
