#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace rivomar {

// Measurement type codes that the program tests.
inline constexpr std::int16_t TipVodostaj = 5;
inline constexpr std::int16_t TipRazinaPodzemne = 50;
inline constexpr std::int16_t TipProtok = 100;
inline constexpr std::int16_t TipUkupniProtok = 120;
inline constexpr std::int16_t TipTemperatura = 200;
inline constexpr std::int16_t TipPronos = 300;
inline constexpr std::int16_t TipKoncentracija = 400;
inline constexpr std::int16_t Tip500 = 500;
inline constexpr std::int16_t TipCrpljenje = 510;
inline constexpr std::int16_t TipCrpljenjeSekundarno = 520;
inline constexpr std::int16_t TipPrecrpljivanje = 530;

inline constexpr float NepoznataKota = -10000.0f;

// One row of the measurement types table, nulls kept as absent.
struct RedakTipaMjerenja {
    std::int16_t kod = 0;
    std::optional<std::string> kratica;
    std::optional<std::string> opis;
    std::optional<std::string> mjernaJedinica;
    std::optional<std::string> mjernaJedinica2;
    std::optional<std::string> oznaka;
    std::optional<std::string> apsolutnaMjernaJedinica;
    std::optional<int> brojDecimala;
    std::optional<int> brojDecimala2;
    std::optional<int> konverzija;
    std::optional<int> brDecimalaApsolutnog;
    std::optional<int> konverzijaUApsolutno;
};

// What the descriptor takes from the current year row, series and subtype.
struct OkolnostiMjerenja {
    std::optional<std::string> relativnoMjerenje; // "D" when the levels are relative
    std::optional<double> kotaNule;
    std::int16_t hidroloskoMjerenje = 0;
    std::int16_t podtip = 0;
    std::optional<std::string> kraticaPodtipa;
};

// The measurement-type descriptor that every value display is parametrised by. Texts are
// UTF-8, cut to the capacity of the fixed-length strings they stand for (in characters).
struct TOpisMjerenja {
    std::int16_t Tip = 0;
    std::string Kratica;
    std::string Opis;
    std::string Jedinica;
    std::string Jedinica2;
    std::string Oznaka;
    std::string ApsolutnaJedinica;
    std::int16_t Decimale = 0;
    std::int16_t Decimale2 = 0;
    std::int16_t Konverzija = 0;
    std::int16_t DecimaleApsolutno = 0;
    std::int16_t KonverzijaApsolutno = 0;
    bool RelativnoMjerenje = false;
    bool PrikazApsolutno = false;    // "Prikaz u m/nm"
    bool PrikazDrugaJedinica = false; // "Druga jedinica"; kept across loads
    float KotaNule = NepoznataKota;
    std::int16_t HidroloskoMjerenje = 0;
    std::int16_t Podtip = 0;
    std::string KraticaPodtipa;
};

extern TOpisMjerenja OpisMjerenja;

// Fills the descriptor from a loaded type row and its circumstances, applying the null
// defaults; the absolute-level switch goes off, the second-unit switch stays as it was.
void PopuniOpisMjerenja(TOpisMjerenja &opis, const RedakTipaMjerenja &redak, const OkolnostiMjerenja &okolnosti);

// Cuts a UTF-8 text to at most the given number of characters.
std::string SkratiTekst(const std::string &tekst, std::size_t znakova);

int OdaberiDecimale(const TOpisMjerenja &opis);
float VrijednostPrikaza(const TOpisMjerenja &opis, float vrijednost);
std::string TekstPrikaza(const TOpisMjerenja &opis, int preciznost, float vrijednost);
std::string OznakaJedinice(const TOpisMjerenja &opis);

} // namespace rivomar
