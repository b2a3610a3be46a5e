// Filling the daily and hourly tables, each against copying the same year record in the same
// run; the ratios are printed at the end. The fills format every value of the record, so they
// are compared with the cheapest thing a window does with a record: taking a copy.

#include <benchmark/benchmark.h>

#include "omjeri.h"

#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "core/datum.h"
#include "core/oznake.h"
#include "core/tabelacelija.h"
#include "core/tabeladnevnih.h"
#include "core/tabelasatnih.h"
#include "core/topismjerenja.h"
#include "core/tpodacigodine.h"
#include "core/vrijednosti.h"

using namespace rivomar;

namespace {

constexpr int Godina = 2004;

// Builds one year record from a fixed seed, so every benchmark and every run gets the same values
// and flags; the monthly and yearly extremes are fixed numbers, not computed from the values.
TPodaciGodine primjerGodine()
{
    TPodaciGodine z;
    z.PostaviGodinu(Godina);
    z.PostaviBajtDnevnih(1);
    z.PostaviBajtSatnih(1);
    std::mt19937 gen(7);
    std::uniform_real_distribution<float> v(0.0f, 500.0f);
    std::uniform_int_distribution<int> izbor(0, 99);
    // Sorts each draw of 0 to 99: 0 to 2 give Suho with the dry flag, 3 and 4 NemaPodatka, 5 to 14
    // a value flagged as corrected, the rest a plain value in [0, 500); roughly 3, 2, 10 and 85
    // percent.
    auto vrijednost = [&](int d, int m, std::int16_t &oznake) {
        oznake = 0;
        // Days past the month's end, such as 30 February of the leap year 2004, return before
        // drawing and so use up no random numbers.
        if (d > DanaUMjesecu(Godina, m))
            return NepostojeciDan;
        const int k = izbor(gen);
        if (k < 3) {
            oznake = static_cast<std::int16_t>(OznakaSuh);
            return Suho;
        }
        if (k < 5)
            return NemaPodatka;
        if (k < 15)
            oznake = static_cast<std::int16_t>(OznakaKorigiran);
        return v(gen);
    };
    for (int m = 1; m <= 12; ++m) {
        for (int d = 1; d <= 31; ++d) {
            std::int16_t oznake = 0;
            // The call sets oznake through its reference, which the next line then stores; the
            // same variable is reused for each hour.
            z.PostaviDnevnu(d, m, vrijednost(d, m, oznake));
            z.PostaviOznakuDnevne(d, m, oznake);
            for (int h = 1; h <= 24; ++h) {
                z.PostaviSatnu(d, h, m, vrijednost(d, m, oznake));
                z.PostaviOznakuSatne(d, h, m, oznake);
            }
        }
        z.PostaviMjesecniMinimum(m, 1.5f);
        z.PostaviMjesecniMaksimum(m, 480.0f);
        z.PostaviMjesecniSrednjak(m, 250.0f);
        z.PostaviDanMinimuma(m, 3);
        z.PostaviDanMaksimuma(m, 17);
    }
    z.PostaviDatumMinimuma(DanIzDatuma(Godina, 3, 3));
    z.PostaviDatumMaksimuma(DanIzDatuma(Godina, 5, 17));
    return z;
}

TOpisMjerenja opisVodostaja()
{
    TOpisMjerenja o;
    o.Tip = TipVodostaj;
    o.Oznaka = "H";
    o.Jedinica = "cm";
    o.Decimale = 1;
    return o;
}

// Water level: the fill leaves the record as it is, so every iteration sees the same input.
void PopuniDnevne(benchmark::State &state)
{
    TPodaciGodine z = primjerGodine();
    const TOpisMjerenja opis = opisVodostaja();
    // The table is made once; each iteration prepares it again before filling, so the preparation
    // is timed with the fill.
    TabelaCelija t = NovaTabelaDnevnih();
    for (auto _ : state) {
        PripremiTabeluDnevnih(t, opis);
        PopuniTabeluDnevnih(t, z, opis);
        benchmark::DoNotOptimize(t);
    }
}
BENCHMARK(PopuniDnevne);

void PopuniSatneDvanaestMjeseci(benchmark::State &state)
{
    TPodaciGodine z = primjerGodine();
    const TOpisMjerenja opis = opisVodostaja();
    TabelaCelija t = NovaTabelaSatnih();
    for (auto _ : state) {
        // One iteration fills all twelve months into the same table, so its time covers a whole
        // year, as one record copy does.
        for (int m = 1; m <= 12; ++m) {
            PopuniTabeluSatnih(t, z, opis, m);
            benchmark::DoNotOptimize(t);
        }
    }
}
BENCHMARK(PopuniSatneDvanaestMjeseci);

void KopirajZapis(benchmark::State &state)
{
    const TPodaciGodine izvor = primjerGodine();
    TPodaciGodine kopija;
    for (auto _ : state) {
        // Marking both the source and the copy keeps the compiler from dropping the assignment as
        // unused.
        benchmark::DoNotOptimize(izvor);
        kopija = izvor;
        benchmark::DoNotOptimize(kopija);
    }
}
BENCHMARK(KopirajZapis);


} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    BiljeznikOmjera biljeznik;
    benchmark::RunSpecifiedBenchmarks(&biljeznik);
    // Omjer prints nothing when either name is missing from the run, as when a filter leaves it
    // out.
    biljeznik.Omjer("daily grid fill / record copy", "PopuniDnevne", "KopirajZapis");
    biljeznik.Omjer("hourly grid, 12 months / record copy", "PopuniSatneDvanaestMjeseci", "KopirajZapis");
    benchmark::Shutdown();
}
