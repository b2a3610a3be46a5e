/*
 * Right-aligns UTF-8 text in a field of n characters. Every byte that is not a continuation byte
 * counts as one character, and the text is either padded with leading blanks or cut by whole
 * characters from the front.
 */
#include "core/dopunarazmacima.h"

namespace rivomar {

namespace {

bool jeNastavak(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

} // namespace

std::string DopuniRazmacima(std::string_view tekst, std::size_t n)
{
    std::size_t znakova = 0;
    for (char c : tekst)
        if (!jeNastavak(c))
            ++znakova;
    std::string rezultat;
    if (znakova < n) {
        rezultat.reserve(n - znakova + tekst.size());
        rezultat.append(n - znakova, ' ');
        rezultat.append(tekst);
        return rezultat;
    }
    std::size_t pocetak = 0;
    // For "abcd" with n = 2, two characters are dropped and "cd" is returned. Each step skips one
    // lead byte and its continuation bytes.
    for (std::size_t preskoci = znakova - n; preskoci > 0; --preskoci) {
        while (jeNastavak(tekst[pocetak]))
            ++pocetak;
        ++pocetak;
        while (pocetak < tekst.size() && jeNastavak(tekst[pocetak]))
            ++pocetak;
    }
    rezultat.append(tekst.substr(pocetak));
    return rezultat;
}

} // namespace rivomar
