#pragma once

#include <stdexcept>

namespace rivomar {

// A calendar date with the time of day, as the day numbers of the year records encode it.
struct KalendarskiTrenutak {
    int godina = 1899;
    int mjesec = 12;
    int dan = 30;
    int sat = 0;
    int minuta = 0;
    int sekunda = 0;
    int milisekunda = 0;

    friend bool operator==(const KalendarskiTrenutak &, const KalendarskiTrenutak &) = default;
};

// Raised when a date or time cannot be built (31 April, month 13, year 0, ...).
class GreskaDatuma : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Day numbers count days since 30 December 1899 (day 0); the fraction is the time of day.
// Before day 0 the whole part counts back and the fraction still adds the time of day
// forward, so -1.25 is 29 December 1899 at 06:00. Years 1 to 9999 are valid.
bool JeIspravanDatum(int godina, int mjesec, int dan);
bool JePrijestupna(int godina);
int DanaUMjesecu(int godina, int mjesec);
double DanIzDatuma(int godina, int mjesec, int dan);
double DanIzTrenutka(const KalendarskiTrenutak &t);
KalendarskiTrenutak TrenutakIzDana(double dan);

} // namespace rivomar
