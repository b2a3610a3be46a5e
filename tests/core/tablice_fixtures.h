#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "core/datum.h"
#include "core/topismjerenja.h"
#include "core/tpodacigodine.h"
#include "core/vrijednosti.h"

namespace rivomar::testtablice {

// The tables are checked with the Croatian decimal comma, and the program-wide separator is
// put back afterwards for the other tests.
class SDecimalnimZarezom : public ::testing::Test {
protected:
    void SetUp() override { PostaviDecimalniZnak(','); }
    void TearDown() override { PostaviDecimalniZnak('.'); }
};

inline TOpisMjerenja opisTipa(std::int16_t tip, std::int16_t decimale = 1)
{
    TOpisMjerenja o;
    o.Tip = tip;
    o.Kratica = "Q";
    o.Oznaka = "Q";
    o.Jedinica = "m3/s";
    o.Decimale = decimale;
    o.Decimale2 = decimale;
    o.DecimaleApsolutno = decimale;
    return o;
}

// A year in which every existing day and hour holds 10 + the day of the month, every other
// slot the no-such-day marker; monthly extremes on the first and last day, no flags.
inline TPodaciGodine godinaZaTablice(int godina)
{
    TPodaciGodine z;
    z.PostaviGodinu(static_cast<std::int16_t>(godina));
    z.PostaviBajtDnevnih(1);
    z.PostaviBajtSatnih(1);
    for (int m = 1; m <= 12; ++m) {
        const int dana = DanaUMjesecu(godina, m);
        for (int d = 1; d <= 31; ++d) {
            const float v = d <= dana ? 10.0f + static_cast<float>(d) : NepostojeciDan;
            z.PostaviDnevnu(d, m, v);
            for (int h = 1; h <= 24; ++h)
                z.PostaviSatnu(d, h, m, v);
        }
        z.PostaviMjesecniMinimum(m, 11.0f);
        z.PostaviDanMinimuma(m, 1);
        z.PostaviMjesecniMaksimum(m, 10.0f + static_cast<float>(dana));
        z.PostaviDanMaksimuma(m, static_cast<std::int16_t>(dana));
        z.PostaviMjesecniSrednjak(m, 10.0f + static_cast<float>(dana + 1) / 2.0f);
    }
    z.PostaviGodisnjiMinimum(11.0f);
    z.PostaviDatumMinimuma(DanIzDatuma(godina, 1, 1));
    z.PostaviGodisnjiMaksimum(41.0f);
    z.PostaviDatumMaksimuma(DanIzDatuma(godina, 12, 31));
    z.PostaviGodisnjiSrednjak(25.7f);
    z.PostaviSrednjakMinimuma(11.0f);
    z.PostaviSrednjakMaksimuma(40.5f);
    return z;
}

} // namespace rivomar::testtablice
