/*
 * Formats values as text and converts units. fiksno does the rounding: values that are exactly
 * floats take exact integer rounding in zaokruziFloat, and the rest go through fiksnoOpcenito's
 * decimal-digit rounding. Results are built with '.', which sDecimalnimZnakom then swaps for the
 * shared separator. TekstVrijednosti and TekstVrijednostiSire handle the marker values first and
 * choose the decimals themselves when more than 6 are asked for.
 */
#include "core/vrijednosti.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/tpodacigodine.h"

namespace rivomar {

namespace {

// Process-wide separator, used by every formatted value.
char decimalniZnak = '.';

constexpr std::uint64_t Potencije10[] = {1ULL,
                                         10ULL,
                                         100ULL,
                                         1000ULL,
                                         10000ULL,
                                         100000ULL,
                                         1000000ULL,
                                         10000000ULL,
                                         100000000ULL,
                                         1000000000ULL,
                                         10000000000ULL,
                                         100000000000ULL,
                                         1000000000000ULL,
                                         10000000000000ULL,
                                         100000000000000ULL,
                                         1000000000000000ULL,
                                         10000000000000000ULL,
                                         100000000000000000ULL,
                                         1000000000000000000ULL};

// 0 counts as one digit; the count stops at 19.
int brojZnamenki(std::uint64_t n)
{
    int z = 1;
    while (z < 19 && n >= Potencije10[z])
        ++z;
    return z;
}

// Magnitude rounded to the given decimals, as an integer count of 10^-decimals. Exact for
// single-precision magnitudes below 2^31 and decimals up to 9: the product of the 24-bit
// significand and the power of ten fits 64 bits, so no rounding happens before the last.
std::uint64_t zaokruziFloat(float iznos, int decimale)
{
    // A normal float is (m | 2^23) * 2^(exp - 150), and a subnormal is m * 2^-149. The result
    // rounds m * 10^d / 2^s half up. For 2.5f with d = 0: 10485760 >> 22 = 2, the remainder
    // 2097152 reaches half, so the result is 3.
    const auto bitovi = std::bit_cast<std::uint32_t>(iznos);
    const int eksponent = static_cast<int>((bitovi >> 23) & 0xFF);
    std::uint64_t m = bitovi & 0x7FFFFF;
    int e;
    if (eksponent == 0) {
        e = -149;
    } else {
        m |= 0x800000;
        e = eksponent - 150;
    }
    const std::uint64_t brojnik = m * Potencije10[decimale];
    if (e >= 0)
        return brojnik << e;
    const int s = -e;
    if (s >= 60)
        return 0;
    const std::uint64_t q = brojnik >> s;
    const std::uint64_t ostatak = brojnik & ((std::uint64_t{1} << s) - 1);
    return ostatak >= (std::uint64_t{1} << (s - 1)) ? q + 1 : q;
}

// The result of rounding before the separator is put in: digits with '.' and the number
// they read as, for the automatic-decimals rule that looks at the written value.
struct Zaokruzeno {
    std::string tekst;
    double procitano;
};

// Puts the point `decimale` digits from the right, pads zeros so there is an integer digit, then
// adds `dodatneNule` zeros. With n = 5, 2 decimals and 1 extra zero, the result is "0.050".
void dodajCijeli(std::string &tekst, std::uint64_t n, int decimale, int dodatneNule)
{
    char znamenke[24];
    int duljina = 0;
    do {
        znamenke[duljina++] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n > 0);
    while (duljina <= decimale)
        znamenke[duljina++] = '0';
    for (int i = duljina - 1; i >= decimale; --i)
        tekst += znamenke[i];
    if (decimale + dodatneNule > 0) {
        tekst += '.';
        for (int i = decimale - 1; i >= 0; --i)
            tekst += znamenke[i];
        tekst.append(static_cast<std::size_t>(dodatneNule), '0');
    }
}

// General path: 18 significant digits of the exact value, then decimal rounding on them.
Zaokruzeno fiksnoOpcenito(double vrijednost, int preciznost, int decimale)
{
    const double iznos = std::fabs(vrijednost);
    char buf[40];
    // %.17e gives 18 significant digits. cijelih is the exponent plus one, the number of integer
    // digits: 1234.5 gives 4.
    std::snprintf(buf, sizeof buf, "%.17e", iznos);
    char znamenke[20];
    int z = 0;
    for (const char *p = buf; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            znamenke[z++] = *p;
    int cijelih = std::atoi(std::strchr(buf, 'e') + 1) + 1;

    auto zaokruzi = [&](int zadrzi) {
        // Keeps `zadrzi` leading digits, halves up; returns false when nothing is left.
        if (zadrzi < 0) {
            z = 0;
            return;
        }
        // Keeping 0 digits can still round up to a new leading 1. With 0.006 and 2 decimals,
        // zaokruzi(0) turns the '6' into "1" with cijelih -1, which prints as "0.01". A negative
        // count leaves no digits, which later prints as zero.
        const bool gore = zadrzi < 18 && znamenke[zadrzi] >= '5';
        z = std::min(zadrzi, 18);
        if (!gore)
            return;
        int i = z - 1;
        while (i >= 0 && znamenke[i] == '9')
            znamenke[i--] = '0';
        if (i >= 0) {
            ++znamenke[i];
        } else {
            std::memmove(znamenke + 1, znamenke, static_cast<std::size_t>(z));
            znamenke[0] = '1';
            ++z;
            ++cijelih;
        }
    };

    const bool nula = iznos == 0.0;
    // Decimals shrink so the significant digits stay within the precision. With 1234.5678,
    // precision 6 and 3 decimals, dec = 2 gives 123457, and the output pads to "1234.570".
    if (!nula && cijelih <= preciznost) {
        const int dec = std::min(decimale, preciznost - cijelih);
        zaokruzi(cijelih + dec);
    }
    Zaokruzeno r;
    const bool sveNule = nula || z == 0 || std::all_of(znamenke, znamenke + z, [](char c) { return c == '0'; });
    // The integer part alone is over the precision, so the value is written in E form with
    // trailing zeros trimmed. 123456789 with precision 4 gives "1.235E8".
    if (!nula && !sveNule && cijelih > preciznost) {
        zaokruzi(preciznost);
        while (z > 1 && znamenke[z - 1] == '0')
            --z;
        if (vrijednost < 0)
            r.tekst += '-';
        r.tekst += znamenke[0];
        if (z > 1) {
            r.tekst += '.';
            r.tekst.append(znamenke + 1, static_cast<std::size_t>(z - 1));
        }
        r.tekst += 'E';
        r.tekst += std::to_string(cijelih - 1);
        r.procitano = std::strtod(r.tekst.c_str(), nullptr);
        return r;
    }
    if (sveNule) {
        r.tekst.push_back('0');
        if (decimale > 0) {
            r.tekst += '.';
            r.tekst.append(static_cast<std::size_t>(decimale), '0');
        }
        r.procitano = 0.0;
        return r;
    }
    if (vrijednost < 0)
        r.tekst += '-';
    // Digit at position i has weight 10^(cijelih - 1 - i).
    auto znamenka = [&](int i) { return i >= 0 && i < z ? znamenke[i] : '0'; };
    if (cijelih <= 0)
        r.tekst += '0';
    for (int i = 0; i < cijelih; ++i)
        r.tekst += znamenka(i);
    if (decimale > 0) {
        r.tekst += '.';
        for (int i = cijelih; i < cijelih + decimale; ++i)
            r.tekst += znamenka(i);
    }
    r.procitano = std::strtod(r.tekst.c_str(), nullptr);
    return r;
}

Zaokruzeno fiksno(double vrijednost, int preciznost, int decimale)
{
    // A damaged record can hold any bit pattern: non-finite values get a word, not digits.
    if (std::isnan(vrijednost))
        return {"NAN", vrijednost};
    if (std::isinf(vrijednost))
        return {vrijednost > 0 ? "INF" : "-INF", vrijednost};
    decimale = std::clamp(decimale, 0, 18);
    preciznost = std::clamp(preciznost, 1, 18);
    const float f = static_cast<float>(vrijednost);
    const float iznos = std::fabs(f);
    // The exact integer path needs the value to be exactly a float, at most 9 decimals and a
    // magnitude below 2^31. NaN has already been handled.
    if (static_cast<double>(f) != vrijednost || decimale > 9 || !(iznos < 2147483648.0f))
        return fiksnoOpcenito(vrijednost, preciznost, decimale);

    int dec = decimale;
    std::uint64_t n = zaokruziFloat(iznos, dec);
    const int znamenki = brojZnamenki(n);
    // Too many digits, so decimals are dropped and the value is rounded again. 12345.678f with
    // precision 6 and 3 decimals gives dec = 1, n = 123457, and "12345.700" after padding.
    if (n != 0 && znamenki > preciznost) {
        dec = decimale - (znamenki - preciznost);
        // The integer part alone is over the precision; only the general path can write it in E
        // form.
        if (dec < 0)
            return fiksnoOpcenito(vrijednost, preciznost, decimale);
        n = zaokruziFloat(iznos, dec);
        // Rounding again can carry into a new integer digit, which would go over the precision.
        if (brojZnamenki(n) - dec > preciznost)
            return fiksnoOpcenito(vrijednost, preciznost, decimale);
    }
    Zaokruzeno r;
    // A value that rounds to zero gets no minus sign: -0.004 with 2 decimals gives "0.00".
    if (n != 0 && f < 0)
        r.tekst += '-';
    dodajCijeli(r.tekst, n, dec, decimale - dec);
    r.procitano = static_cast<double>(n) / static_cast<double>(Potencije10[dec]);
    return r;
}

std::string sDecimalnimZnakom(std::string tekst)
{
    if (decimalniZnak != '.')
        std::replace(tekst.begin(), tekst.end(), '.', decimalniZnak);
    return tekst;
}

// 0.5 gets 3 decimals, 5 gets 2, 50 gets 1 and 500 gets 0.
int automatskeDecimale(double iznos)
{
    return iznos < 1.0 ? 3 : iznos < 10.0 ? 2 : iznos < 100.0 ? 1 : 0;
}

} // namespace

char DecimalniZnak() { return decimalniZnak; }
void PostaviDecimalniZnak(char znak) { decimalniZnak = znak; }

std::string FiksniTekst(double vrijednost, int preciznost, int decimale)
{
    return sDecimalnimZnakom(fiksno(vrijednost, preciznost, decimale).tekst);
}

std::string TekstVrijednosti(int preciznost, int decimale, float vrijednost)
{
    // Everything at or below the missing marker, the non-existent-day marker included, shows as
    // "<<<".
    if (vrijednost <= NemaPodatka)
        return "<<<";
    if (vrijednost >= PrekoGranice)
        return ">>>";
    if (vrijednost == Suho)
        return "SUHO";
    if (decimale <= 6)
        return FiksniTekst(vrijednost, preciznost, decimale);
    // Rounding at the first count can carry past a boundary (9.996 -> 10.00), so the count
    // is taken again from the written value.
    const double m = std::nearbyint(std::fabs(static_cast<double>(vrijednost)) * 1000.0);
    const int d1 = automatskeDecimale(m / 1000.0);
    const double procitano = fiksno(vrijednost, preciznost, d1).procitano;
    return FiksniTekst(vrijednost, preciznost, automatskeDecimale(std::fabs(procitano)));
}

std::string TekstVrijednostiSire(int preciznost, int decimale, float vrijednost)
{
    if (vrijednost <= NemaPodatka)
        return {};
    if (vrijednost == Suho)
        return "SUHO";
    // Counts the thresholds that the value in hundredths is below. 12.34 becomes 1234, which is
    // below four of them, so it gets 4 decimals; values under 1 get 6.
    if (decimale > 6) {
        const double m = std::nearbyint(std::fabs(static_cast<double>(vrijednost)) * 100.0);
        decimale = 0;
        for (double prag : {10000000.0, 1000000.0, 100000.0, 10000.0, 1000.0, 100.0})
            if (m < prag)
                ++decimale;
    }
    return FiksniTekst(vrijednost, preciznost, decimale);
}

float PretvoriJedinicu(std::int16_t konverzija, SmjerPretvorbe smjer, float vrijednost)
{
    // Markers at or below dry, and over-range values, pass unchanged.
    if (vrijednost <= Suho || vrijednost >= PrekoGranice)
        return vrijednost;
    // The stored unit is divided by the factor for display; code -1002 has the factor
    // 1/1000, so it multiplies, written out to keep the arithmetic exact.
    long double djelitelj;
    // Unknown codes leave the value as stored. With -1001, 250 shows as 2.5; with -1005, 172800
    // shows as 2. Reading back multiplies by the same factor.
    switch (konverzija) {
    case -1005: djelitelj = 86400.0L; break;
    case -1004:
    case -1001: djelitelj = 100.0L; break;
    case -1003: djelitelj = 1000.0L; break;
    case -1002: {
        const long double v = vrijednost;
        return static_cast<float>(smjer == SmjerPretvorbe::UPrikaz ? v * 1000.0L : v / 1000.0L);
    }
    default: return vrijednost;
    }
    const long double v = vrijednost;
    return static_cast<float>(smjer == SmjerPretvorbe::UPrikaz ? v / djelitelj : v * djelitelj);
}

} // namespace rivomar
