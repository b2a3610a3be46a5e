/*
 * Paints a synthetic river landscape pixel by pixel and returns it as two JPEG byte arrays, full
 * size and quarter size. NapraviSliku first draws every scene parameter from rnd: the ridge phase
 * and frequency, the horizon and river lines, three base colours and the gauge column. It then
 * paints rows from top to bottom, choosing sky, hill or water for each pixel. A striped gauge is
 * laid over that, and grain from a forked generator is added last. jpeg encodes through an
 * in-memory buffer, and mix blends two colours one channel at a time.
 */
#include "server/demoslike.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace rivomar::server {

namespace {

// Encodes into bytes through a QBuffer, so nothing is written to disk. Any writer failure, such as
// a missing JPEG plugin, becomes a runtime_error that carries Qt's message.
QByteArray jpeg(const QImage &image, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    if (!writer.write(image))
        throw std::runtime_error("cannot write JPEG pictures (Qt's jpeg image plugin, package "
                                 "libqt6gui6): " + writer.errorString().toStdString());
    return bytes;
}

QRgb mix(QRgb a, QRgb b, double t)
{
    auto m = [t](int x, int y) { return std::clamp(int(x + (y - x) * t), 0, 255); };
    return qRgb(m(qRed(a), qRed(b)), m(qGreen(a), qGreen(b)), m(qBlue(a), qBlue(b)));
}

} // namespace

DemoSlika NapraviSliku(DemoRandom &rnd, int sirina, int visina)
{
    QImage image(sirina, visina, QImage::Format_RGB32);
    const double hillPhase = rnd.uniform(0, 6.28), hillFreq = rnd.uniform(0.01, 0.03);
    const double horizon = visina * rnd.uniform(0.35, 0.5);
    const double riverTop = visina * rnd.uniform(0.62, 0.72);
    const QRgb sky = qRgb(rnd.integer(90, 140), rnd.integer(150, 190), rnd.integer(220, 250));
    const QRgb hill = qRgb(rnd.integer(40, 80), rnd.integer(90, 130), rnd.integer(40, 70));
    const QRgb water = qRgb(rnd.integer(40, 70), rnd.integer(90, 120), rnd.integer(120, 160));
    const int gaugeX = int(sirina * rnd.uniform(0.55, 0.8));
    // fork is const, so rnd advances only by the scene draws above, however many grain values the
    // pixels consume.
    DemoRandom grain = rnd.fork(7);
    for (int y = 0; y < visina; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < sirina; ++x) {
            // The ridge swings at most 35 pixels around the horizon, as the sum of two sines with
            // amplitudes 25 and 10.
            const double ridge = horizon + 25.0 * std::sin(hillPhase + x * hillFreq) + 10.0 * std::sin(x * 0.07);
            QRgb c;
            // The water blend factor runs from -0.05 to 0.25, and mix clamps the slightly negative
            // end.
            if (y < ridge)
                c = mix(sky, qRgb(235, 240, 250), double(y) / visina);
            else if (y < riverTop)
                c = mix(hill, qRgb(120, 140, 80), (y - ridge) / (riverTop - ridge + 1));
            else
                c = mix(water, qRgb(200, 220, 230), 0.15 * std::sin(x * 0.2 + y * 0.9) + 0.1);
            // The gauge is 8 pixels wide and runs from 90 rows above riverTop to 30 below. It
            // alternates red and white every 10 rows and is painted over any band.
            if (x >= gaugeX && x < gaugeX + 8 && y > riverTop - 90 && y < riverTop + 30)
                c = ((y / 10) % 2) ? qRgb(220, 30, 30) : qRgb(245, 245, 245);
            // next() % 9 gives 0 to 8, so n is -4 to 4. The same shift is added to all three
            // channels and then clamped.
            const int n = int(grain.next() % 9) - 4;
            line[x] = qRgb(std::clamp(qRed(c) + n, 0, 255), std::clamp(qGreen(c) + n, 0, 255),
                           std::clamp(qBlue(c) + n, 0, 255));
        }
    }
    // Quarter size with the aspect ratio kept, for example 480 by 360 becomes 120 by 90.
    const QImage thumb = image.scaled(sirina / 4, visina / 4, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return {jpeg(image, 80), jpeg(thumb, 85)};
}

} // namespace rivomar::server
