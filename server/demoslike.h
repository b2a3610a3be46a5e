#pragma once

#include "server/demorandom.h"

#include <QByteArray>

namespace rivomar::server {

// A JPEG photograph of a station and its thumbnail, as stored in dodatne_informacije.
struct DemoSlika {
    QByteArray slika;
    QByteArray slikica;
};

// Paints a landscape with a river and a staff gauge, different for every draw of `rnd`.
// Throws std::runtime_error when Qt's JPEG plugin is missing.
DemoSlika NapraviSliku(DemoRandom &rnd, int sirina = 480, int visina = 360);

} // namespace rivomar::server
