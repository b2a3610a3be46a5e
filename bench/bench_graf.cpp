// The data graph with a run of 50 years of hourly values (about 440,000 points): the
// series built by core from the year records and handed to QCustomPlot, then drawn, against
// the same points set as one plain QCustomPlot line and drawn, in the same run. A second
// pair replots after a zoom to one month. The process's peak memory is reported at the end.

#include "omjeri.h"

#include "core/datum.h"
#include "core/serijegrafa.h"
#include "ui/data/prikazgrafa.h"

#include <qcustomplot.h>

#include <QApplication>

#include <sys/resource.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

using namespace rivomar;

namespace {

constexpr int PrvaGodina = 1970;
constexpr int BrojGodina = 50;

// Hourly water levels with a yearly wave, a daily ripple, a gap of a few days each spring
// and dry-flagged hours in late summer.
const std::vector<TPodaciGodine> &Godine()
{
    static const std::vector<TPodaciGodine> godine = [] {
        std::vector<TPodaciGodine> v(BrojGodina);
        for (int i = 0; i < BrojGodina; ++i) {
            TPodaciGodine &z = v[std::size_t(i)];
            const int g = PrvaGodina + i;
            z.PostaviGodinu(std::int16_t(g));
            z.PostaviBajtSatnih(1);
            float najmanja = 1e9f, najveca = -1e9f;
            for (int m = 1; m <= 12; ++m)
                for (int d = 1; d <= 31; ++d)
                    for (int h = 1; h <= 24; ++h) {
                        float vr = NepostojeciDan;
                        if (d <= DanaUMjesecu(g, m)) {
                            const double t = (m - 1) * 30.4 + d + h / 24.0;
                            vr = float(150.0 + 80.0 * std::sin(t / 58.0) + 5.0 * std::sin(h / 3.8) + i);
                            if (m == 4 && d >= 10 && d <= 13)
                                vr = NemaPodatka;
                            if (m == 8 && d >= 20 && d <= 22)
                                z.PostaviOznakuSatne(d, h, m, OznakaSuhog);
                            if (vr > NemaPodatka) {
                                najmanja = std::min(najmanja, vr);
                                najveca = std::max(najveca, vr);
                            }
                        }
                        z.PostaviSatnu(d, h, m, vr);
                    }
            for (int m = 1; m <= 12; ++m)
                for (int d = 1; d <= 31; ++d)
                    z.PostaviDnevnu(d, m, d <= DanaUMjesecu(g, m) ? 150.0f : NepostojeciDan);
            z.PostaviGodisnjiMinimum(najmanja);
            z.PostaviGodisnjiMaksimum(najveca);
        }
        return v;
    }();
    return godine;
}

TOpisMjerenja Opis()
{
    TOpisMjerenja o;
    o.Tip = TipVodostaj;
    o.Kratica = "H";
    o.Jedinica = "cm";
    o.HidroloskoMjerenje = 1;
    return o;
}

// A chart as the graph window sets it up, shown offscreen so that a replot paints.
std::unique_ptr<QCustomPlot> NoviGraf()
{
    auto chart = std::make_unique<QCustomPlot>();
    chart->resize(1100, 640);
    PripremiOsi(*chart);
    chart->show();
    return chart;
}

// What the window does for a run of years with only "Satni podaci" drawn.
struct GrafNiza {
    std::unique_ptr<QCustomPlot> chart = NoviGraf();
    QCPGraph *linija = chart->addGraph();
    QCPGraph *oznake = chart->addGraph();
    std::vector<QCPGraph *> dodatneLinije, dodatneOznake;
    TGrafPodataka graf;
    TSerijaGrafa serija, serijaOznaka;

    GrafNiza()
    {
        linija->setAdaptiveSampling(true);
        oznake->setAdaptiveSampling(true);
    }

    void Nacrtaj()
    {
        const TOpisMjerenja opis = Opis();
        PripremiSerije(serija, serijaOznaka, graf, false, opis);
        serija.Rezerviraj(Godine().size() * NajviseSatnihTocaka);
        bool prvi = true;
        for (const TPodaciGodine &z : Godine()) {
            CrtajDnevne(prvi, BojaBijela, opis, z, graf, serijaOznaka, serija);
            CrtajSatne(prvi, BojaPlava, opis, z, graf, serijaOznaka, serija);
            prvi = false;
        }
        PrenesiSeriju(*chart, linija, dodatneLinije, serija, false);
        PrenesiSeriju(*chart, oznake, dodatneOznake, serijaOznaka, true);
        PrenesiOsi(*chart, graf);
        chart->replot(QCustomPlot::rpImmediateRefresh);
    }
};

// The same points as plain coordinates, the way any caller would have them.
struct GoleTocke {
    std::vector<double> x, y;
    GoleTocke()
    {
        GrafNiza niz;
        niz.Nacrtaj();
        for (const TTockaGrafa &t : niz.serija.Tocke) {
            x.push_back(USekunde(t.x));
            y.push_back(t.prazna ? std::nan("") : t.y);
        }
    }
};

const GoleTocke &Gole()
{
    static const GoleTocke gole;
    return gole;
}

struct ObicnaLinija {
    std::unique_ptr<QCustomPlot> chart = NoviGraf();
    QCPGraph *linija = chart->addGraph();

    ObicnaLinija() { linija->setAdaptiveSampling(true); }

    void Nacrtaj()
    {
        const GoleTocke &g = Gole();
        QVector<QCPGraphData> podaci;
        podaci.reserve(qsizetype(g.x.size()));
        for (std::size_t i = 0; i < g.x.size(); ++i)
            podaci.append({g.x[i], g.y[i]});
        linija->data()->set(podaci, true);
        linija->setPen(QPen(Qt::blue));
        chart->xAxis->setRange(g.x.front(), g.x.back());
        chart->yAxis->rescale();
        chart->replot(QCustomPlot::rpImmediateRefresh);
    }
};

void ZumirajMjesec(QCustomPlot &chart)
{
    const double sredina = USekunde(DanIzDatuma(PrvaGodina + BrojGodina / 2, 6, 1));
    chart.xAxis->setRange(sredina, sredina + 30 * 86400.0);
    chart.replot(QCustomPlot::rpImmediateRefresh);
}

void GrafNizaPrviCrtez(benchmark::State &state)
{
    for (auto _ : state) {
        GrafNiza niz;
        niz.Nacrtaj();
        state.counters["tocaka"] = double(niz.serija.Tocke.size());
    }
}
BENCHMARK(GrafNizaPrviCrtez)->Unit(benchmark::kMillisecond);

void ObicnaLinijaPrviCrtez(benchmark::State &state)
{
    Gole();
    for (auto _ : state) {
        ObicnaLinija obicna;
        obicna.Nacrtaj();
    }
}
BENCHMARK(ObicnaLinijaPrviCrtez)->Unit(benchmark::kMillisecond);

void GrafNizaZumiranje(benchmark::State &state)
{
    GrafNiza niz;
    niz.Nacrtaj();
    for (auto _ : state)
        ZumirajMjesec(*niz.chart);
}
BENCHMARK(GrafNizaZumiranje)->Unit(benchmark::kMillisecond);

void ObicnaLinijaZumiranje(benchmark::State &state)
{
    ObicnaLinija obicna;
    obicna.Nacrtaj();
    for (auto _ : state)
        ZumirajMjesec(*obicna.chart);
}
BENCHMARK(ObicnaLinijaZumiranje)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplikacija(argc, argv);
    benchmark::Initialize(&argc, argv);
    BiljeznikOmjera biljeznik;
    benchmark::RunSpecifiedBenchmarks(&biljeznik);
    biljeznik.Omjer("run of 50 hourly years, first draw / plain line", "GrafNizaPrviCrtez", "ObicnaLinijaPrviCrtez", 2.0);
    biljeznik.Omjer("run of 50 hourly years, zoom replot / plain", "GrafNizaZumiranje", "ObicnaLinijaZumiranje", 2.0);
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    std::printf("peak memory %.1f MB (target under 300 MB)\n", double(r.ru_maxrss) / 1024.0);
    benchmark::Shutdown();
}
