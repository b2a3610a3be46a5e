#pragma once

#include <QVector>

namespace rivomar::server {

// One segment of a rating curve as stored in segmenti_krivulje: stages in cm, TIP 0 power
// law, 1 parabola, 3 value pair.
struct SegmentKrivulje {
    double h1 = 0;
    double h2 = 0;
    int tip = 0;
    double a = 0;
    double b = 0;
    double c = 0;
    double d = 0;
};

// A demo rating curve Q = koef * (h - h0)^eksponent (h in m): value pairs from the zero-flow
// stage up to 40 cm above it, the power law up to the bank, a parabola with the same slope
// above the bank up to the highest stage. Segment types 3, 0 and 1 all occur.
QVector<SegmentKrivulje> NapraviKrivulju(double nulaProtokaCm, double koef, double eksponent,
                                         double obalaCm, double vrhCm);

// Discharge (m3/s) at stage H (cm), walking the segments upwards as the rating window does:
// a stage below the curve uses the first segment, one above it the last. Never negative.
float ProtokIzKrivulje(const QVector<SegmentKrivulje> &segmenti, float stanjeCm);

} // namespace rivomar::server
