/*
 * Turns flag words into hint texts: each set bit that appears in a fixed table adds its label, and
 * the labels are joined with the hint line separator in table order. Daily flags first read the
 * two ice bits together as one code, where code 0 adds nothing. The yearly statistic flags use
 * only their bit table.
 */
#include "core/oznake.h"

#include <utility>

namespace rivomar {

namespace {

// The separator goes only between labels, so one label stands alone and no labels give an empty
// string.
void dodaj(std::string &tekst, const char *oznaka)
{
    if (!tekst.empty())
        tekst += RazdjelnikRedakaNapomene;
    tekst += oznaka;
}

} // namespace

std::string TekstOznakaDana(std::uint16_t oznake)
{
    // Indexed by oznake & MaskaLeda, which is 0 to 3, so the four entries cover every case; code 0
    // has no label.
    static constexpr const char *led[] = {nullptr, "Led uz obalu", "Ledohod", "Ledostaj"};
    // Labels follow this order whatever the bit order. For example, 0x0022 gives ice code 2,
    // "Ledohod", then "Korigiran" on the next line. Bits 0x0100 and 0x8000 have no entry and add
    // nothing.
    static constexpr std::pair<std::uint16_t, const char *> ostale[] = {
        {OznakaNepotreban, "Nepotreban"},
        {OznakaIzvedenIzNepotpunih, "Izveden iz nepotpunih"},
        {OznakaSuh, "Suh"},
        {OznakaKorigiran, "Korigiran"},
        {OznakaProcijenjen, "Procijenjen"},
        {OznakaNepouzdan, "Nepouzdan"},
        {OznakaIzNepotpunih, "Ekstrem/srednjak iz nepotpunih"},
        {OznakaSadrziSuhe, "Ekstrem/srednjak sadrži suhe"},
        {OznakaUkljucujeKorigirane, "Uključuje korigirane"},
        {OznakaUkljucujeProcijenjene, "Uključuje procijenjene"},
        {OznakaUkljucujeNepouzdane, "Uključuje nepouzdane"},
        {OznakaEkstremRazlicit, "Ekstrem različit od izračunatog"},
    };
    std::string tekst;
    if (const char *l = led[oznake & MaskaLeda])
        dodaj(tekst, l);
    for (const auto &[bit, oznaka] : ostale)
        if (oznake & bit)
            dodaj(tekst, oznaka);
    return tekst;
}

std::string TekstOznakaStatistike(std::uint16_t oznake)
{
    static constexpr std::pair<std::uint16_t, const char *> sve[] = {
        {StatMaksimumIzNepotpunih, "Maksimum iz nepotpunih"},
        {StatMinimumIzNepotpunih, "Minimum iz nepotpunih"},
        {StatMaksimumSuh, "Maksimum SUH"},
        {StatMinimumSuh, "Minimum SUH"},
        {StatMjesecniMaksimumIzNepotpunih, "Mjesečna vrijednost maksimuma iz nepotpunih"},
        {StatMjesecniMinimumIzNepotpunih, "Mjesečna vrijednost minimuma iz nepotpunih"},
        {StatSrednjakMaksimumaSuhe, "Srednjak maksimuma uključuje suhe"},
        {StatSrednjakMinimumaSuhe, "Srednjak minimuma uključuje suhe"},
        {StatSrednjakIzNepotpunih, "Srednjak iz nepotpunih"},
        {StatSrednjakSuhe, "Srednjak uključuje suhe"},
        {StatSrednjakKorigirane, "Srednjak uključuje korigirane"},
        {StatSrednjakProcijenjene, "Srednjak uključuje procijenjene"},
        {StatSrednjakNepouzdane, "Srednjak uključuje nepouzdane"},
        {StatMaksimumRazlicit, "Maksimum različit od izračunatog"},
        {StatMinimumRazlicit, "Minimum različit od izračunatog"},
    };
    std::string tekst;
    for (const auto &[bit, oznaka] : sve)
        if (oznake & bit)
            dodaj(tekst, oznaka);
    return tekst;
}

} // namespace rivomar
