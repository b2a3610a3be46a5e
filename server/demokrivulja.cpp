/*
 * Builds demo rating curves as segment lists and evaluates them: NapraviKrivulju lays out
 * value-pair, power-law and parabola segments, and ProtokIzKrivulje picks the segment covering a
 * stage and passes it to segmentDischarge, which applies the formula for that segment's type.
 */
#include "server/demokrivulja.h"

#include <cmath>

namespace rivomar::server {

namespace {

float segmentDischarge(const SegmentKrivulje &s, float stanjeCm)
{
    // The coefficients work in metres, so the stage in cm is scaled first; type 3 interpolates
    // linearly from a at h1 to b at h2, and an unknown type gives 0.
    const float h = stanjeCm / 100.0f;
    const float a = float(s.a), b = float(s.b), c = float(s.c), d = float(s.d);
    switch (s.tip) {
    case 0:
        return h + b > 0.0f ? a * std::pow(h + b, c) + d : 0.0f;
    case 1:
        return a * h * h + b * h + c;
    case 3: {
        const float h1 = float(s.h1) / 100.0f, h2 = float(s.h2) / 100.0f;
        return a + (b - a) * (h - h1) / (h2 - h1);
    }
    default:
        return 0.0f;
    }
}

} // namespace

QVector<SegmentKrivulje> NapraviKrivulju(double nulaProtokaCm, double koef, double eksponent,
                                         double obalaCm, double vrhCm)
{
    const double h0 = nulaProtokaCm / 100.0;
    auto power = [&](double cm) { return koef * std::pow(std::max(cm / 100.0 - h0, 0.0), eksponent); };

    QVector<SegmentKrivulje> segmenti;
    const double kraj = nulaProtokaCm + 40.0;
    for (double h1 = nulaProtokaCm; h1 < kraj; h1 += 10.0)
        segmenti.append({h1, h1 + 10.0, 3, power(h1), power(h1 + 10.0), 0, 0});
    // Storing b = -h0 makes segmentDischarge's a*(h+b)^c equal koef*(h-h0)^eksponent.
    segmenti.append({kraj, obalaCm, 0, koef, -h0, eksponent, 0});

    const double hb = obalaCm / 100.0;
    const double qb = power(obalaCm);
    const double slope = koef * eksponent * std::pow(hb - h0, eksponent - 1.0);
    const double k = 0.35 * slope;
    // At hb this parabola gives qb, and its derivative there is 2k*hb + slope - 2k*hb = slope, so
    // it joins the power law without a jump in value or slope.
    segmenti.append({obalaCm, vrhCm, 1, k, slope - 2.0 * k * hb, qb - slope * hb + k * hb * hb, 0});
    return segmenti;
}

float ProtokIzKrivulje(const QVector<SegmentKrivulje> &segmenti, float stanjeCm)
{
    if (segmenti.isEmpty())
        return 0.0f;
    qsizetype i = 0;
    // A stage exactly equal to a segment's h2 stays in that segment.
    while (i + 1 < segmenti.size() && float(segmenti[i].h2) < stanjeCm)
        ++i;
    return std::max(0.0f, segmentDischarge(segmenti[i], stanjeCm));
}

} // namespace rivomar::server
