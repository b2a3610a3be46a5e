/*
 * Tests the day-number calendar. Day 0 is 1899-12-30, negative numbers run back to year 1, and the
 * fraction of a number is the time of day. The tests check conversions in both directions,
 * millisecond time parts and GreskaDatuma for dates, times and numbers that cannot exist.
 */
#include "core/datum.h"

#include <gtest/gtest.h>

namespace rivomar {
namespace {

TEST(Datum, DayNumbersOfCalendarDates)
{
    struct Slucaj {
        int g, m, d;
        double dan;
    };
    // 1900-03-01 is day 61 because February 1900 ends at day 60 with no 29th; this matches
    // 1900-02-29 being rejected below. The range runs from 0001-01-01 (-693593) to 9999-12-31
    // (2958465).
    const Slucaj slucajevi[] = {
        {1899, 12, 30, 0.0},  {1899, 12, 31, 1.0},    {1900, 1, 1, 2.0},       {1900, 3, 1, 61.0},
        {1900, 4, 8, 99.0},   {2000, 1, 1, 36526.0},  {2000, 2, 29, 36585.0},  {2024, 12, 31, 45657.0},
        {1899, 12, 29, -1.0}, {1800, 1, 1, -36522.0}, {1, 1, 1, -693593.0},    {9999, 12, 31, 2958465.0},
    };
    for (const auto &s : slucajevi) {
        SCOPED_TRACE(s.dan);
        EXPECT_EQ(DanIzDatuma(s.g, s.m, s.d), s.dan);
        const KalendarskiTrenutak t = TrenutakIzDana(s.dan);
        EXPECT_EQ(t, (KalendarskiTrenutak{s.g, s.m, s.d, 0, 0, 0, 0}));
    }
}

TEST(Datum, TimeOfDayIsTheFractionAndRoundTrips)
{
    const KalendarskiTrenutak t{2003, 7, 14, 18, 30, 15, 250};
    const double dan = DanIzTrenutka(t);
    // 37816 is the day number of 2003-07-14. The fraction is 66615.25 seconds of 86400, and the
    // .25 carries the 250 ms.
    EXPECT_NEAR(dan, 37816.0 + (18 * 3600 + 30 * 60 + 15.25) / 86400.0, 1e-9);
    EXPECT_EQ(TrenutakIzDana(dan), t);
    // Before day 0 the fraction still counts forward from the start of the day.
    EXPECT_EQ(TrenutakIzDana(-1.25), (KalendarskiTrenutak{1899, 12, 29, 6, 0, 0, 0}));
    EXPECT_EQ(DanIzTrenutka({1899, 12, 29, 6, 0, 0, 0}), -1.25);
    // A fraction that rounds to a whole day moves to the next midnight.
    EXPECT_EQ(TrenutakIzDana(36526.0 - 1e-10), (KalendarskiTrenutak{2000, 1, 1, 0, 0, 0, 0}));
}

TEST(Datum, ImpossibleDatesAndTimesRaise)
{
    EXPECT_THROW(DanIzDatuma(2001, 2, 29), GreskaDatuma);
    EXPECT_THROW(DanIzDatuma(2000, 4, 31), GreskaDatuma);
    EXPECT_THROW(DanIzDatuma(2000, 13, 1), GreskaDatuma);
    EXPECT_THROW(DanIzDatuma(0, 1, 1), GreskaDatuma);
    EXPECT_THROW(DanIzDatuma(1900, 2, 29), GreskaDatuma);
    EXPECT_THROW(DanIzTrenutka({2000, 1, 1, 24, 0, 0, 0}), GreskaDatuma);
    // 1e300 lies far beyond day 2958465, the last day of year 9999.
    EXPECT_THROW(TrenutakIzDana(1e300), GreskaDatuma);
    EXPECT_NO_THROW(DanIzDatuma(2000, 2, 29));
}

} // namespace
} // namespace rivomar
