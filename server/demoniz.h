#pragma once

#include "server/demorandom.h"

#include <cstdint>
#include <vector>

namespace rivomar::server {

// Shape of one synthetic measurement series.
struct ParametriNiza {
    double osnova = 150;         // mean value
    double sezona = 60;          // seasonal amplitude
    int danVrha = 100;           // day of the year of the seasonal peak
    double drugiVrh = 0.3;       // weight of a second, half-year harmonic
    double sum = 8;              // day-to-day noise (standard deviation)
    double trajanjeSuma = 0.9;   // day-to-day correlation of the noise
    double poplava = 120;        // mean flood peak above the current value (negative: downwards)
    double brojPoplava = 4;      // floods per year
    double opadanje = 4;         // flood recession time constant, days
    double dnevniHod = 0;        // amplitude of the daily cycle (peak at 15 h)
    double suhoIspod = -1e9;     // values below this are a dry bed
    double najmanje = -1e9;      // values are never below this (except dry)
    int decimale = 0;
    bool led = false;            // winter ice on the water
};

// A continuous synthetic series over whole years: hourly values with floods, seasons and
// noise, daily means, and a flag word per day (ice, dry, missing gaps, estimated, corrected
// and unreliable days). Deterministic for a given generator.
class DemoNiz {
public:
    DemoNiz(const ParametriNiza &p, int prvaGodina, int zadnjaGodina, DemoRandom rnd);

    // A missing value is NemaPodatka, a dry one Suho; `sat` is 0 to 23.
    float Satna(int godina, int mjesec, int dan, int sat) const;
    float Dnevna(int godina, int mjesec, int dan) const;
    std::int16_t Oznaka(int godina, int mjesec, int dan) const;

private:
    int index(int godina, int mjesec, int dan) const;

    int prvaGodina_;
    long long prviDan_;
    std::vector<float> satne_;
    std::vector<float> dnevne_;
    std::vector<std::int16_t> oznake_;
};

} // namespace rivomar::server
