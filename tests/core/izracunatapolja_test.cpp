/*
 * Tests the display fields computed from a database row (Redak) for reports and lists. The cases
 * cover elevations with an estimate mark, plain and Gauss-Krüger coordinate text, the year-row
 * summary, station coordinates and object names, measurement-window extremes, gauging trend codes,
 * technical-record texts, piezometer fields, cutting by character width and case-insensitive field
 * names. The fixture sets a comma as decimal sign before each test, so every expected number uses
 * ','.
 */
#include "core/izracunatapolja.h"

#include "core/vrijednosti.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace rivomar {
namespace {

class IzracunataPolja : public ::testing::Test {
protected:
    void SetUp() override { PostaviDecimalniZnak(','); }
    // Resets to '.' rather than to the previous sign, so the tests assume '.' is the default.
    void TearDown() override { PostaviDecimalniZnak('.'); }
};

// Builds a test row by calling postavi once per name/value pair, in order.
Redak redak(std::initializer_list<std::pair<const char *, VrijednostPolja>> polja)
{
    Redak r;
    for (const auto &[ime, vrijednost] : polja)
        r.postavi(ime, vrijednost);
    return r;
}

// A default-constructed value, which these tests use as a NULL column.
const VrijednostPolja null{};
// Forces the std::string alternative, so a literal always becomes text in the field variant.
VrijednostPolja tekst(const char *t)
{
    return std::string(t);
}

TEST_F(IzracunataPolja, ZeroElevationMarksAnEstimateByItsLastStoredDigit)
{
    // The stored elevation is divided by 100 and shown with three decimals, and a second stored
    // decimal of 1 marks an estimate with brackets. 12345.61 becomes "(123,456)", while 12345.62
    // shows "123,456" with no mark. A negative value is never bracketed here.
    const struct {
        double kota;
        const char *tekst;
    } slucajevi[] = {
        {12345.61, "(123,456)"}, {12345.6, "123,456"},  {12345.62, "123,456"}, {12345.0, "123,450"},
        {0.01, "(0,000)"},       {-12345.61, "-123,456"}, {100000001.01, "(1000000,000)"},
    };
    for (const auto &s : slucajevi)
        EXPECT_EQ(KotaNuleSOznakom(s.kota), s.tekst) << s.kota;
}

TEST_F(IzracunataPolja, PlainTextAndGaussKruegerHyphens)
{
    // The GK text inserts hyphens after the 1st and 4th characters of the plain text and appends
    // any that fall past its end: "5553123,5" becomes "5-553-123,5", "123" becomes "1-23-", "7"
    // becomes "7--", and "-0,25" becomes "--0,2-5". Plain text drops the trailing zeros of an
    // exact decimal, and NULL gives empty text in both forms.
    const struct {
        VrijednostPolja v;
        const char *obicni;
        const char *gk;
    } slucajevi[] = {
        {TocniBroj{"5553123.5000"}, "5553123,5", "5-553-123,5"},
        {TocniBroj{"5553123.0000"}, "5553123", "5-553-123"},
        {TocniBroj{"-0.2500"}, "-0,25", "--0,2-5"},
        {std::int64_t{123}, "123", "1-23-"},
        {std::int64_t{7}, "7", "7--"},
        {5553123.25, "5553123,25", "5-553-123,25"},
        {0.1, "0,1", "0-,1-"},
        {null, "", ""},
    };
    for (const auto &s : slucajevi) {
        EXPECT_EQ(ObicniTekst(s.v), s.obicni) << s.obicni;
        EXPECT_EQ(GkKoordinata(s.v), s.gk) << s.obicni;
    }
}

TEST_F(IzracunataPolja, YearRowDescriptionAndElevations)
{
    const struct {
        const char *dnevne, *satne, *komentar;
        const char *opis;
    } opisi[] = {
        {"D", "D", "D", "  Dnevni, Satni, Kom."}, {"N", "N", "D", "  Komentar"}, {"N", "D", "N", "  Satni"},
        {"D", "N", "D", "  Dnevni, Kom."},        {"N", "N", "N", ""},
    };
    // Each "D" adds its word in the order Dnevni, Satni, Kom., joined by ", " and led by two
    // spaces. A lone comment is written out as "Komentar", and three "N" give empty text. The
    // lower-case "ima_komentar" still matches.
    for (const auto &o : opisi)
        EXPECT_EQ(IzracunajPoljaGodine(redak({{"IMA_DNEVNE", tekst(o.dnevne)},
                                              {"IMA_SATNE", tekst(o.satne)},
                                              {"ima_komentar", tekst(o.komentar)}}))
                      ._opis,
                  o.opis);

    const struct {
        VrijednostPolja relativno, tip, kotaNule, kotaTerena;
        const char *nula, *teren;
    } kote[] = {
        {tekst("D"), std::int64_t{5}, 12345.61, 24525.0, "(123,456)", "245,25"},
        {tekst("N"), std::int64_t{50}, 12345.6, 245.25, "123,456", "2,45"},
        {tekst("N"), std::int64_t{5}, 12345.61, NepoznataKota, "", "???"},
        {null, std::int64_t{100}, 12345.61, null, "", ""},
        {tekst("D"), std::int64_t{5}, NepoznataKota, 0.0, "???", "0,00"},
        {tekst("D"), std::int64_t{5}, null, 1e9, "", "1E7"},
    };
    for (const auto &k : kote) {
        const PoljaGodine p = IzracunajPoljaGodine(redak({{"RELATIVNO_MJERENJE", k.relativno},
                                                          {"TIP_MJERENJA", k.tip},
                                                          {"KOTA_NULE", k.kotaNule},
                                                          {"KOTA_TERENA", k.kotaTerena},
                                                          {"KOTA_FILTRA", k.kotaTerena}}));
        EXPECT_EQ(p._kota_nule, k.nula) << k.nula;
        EXPECT_EQ(p._kota_terena, k.teren) << k.teren;
        EXPECT_EQ(p._kota_filtra, k.teren) << k.teren;
    }
}

TEST_F(IzracunataPolja, StationRecordCoordinatesAndObjectName)
{
    // Minutes and seconds get two digits, and NULL seconds count as 00. A NULL GK coordinate gives
    // empty text. The object name joins OZNAKA and OZNAKA_1 with a hyphen.
    const PoljaPostajeSve p = IzracunajPoljaPostajeSve(redak({{"SIRINA_STUP", std::int64_t{45}},
                                                              {"SIRINA_MIN", std::int64_t{0}},
                                                              {"SIRINA_SEK", std::int64_t{5}},
                                                              {"DUZINA_STUP", std::int64_t{115}},
                                                              {"DUZINA_MIN", std::int64_t{7}},
                                                              {"DUZINA_SEK", null},
                                                              {"GK_KOORDINATA_X", TocniBroj{"5553123.5000"}},
                                                              {"GK_KOORDINATA_Y", null},
                                                              {"OZNAKA", tekst("B")},
                                                              {"OZNAKA_1", tekst("12")}}));
    EXPECT_EQ(p.GEO_SIRINA, "45\u00b0 00' 05\"");
    EXPECT_EQ(p.GEO_DUZINA, "115\u00b0 07' 00\"");
    EXPECT_EQ(p._GK_KOORDINATA_X, "5-553-123,5");
    EXPECT_EQ(p._GK_KOORDINATA_Y, "");
    EXPECT_EQ(p._IME_OBJEKTA, "B-12");

    // A NULL degrees field empties the whole latitude even though minutes are set, and a NULL
    // OZNAKA empties the name even though OZNAKA_1 is set.
    const PoljaPostajeSve bez = IzracunajPoljaPostajeSve(
        redak({{"SIRINA_STUP", null}, {"SIRINA_MIN", std::int64_t{7}}, {"OZNAKA", null}, {"OZNAKA_1", tekst("1")}}));
    EXPECT_EQ(bez.GEO_SIRINA, "");
    EXPECT_EQ(bez._IME_OBJEKTA, "");
}

TEST_F(IzracunataPolja, StationStatusAndObjectNameCutToTheTreeWidth)
{
    const std::string dugo(70, 'x');
    // Any end-of-work date gives "   ukinuta" with three leading spaces. The name is cut to 60
    // characters, and a NULL or missing OZNAKA_1 adds no hyphen.
    const PoljaPostaje ukinuta =
        IzracunajPoljaPostaje(redak({{"KRAJ_RADA", 40000.0}, {"OZNAKA", tekst(dugo.c_str())}, {"OZNAKA_1", null}}));
    EXPECT_EQ(ukinuta._AKTIVNA, "   ukinuta");
    EXPECT_EQ(ukinuta._IME_OBJEKTA, std::string(60, 'x'));
    const PoljaPostaje radi = IzracunajPoljaPostaje(redak({{"KRAJ_RADA", null}, {"OZNAKA", tekst("A")}}));
    EXPECT_EQ(radi._AKTIVNA, "");
    EXPECT_EQ(radi._IME_OBJEKTA, "A");
}

TEST_F(IzracunataPolja, MeasurementWindowModeChoosesTypeOrSeries)
{
    const Redak r = redak({{"VRSTA_MJERENJA", tekst("Protok")},
                           {"PODVRSTA_MJERENJA", tekst("Protok - limnigraf")},
                           {"KOTA_NULE", 12345.61},
                           {"MIN_POD", 1.234},
                           {"MAX_POD", 9.5},
                           {"DAT_MIN_POD", 40000.0},
                           {"DAT_MAX_POD", 40001.0},
                           {"TMIN_POD", 1000000.5},
                           {"TMAX_POD", 20.0},
                           {"DAT_TMIN_POD", 30000.0},
                           {"DAT_TMAX_POD", null},
                           {"POCETNA_GODINA", std::int64_t{1961}},
                           {"ZAVRSNA_GODINA", null}});
    // The fields are the mode, then the window's first and last year.
    const StanjeOknaMjerenja serija{"SERIJA", "1950", "2020"};
    const StanjeOknaMjerenja tip{"TIP", "1950", "2020"};
    EXPECT_EQ(TipPodtipMjerenja(r, serija), "Protok - limnigraf");
    EXPECT_EQ(TipPodtipMjerenja(r, tip), "Protok");

    // In series mode the subtype names the row and the row's own extremes are shown. _MIN_POD is
    // text with two decimals while _MAX_POD stays a number, and NULL ZAVRSNA_GODINA gives empty
    // text.
    const PoljaEkstrema s = IzracunajPoljaEkstrema(r, serija);
    EXPECT_EQ(s._kota_nule, "(123,456)");
    EXPECT_EQ(s._MIN_POD, "1,23");
    EXPECT_EQ(s._MAX_POD, 9.5);
    EXPECT_EQ(s._DAT_MIN_POD, 40000.0);
    EXPECT_EQ(s._DAT_MAX_POD, 40001.0);
    EXPECT_EQ(s._POCETNA_GODINA, "1961");
    EXPECT_EQ(s._ZAVRSNA_GODINA, "");

    // In type mode the T columns and the window's years replace the row's. TMIN_POD 1000000.5
    // gives empty text, and NULL DAT_TMAX_POD gives nullopt.
    const PoljaEkstrema t = IzracunajPoljaEkstrema(r, tip);
    EXPECT_EQ(t._MIN_POD, "");
    EXPECT_EQ(t._MAX_POD, 20.0);
    EXPECT_EQ(t._DAT_MIN_POD, 30000.0);
    EXPECT_EQ(t._DAT_MAX_POD, std::nullopt);
    EXPECT_EQ(t._POCETNA_GODINA, "1950");
    EXPECT_EQ(t._ZAVRSNA_GODINA, "2020");

    EXPECT_EQ(IzracunajPoljaEkstrema(redak({{"KOTA_NULE", NepoznataKota}, {"MIN_POD", null}}), serija)._kota_nule,
              "???");
    EXPECT_EQ(IzracunajPoljaEkstrema(redak({{"MIN_POD", null}}), serija)._MIN_POD, "");
    EXPECT_EQ(IzracunajPoljaEkstrema(redak({{"MIN_POD", 1000000.0}}), serija)._MIN_POD, ">>>");
}

TEST_F(IzracunataPolja, GaugingTrendCodes)
{
    // Only the first character counts: P, R and S give 1, 2 and 3, as "Pada" shows. NULL gives 0,
    // while lower case, empty text or any other letter gives no code at all.
    const struct {
        VrijednostPolja trend;
        std::optional<std::int16_t> kod;
    } slucajevi[] = {
        {null, 0},          {tekst("P"), 1},  {tekst("R"), 2},           {tekst("S"), 3},
        {tekst("Pada"), 1}, {tekst("p"), {}}, {tekst(""), std::nullopt}, {tekst("X"), std::nullopt},
    };
    for (const auto &s : slucajevi)
        EXPECT_EQ(TrendVodomjerenja(redak({{"TREND", s.trend}})), s.kod) << ObicniTekst(s.trend);
}

TEST_F(IzracunataPolja, TechnicalRecordTexts)
{
    // O_CEMU chooses the subject and vrsta_post the station kind. 3 is known as a subject but not
    // as a kind, and 4, -1 or NULL print "?".
    const struct {
        VrijednostPolja oCemu, vrsta;
        const char *tekst;
    } zapisnici[] = {
        {std::int64_t{0}, std::int64_t{0}, "o postavljanju vodokazne postaje"},
        {std::int64_t{1}, std::int64_t{1}, "o rekonstrukciji limnigrafske postaje"},
        {std::int64_t{2}, std::int64_t{2}, "o obnovi AVS postaje"},
        {std::int64_t{3}, std::int64_t{3}, "o dopuni podataka ? postaje"},
        {std::int64_t{4}, null, "o ? ? postaje"},
        {null, std::int64_t{-1}, "o ? ? postaje"},
    };
    for (const auto &z : zapisnici)
        EXPECT_EQ(IzracunajPoljaTehnickog(redak({{"O_CEMU", z.oCemu}, {"vrsta_post", z.vrsta}}))._zapisnik_ocemu,
                  z.tekst);

    // The second distance joins the trimmed name, ": ", the number and the trimmed direction. The
    // third keeps the place text with its trailing space, then adds a space, the number and " km",
    // which is why two spaces appear. A whole number prints with no decimals.
    const PoljaTehnickog puni = IzracunajPoljaTehnickog(redak({{"UDALJ_OD_CEGA1", tekst("  Most ")},
                                                               {"UDALJ_OD1", 1.5},
                                                               {"UDALJ_SMJER", tekst(" uzvodno ")},
                                                               {"UDALJ_OD_CEGA", tekst("Karlovac ")},
                                                               {"UDALJ_OD", 12.0}}));
    EXPECT_EQ(puni._udaljenost_2, "Most: 1,5 uzvodno");
    EXPECT_EQ(puni._udaljenost_3, "Karlovac  12 km");
    // A blank name and a NULL distance leave only the direction; with no place text the third
    // distance starts with the number itself.
    const PoljaTehnickog dijelom = IzracunajPoljaTehnickog(
        redak({{"UDALJ_OD_CEGA1", tekst("   ")}, {"UDALJ_OD1", null}, {"UDALJ_SMJER", tekst("lijevo")}, {"UDALJ_OD", 3.25}}));
    EXPECT_EQ(dijelom._udaljenost_2, "lijevo");
    EXPECT_EQ(dijelom._udaljenost_3, "3,25 km");
    const PoljaTehnickog prazni = IzracunajPoljaTehnickog(redak({{"UDALJ_OD_CEGA1", tekst("")}, {"UDALJ_OD", null}}));
    EXPECT_EQ(prazni._udaljenost_2, "");
    EXPECT_EQ(prazni._udaljenost_3, "");
}

TEST_F(IzracunataPolja, PiezometerListKeepsMetresAndJoinsObjectParts)
{
    // The zero elevation is divided by 100 and keeps its estimate mark: 24525.11 gives
    // "(245,251)". The ground elevation is shown as stored, and an unknown elevation gives "---".
    const PoljaPiezometra p = IzracunajPoljaPiezometra(redak({{"KOTA_NULE", 24525.11},
                                                              {"KOTA_TERENA", 245.25},
                                                              {"KOTA_FILTRA", NepoznataKota},
                                                              {"GK_KOORDINATA_X", TocniBroj{"5553123.5000"}},
                                                              {"GK_KOORDINATA_Y", TocniBroj{"4123456.0000"}},
                                                              {"IME_OBJEKTA", tekst("B")},
                                                              {"IME_1", tekst("1")},
                                                              {"IME_2", null},
                                                              {"IME_3", std::int64_t{12}},
                                                              {"IME_4", tekst("a")}}));
    EXPECT_EQ(p._kota_nule, "(245,251)");
    EXPECT_EQ(p._kota_terena, "245,25");
    EXPECT_EQ(p._kota_filtra, "---");
    EXPECT_EQ(p._X, "5-553-123,5");
    EXPECT_EQ(p._Y, "4-123-456");
    // The object name joins IME_OBJEKTA and each non-NULL IME_1…IME_4 with hyphens, printing
    // numbers as digits. A NULL IME_OBJEKTA empties the whole name.
    EXPECT_EQ(p._objekt, "B-1-12-a");
    EXPECT_EQ(IzracunajPoljaPiezometra(redak({{"KOTA_NULE", NepoznataKota}}))._kota_nule, "---");
    EXPECT_EQ(ObjektPiezometra(redak({{"IME_OBJEKTA", null}, {"IME_1", tekst("1")}})), "");
}

TEST_F(IzracunataPolja, WidthCountsCharactersNotBytes)
{
    // Č and ° take two bytes each in UTF-8 but count as one character, so the cut never splits a
    // letter.
    EXPECT_EQ(OdrezanNaSirinu("Čakovec", 3), "Čak");
    EXPECT_EQ(OdrezanNaSirinu("ab", 5), "ab");
    EXPECT_EQ(OdrezanNaSirinu("45\u00b0 07", 3), "45\u00b0");
}

TEST_F(IzracunataPolja, RowNamesIgnoreLetterCase)
{
    // The name is stored in mixed case and read in upper case; a name that was never set reads as
    // NULL.
    const Redak r = redak({{"Kota_Nule", 1.5}});
    EXPECT_EQ(r.broj("KOTA_NULE"), 1.5);
    EXPECT_TRUE(r.jeNull("nema_ga"));
}

} // namespace
} // namespace rivomar
