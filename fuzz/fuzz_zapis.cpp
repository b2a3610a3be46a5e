// Arbitrary year records through the statistics and every formatting routine: none may
// crash or reach undefined behaviour, whatever bytes a damaged file or a peer delivers.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "core/datum.h"
#include "core/oznake.h"
#include "core/statistika.h"
#include "core/topismjerenja.h"
#include "core/tpodacigodine.h"
#include "core/vrijednosti.h"

using namespace rivomar;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    TPodaciGodine z;
    // An input shorter than a record fills only the record's first bytes; the remaining bytes stay
    // as TPodaciGodine was constructed.
    std::memcpy(z.bajtovi().data(), data, std::min(size, VelicinaPodatakaGodine));

    // The display settings come from the tail beyond the record, so one input covers them.
    TOpisMjerenja opis;
    // With no tail, rep stays null and duljinaRepa is 0, so bajtRepa returns 0 for every index and
    // every setting takes its zero value.
    const std::uint8_t *rep = size > VelicinaPodatakaGodine ? data + VelicinaPodatakaGodine : nullptr;
    const std::size_t duljinaRepa = rep ? size - VelicinaPodatakaGodine : 0;
    auto bajtRepa = [&](std::size_t i) -> std::uint8_t { return i < duljinaRepa ? rep[i] : 0; };
    opis.PrikazApsolutno = bajtRepa(0) & 1;
    opis.PrikazDrugaJedinica = bajtRepa(0) & 2;
    opis.Decimale = bajtRepa(1);
    opis.Decimale2 = bajtRepa(2);
    opis.DecimaleApsolutno = bajtRepa(3);
    // Bytes 4 and 5 taken modulo 7 pick from this table, so each of the seven conversion codes can
    // be reached from a single byte.
    static constexpr std::int16_t konverzije[] = {0, -1001, -1002, -1003, -1004, -1005, 7};
    opis.Konverzija = konverzije[bajtRepa(4) % 7];
    opis.KonverzijaApsolutno = konverzije[bajtRepa(5) % 7];
    opis.HidroloskoMjerenje = bajtRepa(6) % 3;
    // Taking the gauge zero from the record's own annual mean lets arbitrary record data reach the
    // absolute display path as well.
    opis.KotaNule = z.GodisnjiSrednjak();
    // Precision runs from 1 to 18.
    const int preciznost = 1 + bajtRepa(7) % 18;
    PostaviDecimalniZnak(bajtRepa(8) & 1 ? ',' : '.');

    for (int m = 1; m <= 12; ++m) {
        for (int d = 1; d <= 31; ++d) {
            const float v = z.Dnevna(d, m);
            // The decimals argument runs through 0 to 9 across the days; for example, day 3 of
            // month 2 gives (21 + 2) % 10 = 3.
            const int dec = (d * 7 + m) % 10;
            (void)TekstVrijednosti(preciznost, dec, v);
            (void)TekstVrijednostiSire(preciznost, dec, v);
            (void)TekstPrikaza(opis, preciznost, v);
            (void)TekstOznakaDana(static_cast<std::uint16_t>(z.OznakaDnevne(d, m)));
            (void)TekstPrikaza(opis, preciznost, z.Satna(d, 1 + (d + m) % 24, m));
        }
    }
    (void)TekstOznakaStatistike(static_cast<std::uint16_t>(z.OznakeStatistike()));
    // Only GreskaDatuma is caught: it is the expected answer to a maximum date that matches no
    // calendar day, and any other exception still ends the run.
    try {
        (void)TrenutakIzDana(z.DatumMaksimuma());
    } catch (const GreskaDatuma &) {
    }
    try {
        // The year passed in comes from the record bytes, so statistics are also tried for years
        // that no real record would hold.
        IzracunajStatistiku(z, z.Godina());
    } catch (const GreskaDatuma &) {
    }
    return 0;
}
