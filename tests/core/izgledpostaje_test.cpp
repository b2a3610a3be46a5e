/*
 * Tests the presentation rules of the station window. The cases cover number text by display
 * pattern under a switchable decimal sign and which grid and data items each type/subtype gets.
 * They also cover year-grid cell colours, captions and organisation names read from the status-bar
 * text, and the table, column and condition behind each memo. Every test walks a table of cases
 * and prints the failing case.
 */
#include "core/izgledpostaje.h"
#include "core/vrijednosti.h"

#include <gtest/gtest.h>

using namespace rivomar;

namespace {

// Formats an optional colour as RRGGBB in upper-case hex, or "-" when no colour is set, so
// expected colours can be written as strings. The buffer fits six digits and the terminator.
std::string Boja6(const std::optional<Boja> &b)
{
    if (!b)
        return "-";
    char tekst[8];
    std::snprintf(tekst, sizeof tekst, "%02X%02X%02X", b->r, b->g, b->b);
    return tekst;
}

TEST(IzgledPostaje, NumbersByDisplayPattern)
{
    // The decimal sign is process-wide, so the test saves it and restores it at the end; failed
    // EXPECTs do not stop the test, so the restore always runs.
    const char prije = DecimalniZnak();
    PostaviDecimalniZnak(',');
    struct Slucaj {
        double v;
        const char *uzorak;
        const char *tekst;
    };
    // The cases show how rounding and patterns behave. Halves round away from zero (12.5→13,
    // 11.5→12), and a value that rounds to zero loses its minus sign (-0.0004→"0,000"). "0##"
    // keeps between one and three decimals, "#0.###" drops the decimal sign when no decimals
    // remain (2.0→"2"), leading '#' add nothing and no thousands grouping appears.
    const Slucaj slucajevi[] = {
        {123.4567, "#0.000", "123,457"}, {0, "#0.000", "0,000"},     {-10000, "#0.000", "-10000,000"},
        {-0.0004, "#0.000", "0,000"},    {12.5, "#0", "13"},          {11.5, "#0", "12"},
        {-3.2, "#0", "-3"},              {1.5, "#0.0##", "1,5"},      {1.0, "#0.0##", "1,0"},
        {1.23456, "#0.0##", "1,235"},    {0.1, "###0.000", "0,100"},  {2.4, "#0.###", "2,4"},
        {2.0, "#0.###", "2"},            {5553123.5, "#0.####", "5553123,5"},
    };
    for (const Slucaj &s : slucajevi)
        EXPECT_EQ(TekstPoUzorku(s.v, s.uzorak), s.tekst) << s.v << " " << s.uzorak;
    PostaviDecimalniZnak('.');
    EXPECT_EQ(TekstPoUzorku(1.5, "#0.000"), "1.500");
    PostaviDecimalniZnak(prije);
}

TEST(IzgledPostaje, LayoutFollowsTheTypeAndOnlyDischargeOfSubtype101HasRatingCurves)
{
    using M = MrezaPostaje;
    // The seven item captions occupy fixed positions: daily table, hourly table, graph, comment,
    // gaugings, profiles and rating curves. Year-based layouts fill the first four, and the other
    // arrays each set one extra slot.
    const std::array<std::string, 7> godine{"Tabela dnevnih", "Tabela satnih", "Graf podataka", "Komentar", "", "", ""};
    std::array<std::string, 7> krivulje = godine;
    krivulje[6] = "Krivulje";
    const std::array<std::string, 7> prazno{};
    std::array<std::string, 7> vodomjerenja{};
    vodomjerenja[4] = "Vodomjerenja";
    std::array<std::string, 7> profili{};
    profili[5] = "Profili";
    struct Slucaj {
        int tip, podtip;
        M mreza;
        bool objekt;
        const std::array<std::string, 7> &stavke;
    };
    // Types 5 and 50 use the year grid with a zero column, and only 50 is an object. Types 100–599
    // use the plain year grid, 2000 uses gaugings and 2002 profiles. 0, 4, 60, 600 and 2001 get no
    // grid and no items. Subtype 101 lists rating curves for type 120 as well as for 100.
    const Slucaj slucajevi[] = {
        {5, 5, M::GodineSNulom, false, godine},  {50, 50, M::GodineSNulom, true, godine},
        {100, 100, M::Godine, false, godine},    {100, 101, M::Godine, false, krivulje},
        {120, 101, M::Godine, false, krivulje},  {200, 200, M::Godine, false, godine},
        {300, 300, M::Godine, false, godine},    {400, 400, M::Godine, false, godine},
        {510, 510, M::Godine, false, godine},    {599, 599, M::Godine, false, godine},
        {2000, 2000, M::Vodomjerenja, false, vodomjerenja}, {2002, 2002, M::Profili, false, profili},
        {0, 0, M::Nijedna, false, prazno},       {4, 4, M::Nijedna, false, prazno},
        {60, 60, M::Nijedna, false, prazno},     {600, 600, M::Nijedna, false, prazno},
        {2001, 2001, M::Nijedna, false, prazno},
    };
    for (const Slucaj &s : slucajevi) {
        const IzgledPostaje izgled = IzgledPostajeZaTip(s.tip, s.podtip);
        EXPECT_EQ(izgled.mreza, s.mreza) << s.tip;
        EXPECT_EQ(izgled.objekt, s.objekt) << s.tip;
        // In every case the underground panel is shown exactly when the station is an object.
        EXPECT_EQ(izgled.podzemniPanel, s.objekt) << s.tip;
        EXPECT_EQ(izgled.stavkePodataka, s.stavke) << s.tip << "/" << s.podtip;
    }
}

TEST(IzgledPostaje, DataItemsActOnlyForTheirTypes)
{
    using S = StavkaPodataka;
    struct Slucaj {
        int tip, podtip;
        // daily, hourly, graph, comment, gaugings, profiles, rating curves
        std::array<bool, 7> djeluje;
    };
    // Comment acts for every listed type, 4 and 600 included. Gaugings act only for 2000 and
    // profiles only for 2002. Rating curves act only for 100/101, not for 120/101, although that
    // layout lists them.
    const Slucaj slucajevi[] = {
        {4, 4, {false, false, false, true, false, false, false}},
        {5, 5, {true, true, true, true, false, false, false}},
        {50, 50, {true, true, true, true, false, false, false}},
        {100, 100, {true, true, true, true, false, false, false}},
        {100, 101, {true, true, true, true, false, false, true}},
        {120, 101, {true, true, true, true, false, false, false}},
        {599, 599, {true, true, true, true, false, false, false}},
        {600, 600, {false, false, false, true, false, false, false}},
        {2000, 2000, {false, false, false, true, true, false, false}},
        {2002, 2002, {false, false, false, true, false, true, false}},
    };
    for (const Slucaj &s : slucajevi)
        for (int i = 0; i < BrojStavkiPodataka; ++i)
            EXPECT_EQ(StavkaPodatakaDjeluje(S(i), s.tip, s.podtip), s.djeluje[std::size_t(i)])
                << s.tip << "/" << s.podtip << " item " << i;
}

TEST(IzgledPostaje, YearGridColours)
{
    using S = StupacGodina;
    // Takes each flags value next to its data column, while RedakGodineZaBoje orders the fields as
    // version, daily, hourly, comment, daily flags, hourly flags, zero text.
    const auto redak = [](std::optional<std::int64_t> verzija, const char *dnevne, std::optional<std::int64_t> atrD,
                          const char *satne, std::optional<std::int64_t> atrS, const char *komentar, const char *kota) {
        return RedakGodineZaBoje{verzija, dnevne, satne, komentar, atrD, atrS, kota};
    };
    struct Slucaj {
        const char *opis;
        S stupac;
        RedakGodineZaBoje redak;
        bool odabrana;
        const char *pozadina;
        const char *slova;
    };
    // Version 1, daily and hourly data present with flags 0, no comment and a plain zero
    // elevation.
    const RedakGodineZaBoje obican = redak(1, "D", 0, "D", 0, "N", "123,456");
    const Slucaj slucajevi[] = {
        {"valid version", S::Godina, obican, false, "FFFFFF", "000000"},
        {"working copy -5", S::Godina, redak(-5, "D", 0, "N", 0, "N", ""), false, "FFFFA6", "000000"},
        {"working copy -10", S::Godina, redak(-10, "D", 0, "N", 0, "N", ""), false, "FFFFA6", "000000"},
        {"-1", S::Godina, redak(-1, "D", 0, "N", 0, "N", ""), false, "FFFFA6", "000000"},
        {"-11 is not a working copy", S::Godina, redak(-11, "D", 0, "N", 0, "N", ""), false, "FFFFFF", "000000"},
        {"0", S::Godina, redak(0, "D", 0, "N", 0, "N", ""), false, "FFFFFF", "000000"},
        {"version 2", S::Godina, redak(2, "D", 0, "N", 0, "N", ""), false, "A6D2D2", "000000"},
        {"version 3", S::Godina, redak(3, "D", 0, "N", 0, "N", ""), false, "A6FFFF", "000000"},
        {"version 4", S::Godina, redak(4, "D", 0, "N", 0, "N", ""), false, "FFFFFF", "000000"},
        {"no version", S::Godina, redak(std::nullopt, "D", 0, "N", 0, "N", ""), false, "FFFFFF", "000000"},
        {"selected year keeps its version", S::Godina, redak(2, "D", 0, "N", 0, "N", ""), true, "A6D2D2", "000000"},
        {"daily complete", S::Dnevni, obican, false, "CAFFCA", "-"},
        {"daily incomplete", S::Dnevni, redak(1, "D", 0x200, "N", 0, "N", ""), false, "FB97B0", "-"},
        {"daily with other flags", S::Dnevni, redak(1, "D", 0x1FF, "N", 0, "N", ""), false, "CAFFCA", "-"},
        {"daily with 0x200 among others", S::Dnevni, redak(1, "D", -1, "N", 0, "N", ""), false, "FB97B0", "-"},
        {"daily no flags column", S::Dnevni, redak(1, "D", std::nullopt, "N", 0, "N", ""), false, "CAFFCA", "-"},
        {"no daily data", S::Dnevni, redak(1, "N", 0x200, "N", 0, "N", ""), false, "E6E6E6", "-"},
        {"selected daily cell", S::Dnevni, redak(1, "D", 0x200, "N", 0, "N", ""), true, "-", "-"},
        {"hourly reads its own flags", S::Satni, redak(1, "D", 0x200, "D", 0, "N", ""), false, "CAFFCA", "-"},
        {"hourly incomplete", S::Satni, redak(1, "D", 0, "D", 0x200, "N", ""), false, "FB97B0", "-"},
        {"no hourly data", S::Satni, redak(1, "D", 0, "N", 0x200, "N", ""), false, "E6E6E6", "-"},
        {"comment", S::Komentar, redak(1, "D", 0, "N", 0, "D", ""), false, "FF0000", "-"},
        {"no comment", S::Komentar, obican, false, "E6E6E6", "-"},
        {"selected comment", S::Komentar, redak(1, "D", 0, "N", 0, "D", ""), true, "-", "-"},
        {"known zero", S::KotaNule, obican, false, "-", "-"},
        {"unknown zero", S::KotaNule, redak(1, "D", 0, "N", 0, "N", "???"), false, "E6E6E6", "-"},
        {"no zero", S::KotaNule, redak(1, "D", 0, "N", 0, "N", ""), false, "E6E6E6", "-"},
        {"estimated zero", S::KotaNule, redak(1, "D", 0, "N", 0, "N", "(123,456)"), false, "E6E6E6", "-"},
        {"selected unknown zero", S::KotaNule, redak(1, "D", 0, "N", 0, "N", "???"), true, "-", "-"},
    };
    for (const Slucaj &s : slucajevi) {
        const BojeCelije boje = BojeCelijeGodine(s.stupac, s.redak, s.odabrana);
        EXPECT_EQ(Boja6(boje.pozadina), s.pozadina) << s.opis;
        EXPECT_EQ(Boja6(boje.slova), s.slova) << s.opis;
    }
}

TEST(IzgledPostaje, TechnicalRecordCaptionAndOrganisationFollowTheStatusBar)
{
    struct Slucaj {
        const char *status;
        const char *racunalo;
        const char *naslov;
        const char *organizacija;
    };
    // Only the two fixed bracketed texts, matched exactly in case and spacing, give the caption
    // and their own organisation name. Otherwise the caption appears only when a computer name is
    // given and the bracketed name starts with it. Every other status, the empty one included,
    // gives "TIVAR".
    const Slucaj slucajevi[] = {
        {"[Ombrel]", "", "Tehnički zapisnik", "Ombrel d.o.o. Zagreb"},
        {"[Vestra]", "", "Tehnički zapisnik", "Vestra d.o.o. Split"},
        {"[Lokalna baza]", "", "", "TIVAR"},
        {"[TIVAR - Hidrologija]", "", "", "TIVAR"},
        {"[Ombrel] ", "", "", "TIVAR"},
        {" [Vestra]", "", "", "TIVAR"},
        {"[ombrel]", "", "", "TIVAR"},
        {"[razvoj-7.lan]", "razvoj-7", "Tehnički zapisnik", "TIVAR"},
        {"[Lokalna baza]", "razvoj-7", "", "TIVAR"},
        {"", "", "", "TIVAR"},
    };
    for (const Slucaj &s : slucajevi) {
        EXPECT_EQ(NaslovTehnickogZapisnika(s.status, s.racunalo), s.naslov) << s.status << " / " << s.racunalo;
        EXPECT_EQ(NazivOrganizacije(s.status), s.organizacija) << s.status;
    }
}

TEST(IzgledPostaje, CaptionsAndMemoSources)
{
    // The print caption puts two spaces before the bracket, and the year-comment caption puts two
    // after its comma.
    EXPECT_EQ(NaslovIspisa("Zagreb", "Sava", "Vodostaj"), "Ispis podataka - Zagreb, Sava  [Vodostaj]");
    EXPECT_EQ(NaslovMemoa(MemoPostaje::KomentarStanice, "Zagreb", "1999"), "Komentar stanice Zagreb");
    EXPECT_EQ(NaslovMemoa(MemoPostaje::HistorijatStanice, "Zagreb", ""), "Historijat stanice Zagreb");
    EXPECT_EQ(NaslovMemoa(MemoPostaje::KomentarGodine, "Zagreb", "1999"), "Komentar godine 1999,  Zagreb");

    // A memo source is a table, a column and a WHERE text. Station memos key on POSTAJE.KOD and
    // the year comment on PODACI.KOD, with the given code written as plain digits.
    const IzvorMemoa komentar = IzvorMemoaPostaje(MemoPostaje::KomentarStanice, 17);
    EXPECT_EQ(komentar.tablica + "." + komentar.stupac + " " + komentar.uvjet, "POSTAJE.KOMENTAR Where POSTAJE.KOD=17");
    const IzvorMemoa historijat = IzvorMemoaPostaje(MemoPostaje::HistorijatStanice, 3);
    EXPECT_EQ(historijat.tablica + "." + historijat.stupac + " " + historijat.uvjet,
              "POSTAJE.HISTORIJAT Where POSTAJE.KOD=3");
    const IzvorMemoa godina = IzvorMemoaPostaje(MemoPostaje::KomentarGodine, 123456);
    EXPECT_EQ(godina.tablica + "." + godina.stupac + " " + godina.uvjet, "PODACI.KOMENTAR Where PODACI.KOD=123456");
}

} // namespace
