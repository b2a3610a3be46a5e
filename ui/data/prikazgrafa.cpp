/*
 * Moves the core's graph description onto a QCustomPlot. The core counts time in days, and the
 * date-time axis counts in seconds from the day DanEpohe, so every x value passes through
 * USekunde. PripremiOsi sets up the axes' tickers once. PrenesiOsi then copies ranges, labels and
 * formats onto them, and PrenesiSeriju fills one graph per series. PrenesiSeriju also keeps the
 * extra per-colour graphs in a caller-held vector, so that the next call can remove them.
 */
#include "ui/data/prikazgrafa.h"

#include <qcustomplot.h>

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

namespace rivomar {

namespace {

constexpr double DanEpohe = 25569.0;

// Packs a colour into one 24-bit number so colours can be counted and looked up by equality;
// IzKljuca unpacks it.
std::uint32_t Kljuc(Boja b) { return (std::uint32_t(b.r) << 16) | (std::uint32_t(b.g) << 8) | b.b; }
QColor IzKljuca(std::uint32_t k) { return QColor(int(k >> 16) & 0xFF, int(k >> 8) & 0xFF, int(k) & 0xFF); }

// A fixed-step ticker whose labels are formatted by the core's TekstOznakeOsi with the axis's
// format string.
class TickerVrijednosti : public QCPAxisTickerFixed {
public:
    std::string format = "#####0.#";

protected:
    QString getTickLabel(double tick, const QLocale &, QChar, int) override
    {
        return QString::fromStdString(TekstOznakeOsi(tick, format));
    }
};

} // namespace

// For example, day DanEpohe + 1.5 gives 129600 seconds, and UDan turns it back.
double USekunde(double dan) { return (dan - DanEpohe) * 86400.0; }
double UDan(double sekunde) { return sekunde / 86400.0 + DanEpohe; }

QString FormatDatuma(const std::string &format)
{
    // Only days, months, years and hours occur, so the month is the one letter to change.
    return QString::fromStdString(format).replace(QStringLiteral("mm"), QStringLiteral("MM"));
}

void PripremiOsi(QCustomPlot &chart)
{
    auto vrijeme = QSharedPointer<QCPAxisTickerDateTime>::create();
    // The axis is set to UTC so that the seconds computed from day numbers are not shifted by the
    // local time zone.
    vrijeme->setDateTimeSpec(Qt::UTC);
    vrijeme->setDateTimeFormat(QStringLiteral("dd/MM"));
    chart.xAxis->setTicker(vrijeme);
    auto vrijednosti = QSharedPointer<TickerVrijednosti>::create();
    vrijednosti->setScaleStrategy(QCPAxisTickerFixed::ssMultiples);
    chart.yAxis->setTicker(vrijednosti);
    // The right axis stays hidden until a graph's description asks for it.
    chart.yAxis2->setVisible(false);
}

void PrenesiOsi(QCustomPlot &chart, const TGrafPodataka &graf)
{
    const TOsGrafa &vrijeme = graf.VremenskaOs;
    // A range whose maximum is not above its minimum is ignored, and the axis keeps its current
    // range.
    if (vrijeme.Maksimum > vrijeme.Minimum)
        chart.xAxis->setRange(USekunde(vrijeme.Minimum), USekunde(vrijeme.Maksimum));
    if (auto t = chart.xAxis->ticker().dynamicCast<QCPAxisTickerDateTime>(); t && !vrijeme.FormatOznaka.empty())
        t->setDateTimeFormat(FormatDatuma(vrijeme.FormatOznaka));

    const TOsGrafa &os = graf.LijevaOs;
    // The left range is applied only when set by hand; otherwise the axis keeps whatever range it
    // already has.
    if (os.Rucna && os.Maksimum > os.Minimum)
        chart.yAxis->setRange(os.Minimum, os.Maksimum);
    chart.yAxis->setRangeReversed(os.Obrnuta);
    chart.yAxis->setLabel(QString::fromStdString(os.Naslov));
    // Step and format are changed together, and only for a positive step, so a zero step never
    // reaches the ticker.
    if (auto t = chart.yAxis->ticker().dynamicCast<TickerVrijednosti>(); t && os.Korak > 0.0) {
        t->setTickStep(os.Korak);
        t->format = os.FormatOznaka;
    }
    chart.yAxis2->setVisible(graf.DesnaOs.Vidljiva);
    chart.yAxis2->setLabel(QString::fromStdString(graf.DesnaOs.Naslov));
}

void PrenesiSeriju(QCustomPlot &chart, QCPGraph *linija, std::vector<QCPGraph *> &dodatne,
                   const TSerijaGrafa &serija, bool samoOznake)
{
    // Graphs added by the previous call are removed first, so repeated transfers do not pile up
    // extra graphs.
    for (QCPGraph *g : dodatne)
        chart.removeGraph(g);
    dodatne.clear();

    // The line takes the colour most of its points carry; a series has one or two.
    std::vector<std::pair<std::uint32_t, std::size_t>> koliko;
    std::size_t bijelih = 0;
    for (const TTockaGrafa &t : serija.Tocke) {
        if (t.prazna)
            continue;
        // White points are counted apart: they never pick the line's colour, and each one needs an
        // extra slot below.
        if (t.boja == BojaBijela) {
            ++bijelih;
            continue;
        }
        const std::uint32_t k = Kljuc(t.boja);
        auto it = std::find_if(koliko.begin(), koliko.end(), [k](const auto &p) { return p.first == k; });
        if (it == koliko.end())
            koliko.emplace_back(k, 1);
        else
            ++it->second;
    }
    std::uint32_t glavna = 0;
    std::size_t najvise = 0;
    // Strict comparison keeps the first colour to reach the highest count. With no coloured
    // points, `glavna` stays 0 and the line is black. For example, 10 blue points and 3 red ones
    // give a blue line with the 3 red points as extra discs.
    for (auto [boja, broj] : koliko)
        if (broj > najvise) {
            glavna = boja;
            najvise = broj;
        }
    const QColor bojaLinije = IzKljuca(glavna);

    // Written in place: the points of a run of years are many.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Sized exactly: one entry per point, plus one more for each white point in line mode, where a
    // white point writes a gap before its value.
    QVector<QCPGraphData> podaci(qsizetype(serija.Tocke.size() + (samoOznake ? 0 : bijelih)));
    QCPGraphData *p = podaci.data();
    std::vector<std::pair<std::uint32_t, QVector<QCPGraphData>>> druge;
    // Stays true only if x never decreases, which lets the plot skip sorting the data it is given.
    bool slozeno = true;
    double zadnji = -std::numeric_limits<double>::infinity();
    for (const TTockaGrafa &t : serija.Tocke) {
        const double x = USekunde(t.x);
        if (x < zadnji)
            slozeno = false;
        zadnji = x;
        if (t.prazna) {
            *p++ = {x, nan};
            continue;
        }
        // In marker-only mode every point keeps the line's colour and no per-colour graphs are
        // made.
        if (samoOznake) {
            *p++ = {x, t.y};
            continue;
        }
        const bool bijela = t.boja == BojaBijela;
        // The NaN before a white point ends the line there, so no segment leads into the white
        // point, though its value is still plotted.
        if (bijela)
            *p++ = {x, nan};
        *p++ = {x, t.y};
        // A point of another colour stays in the main line and is also redrawn as a disc in its
        // own colour on a graph for that colour.
        if (!bijela && Kljuc(t.boja) != glavna) {
            const std::uint32_t k = Kljuc(t.boja);
            auto it = std::find_if(druge.begin(), druge.end(), [k](const auto &d) { return d.first == k; });
            if (it == druge.end())
                it = druge.insert(druge.end(), {k, {}});
            it->second.append({x, t.y});
        }
    }
    linija->data()->set(podaci, slozeno);
    if (samoOznake) {
        // Marker-only mode draws filled discs of size 5 and no line.
        linija->setLineStyle(QCPGraph::lsNone);
        linija->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssDisc, bojaLinije, bojaLinije, 5));
    } else {
        linija->setLineStyle(QCPGraph::lsLine);
        linija->setPen(QPen(bojaLinije, 1));
        linija->setScatterStyle(serija.OznakeTocaka ? QCPScatterStyle(QCPScatterStyle::ssCircle, bojaLinije, 4)
                                                    : QCPScatterStyle(QCPScatterStyle::ssNone));
    }
    linija->setName(QString::fromStdString(serija.Naslov));
    if (serija.ULegendi)
        linija->addToLegend();
    else
        linija->removeFromLegend();

    for (auto &[kljuc, tocke] : druge) {
        const QColor boja = IzKljuca(kljuc);
        // Each extra graph uses the main line's axes, stays out of the legend, and is kept in
        // `dodatne` so the next call removes it.
        QCPGraph *d = chart.addGraph(linija->keyAxis(), linija->valueAxis());
        d->removeFromLegend();
        d->setLineStyle(QCPGraph::lsNone);
        d->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssDisc, boja, boja, 5));
        d->data()->set(tocke, slozeno);
        dodatne.push_back(d);
    }
}

} // namespace rivomar
