// Figures for the year-data core, each against a natural baseline measured in the same run;
// the ratios are printed at the end. Targets: formatting at most 1.0 of snprintf, the
// statistics at most 5 times one plain pass over the daily values.

#include <benchmark/benchmark.h>

#include "omjeri.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "core/datum.h"
#include "core/statistika.h"
#include "core/tpodacigodine.h"
#include "core/vrijednosti.h"

using namespace rivomar;

namespace {

struct Uzorak {
    float vrijednost;
    int decimale;
};

const std::vector<Uzorak> &uzorci()
{
    // Built once, with a fixed seed, by the first call, which happens inside the first timed
    // iteration. After that, every run and both formatting benchmarks work through the same
    // million samples.
    static const std::vector<Uzorak> u = [] {
        std::mt19937 gen(42);
        std::uniform_real_distribution<float> mantisa(-1.0f, 10.0f);
        std::uniform_int_distribution<int> red(0, 4);
        std::uniform_int_distribution<int> izbor(0, 99);
        static constexpr int decimale[] = {0, 1, 2, 3, 7};
        std::vector<Uzorak> v;
        v.reserve(1000000);
        for (int i = 0; i < 1000000; ++i) {
            float x = mantisa(gen);
            // Values run from -1 to 10 times a power of ten from 10^0 to 10^4, so roughly -10000
            // to 100000. About 3 in 100 are replaced by Suho and 3 in 100 by NemaPodatka.
            for (int r = red(gen); r > 0; --r)
                x *= 10.0f;
            const int k = izbor(gen);
            if (k < 3)
                x = Suho;
            else if (k < 6)
                x = NemaPodatka;
            // Decimals cycle through 0, 1, 2, 3 and 7 by index.
            v.push_back({x, decimale[i % 5]});
        }
        return v;
    }();
    return u;
}

void TekstVrijednostiMilijun(benchmark::State &state)
{
    for (auto _ : state)
        for (const Uzorak &u : uzorci())
            benchmark::DoNotOptimize(TekstVrijednosti(7, u.decimale, u.vrijednost));
}
BENCHMARK(TekstVrijednostiMilijun)->Unit(benchmark::kMillisecond);

void SnprintfMilijun(benchmark::State &state)
{
    char buf[64];
    for (auto _ : state)
        for (const Uzorak &u : uzorci()) {
            // Where the sample asks for more than 6 decimals, which here means 7, the baseline
            // formats with 2.
            const int d = u.decimale > 6 ? 2 : u.decimale;
            std::snprintf(buf, sizeof buf, "%.*f", d, static_cast<double>(u.vrijednost));
            // Building a std::string keeps the result observable and adds one string construction
            // per value.
            benchmark::DoNotOptimize(std::string(buf));
        }
}
BENCHMARK(SnprintfMilijun)->Unit(benchmark::kMillisecond);

TPodaciGodine primjerGodine()
{
    TPodaciGodine z;
    z.PostaviGodinu(2001);
    z.PostaviBajtDnevnih(1);
    std::mt19937 gen(1);
    std::uniform_real_distribution<float> v(0.0f, 500.0f);
    for (int m = 1; m <= 12; ++m) {
        for (int d = 1; d <= 31; ++d)
            z.PostaviDnevnu(d, m, d <= DanaUMjesecu(2001, m) ? v(gen) : NepostojeciDan);
        z.PostaviMjesecniMaksimum(m, NemaPodatka);
        z.PostaviMjesecniMinimum(m, NemaPodatka);
    }
    return z;
}

// Records are reset outside the timed region in batches, so the pause costs little.
constexpr int Serija = 256;

template <typename Obrada> void uSerijama(benchmark::State &state, Obrada obrada)
{
    const TPodaciGodine izvor = primjerGodine();
    std::vector<TPodaciGodine> zapisi(Serija);
    for (auto _ : state) {
        // The records are processed in place, so each iteration first copies izvor back into all
        // Serija records with the timer paused.
        state.PauseTiming();
        std::fill(zapisi.begin(), zapisi.end(), izvor);
        state.ResumeTiming();
        for (TPodaciGodine &z : zapisi)
            obrada(z);
    }
    // One item is one record, Serija per iteration, so the reported rate is in records.
    state.SetItemsProcessed(state.iterations() * Serija);
}

void IzracunajStatistikuZapisa(benchmark::State &state)
{
    uSerijama(state, [](TPodaciGodine &z) {
        IzracunajStatistiku(z, 2001);
        benchmark::DoNotOptimize(z);
    });
}
BENCHMARK(IzracunajStatistikuZapisa);

void ZbrojDnevnihZapisa(benchmark::State &state)
{
    uSerijama(state, [](TPodaciGodine &z) {
        double suma = 0.0;
        for (int m = 1; m <= 12; ++m)
            for (int d = 1; d <= 31; ++d)
                suma += z.Dnevna(d, m);
        benchmark::DoNotOptimize(suma);
    });
}
BENCHMARK(ZbrojDnevnihZapisa);


} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    // The reporter is passed to RunSpecifiedBenchmarks so it sees every result; Omjer then
    // compares the named pairs against their limits.
    BiljeznikOmjera biljeznik;
    benchmark::RunSpecifiedBenchmarks(&biljeznik);
    biljeznik.Omjer("TekstVrijednosti / snprintf", "TekstVrijednostiMilijun", "SnprintfMilijun", 1.0);
    biljeznik.Omjer("IzracunajStatistiku / plain daily pass", "IzracunajStatistikuZapisa", "ZbrojDnevnihZapisa", 5.0);
    benchmark::Shutdown();
}
