#include "data/yearrecordcache.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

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

// Prints the hit's time as a multiple of the raw read's, measured in the same run.
class Omjer : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &r : runs)
            (r.benchmark_name() == "BM_PogodakKesa" ? pogodak_ : sirovo_) = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        if (sirovo_ > 0)
            std::printf("cache hit / raw read: %.2f\n", pogodak_ / sirovo_);
    }

private:
    double pogodak_ = 0;
    double sirovo_ = 0;
};

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    Omjer reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
