/*
 * Builds the global measurement descriptor and renders values through it. PopuniOpisMjerenja fills
 * it from a type row and its circumstances. The other functions read its two display switches to
 * choose the decimals, value, text and unit label, and the absolute-level switch always wins over
 * the second-unit switch.
 */
#include "core/topismjerenja.h"

#include "core/tpodacigodine.h"
#include "core/vrijednosti.h"

namespace rivomar {

TOpisMjerenja OpisMjerenja;

// Counts characters by skipping UTF-8 continuation bytes, so a multi-byte character is never
// split. "čak" cut to 1 character gives "č", which is 2 bytes.
std::string SkratiTekst(const std::string &tekst, std::size_t znakova)
{
    std::size_t i = 0;
    for (std::size_t n = 0; i < tekst.size(); ++n) {
        if (n == znakova)
            return tekst.substr(0, i);
        ++i;
        while (i < tekst.size() && (static_cast<unsigned char>(tekst[i]) & 0xC0) == 0x80)
            ++i;
    }
    return tekst;
}

void PopuniOpisMjerenja(TOpisMjerenja &opis, const RedakTipaMjerenja &r, const OkolnostiMjerenja &o)
{
    opis.PrikazApsolutno = false;
    opis.KotaNule = NepoznataKota;
    opis.Tip = r.kod;
    // Null texts become empty, or "?" for units and marks. The second and absolute units, and
    // their decimals, fall back to the first unit's values after those are cut.
    // PrikazDrugaJedinica is not touched.
    opis.Kratica = SkratiTekst(r.kratica.value_or(""), 80);
    opis.Opis = SkratiTekst(r.opis.value_or(""), 80);
    opis.Jedinica = SkratiTekst(r.mjernaJedinica.value_or("?"), 16);
    opis.Jedinica2 = r.mjernaJedinica2 ? SkratiTekst(*r.mjernaJedinica2, 16) : opis.Jedinica;
    opis.Oznaka = SkratiTekst(r.oznaka.value_or("?"), 16);
    opis.ApsolutnaJedinica = r.apsolutnaMjernaJedinica ? SkratiTekst(*r.apsolutnaMjernaJedinica, 16) : opis.Jedinica;
    opis.Decimale = static_cast<std::int16_t>(r.brojDecimala.value_or(0));
    opis.Decimale2 = static_cast<std::int16_t>(r.brojDecimala2.value_or(opis.Decimale));
    opis.Konverzija = static_cast<std::int16_t>(r.konverzija.value_or(0));
    opis.DecimaleApsolutno = static_cast<std::int16_t>(r.brDecimalaApsolutnog.value_or(opis.Decimale));
    opis.KonverzijaApsolutno = static_cast<std::int16_t>(r.konverzijaUApsolutno.value_or(0));
    // Only the exact text "D" counts; null and any other text mean false.
    opis.RelativnoMjerenje = o.relativnoMjerenje == std::optional<std::string>("D");
    opis.Podtip = o.podtip;
    // A null gauge zero stays unknown rather than becoming a zero elevation.
    if ((opis.RelativnoMjerenje || opis.Tip == TipRazinaPodzemne) && o.kotaNule)
        opis.KotaNule = static_cast<float>(*o.kotaNule);
    opis.HidroloskoMjerenje = o.hidroloskoMjerenje;
    opis.KraticaPodtipa = o.kraticaPodtipa ? SkratiTekst(*o.kraticaPodtipa, 80) : opis.Kratica;
}

int OdaberiDecimale(const TOpisMjerenja &opis)
{
    const std::int16_t d = opis.PrikazApsolutno      ? opis.DecimaleApsolutno
                           : opis.PrikazDrugaJedinica ? opis.Decimale2
                                                      : opis.Decimale;
    // Only the low byte is used, so -1 becomes 255. That is above 6, the point from which
    // TekstVrijednosti chooses decimals itself.
    return d & 0xFF;
}

float VrijednostPrikaza(const TOpisMjerenja &opis, float v)
{
    // Markers pass through unchanged, so the text layer can still recognise them.
    if (v <= NemaPodatka || v == Suho || v >= PrekoGranice)
        return v;
    if (opis.PrikazApsolutno) {
        double razina = v;
        // With a gauge zero of 100 and a value of 2.5, HidroloskoMjerenje 1 gives 102.5, and any
        // other value gives 97.5. An unknown gauge zero leaves the raw value, which is then only
        // unit-converted.
        if (opis.KotaNule > NepoznataKota)
            razina = opis.HidroloskoMjerenje == 1 ? double(opis.KotaNule) + v : double(opis.KotaNule) - v;
        return PretvoriJedinicu(opis.KonverzijaApsolutno, SmjerPretvorbe::UPrikaz, static_cast<float>(razina));
    }
    if (opis.PrikazDrugaJedinica)
        return PretvoriJedinicu(opis.Konverzija, SmjerPretvorbe::UPrikaz, v);
    return v;
}

std::string TekstPrikaza(const TOpisMjerenja &opis, int preciznost, float v)
{
    // Missing and over-range values give empty text here, not the "<<<" and ">>>" of
    // TekstVrijednosti.
    if (v <= NemaPodatka || v >= PrekoGranice)
        return {};
    if (v == Suho)
        return "SUHO";
    return TekstVrijednosti(preciznost, OdaberiDecimale(opis), VrijednostPrikaza(opis, v));
}

std::string OznakaJedinice(const TOpisMjerenja &opis)
{
    return opis.PrikazApsolutno ? opis.ApsolutnaJedinica : opis.PrikazDrugaJedinica ? opis.Jedinica2 : opis.Jedinica;
}

} // namespace rivomar
