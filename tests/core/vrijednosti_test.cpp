/*
 * Checks number-to-text formatting. FiksniTekst takes a value, a precision and a decimal count.
 * TekstVrijednosti and TekstVrijednostiSire choose decimals automatically when given 7 or 255, and
 * have their own texts for marker values. The program-wide decimal separator is used throughout.
 * PretvoriJedinicu converts by code in both directions.
 */
#include "core/vrijednosti.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>

#include "core/tpodacigodine.h"

namespace rivomar {
namespace {

class VrijednostiTest : public ::testing::Test {
protected:
    void SetUp() override { PostaviDecimalniZnak('.'); }
    void TearDown() override { PostaviDecimalniZnak('.'); }
};

TEST_F(VrijednostiTest, FixedPointRoundsHalvesAwayWithinPrecision)
{
    struct Slucaj {
        double v;
        int p, d;
        const char *tekst;
    };
    // The precision limits significant digits: 1234.5678 at precision 5 becomes 1234.6 and is
    // padded to "1234.600". When the integer digits exceed the precision, exponent form is used,
    // and 9999999.6 rounds up to "1E7". A negative value that rounds to zero loses its sign.
    const Slucaj slucajevi[] = {
        {0.125, 7, 2, "0.13"},          {-0.125, 7, 2, "-0.13"},     {2.5, 7, 0, "3"},
        {-2.5, 7, 0, "-3"},             {1.0, 7, 3, "1.000"},        {0.0, 7, 2, "0.00"},
        {-0.001, 7, 2, "0.00"},         {123.456f, 7, 0, "123"},     {1234.5678f, 5, 3, "1234.600"},
        {99999.99f, 7, 1, "100000.0"},  {0.000123456, 3, 6, "0.000123"}, {12345678.0, 7, 2, "1.234568E7"},
        {9999999.6f, 7, 2, "1E7"},      {-123456789.0, 8, 0, "-1.2345679E8"}, {1e20, 7, 0, "1E20"},
        {0.5, 7, 0, "1"},               {0.4999999, 7, 0, "0"},      {5.0, 7, 6, "5.000000"},
        {0.1234567, 3, 6, "0.123000"},  {NAN, 7, 2, "NAN"},         {-INFINITY, 7, 2, "-INF"},
    };
    for (const auto &s : slucajevi) {
        SCOPED_TRACE(s.tekst);
        EXPECT_EQ(FiksniTekst(s.v, s.p, s.d), s.tekst);
    }
}

TEST_F(VrijednostiTest, FixedPointAgreesWithExactRoundingOnRandomFloats)
{
    // Reference: the exact product in long double (exact for these magnitudes), ties away
    // from zero, printed as an integer with the separator put in.
    std::mt19937 gen(7);
    std::uniform_real_distribution<float> iznos(-1e6f, 1e6f);
    std::uniform_int_distribution<int> eksponent(-12, 0);
    for (int i = 0; i < 200000; ++i) {
        const float f = iznos(gen) * std::pow(10.0f, static_cast<float>(eksponent(gen)));
        // The decimal count cycles from 0 to 6, and precision 18 in the call keeps the precision
        // from cutting digits.
        const int d = i % 7;
        long double x = std::fabs(static_cast<long double>(f)) * std::pow(10.0L, d);
        const long double cijeli = std::floor(x);
        const long long n = static_cast<long long>(x - cijeli >= 0.5L ? cijeli + 1 : cijeli);
        char buf[64];
        // Zero-padding to d+1 digits leaves at least one integer digit: n = 5 with d = 2 gives
        // "005" and then "0.05".
        std::snprintf(buf, sizeof buf, "%0*lld", d + 1, n);
        const std::string znamenke = buf;
        const std::size_t cijelih = znamenke.size() - static_cast<std::size_t>(d);
        // The sign is kept only when the rounded result is nonzero, matching "-0.001" giving
        // "0.00".
        std::string ocekivano = f < 0 && n != 0 ? "-" : "";
        ocekivano.append(znamenke, 0, cijelih);
        if (d > 0)
            ocekivano.append(".").append(znamenke, cijelih);
        ASSERT_EQ(FiksniTekst(f, 18, d), ocekivano) << "f=" << f << " d=" << d;
    }
}

TEST_F(VrijednostiTest, AutomaticDecimalsFollowTheWrittenMagnitude)
{
    struct Slucaj {
        float v;
        const char *tekst;
    };
    // Below 1 three decimals are shown, below 10 two, below 100 one, and none from 100 up. The
    // choice follows the rounded value, so 9.996 gives "10.0" and 0.9996 gives "1.00".
    const Slucaj slucajevi[] = {
        {0.4567f, "0.457"}, {5.25f, "5.25"},   {12.3f, "12.3"},     {123.4f, "123"},  {-5.25f, "-5.25"},
        {9.996f, "10.0"},   {99.996f, "100"},  {0.9996f, "1.00"},   {0.0f, "0.000"},  {-0.0004f, "0.000"},
        {999.5f, "1000"},   {0.9994f, "0.999"},
    };
    for (const auto &s : slucajevi) {
        SCOPED_TRACE(s.tekst);
        EXPECT_EQ(TekstVrijednosti(7, 7, s.v), s.tekst);
        EXPECT_EQ(TekstVrijednosti(7, 255, s.v), s.tekst);
    }
}

TEST_F(VrijednostiTest, MarkersInBothTextRoutines)
{
    struct Slucaj {
        float v;
        const char *tekst;
        const char *sire;
    };
    // The narrow routine writes "<<<" for no data and for a non-existent day, and ">>>" for
    // over-limit values. The wide routine leaves the first two empty and prints the over-limit
    // value as a number.
    const Slucaj slucajevi[] = {
        {Suho, "SUHO", "SUHO"},
        {NemaPodatka, "<<<", ""},
        {NepostojeciDan, "<<<", ""},
        {PrekoGranice, ">>>", "1000000.00"},
        {-999979.9375f, "-999979.94", "-999979.94"},
    };
    for (const auto &s : slucajevi) {
        SCOPED_TRACE(s.v);
        EXPECT_EQ(TekstVrijednosti(8, 2, s.v), s.tekst);
        EXPECT_EQ(TekstVrijednostiSire(10, 2, s.v), s.sire);
    }
}

TEST_F(VrijednostiTest, WideAutomaticDecimalsShrinkWithMagnitude)
{
    struct Slucaj {
        float v;
        const char *tekst;
    };
    // The wide form keeps 6 significant digits until no decimals remain: 0.5 gets 6 decimals and
    // 55555.5 gets 1. 0.999996 rounds to 1 and so takes 5 decimals.
    const Slucaj slucajevi[] = {
        {0.5f, "0.500000"},  {5.5f, "5.50000"},   {55.5f, "55.5000"},   {555.5f, "555.500"},
        {5555.5f, "5555.50"}, {55555.5f, "55555.5"}, {555555.0f, "555555"}, {2500000.0f, "2500000"},
        {0.999996f, "1.00000"},
    };
    for (const auto &s : slucajevi) {
        SCOPED_TRACE(s.tekst);
        EXPECT_EQ(TekstVrijednostiSire(8, 7, s.v), s.tekst);
    }
}

TEST_F(VrijednostiTest, TheProgramWideSeparatorIsUsed)
{
    PostaviDecimalniZnak(',');
    EXPECT_EQ(TekstVrijednosti(7, 2, 12.345f), "12,35");
    EXPECT_EQ(TekstVrijednosti(7, 7, 9.996f), "10,0");
    // The separator is also used inside exponent form.
    EXPECT_EQ(FiksniTekst(12345678.5, 7, 1), "1,234568E7");
}

TEST(PretvoriJedinicu, CodesConvertAndMarkersPass)
{
    struct Slucaj {
        std::int16_t kod;
        float v, uPrikaz;
    };
    // -1005 divides by 86400, -1004 and -1001 divide by 100, -1003 divides by 1000 and -1002
    // multiplies by 1000. Codes 0 and 7 leave the value alone, and markers pass unchanged in both
    // directions.
    const Slucaj slucajevi[] = {
        {-1005, 86400.0f, 1.0f}, {-1004, 250.0f, 2.5f}, {-1003, 1500.0f, 1.5f}, {-1002, 0.5f, 500.0f},
        {-1001, 250.0f, 2.5f},   {0, 3.25f, 3.25f},     {7, 3.25f, 3.25f},      {-1002, Suho, Suho},
        {-1002, NemaPodatka, NemaPodatka}, {-1003, PrekoGranice, PrekoGranice}, {-1003, NepostojeciDan, NepostojeciDan},
    };
    for (const auto &s : slucajevi) {
        SCOPED_TRACE(s.kod);
        EXPECT_EQ(PretvoriJedinicu(s.kod, SmjerPretvorbe::UPrikaz, s.v), s.uPrikaz);
        EXPECT_EQ(PretvoriJedinicu(s.kod, SmjerPretvorbe::NatragIzPrikaza, s.uPrikaz), s.v);
    }
}

} // namespace
} // namespace rivomar
