/*
 * Generates one synthetic measured series for the demo database. The constructor builds hourly
 * values over whole calendar years from a seasonal cycle, correlated noise, a daily swing and
 * random floods, then derives daily means and per-day quality flags; the accessors read these by
 * date. Every value comes from rnd draws taken in a fixed order, so adding, removing or reordering
 * a draw changes everything drawn after it. Dry hours and days hold Suho, and gaps hold
 * NemaPodatka.
 */
#include "server/demoniz.h"

#include "core/oznake.h"
#include "core/tpodacigodine.h"

#include <QDate>

#include <cmath>
#include <numbers>

namespace rivomar::server {

namespace {

constexpr std::int16_t ledUzObalu = 1;
constexpr std::int16_t ledohod = 2;
constexpr std::int16_t ledostaj = 3;

// Rounds to a number of decimals: rounded(1.2345, 2) scales to 123.45, rounds to 123 and returns
// 1.23.
double rounded(double v, int decimals)
{
    const double f = std::pow(10.0, decimals);
    return std::round(v * f) / f;
}

} // namespace

DemoNiz::DemoNiz(const ParametriNiza &p, int prvaGodina, int zadnjaGodina, DemoRandom rnd)
    : prvaGodina_(prvaGodina), prviDan_(QDate(prvaGodina, 1, 1).toJulianDay())
{
    const int days = int(QDate(zadnjaGodina, 12, 31).toJulianDay() - prviDan_ + 1);
    const int hours = days * 24;
    std::vector<double> level(std::size_t(hours), 0.0);

    // Seasons and correlated noise, drawn per day and interpolated over the hours.
    std::vector<double> daily(std::size_t(days) + 1);
    // Noise follows a first-order autoregressive step, where the sqrt(1 - r^2) factor keeps its
    // spread at p.sum while trajanjeSuma lies between -1 and 1. The loop also fills daily[days],
    // the value that the last day's hours interpolate towards.
    double noise = 0;
    for (int d = 0; d <= days; ++d) {
        const QDate date = QDate::fromJulianDay(prviDan_ + d);
        const double phase = 2.0 * std::numbers::pi * (date.dayOfYear() - p.danVrha) / 365.25;
        noise = p.trajanjeSuma * noise + std::sqrt(1 - p.trajanjeSuma * p.trajanjeSuma) * p.sum * rnd.normal();
        // drugiVrh blends a yearly and a half-yearly cosine: at 0 there is one peak on day
        // danVrha, and at 1 there are two peaks half a year apart.
        daily[std::size_t(d)] = p.osnova + p.sezona * ((1 - p.drugiVrh) * std::cos(phase)
                                                       + p.drugiVrh * std::cos(2 * phase)) + noise;
    }
    for (int h = 0; h < hours; ++h) {
        const int d = h / 24;
        const double t = (h % 24) / 24.0;
        // Hour 0 takes the day's own value and hour 12 the midpoint towards the next day; the
        // daily swing peaks at hour 15.
        level[std::size_t(h)] = daily[std::size_t(d)] * (1 - t) + daily[std::size_t(d) + 1] * t
            + p.dnevniHod * std::cos(2.0 * std::numbers::pi * ((h % 24) - 15) / 24.0);
    }

    // Floods: a quick rise and an exponential recession, more often in the wet seasons.
    for (int d = 0; d < days && p.brojPoplava > 0; ++d) {
        const QDate date = QDate::fromJulianDay(prviDan_ + d);
        const double wet = 1.0 + 0.8 * std::cos(2.0 * std::numbers::pi * (date.dayOfYear() - p.danVrha) / 365.25);
        // wet runs from 0.2 to 1.8 and averages about 1 over a year, so roughly brojPoplava floods
        // start each year, bunched near danVrha.
        if (!rnd.chance(p.brojPoplava / 365.25 * wet))
            continue;
        const double peak = (p.poplava > 0 ? 1 : -1) * rnd.exponential(std::abs(p.poplava));
        const int start = d * 24 + rnd.integer(0, 23);
        const int rise = rnd.integer(8, 48);
        const double tau = p.opadanje * 24.0 * rnd.uniform(0.6, 1.5);
        // The level rises linearly for rise hours, then decays with time constant tau; after 8*tau
        // hours of recession exp(-8) leaves about 0.03% of the peak, so the flood stops there.
        // Overlapping floods add up.
        for (int h = start; h < hours && h < start + rise + int(8 * tau); ++h) {
            const int k = h - start;
            level[std::size_t(h)] += k < rise ? peak * k / rise : peak * std::exp(-(k - rise) / tau);
        }
    }

    satne_.resize(std::size_t(hours));
    for (int h = 0; h < hours; ++h) {
        // The clamp to najmanje comes before the dry test, and only non-dry values are rounded to
        // decimale.
        double v = std::max(level[std::size_t(h)], p.najmanje);
        satne_[std::size_t(h)] = v < p.suhoIspod ? Suho : float(rounded(v, p.decimale));
    }

    dnevne_.resize(std::size_t(days));
    oznake_.assign(std::size_t(days), 0);
    for (int d = 0; d < days; ++d) {
        double sum = 0;
        int wet = 0;
        for (int h = d * 24; h < d * 24 + 24; ++h) {
            if (satne_[std::size_t(h)] != Suho) {
                sum += satne_[std::size_t(h)];
                ++wet;
            }
        }
        // A day needs at least 12 non-dry hours to get a mean: with 11 wet hours it becomes Suho
        // and is flagged OznakaSuh.
        if (wet < 12) {
            dnevne_[std::size_t(d)] = Suho;
            oznake_[std::size_t(d)] = OznakaSuh;
        } else {
            dnevne_[std::size_t(d)] = float(rounded(sum / wet, p.decimale));
        }
    }

    // Quality: ice spells in winter, corrected and unreliable days, and each year perhaps
    // one gap that is either missing or filled with estimates.
    for (int godina = prvaGodina; godina <= zadnjaGodina; ++godina) {
        if (p.led && rnd.chance(0.6)) {
            // The spell starts from about ten days before 1 January to about thirty after, so it
            // can reach back into the previous December. Days outside the series, and dry days,
            // are skipped.
            const int start = index(godina, 1, 1) + rnd.integer(0, 40) - 10;
            const int length = rnd.integer(5, 25);
            for (int k = 0; k < length; ++k) {
                const int d = start + k;
                if (d < 0 || d >= days || dnevne_[std::size_t(d)] == Suho)
                    continue;
                // The first two days get ledUzObalu, the last two ledohod and the rest ledostaj,
                // which also adds OznakaProcijenjen. The codes are ORed in, so an existing flag
                // such as OznakaSuh stays.
                const std::int16_t ice = k < 2 ? ledUzObalu : (k >= length - 2 ? ledohod : ledostaj);
                oznake_[std::size_t(d)] = std::int16_t(oznake_[std::size_t(d)] | ice | (ice == ledostaj ? OznakaProcijenjen : 0));
            }
        }
        if (rnd.chance(0.35)) {
            const int start = index(godina, 1, 1) + rnd.integer(0, 340);
            const int length = rnd.integer(2, 20);
            const bool estimated = rnd.chance(0.4);
            // The gap may run past the year's end but stops at the series end. An estimated gap
            // keeps its values, while a missing one replaces the day's mean and all 24 hours with
            // NemaPodatka and clears the day's flags.
            for (int d = start; d < start + length && d < days; ++d) {
                if (estimated) {
                    oznake_[std::size_t(d)] = std::int16_t(oznake_[std::size_t(d)] | OznakaProcijenjen);
                } else {
                    dnevne_[std::size_t(d)] = NemaPodatka;
                    oznake_[std::size_t(d)] = 0;
                    for (int h = d * 24; h < d * 24 + 24; ++h)
                        satne_[std::size_t(h)] = NemaPodatka;
                }
            }
        }
    }
    for (int d = 0; d < days; ++d) {
        // Missing days never receive the corrected or unreliable flags.
        if (dnevne_[std::size_t(d)] == NemaPodatka)
            continue;
        if (rnd.chance(0.01))
            oznake_[std::size_t(d)] = std::int16_t(oznake_[std::size_t(d)] | OznakaKorigiran);
        if (rnd.chance(0.004))
            oznake_[std::size_t(d)] = std::int16_t(oznake_[std::size_t(d)] | OznakaNepouzdan);
    }
}

// Day offset from 1 January of the first year. The accessors do no range check, so the date must
// lie within the series and sat must be within 0 to 23.
int DemoNiz::index(int godina, int mjesec, int dan) const
{
    return int(QDate(godina, mjesec, dan).toJulianDay() - prviDan_);
}

float DemoNiz::Satna(int godina, int mjesec, int dan, int sat) const
{
    return satne_[std::size_t(index(godina, mjesec, dan) * 24 + sat)];
}

float DemoNiz::Dnevna(int godina, int mjesec, int dan) const
{
    return dnevne_[std::size_t(index(godina, mjesec, dan))];
}

std::int16_t DemoNiz::Oznaka(int godina, int mjesec, int dan) const
{
    return oznake_[std::size_t(index(godina, mjesec, dan))];
}

} // namespace rivomar::server
