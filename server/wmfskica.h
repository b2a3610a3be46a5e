#pragma once

#include <QByteArray>
#include <QPoint>
#include <QString>
#include <QVector>

#include <cstdint>

namespace rivomar::server {

// Builds a small placeable Windows metafile (the format of the profile and gauging
// sketches): pens, polylines and short ASCII labels in logical units with y growing
// downwards.
class WmfSkica {
public:
    WmfSkica(int sirina, int visina);

    void Olovka(std::uint32_t bojaRgb, int debljina);
    void Linija(const QVector<QPoint> &tocke);
    void Tekst(int x, int y, const QString &tekst);

    QByteArray Bajtovi() const;

private:
    void record(std::uint16_t function, const QVector<std::int16_t> &params);

    int sirina_;
    int visina_;
    QByteArray records_;
    int objects_ = 0;
    int maxRecordWords_ = 0;
};

} // namespace rivomar::server
