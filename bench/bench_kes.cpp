#include "data/yearrecordcache.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "omjeri.h"

#include <cstdio>
#include <memory>

// A cache hit against a raw read of the same 56149-byte file: what the cache adds to the
// disk read is its checks and the decoding into a record.
namespace {

constexpr std::int32_t kKod = 5001;

struct Kes {
    Kes()
        : kes(dir.path())
    {
        rivomar::TZapisPod zapis;
        zapis.TerminPromjene = 45000.25;
        zapis.Podaci.PostaviKod(kKod);
        if (!kes.write(kKod, zapis))
            std::fprintf(stderr, "cannot write the cache file\n");
    }
    QTemporaryDir dir;
    rivomar::YearRecordCache kes;
};

Kes &kes()
{
    static Kes k;
    return k;
}

void BM_PogodakKesa(benchmark::State &state)
{
    for (auto _ : state) {
        std::optional<rivomar::TZapisPod> zapis = kes().kes.read(kKod);
        benchmark::DoNotOptimize(zapis);
    }
}
BENCHMARK(BM_PogodakKesa);

void BM_SiroviCitanje(benchmark::State &state)
{
    const QString put = kes().kes.filePath(kKod);
    for (auto _ : state) {
        QFile f(put);
        f.open(QIODevice::ReadOnly);
        QByteArray bajtovi = f.readAll();
        benchmark::DoNotOptimize(bajtovi);
    }
    state.SetBytesProcessed(state.iterations() * 56149);
}
BENCHMARK(BM_SiroviCitanje);


} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    rivomar::BiljeznikOmjera biljeznik;
    benchmark::RunSpecifiedBenchmarks(&biljeznik);
    biljeznik.Omjer("cache hit / raw read", "BM_PogodakKesa", "BM_SiroviCitanje", 2.0);
    benchmark::Shutdown();
    return 0;
}
