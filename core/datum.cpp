/*
 * Converts between calendar dates with a time of day and day numbers counted from 1899-12-30,
 * accepting years 1 to 9999. DanIzDatuma and DanIzTrenutka validate their input, count days since
 * 1970 with danaOdEpohe and shift the count by PomakEpohe. TrenutakIzDana reverses this through
 * datumIzEpohe. The time of day travels as the magnitude of the fraction, in whole milliseconds.
 */
#include "core/datum.h"

#include <cmath>
#include <cstdio>

namespace rivomar {

namespace {

// Days from 1970-01-01 of a proleptic Gregorian date (H. Hinnant's civil-date algorithm).
long long danaOdEpohe(long long y, unsigned m, unsigned d)
{
    // The count starts each year on 1 March, so January and February belong to the previous year
    // and the leap day falls last.
    y -= m <= 2;
    // Integer division truncates toward zero, so a negative year first subtracts 399 to land in
    // the correct 400-year era.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

// Reverses danaOdEpohe: it finds the era, the year within it and the day counted from March.
// Months 1 and 2 then belong to the following civil year, hence the y + (m <= 2).
void datumIzEpohe(long long z, int &y, int &m, int &d)
{
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long yy = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}

// 1899-12-30 counted from 1970-01-01.
constexpr long long PomakEpohe = -25569;
// Day numbers of 0001-01-01 and 9999-12-31.
constexpr double PrviDan = -693593.0;
constexpr double ZadnjiDan = 2958465.0;
constexpr long long MilisekundiDana = 86400000;

} // namespace

bool JePrijestupna(int godina)
{
    // Gregorian rule: 1900 is not a leap year, 2000 is.
    return (godina % 4 == 0 && godina % 100 != 0) || godina % 400 == 0;
}

int DanaUMjesecu(int godina, int mjesec)
{
    static constexpr int dana[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Returning 0 for a bad month makes JeIspravanDatum reject every day of it.
    if (mjesec < 1 || mjesec > 12)
        return 0;
    return dana[mjesec - 1] + (mjesec == 2 && JePrijestupna(godina) ? 1 : 0);
}

bool JeIspravanDatum(int godina, int mjesec, int dan)
{
    return godina >= 1 && godina <= 9999 && mjesec >= 1 && mjesec <= 12 && dan >= 1
        && dan <= DanaUMjesecu(godina, mjesec);
}

double DanIzDatuma(int godina, int mjesec, int dan)
{
    if (!JeIspravanDatum(godina, mjesec, dan)) {
        char poruka[96];
        std::snprintf(poruka, sizeof poruka, "Neispravan datum: %d. %d. %d.", dan, mjesec, godina);
        throw GreskaDatuma(poruka);
    }
    // For 1900-01-01, danaOdEpohe gives -25567, and -25567 - (-25569) = 2, two days after
    // 1899-12-30.
    return static_cast<double>(danaOdEpohe(godina, unsigned(mjesec), unsigned(dan)) - PomakEpohe);
}

double DanIzTrenutka(const KalendarskiTrenutak &t)
{
    if (t.sat < 0 || t.sat > 23 || t.minuta < 0 || t.minuta > 59 || t.sekunda < 0 || t.sekunda > 59
        || t.milisekunda < 0 || t.milisekunda > 999) {
        char poruka[96];
        std::snprintf(poruka, sizeof poruka, "Neispravno vrijeme: %02d:%02d:%02d.%03d", t.sat, t.minuta, t.sekunda,
                      t.milisekunda);
        throw GreskaDatuma(poruka);
    }
    const double dan = DanIzDatuma(t.godina, t.mjesec, t.dan);
    const double vrijeme =
        static_cast<double>(((t.sat * 60LL + t.minuta) * 60 + t.sekunda) * 1000 + t.milisekunda) / MilisekundiDana;
    // Day -1 (1899-12-29) at 06:00 gives -1 - 0.25 = -1.25. Day 2 at 06:00 gives 2.25, and day 0
    // at 06:00 gives 0.25.
    return dan >= 0 ? dan + vrijeme : dan - vrijeme;
}

KalendarskiTrenutak TrenutakIzDana(double dan)
{
    if (!std::isfinite(dan) || dan < PrviDan - 1.0 || dan >= ZadnjiDan + 1.0)
        throw GreskaDatuma("Broj dana izvan raspona datuma");
    double cijeli = std::trunc(dan);
    // trunc moves toward zero, so for -1.25 the day is -1 and fabs(-0.25) gives 21600000 ms, which
    // is 06:00. Rounding to the nearest millisecond absorbs floating-point error.
    long long ms = std::llround(std::fabs(dan - cijeli) * MilisekundiDana);
    // Rounding can reach a full day, as with 2.9999999999, so the carry turns it into day 3 at
    // 00:00. For -1.9999999999 the same carry gives day 0.
    if (ms >= MilisekundiDana) {
        ms -= MilisekundiDana;
        cijeli += 1.0;
    }
    KalendarskiTrenutak t;
    datumIzEpohe(static_cast<long long>(cijeli) + PomakEpohe, t.godina, t.mjesec, t.dan);
    // Catches day numbers that pass the first check but leave years 1 to 9999 after truncation or
    // the carry, such as exactly -693594 or ZadnjiDan + 0.9999999999.
    if (t.godina < 1 || t.godina > 9999)
        throw GreskaDatuma("Broj dana izvan raspona datuma");
    t.milisekunda = static_cast<int>(ms % 1000);
    t.sekunda = static_cast<int>(ms / 1000 % 60);
    t.minuta = static_cast<int>(ms / 60000 % 60);
    t.sat = static_cast<int>(ms / 3600000);
    return t;
}

} // namespace rivomar
