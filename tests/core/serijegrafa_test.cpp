/*
 * Tests the builders that turn one year's record and a measurement description into a graph's axes
 * plus a line series and a marker series, as daily, hourly or monthly plots. The first argument of
 * each builder decides whether the graph starts over or keeps its earlier points and only widens
 * its axes. Gaps in the data appear as extra white points just before the next value. Several
 * tests also check the helpers that format axis labels, time-axis formats and point hints. The
 * decimal sign is global, so tests that set it restore '.' at the end.
 */
#include "core/serijegrafa.h"

#include "core/datum.h"
#include "core/vrijednosti.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace rivomar {
namespace {

// X values are day numbers from DanIzDatuma, so 100 ms is this fraction of a day; daily and
// monthly break points sit this far before the next value.
constexpr double Ms100 = 100.0 / 86400000.0;

// A year in which every existing day and hour is missing and the extremes are absent.
TPodaciGodine praznaGodina(int godina)
{
    TPodaciGodine z;
    z.PostaviGodinu(std::int16_t(godina));
    for (int m = 1; m <= 12; ++m) {
        for (int d = 1; d <= 31; ++d) {
            // Days past the month's end get NepostojeciDan rather than NemaPodatka, so a test that
            // puts a value there is writing to a date that does not exist.
            const float v = d <= DanaUMjesecu(godina, m) ? NemaPodatka : NepostojeciDan;
            z.PostaviDnevnu(d, m, v);
            for (int h = 1; h <= 24; ++h)
                z.PostaviSatnu(d, h, m, v);
        }
        z.PostaviMjesecniMaksimum(m, NemaPodatka);
        z.PostaviMjesecniMinimum(m, NemaPodatka);
        z.PostaviMjesecniSrednjak(m, NemaPodatka);
    }
    z.PostaviGodisnjiMinimum(NemaPodatka);
    z.PostaviGodisnjiMaksimum(NemaPodatka);
    return z;
}

// Water-level description with cm shown to 0 decimals and m to 2, as the hint texts at the end
// confirm: 123.456 shows as "123 cm" and 1.2345 as "1,23 m".
TOpisMjerenja opisVodostaja()
{
    TOpisMjerenja o;
    o.Tip = TipVodostaj;
    o.Kratica = "H";
    o.Jedinica = "cm";
    o.Jedinica2 = "m";
    o.ApsolutnaJedinica = "m n.m.";
    o.Decimale = 0;
    o.Decimale2 = 2;
    o.Konverzija = -1001;
    o.KonverzijaApsolutno = 0;
    o.HidroloskoMjerenje = 1;
    return o;
}

// One graph with its two series. Note that the builders take the marker series before the line
// series.
struct Crtanje {
    TGrafPodataka graf;
    TSerijaGrafa linija;
    TSerijaGrafa oznake;
};

TEST(CrtajDnevne, GodinaBezPodatakaIEkstremaDajeSirokiRasponBezTocaka)
{
    Crtanje c;
    CrtajDnevne(true, BojaCrvena, opisVodostaja(), praznaGodina(2003), c.graf, c.oznake, c.linija);
    // With no values and no extremes, the left axis falls back to 999900 and -9999900 and is
    // padded by a twentieth of the range on each side: 10899800 / 20 = 544990.
    const double raspon = 999900.0 + 9999900.0;
    EXPECT_DOUBLE_EQ(c.graf.LijevaOs.Minimum, -9999900.0 - raspon / 20);
    EXPECT_DOUBLE_EQ(c.graf.LijevaOs.Maksimum, 999900.0 + raspon / 20);
    EXPECT_TRUE(c.graf.LijevaOs.Rucna);
    EXPECT_EQ(c.graf.LijevaOs.Naslov, "cm");
    // A single year spans 1 January to 31 December, labelled day/month.
    EXPECT_DOUBLE_EQ(c.graf.VremenskaOs.Minimum, DanIzDatuma(2003, 1, 1));
    EXPECT_DOUBLE_EQ(c.graf.VremenskaOs.Maksimum, DanIzDatuma(2003, 12, 31));
    EXPECT_EQ(c.graf.VremenskaOs.FormatOznaka, "dd/mm");
    EXPECT_TRUE(c.linija.Tocke.empty());
    EXPECT_TRUE(c.oznake.Tocke.empty());
    EXPECT_TRUE(c.graf.PorukeGresaka.empty());
}

// Days 1 and 2 measured, 3 to 5 dry, 6 measured and flagged dry, the rest missing.
TPodaciGodine susnoRazdoblje()
{
    TPodaciGodine z = praznaGodina(2003);
    z.PostaviDnevnu(1, 1, 10.0f);
    z.PostaviDnevnu(2, 1, 20.0f);
    for (int d = 3; d <= 5; ++d)
        z.PostaviDnevnu(d, 1, Suho);
    z.PostaviDnevnu(6, 1, 30.0f);
    z.PostaviOznakuDnevne(6, 1, OznakaSuhog);
    return z;
}

TEST(CrtajDnevne, SusnoRazdobljeLomiLinijuIOznake)
{
    Crtanje c;
    CrtajDnevne(true, BojaCrvena, opisVodostaja(), susnoRazdoblje(), c.graf, c.oznake, c.linija);
    const auto dan = [](int d) { return DanIzDatuma(2003, 1, d); };
    // The break points and the dry markers sit at 10, the lowest measured value. Day 6 is drawn
    // amber because it is flagged dry, and a white empty point 100 ms before day 3 and before day
    // 7 ends the line after each run of values.
    constexpr double lo = 10.0;
    const std::vector<TTockaGrafa> linija{{dan(1), 10.0, BojaCrvena, false},
                                          {dan(2), 20.0, BojaCrvena, false},
                                          {dan(3) - Ms100, lo, BojaBijela, true},
                                          {dan(6), 30.0, BojaJantarna, false},
                                          {dan(7) - Ms100, lo, BojaBijela, true}};
    EXPECT_EQ(c.linija.Tocke, linija);
    // Days 3 to 5 become amber markers, and the marker run is closed by an empty white point just
    // before day 6, where measured values resume.
    const std::vector<TTockaGrafa> oznake{{dan(3), lo, BojaJantarna, false},
                                          {dan(4), lo, BojaJantarna, false},
                                          {dan(5), lo, BojaJantarna, false},
                                          {dan(6) - Ms100, lo, BojaBijela, true}};
    EXPECT_EQ(c.oznake.Tocke, oznake);
    // Range 20 from the days themselves: the extremes are absent.
    EXPECT_DOUBLE_EQ(c.graf.LijevaOs.Minimum, 9.0);
    // Values 10 to 30 give range 20, so a padding of 1 on each side.
    EXPECT_DOUBLE_EQ(c.graf.LijevaOs.Maksimum, 21.0 + 10.0);
}

TEST(CrtajDnevne, BijelaSamoSkaliraAOsnovnaBojaSamoOznakeICrtaOznakeBezVrijednosti)
{
    Crtanje bijela;
    bijela.linija.Dodaj(1.0, 1.0, BojaCrvena);
    CrtajDnevne(true, BojaBijela, opisVodostaja(), susnoRazdoblje(), bijela.graf, bijela.oznake, bijela.linija);
    // White draws nothing, yet with a fresh start it still removes the point added above and sets
    // the axis.
    EXPECT_TRUE(bijela.linija.Tocke.empty());
    EXPECT_TRUE(bijela.oznake.Tocke.empty());
    EXPECT_DOUBLE_EQ(bijela.graf.LijevaOs.Minimum, 9.0);

    Crtanje samoOznake;
    CrtajDnevne(true, BojaSamoOznake, opisVodostaja(), susnoRazdoblje(), samoOznake.graf, samoOznake.oznake,
                samoOznake.linija);
    // With markers only, the line keeps just its two empty break points, while all four marker
    // points stay.
    ASSERT_EQ(samoOznake.linija.Tocke.size(), 2u);
    EXPECT_TRUE(samoOznake.linija.Tocke[0].prazna);
    EXPECT_TRUE(samoOznake.linija.Tocke[1].prazna);
    EXPECT_EQ(samoOznake.oznake.Tocke.size(), 4u);
}

TEST(CrtajDnevne, KorakIFormatPoRasponuGodine)
{
    // The step depends on the yearly range: up to 3 gives 0.01, up to 30 gives 0.1, and above that
    // 1.0. The values 3 and 30 themselves still take the finer step, and the label format grows
    // one decimal for each finer step.
    const std::initializer_list<std::tuple<float, double, const char *>> slucajevi{
        {25.0f, 0.1, "#####0.0#"}, {30.0f, 0.1, "#####0.0#"},    {30.5f, 1.0, "#####0.#"},
        {3.0f, 0.01, "#####0.00#"}, {2.5f, 0.01, "#####0.00#"}, {3.5f, 0.1, "#####0.0#"}};
    for (const auto &[raspon, korak, format] : slucajevi) {
        SCOPED_TRACE(raspon);
        TPodaciGodine z = praznaGodina(2003);
        z.PostaviGodisnjiMinimum(100.0f);
        z.PostaviGodisnjiMaksimum(100.0f + raspon);
        Crtanje c;
        CrtajDnevne(true, BojaCrvena, opisVodostaja(), z, c.graf, c.oznake, c.linija);
        EXPECT_DOUBLE_EQ(c.graf.LijevaOs.Korak, korak);
        EXPECT_EQ(c.graf.LijevaOs.FormatOznaka, format);
        EXPECT_NEAR(c.graf.LijevaOs.Minimum, 100.0 - raspon / 20.0, 1e-4);
        EXPECT_NEAR(c.graf.LijevaOs.Maksimum, 100.0 + raspon + raspon / 20.0, 1e-4);
    }
}

TEST(CrtajDnevne, PodzemnaVodaObrnutaOsOsimUApsolutnimRazinama)
{
    TOpisMjerenja opis = opisVodostaja();
    opis.Tip = TipRazinaPodzemne;
    // A groundwater depth with zero level 150: by default the axis is inverted, points are marked,
    // and the right axis is hidden.
    opis.HidroloskoMjerenje = 2;
    opis.KotaNule = 150.0f;
    TPodaciGodine z = praznaGodina(2003);
    z.PostaviGodisnjiMinimum(2.0f);
    z.PostaviGodisnjiMaksimum(12.0f);

    Crtanje c;
    PripremiSerije(c.linija, c.oznake, c.graf, true, opis);
    EXPECT_TRUE(c.graf.LijevaOs.Obrnuta);
    EXPECT_TRUE(c.linija.OznakeTocaka);
    EXPECT_FALSE(c.graf.DesnaOs.Vidljiva);

    opis.PrikazApsolutno = true;
    PripremiSerije(c.linija, c.oznake, c.graf, false, opis);
    EXPECT_FALSE(c.graf.LijevaOs.Obrnuta);
    // Depths 2 and 12 are the levels 148 and 138: the axis still runs upwards.
    CrtajDnevne(true, BojaCrvena, opis, z, c.graf, c.oznake, c.linija);
    // Levels are 150 minus the depth, so 148 and 138; a range of 10 gives a padding of 0.5, and
    // the axis title switches to the absolute unit.
    EXPECT_DOUBLE_EQ(c.graf.LijevaOs.Minimum, 137.5);
    EXPECT_DOUBLE_EQ(c.graf.LijevaOs.Maksimum, 148.5);
    EXPECT_EQ(c.graf.LijevaOs.Naslov, "m n.m.");
}

TEST(CrtajDnevne, DrugaGodinaBezResetaSamoSiriOsiINastavljaLiniju)
{
    TPodaciGodine prva = praznaGodina(2003);
    prva.PostaviGodisnjiMinimum(10.0f);
    prva.PostaviGodisnjiMaksimum(20.0f);
    prva.PostaviDnevnu(31, 12, 15.0f);
    TPodaciGodine druga = praznaGodina(2004);
    druga.PostaviGodisnjiMinimum(12.0f);
    druga.PostaviGodisnjiMaksimum(40.0f);
    druga.PostaviDnevnu(1, 1, 16.0f);

    Crtanje c;
    // The first call starts the graph, and the second only adds 2004 to it.
    CrtajDnevne(true, BojaCrvena, opisVodostaja(), prva, c.graf, c.oznake, c.linija);
    CrtajDnevne(false, BojaCrvena, opisVodostaja(), druga, c.graf, c.oznake, c.linija);
    EXPECT_DOUBLE_EQ(c.graf.VremenskaOs.Minimum, DanIzDatuma(2003, 1, 1));
    EXPECT_DOUBLE_EQ(c.graf.VremenskaOs.Maksimum, DanIzDatuma(2004, 12, 31));
    // Once the time axis spans two years, its labels switch to month/year.
    EXPECT_EQ(c.graf.VremenskaOs.FormatOznaka, "mm/yy");
    // Each year is padded on its own and the axes take the union. 2003 gives 10 − 0.5 = 9.5 to
    // 20.5 and 2004 gives 12 − 1.4 = 10.6 to 41.4, so the axis runs from 9.5 to 41.4.
    EXPECT_DOUBLE_EQ(c.graf.LijevaOs.Minimum, 9.5);
    EXPECT_DOUBLE_EQ(c.graf.LijevaOs.Maksimum, 41.4);
    // 31 December and 1 January join; the break comes before 2 January.
    ASSERT_EQ(c.linija.Tocke.size(), 3u);
    EXPECT_EQ(c.linija.Tocke[1], (TTockaGrafa{DanIzDatuma(2004, 1, 1), 16.0, BojaCrvena, false}));
    EXPECT_TRUE(c.linija.Tocke[2].prazna);
    EXPECT_DOUBLE_EQ(c.linija.Tocke[2].x, DanIzDatuma(2004, 1, 2) - Ms100);
}

TEST(CrtajDnevne, DrugaJedinicaPretvaraVrijednostiINaslovOsi)
{
    TOpisMjerenja opis = opisVodostaja();
    opis.PrikazDrugaJedinica = true;
    TPodaciGodine z = praznaGodina(2003);
    z.PostaviDnevnu(1, 1, 250.0f);
    Crtanje c;
    CrtajDnevne(true, BojaCrvena, opis, z, c.graf, c.oznake, c.linija);
    ASSERT_FALSE(c.linija.Tocke.empty());
    // 250 cm becomes 2.5 m in the second unit.
    EXPECT_FLOAT_EQ(float(c.linija.Tocke[0].y), 2.5f);
    EXPECT_EQ(c.graf.LijevaOs.Naslov, "m");
}

TEST(SerijeGrafa, NepostojeciDatumSPodatkomDajePorukuICrtanjeIdeDalje)
{
    TPodaciGodine z = praznaGodina(2003);
    // 2003 is not a leap year, so 30 February, 31 April and every hour of 29 February lie on dates
    // that do not exist.
    z.PostaviDnevnu(1, 3, 7.0f);
    z.PostaviDnevnu(30, 2, 5.0f);
    z.PostaviDnevnu(31, 4, Suho);
    for (int h = 1; h <= 24; ++h)
        z.PostaviSatnu(29, h, 2, 1.0f);
    z.PostaviSatnu(1, 1, 3, 2.0f);

    Crtanje dnevne;
    CrtajDnevne(true, BojaCrvena, opisVodostaja(), z, dnevne.graf, dnevne.oznake, dnevne.linija);
    // Each bad day gives one message in date order and no point, and a dry value on such a day
    // adds no marker either.
    EXPECT_EQ(dnevne.graf.PorukeGresaka, (std::vector<std::string>{"Krivi datum 30. 2.", "Krivi datum 31. 4."}));
    EXPECT_EQ(dnevne.linija.Tocke.front().x, DanIzDatuma(2003, 3, 1));
    EXPECT_TRUE(dnevne.oznake.Tocke.empty());

    Crtanje satne;
    CrtajSatne(true, BojaPlava, opisVodostaja(), z, satne.graf, satne.oznake, satne.linija);
    // The 24 hours of 29 February still yield only one message for that day.
    EXPECT_EQ(satne.graf.PorukeGresaka, std::vector<std::string>{"Krivi datum 29. 2."});
    ASSERT_EQ(satne.linija.Tocke.size(), 2u);
    // The first hour of a day is drawn at the very start of that day.
    EXPECT_DOUBLE_EQ(satne.linija.Tocke[1].x, DanIzDatuma(2003, 3, 1));
}

TEST(CrtajSatne, PrekidiBijelomTockomIOznakeSuhihSati)
{
    TPodaciGodine z = praznaGodina(2003);
    z.PostaviGodisnjiMinimum(4.0f);
    z.PostaviGodisnjiMaksimum(44.0f);
    z.PostaviSatnu(2, 1, 1, 10.0f);
    z.PostaviSatnu(2, 2, 1, 11.0f);
    z.PostaviSatnu(2, 3, 1, Suho);
    z.PostaviOznakuSatne(2, 3, 1, OznakaSuhog);
    z.PostaviSatnu(2, 4, 1, 12.0f);
    z.PostaviOznakuSatne(2, 4, 1, OznakaSuhog);

    const double dan = DanIzDatuma(2003, 1, 2);
    // Hour h is drawn at day + (h − 1)/24, and only water levels get markers for dry hours.
    for (const auto &[tip, oznaka] : {std::pair{TipVodostaj, true}, std::pair{TipProtok, false}}) {
        SCOPED_TRACE(tip);
        TOpisMjerenja opis = opisVodostaja();
        opis.Tip = tip;
        Crtanje c;
        c.linija.Dodaj(0.0, 0.0, BojaPlava);
        CrtajSatne(true, BojaPlava, opis, z, c.graf, c.oznake, c.linija);
        // Hourly gaps use a non-empty white point 0.001 of a day before the next value, at that
        // value's height. The dry hour 3 draws no line point, and hour 4, flagged dry, resumes
        // after such a point.
        const std::vector<TTockaGrafa> linija{{dan - 0.001, 10.0, BojaBijela, false},
                                              {dan, 10.0, BojaPlava, false},
                                              {dan + 1 / 24.0, 11.0, BojaPlava, false},
                                              {dan + 3 / 24.0 - 0.001, 12.0, BojaBijela, false},
                                              {dan + 3 / 24.0, 12.0, BojaPlava, false}};
        EXPECT_EQ(c.linija.Tocke, linija);
        if (oznaka)
            EXPECT_EQ(c.oznake.Tocke, (std::vector<TTockaGrafa>{{dan + 2 / 24.0, 1.0, BojaZuta, false},
                                                                {dan + 3 / 24.0, 1.0, BojaZuta, false}}));
        else
            EXPECT_TRUE(c.oznake.Tocke.empty());
    }
}

TEST(CrtajSatne, BezResetaNastavljaLinijuBezBijeleTocke)
{
    TPodaciGodine z = praznaGodina(2004);
    z.PostaviSatnu(1, 1, 1, 3.0f);
    Crtanje c;
    c.linija.Dodaj(1.0, 2.0, BojaPlava);
    CrtajSatne(false, BojaZelena, opisVodostaja(), z, c.graf, c.oznake, c.linija);
    // Without a fresh start, the earlier point is kept and the new value joins it directly in the
    // new colour, with no white point between.
    EXPECT_EQ(c.linija.Tocke, (std::vector<TTockaGrafa>{{1.0, 2.0, BojaPlava, false},
                                                         {DanIzDatuma(2004, 1, 1), 3.0, BojaZelena, false}}));
}

TEST(CrtajMjesecne, StepeniceSPrekidomNaMjesecuBezVrijednosti)
{
    TPodaciGodine z = praznaGodina(2003);
    z.PostaviMjesecniMaksimum(1, 10.0f);
    z.PostaviMjesecniMaksimum(3, 30.0f);
    z.PostaviMjesecniMaksimum(12, 40.0f);
    z.PostaviMjesecniSrednjak(12, 5.0f);
    Crtanje c;
    CrtajMjesecne(MjesecnaStatistika::Maksimum, BojaCrvena, opisVodostaja(), z, c.graf, c.linija);
    const auto prvi = [](int g, int m) { return DanIzDatuma(g, m, 1); };
    const double s = 1.0 / 86400.0;
    // Each month with a value gives a step from its first day to one second before the next month.
    // A missing month after it adds an empty white point 100 ms before that month's start, at the
    // previous height. December's value also closes the line with a point on 31 December.
    const std::vector<TTockaGrafa> ocekivano{{prvi(2003, 1), 10.0, BojaCrvena, false},
                                             {prvi(2003, 2) - s, 10.0, BojaCrvena, false},
                                             {prvi(2003, 2) - Ms100, 10.0, BojaBijela, true},
                                             {prvi(2003, 3), 30.0, BojaCrvena, false},
                                             {prvi(2003, 4) - s, 30.0, BojaCrvena, false},
                                             {prvi(2003, 4) - Ms100, 30.0, BojaBijela, true},
                                             {prvi(2003, 12), 40.0, BojaCrvena, false},
                                             {prvi(2004, 1) - s, 40.0, BojaCrvena, false},
                                             {DanIzDatuma(2003, 12, 31), 40.0, BojaCrvena, false}};
    EXPECT_EQ(c.linija.Tocke, ocekivano);

    // Without a December value there is no closing point at its marker.
    Crtanje srednjaci;
    // Only June has a mean now, so the line holds just its two step points and the closing break
    // before July.
    z.PostaviMjesecniSrednjak(12, NemaPodatka);
    z.PostaviMjesecniSrednjak(6, 5.0f);
    CrtajMjesecne(MjesecnaStatistika::Srednjak, BojaNarancasta, opisVodostaja(), z, srednjaci.graf,
                  srednjaci.linija);
    ASSERT_EQ(srednjaci.linija.Tocke.size(), 3u);
    EXPECT_TRUE(srednjaci.linija.Tocke.back().prazna);
    EXPECT_DOUBLE_EQ(srednjaci.linija.Tocke.back().y, 5.0);
}

TEST(SerijeGrafa, FormatVremenaNakonZumiranja)
{
    // Spans over 366 days add the year, spans from 7 days show day and month, and shorter spans
    // add the hour; 366 and 7 themselves keep day/month.
    for (const auto &[raspon, format] : {std::pair{400.0, "dd/mm/yy"}, std::pair{366.0, "dd/mm"},
                                         std::pair{7.0, "dd/mm"}, std::pair{6.9, "dd/mm HH"}}) {
        SCOPED_TRACE(raspon);
        EXPECT_EQ(FormatVremenaNakonZumiranja(37000.0, 37000.0 + raspon), format);
    }
}

TEST(SerijeGrafa, OznakeOsiPoFormatu)
{
    // In these formats each 0 after the point is a decimal that is always shown and each # an
    // optional one. A negative value that rounds to zero loses its minus sign, as -0.001 becomes
    // "0".
    PostaviDecimalniZnak(',');
    const std::initializer_list<std::tuple<double, const char *, const char *>> slucajevi{
        {12.0, "#####0.#", "12"},       {12.34, "#####0.#", "12,3"},   {12.0, "#####0.0#", "12,0"},
        {12.25, "#####0.0#", "12,25"},  {0.5, "#####0.00#", "0,50"},   {0.125, "#####0.00#", "0,125"},
        {-0.001, "#####0.#", "0"},      {-3.5, "#####0.#", "-3,5"},    {7.0, "#####0", "7"}};
    for (const auto &[v, format, tekst] : slucajevi) {
        SCOPED_TRACE(format);
        EXPECT_EQ(TekstOznakeOsi(v, format), tekst);
    }
    PostaviDecimalniZnak('.');
}

TEST(SerijeGrafa, TekstOznakeGrafa)
{
    PostaviDecimalniZnak(',');
    TOpisMjerenja opis = opisVodostaja();
    const double dan = DanIzDatuma(2003, 3, 5);
    // A midnight time shows the date only, and 13/24 of a day adds 13:00:00. The first unit rounds
    // to 0 decimals, so 123.456 shows 123 and 1.5 shows 2.
    EXPECT_EQ(TekstOznakeGrafa(dan, 123.456, false, opis, false), "05. 03. 2003.\n\rH 123 cm");
    EXPECT_EQ(TekstOznakeGrafa(dan + 13 / 24.0, 1.5, false, opis, false), "05. 03. 2003. 13:00:00\n\rH 2 cm");
    // With both switches set, the hint shows month and year only and uses the second unit with its
    // 2 decimals.
    EXPECT_EQ(TekstOznakeGrafa(dan, 1.2345, true, opis, true), "03. 2003.\n\rH 1,23 m");
    opis.Decimale = 5;
    // Even with Decimale set to 5, the value 1.23456 shows only three decimals.
    EXPECT_EQ(TekstOznakeGrafa(dan, 1.23456, false, opis, false), "05. 03. 2003.\n\rH 1,235 cm");
    // A day number as large as 1e9 gives an empty hint.
    EXPECT_EQ(TekstOznakeGrafa(1e9, 1.0, false, opis, false), "");
    PostaviDecimalniZnak('.');
}

} // namespace
} // namespace rivomar
