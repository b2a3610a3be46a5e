/*
 * Writes one year record as JSON text by appending to a single string. Small helpers each append
 * one member and its numbers. ZapisUJson writes the members in a fixed order: the kind, an
 * optional change time, the key and year, the 12×31 daily and 12×31×24 hourly grids with their
 * flags, the monthly series and the yearly values. Every member after the first is introduced by
 * kljuc, which prepends a comma, so the opening "kind" member must be written before any helper
 * runs.
 */
#include "core/jsonzapisa.h"

#include <charconv>
#include <cmath>
#include <functional>

namespace rivomar {

namespace {

// JSON has no NaN or infinity, so these are written as quoted strings. Everything else uses
// to_chars' shortest round-trip form for its own type, so a float 0.1 prints as 0.1 and not as its
// double expansion; 32 bytes hold any such form.
template <typename T> void broj(std::string &j, T v)
{
    if constexpr (std::is_floating_point_v<T>) {
        if (std::isnan(v)) {
            j += "\"NaN\"";
            return;
        }
        if (std::isinf(v)) {
            j += v > 0 ? "\"Infinity\"" : "\"-Infinity\"";
            return;
        }
    }
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    j.append(buf, r.ptr);
}

// Prepends the separating comma, so it must never be used for the object's first member.
void kljuc(std::string &j, const char *ime)
{
    j += ",\n  \"";
    j += ime;
    j += "\": ";
}

// Twelve values for months 1 to 12, passed as the reader's only argument.
template <typename T> void mjesecni(std::string &j, const char *ime, const std::function<T(int)> &citaj)
{
    kljuc(j, ime);
    j += '[';
    for (int m = 1; m <= 12; ++m) {
        if (m > 1)
            j += ',';
        broj(j, citaj(m));
    }
    j += ']';
}

// Every month row has 31 entries whatever the month's length; the reader is called with (day,
// month), day first.
template <typename T> void dnevni(std::string &j, const char *ime, const std::function<T(int, int)> &citaj)
{
    kljuc(j, ime);
    j += '[';
    for (int m = 1; m <= 12; ++m) {
        j += m > 1 ? ",\n    [" : "\n    [";
        for (int d = 1; d <= 31; ++d) {
            if (d > 1)
                j += ',';
            broj(j, citaj(d, m));
        }
        j += ']';
    }
    j += "\n  ]";
}

// 12 months of 31 days of 24 hours, with hours numbered 1 to 24; the reader's argument order is
// (day, hour, month).
template <typename T> void satni(std::string &j, const char *ime, const std::function<T(int, int, int)> &citaj)
{
    kljuc(j, ime);
    j += '[';
    for (int m = 1; m <= 12; ++m) {
        j += m > 1 ? ",\n    [" : "\n    [";
        for (int d = 1; d <= 31; ++d) {
            j += d > 1 ? ",\n      [" : "\n      [";
            for (int h = 1; h <= 24; ++h) {
                if (h > 1)
                    j += ',';
                broj(j, citaj(d, h, m));
            }
            j += ']';
        }
        j += "\n    ]";
    }
    j += "\n  ]";
}

template <typename T> void polje(std::string &j, const char *ime, T v)
{
    kljuc(j, ime);
    broj(j, v);
}

} // namespace

std::string ZapisUJson(const TPodaciGodine &z, std::optional<double> terminPromjene)
{
    using Z = TPodaciGodine;
    std::string j = "{\n  \"kind\": ";
    // A change time marks the text as a cache entry and adds changeTime; without one it is a plain
    // record.
    j += terminPromjene ? "\"cache\"" : "\"record\"";
    if (terminPromjene)
        polje(j, "changeTime", *terminPromjene);
    polje(j, "key", z.Kod());
    polje(j, "year", z.Godina());
    dnevni<float>(j, "daily", [&](int d, int m) { return z.Dnevna(d, m); });
    // Flags are widened to int so each is written as a number.
    dnevni<int>(j, "dailyFlags", [&](int d, int m) { return int{z.OznakaDnevne(d, m)}; });
    satni<float>(j, "hourly", [&](int d, int h, int m) { return z.Satna(d, h, m); });
    satni<int>(j, "hourlyFlags", [&](int d, int h, int m) { return int{z.OznakaSatne(d, h, m)}; });
    // Pointers to the record's monthly getters let one helper write every monthly series with the
    // same loop.
    auto vrijednosti = [&](const char *ime, float (Z::*f)(int) const) {
        mjesecni<float>(j, ime, [&](int m) { return (z.*f)(m); });
    };
    auto cijeli = [&](const char *ime, std::int16_t (Z::*f)(int) const) {
        mjesecni<int>(j, ime, [&](int m) { return int{(z.*f)(m)}; });
    };
    vrijednosti("monthlyMaximum", &Z::MjesecniMaksimum);
    vrijednosti("monthlyMinimum", &Z::MjesecniMinimum);
    vrijednosti("monthlyMean", &Z::MjesecniSrednjak);
    cijeli("monthlyMaximumFlags", &Z::OznakaMaksimuma);
    cijeli("monthlyMinimumFlags", &Z::OznakaMinimuma);
    cijeli("monthlyMeanFlags", &Z::OznakaSrednjaka);
    cijeli("monthlyMaximumDay", &Z::DanMaksimuma);
    cijeli("monthlyMinimumDay", &Z::DanMinimuma);
    polje(j, "yearlyMinimum", z.GodisnjiMinimum());
    polje(j, "yearlyMinimumDate", z.DatumMinimuma());
    polje(j, "yearlyMaximum", z.GodisnjiMaksimum());
    polje(j, "yearlyMaximumDate", z.DatumMaksimuma());
    polje(j, "yearlyMean", z.GodisnjiSrednjak());
    polje(j, "meanOfMonthlyMinima", z.SrednjakMinimuma());
    polje(j, "meanOfMonthlyMaxima", z.SrednjakMaksimuma());
    polje(j, "summaryFlags", int{z.OznakaDnevnihGodine()});
    polje(j, "yearlyFlags", int{z.OznakeStatistike()});
    polje(j, "dailyPresent", int{z.BajtDnevnih()});
    polje(j, "hourlyPresent", int{z.BajtSatnih()});
    polje(j, "statisticsComputed", int{z.BajtStatistike()});
    j += "\n}\n";
    return j;
}

} // namespace rivomar
