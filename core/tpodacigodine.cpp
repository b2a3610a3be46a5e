/*
 * Holds the two shared year records and the offset arithmetic behind the TPodaciGodine accessors.
 * Every index is checked before it reaches the byte array, and a bad day, hour or month throws
 * std::out_of_range. It also packs and unpacks the cache record, with the change time first.
 */
#include "core/tpodacigodine.h"

#include <cstring>
#include <stdexcept>

namespace rivomar {

TPodaciGodine PodaciGodine;
TPodaciGodine PodaciDodatne;

namespace {

void provjeri(bool uvjet, const char *sto)
{
    if (!uvjet)
        throw std::out_of_range(sto);
}

} // namespace

void TPodaciGodine::Ucitaj(std::span<const std::uint8_t, VelicinaPodatakaGodine> izvor)
{
    std::memcpy(bajtovi_.data(), izvor.data(), VelicinaPodatakaGodine);
}

// Days are the major order, 12 months each: day 2, month 3 of the daily floats sits at 20 + 4 *
// (12 + 2) = 76.
std::size_t TPodaciGodine::dnevni(std::size_t baza, std::size_t sirina, int d, int m)
{
    provjeri(d >= 1 && d <= 31 && m >= 1 && m <= 12, "dan ili mjesec izvan raspona");
    return baza + sirina * (std::size_t(d - 1) * 12 + std::size_t(m - 1));
}

std::size_t TPodaciGodine::satni(std::size_t baza, std::size_t sirina, int d, int h, int m)
{
    provjeri(d >= 1 && d <= 31 && h >= 1 && h <= 24 && m >= 1 && m <= 12, "dan, sat ili mjesec izvan raspona");
    // Each day holds 24 * 12 = 288 slots, ordered by hour and then by month.
    return baza + sirina * (std::size_t(d - 1) * 288 + std::size_t(h - 1) * 12 + std::size_t(m - 1));
}

std::size_t TPodaciGodine::mjesecni(std::size_t baza, std::size_t sirina, int m)
{
    provjeri(m >= 1 && m <= 12, "mjesec izvan raspona");
    return baza + sirina * std::size_t(m - 1);
}


std::array<std::uint8_t, VelicinaZapisaPod> TZapisPod::UBajtove() const
{
    std::array<std::uint8_t, VelicinaZapisaPod> b;
    // Bytes 0 to 7 hold the change time as a little-endian double. The record follows verbatim,
    // reserved bytes included.
    PisiLE(b.data(), TerminPromjene);
    std::memcpy(b.data() + 8, Podaci.bajtovi().data(), VelicinaPodatakaGodine);
    return b;
}

TZapisPod TZapisPod::IzBajtova(std::span<const std::uint8_t, VelicinaZapisaPod> izvor)
{
    TZapisPod z;
    z.TerminPromjene = CitajLE<double>(izvor.data());
    z.Podaci.Ucitaj(izvor.subspan<8, VelicinaPodatakaGodine>());
    return z;
}

} // namespace rivomar
