#pragma once

#include <cstdint>
#include <string>

namespace rivomar {

// The program-wide decimal separator: the user's regional setting, which a few exports
// change for their duration and restore afterwards.
char DecimalniZnak();
void PostaviDecimalniZnak(char znak);

// Fixed-point text of a value: rounded to at most P significant digits and at most D
// decimals, halves away from zero, written with exactly D decimals; a value whose integer
// part has more than P digits is written in exponent form ("1,2345E12").
std::string FiksniTekst(double vrijednost, int preciznost, int decimale);

// A stored value as text: "<<<", ">>>" and "SUHO" for the markers; decimals 7 or more
// choose the decimals automatically from the magnitude.
std::string TekstVrijednosti(int preciznost, int decimale, float vrijednost);
// Like TekstVrijednosti for figures that may be large: no text for missing values, values
// above the out-of-range marker formatted, and up to six automatic decimals.
std::string TekstVrijednostiSire(int preciznost, int decimale, float vrijednost);

enum class SmjerPretvorbe { UPrikaz, NatragIzPrikaza };

// Converts a value by a conversion code of the measurement types; markers pass unchanged.
float PretvoriJedinicu(std::int16_t konverzija, SmjerPretvorbe smjer, float vrijednost);

} // namespace rivomar
