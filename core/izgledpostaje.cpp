/*
 * Derives what a station's screens show from plain values: number text from a display pattern,
 * layout and data items per station type and subtype, whether each item is enabled, colours of
 * cells in the years grid, and titles, organisation names and memo sources. No function keeps
 * state between calls; each returns its result from its arguments. Layout and item enabling both
 * key on the type codes defined at the top, and colours key on the per-year flags in
 * RedakGodineZaBoje.
 */
#include "core/izgledpostaje.h"

#include "core/oznake.h"
#include "core/vrijednosti.h"

#include <cmath>
#include <cstdio>

namespace rivomar {

namespace {

constexpr int TipVodostaja = 5;
constexpr int TipPodzemnih = 50;
constexpr int TipProtoka = 100;
constexpr int PodtipKrivulja = 101;
constexpr int TipVodomjerenja = 2000;
constexpr int TipProfila = 2002;

bool JeTipGodina(int tip)
{
    return tip >= 100 && tip <= 599;
}

// "D" marks a year with data. Attributes with the OznakaIzNepotpunih bit set make it incomplete,
// and absent attributes count as complete. The text colour stays empty.
BojeCelije BojaPodatakaGodine(const std::string &ima, const std::optional<std::int64_t> &atributi)
{
    if (ima != "D")
        return {BojaBezPodataka, {}};
    const bool nepotpuni = atributi && (*atributi & OznakaIzNepotpunih) != 0;
    return {nepotpuni ? BojaNepotpuneGodine : BojaPotpuneGodine, {}};
}

} // namespace

std::string TekstPoUzorku(double vrijednost, std::string_view uzorak)
{
    const std::size_t tocka = uzorak.find('.');
    int najvise = 0;
    int najmanje = 0;
    if (tocka != std::string_view::npos)
        for (char z : uzorak.substr(tocka + 1)) {
            // A '0' makes every decimal place so far required. "0.0##" gives najvise 3 and
            // najmanje 1, and "0.#0" gives 2 and 2. Without a '.', both stay 0 and the result is a
            // whole number.
            if (z == '0')
                najmanje = ++najvise;
            else if (z == '#')
                ++najvise;
        }
    // Halves round away from zero, as the display patterns do, not to even as printf does.
    const double skala = std::pow(10.0, najvise);
    // From 1e15 upward, scaling loses whole-number precision, so the value goes to printf
    // unrounded.
    const double zaokruzena =
        std::abs(vrijednost) * skala < 1e15 ? std::round(vrijednost * skala) / skala : vrijednost;
    const int duljina = std::snprintf(nullptr, 0, "%.*f", najvise, zaokruzena);
    std::string rezultat(std::size_t(duljina), '\0');
    std::snprintf(rezultat.data(), rezultat.size() + 1, "%.*f", najvise, zaokruzena);
    if (najvise > najmanje) {
        std::size_t kraj = rezultat.size();
        // With "0.0##", 2.5 prints as "2.500" and is trimmed to "2.5", and 2.0 keeps "2.0".
        // najvise > 0 here, so the printed text always contains '.'.
        const std::size_t granica = rezultat.find('.') + 1 + std::size_t(najmanje);
        while (kraj > granica && rezultat[kraj - 1] == '0')
            --kraj;
        rezultat.resize(kraj);
        // When no decimal place is required, "3.00" from "0.##" trims down to "3".
        if (!rezultat.empty() && rezultat.back() == '.')
            rezultat.pop_back();
    }
    // A negative value that rounds to zero is shown as zero.
    if (rezultat.front() == '-' && rezultat.find_first_not_of("-0.") == std::string::npos)
        rezultat.erase(0, 1);
    // The separator is swapped last because the steps above search for '.'.
    const std::size_t znak = rezultat.find('.');
    if (znak != std::string::npos)
        rezultat[znak] = DecimalniZnak();
    return rezultat;
}

bool TipImaPodatkeGodine(int tip)
{
    return tip >= 5 && tip <= 599;
}

// Types 5 and 50 and the year types 100 to 599 share the four general data items. Type 2000 and
// type 2002 each get only their own item, and any other type keeps the defaults of IzgledPostaje.
IzgledPostaje IzgledPostajeZaTip(int tip, int podtip)
{
    IzgledPostaje izgled;
    const std::array<std::string, BrojStavkiPodataka> podaci{"Tabela dnevnih", "Tabela satnih", "Graf podataka",
                                                             "Komentar", "", "", ""};
    if (tip == TipVodostaja || tip == TipPodzemnih) {
        izgled.mreza = MrezaPostaje::GodineSNulom;
        // Both flags are true only for type 50 and false for type 5.
        izgled.objekt = izgled.podzemniPanel = tip == TipPodzemnih;
        izgled.stavkePodataka = podaci;
    } else if (JeTipGodina(tip)) {
        izgled.mreza = MrezaPostaje::Godine;
        izgled.stavkePodataka = podaci;
        if (podtip == PodtipKrivulja)
            izgled.stavkePodataka[int(StavkaPodataka::Krivulje)] = "Krivulje";
    } else if (tip == TipVodomjerenja) {
        izgled.mreza = MrezaPostaje::Vodomjerenja;
        izgled.stavkePodataka[int(StavkaPodataka::Vodomjerenja)] = "Vodomjerenja";
    } else if (tip == TipProfila) {
        izgled.mreza = MrezaPostaje::Profili;
        izgled.stavkePodataka[int(StavkaPodataka::Profil)] = "Profili";
    }
    return izgled;
}

bool StavkaPodatakaDjeluje(StavkaPodataka stavka, int tip, int podtip)
{
    switch (stavka) {
    case StavkaPodataka::TabelaDnevnih:
    case StavkaPodataka::TabelaSatnih:
    case StavkaPodataka::GrafPodataka: return TipImaPodatkeGodine(tip);
    case StavkaPodataka::Komentar: return true;
    case StavkaPodataka::Vodomjerenja: return tip == TipVodomjerenja;
    case StavkaPodataka::Profil: return tip == TipProfila;
    // The curves item acts only for type 100 with subtype 101, while IzgledPostajeZaTip labels it
    // for any type from 100 to 599 with subtype 101.
    case StavkaPodataka::Krivulje: return tip == TipProtoka && podtip == PodtipKrivulja;
    }
    // Reached only for a value outside the enumerators.
    return false;
}

BojeCelije BojeCelijeGodine(StupacGodina stupac, const RedakGodineZaBoje &redak, bool odabrana)
{
    if (stupac == StupacGodina::Godina) {
        // A missing version counts as 1 and gets white. Versions -10 to -1 share one colour, and 2
        // and 3 each have their own.
        const std::int64_t v = redak.verzijaZapisa.value_or(1);
        Boja pozadina = BojaBijela;
        if (v >= -10 && v <= -1)
            pozadina = BojaRadneVerzije;
        else if (v == 2)
            pozadina = BojaVerzije2;
        else if (v == 3)
            pozadina = BojaVerzije3;
        return {pozadina, BojaCrna};
    }
    // In a selected row, every column except Godina gets empty colours; Godina keeps its version
    // colour.
    if (odabrana)
        return {};
    switch (stupac) {
    case StupacGodina::Dnevni: return BojaPodatakaGodine(redak.imaDnevne, redak.atributiDnevni);
    case StupacGodina::Satni: return BojaPodatakaGodine(redak.imaSatne, redak.atributiSatni);
    case StupacGodina::KotaNule:
        if (redak.kotaNule.empty() || redak.kotaNule == "???" || redak.kotaNule.find('(') != std::string::npos)
            return {BojaBezPodataka, {}};
        return {};
    case StupacGodina::Komentar: return {redak.imaKomentar == "D" ? BojaKomentara : BojaBezPodataka, {}};
    case StupacGodina::Godina: break;
    }
    return {};
}

std::string NaslovTehnickogZapisnika(std::string_view statusnaTraka, std::string_view razvojnoRacunalo)
{
    // The empty check is needed because finding an empty string matches at position 0 of every
    // text, which would mark every status as development.
    const bool razvoj = !razvojnoRacunalo.empty() && statusnaTraka.find(razvojnoRacunalo) != std::string_view::npos;
    if (statusnaTraka == StatusOmbrel || statusnaTraka == StatusVestra || razvoj)
        return "Tehnički zapisnik";
    return {};
}

std::string NazivOrganizacije(std::string_view statusnaTraka)
{
    // Only the two known statuses get their own names; any other status, including an empty one,
    // gets the default.
    if (statusnaTraka == StatusOmbrel)
        return "Ombrel d.o.o. Zagreb";
    if (statusnaTraka == StatusVestra)
        return "Vestra d.o.o. Split";
    return "TIVAR";
}

std::string NaslovIspisa(std::string_view imePostaje, std::string_view imeVodotoka, std::string_view vrstaMjerenja)
{
    // ("A", "B", "C") gives "Ispis podataka - A, B  [C]", with two blanks before the bracket.
    std::string naslov{"Ispis podataka - "};
    naslov.append(imePostaje).append(", ").append(imeVodotoka).append("  [").append(vrstaMjerenja).append("]");
    return naslov;
}

IzvorMemoa IzvorMemoaPostaje(MemoPostaje memo, std::int64_t kljuc)
{
    // The key is written in decimal by to_string, so the clause holds only digits and possibly a
    // minus sign.
    const std::string broj = std::to_string(kljuc);
    switch (memo) {
    case MemoPostaje::KomentarStanice: return {"POSTAJE", "KOMENTAR", "Where POSTAJE.KOD=" + broj};
    case MemoPostaje::HistorijatStanice: return {"POSTAJE", "HISTORIJAT", "Where POSTAJE.KOD=" + broj};
    // KomentarGodine breaks to the shared return, which reads PODACI and also covers values
    // outside the enumerators.
    case MemoPostaje::KomentarGodine: break;
    }
    return {"PODACI", "KOMENTAR", "Where PODACI.KOD=" + broj};
}

std::string NaslovMemoa(MemoPostaje memo, std::string_view imePostaje, std::string_view godina)
{
    std::string naslov;
    switch (memo) {
    case MemoPostaje::KomentarStanice: naslov = "Komentar stanice "; break;
    case MemoPostaje::HistorijatStanice: naslov = "Historijat stanice "; break;
    // Only the year comment names the year, followed by a comma and two blanks before the station
    // name.
    case MemoPostaje::KomentarGodine: naslov.append("Komentar godine ").append(godina).append(",  "); break;
    }
    naslov.append(imePostaje);
    return naslov;
}

} // namespace rivomar
