/*
 * Fills the daily table grid from a year record and reads it back as CSV lines. NovaTabelaDnevnih
 * writes the fixed labels, PripremiTabeluDnevnih writes the labels that use the quantity symbol
 * and blanks the value cells, and PopuniTabeluDnevnih fills days, then monthly and then yearly
 * statistics. That fill goes through popuniDan, popuniMjesecnu and popuniGodisnju, which share one
 * Pravila built from the descriptor. For discharge and type 500 the fill also writes flag words
 * with cleared dry bits back into the record. RedciCsvDnevnih uses the grey background to tell
 * which days exist.
 */
#include "core/tabeladnevnih.h"

#include <cstdint>

#include "core/datum.h"
#include "core/oznake.h"
#include "core/vrijednosti.h"

namespace rivomar {

namespace {

// Indexed by month number minus one, so month 4 reads "IV".
constexpr const char *RimskiMjeseci[] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"};

// For a day, either bit marks the value dry; discharge and type 500 clear both bits together.
constexpr std::uint16_t SuhiBitovi = OznakaSuh | OznakaSadrziSuhe;
// Values of discharge and type 500 below this are shown as a plain zero.
constexpr float Zanemarivo = 0.00001f;

// Keeps a reference to the descriptor, so the descriptor must outlive it; it is built and used
// within one call of PopuniTabeluDnevnih.
struct Pravila {
    const TOpisMjerenja &opis;
    bool nulaZaSuhe; // types 100 and 500
    bool uvijekNula; // type 500: small values, absent ones included, read "0"

    explicit Pravila(const TOpisMjerenja &o)
        : opis(o), nulaZaSuhe(o.Tip == TipProtok || o.Tip == Tip500), uvijekNula(o.Tip == Tip500)
    {
    }

    // A value not above Suho gives empty text; later steps turn that into "SUHO" or "0", or leave
    // the cell blank.
    std::string tekst(float v) const { return v > Suho ? TekstPrikaza(opis, 7, v) : std::string(); }

    // The flag clearing of these types would otherwise leave a day or statistic that holds the
    // dry marker as an empty cell, the same as a missing value: it reads as the zero that
    // every other dry value of these types shows, on the dry background.
    void suhiOznacitelj(Celija &c, float v) const
    {
        if (nulaZaSuhe && JeSuho(v) && c.tekst.empty()) {
            c.tekst = "0";
            c.pozadina = BojaSuhog;
        }
    }
};

// Only discharge and type 500 lose the dry bits; the flag word of any other type is returned
// unchanged.
std::uint16_t ocistiSuhe(const Pravila &p, std::uint16_t oznake)
{
    return p.nulaZaSuhe ? static_cast<std::uint16_t>(oznake & ~SuhiBitovi) : oznake;
}

// Text, background and hint of a value cell, a day and a monthly statistic alike: they
// differ in which flag bits mark the value dry and in whether type 500 writes "0" for an
// absent value too.
void popuniVrijednost(Celija &c, const Pravila &p, float v, std::uint16_t f0, std::uint16_t f, std::uint16_t suhiBitovi,
                      bool nulaBezVrijednosti)
{
    // Compared against Zanemarivo, so 0.000005 counts as small and 0.00002 does not.
    const bool mala = v < Zanemarivo;
    c.tekst = p.tekst(v);
    // For type 500, a small value reads "0". For a day this happens only when the value is above
    // Suho; for a monthly statistic (nulaBezVrijednosti) it happens even when the value is absent.
    if (p.uvijekNula && mala && (nulaBezVrijednosti || v > Suho))
        c.tekst = "0";
    // The colour comes from the cleared word f, so for discharge and type 500 a word that held
    // only dry bits gives a white cell.
    c.pozadina = f != 0 ? BojaOznacenog : BojaBijela;
    c.napomena = TekstOznakaDana(f);
    // suhiBitovi is both bits for a day and OznakaSuh alone for a monthly statistic.
    if (f & suhiBitovi) {
        if (c.tekst.empty())
            c.tekst = "SUHO";
        else if (p.nulaZaSuhe && mala)
            c.tekst = "0";
        else
            c.tekst += " (S)";
        c.pozadina = BojaSuhog;
    }
    // f has lost its dry bits for discharge and type 500, so the uncleared f0 is what still lets a
    // small dry value read "0". This check uses both dry bits whatever suhiBitovi is.
    if ((f0 & SuhiBitovi) && !c.tekst.empty() && p.nulaZaSuhe && mala)
        c.tekst = "0";
    // Runs last, so it only acts on a cell whose text is still empty after all the rules above.
    p.suhiOznacitelj(c, v);
}

void popuniDan(Celija &c, const Pravila &p, float v, std::uint16_t f0, std::uint16_t f)
{
    c.poravnanje = Poravnanje::Sredina;
    // A day that does not exist only gets an empty text and a grey background; its hint is left as
    // PripremiTabeluDnevnih cleared it.
    if (JeNepostojeciDan(v)) {
        c.tekst.clear();
        c.pozadina = BojaNepostojeceg;
        return;
    }
    popuniVrijednost(c, p, v, f0, f, SuhiBitovi, false);
}

void popuniMjesecnu(Celija &c, const Pravila &p, float v, std::uint16_t f0, std::uint16_t f)
{
    popuniVrijednost(c, p, v, f0, f, OznakaSuh, true);
    // The font colour follows the cleared flag word, so a statistic computed from incomplete data
    // shows in red.
    c.slova = (f & OznakaIzNepotpunih) ? BojaCrvena : BojaCrna;
}

// Day 14 reads "14."; a value that JeDanEkstrema rejects leaves the cell empty.
std::string tekstDanaEkstrema(int dan) { return JeDanEkstrema(dan) ? std::to_string(dan) + "." : std::string(); }

// A date the calendar cannot hold comes only from a damaged record: it shows as absent.
std::string tekstDatumaEkstrema(double dan)
{
    if (!JeDatumEkstrema(dan))
        return {};
    try {
        // A converted day and month of 14 and 3 read "14. 3."; the year is not shown.
        const KalendarskiTrenutak t = TrenutakIzDana(dan);
        return std::to_string(t.dan) + ". " + std::to_string(t.mjesec) + ".";
    } catch (const GreskaDatuma &) {
        return {};
    }
}

// One yearly statistic: its column in row 40, its value, the statistic-flag bits shown in its
// hint, and the bits that mark it incomplete and dry.
struct GodisnjaVrijednost {
    int stupac;
    float v;
    std::uint16_t maska;
    std::uint16_t nepotpuna;
    std::uint16_t suha;
    bool minimum;
};

void popuniGodisnju(Celija &c, const Pravila &p, const GodisnjaVrijednost &g, std::uint16_t y0, std::uint16_t y)
{
    // Only the bits in g.maska reach the hint and the background, so each yearly cell shows just
    // its own subset of the shared statistics word.
    const std::uint16_t maskirano = y & g.maska;
    const bool mala = g.v < Zanemarivo;
    c.napomena = TekstOznakaStatistike(maskirano);
    c.pozadina = maskirano != 0 ? BojaOznacenog : BojaBijela;
    c.tekst = p.tekst(g.v);
    if (p.uvijekNula && mala)
        c.tekst = "0";
    // For discharge and type 500, y has already lost every g.suha bit, so this branch only acts
    // for other types; the minimum's "0" below reads the uncleared y0 instead.
    if (y & g.suha) {
        if (c.tekst.empty()) {
            c.tekst = "SUHO";
            c.pozadina = BojaSuhog;
        } else if (p.nulaZaSuhe && mala) {
            c.tekst = "0";
        } else {
            c.tekst += " (S)";
        }
    }
    // Only the yearly minimum turns a small dry value into "0" from the uncleared word.
    if (g.minimum && (y0 & StatMinimumSuh) && !c.tekst.empty() && p.nulaZaSuhe && mala)
        c.tekst = "0";
    p.suhiOznacitelj(c, g.v);
    // The font comes from the cleared word y, so red marks incomplete data and never dryness.
    c.slova = (y & g.nepotpuna) ? BojaCrvena : BojaCrna;
}

} // namespace

TabelaCelija NovaTabelaDnevnih()
{
    // Row 0 holds the month numerals and column 0 the day numbers; PripremiTabeluDnevnih later
    // overwrites cell (0, 0).
    TabelaCelija t(StupciTabeleDnevnih, RedciTabeleDnevnih);
    for (int c = 1; c <= 12; ++c)
        t(c, 0).tekst = RimskiMjeseci[c - 1];
    for (int r = 1; r <= 31; ++r)
        t(0, r).tekst = std::to_string(r);
    t(0, 39).tekst = "Ekstrem";
    t(3, 39).tekst = "datum";
    t(11, 39).tekst = "datum";
    return t;
}

void PripremiTabeluDnevnih(TabelaCelija &t, const TOpisMjerenja &opis)
{
    const std::string &o = opis.Oznaka;
    t(0, 0).tekst = "nema";
    t(0, 33).tekst = "Dat N" + o;
    t(0, 34).tekst = "N" + o;
    t(0, 35).tekst = "S" + o;
    t(0, 36).tekst = "V" + o;
    t(0, 37).tekst = "Dat V" + o;
    t(2, 39).tekst = "N" + o;
    t(4, 39).tekst = "SN" + o;
    t(6, 39).tekst = "S" + o;
    t(9, 39).tekst = "SV" + o;
    t(10, 39).tekst = "V" + o;
    t(2, 42).tekst = "NN" + o;
    t(10, 42).tekst = "VV" + o;
    // Clears text and hint and sets the background; the font colour and alignment of an earlier
    // fill stay as they were.
    auto ocisti = [&](int c, int r, Boja pozadina) {
        Celija &cel = t(c, r);
        cel.tekst.clear();
        cel.napomena.clear();
        cel.pozadina = pozadina;
    };
    // Cleared rows are days 1 to 31, statistics 33 to 37, and rows 40, 43 and 45. Column 0 and the
    // label rows keep their text.
    for (int c = 1; c <= 12; ++c) {
        for (int r = 1; r <= 31; ++r)
            ocisti(c, r, BojaNepostojeceg);
        for (int r = 33; r <= 37; ++r)
            ocisti(c, r, BojaBijela);
        for (int r : {40, 43, 45})
            ocisti(c, r, BojaBijela);
    }
}

// The order matters: days first, then monthly statistics, then yearly ones. Each step writes its
// cleared flags back into the record before it shows them.
void PopuniTabeluDnevnih(TabelaCelija &t, TPodaciGodine &z, const TOpisMjerenja &opis)
{
    const Pravila p(opis);
    const std::string godina = std::to_string(z.Godina());
    t(0, 0).tekst = godina;
    t(0, 43).tekst = "Do " + godina;

    for (int c = 1; c <= 12; ++c) {
        for (int r = 1; r <= 31; ++r) {
            // f0 keeps the original bits so that popuniVrijednost can still turn small dry values
            // into "0" after the record holds the cleared word.
            const auto f0 = static_cast<std::uint16_t>(z.OznakaDnevne(r, c));
            const std::uint16_t f = ocistiSuhe(p, f0);
            z.PostaviOznakuDnevne(r, c, static_cast<std::int16_t>(f));
            popuniDan(t(c, r), p, z.Dnevna(r, c), f0, f);
        }
    }

    // Absolute levels of a kind other than 1 are the gauge zero minus the value, so the
    // smallest value is the highest level. Without a known gauge zero the values are shown
    // as they are and keep their order.
    const bool obrnuto =
        opis.PrikazApsolutno && opis.HidroloskoMjerenje != 1 && opis.KotaNule > NepoznataKota;
    // With obrnuto, the minimum goes to row 36 and its day to 37, under the maximum labels,
    // because the smallest value is the highest level.
    const int redakMinimuma = obrnuto ? 36 : 34;
    const int redakMaksimuma = obrnuto ? 34 : 36;
    const int redakDanaMinimuma = obrnuto ? 37 : 33;
    const int redakDanaMaksimuma = obrnuto ? 33 : 37;

    for (int c = 1; c <= 12; ++c) {
        // postaviOznaku writes the cleared word back through the record setter that matches the
        // statistic being shown.
        auto mjesecna = [&](int redak, float v, std::uint16_t f0, auto postaviOznaku) {
            const std::uint16_t f = ocistiSuhe(p, f0);
            postaviOznaku(static_cast<std::int16_t>(f));
            popuniMjesecnu(t(c, redak), p, v, f0, f);
        };
        mjesecna(35, z.MjesecniSrednjak(c), static_cast<std::uint16_t>(z.OznakaSrednjaka(c)),
                 [&](std::int16_t f) { z.PostaviOznakuSrednjaka(c, f); });
        mjesecna(redakMinimuma, z.MjesecniMinimum(c), static_cast<std::uint16_t>(z.OznakaMinimuma(c)),
                 [&](std::int16_t f) { z.PostaviOznakuMinimuma(c, f); });
        t(c, redakDanaMinimuma).tekst = tekstDanaEkstrema(z.DanMinimuma(c));
        mjesecna(redakMaksimuma, z.MjesecniMaksimum(c), static_cast<std::uint16_t>(z.OznakaMaksimuma(c)),
                 [&](std::int16_t f) { z.PostaviOznakuMaksimuma(c, f); });
        t(c, redakDanaMaksimuma).tekst = tekstDanaEkstrema(z.DanMaksimuma(c));
    }

    const auto y0 = static_cast<std::uint16_t>(z.OznakeStatistike());
    std::uint16_t y = y0;
    // Clears the statistic dry bits in the record itself, so every later reader sees the cleared
    // word.
    if (p.nulaZaSuhe) {
        y &= static_cast<std::uint16_t>(
            ~(StatMaksimumSuh | StatMinimumSuh | StatSrednjakMaksimumaSuhe | StatSrednjakMinimumaSuhe | StatSrednjakSuhe));
        z.PostaviOznakeStatistike(static_cast<std::int16_t>(y));
    }
    // When obrnuto, the minimum values swap into the maximum columns 10 and 9, matching the row
    // swap of the monthly statistics. The masks split the statistics word among the five cells.
    const GodisnjaVrijednost godisnje[] = {
        {obrnuto ? 10 : 2, z.GodisnjiMinimum(), 0x40AA, StatMinimumIzNepotpunih, StatMinimumSuh, true},
        {obrnuto ? 9 : 4, z.SrednjakMinimuma(), 0x0F80, StatMinimumIzNepotpunih, StatSrednjakMinimumaSuhe, false},
        {obrnuto ? 2 : 10, z.GodisnjiMaksimum(), 0x2055, StatMaksimumIzNepotpunih, StatMaksimumSuh, false},
        {obrnuto ? 4 : 9, z.SrednjakMaksimuma(), 0x0F40, StatMaksimumIzNepotpunih, StatSrednjakMaksimumaSuhe, false},
        {6, z.GodisnjiSrednjak(), 0x1F00, StatSrednjakIzNepotpunih, StatSrednjakSuhe, false},
    };
    for (const GodisnjaVrijednost &g : godisnje)
        popuniGodisnju(t(g.stupac, 40), p, g, y0, y);
    // The date columns 3 and 11 swap together with their values.
    t(obrnuto ? 11 : 3, 40).tekst = tekstDatumaEkstrema(z.DatumMinimuma());
    t(obrnuto ? 3 : 11, 40).tekst = tekstDatumaEkstrema(z.DatumMaksimuma());
}

std::vector<std::string> RedciCsvDnevnih(const TabelaCelija &t, std::string_view naslov)
{
    // The first line is the caption, followed by one line per existing day.
    std::vector<std::string> redci{std::string(naslov)};
    const std::string &godina = t(0, 0).tekst;
    for (int c = 1; c <= 12; ++c)
        for (int r = 1; r <= 31; ++r) {
            const Celija &cel = t(c, r);
            // A day exists when its background is not grey. Right after PripremiTabeluDnevnih
            // every day is grey, so only the caption is written.
            if (cel.pozadina != BojaNepostojeceg)
                redci.push_back(std::to_string(r) + ". " + std::to_string(c) + ". " + godina + ". ;" + cel.tekst + ";");
        }
    return redci;
}

} // namespace rivomar
