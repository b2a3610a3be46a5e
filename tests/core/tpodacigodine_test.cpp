/*
 * Checks the fixed byte layout of the 56141-byte yearly record TPodaciGodine, reading back through
 * raw bytes, and checks its range checks on indices. It also checks TZapisPod, whose bytes are an
 * 8-byte change time followed by the record. Finally it checks the functions that sort
 * single-precision values into marker categories.
 */
#include "core/tpodacigodine.h"

#include <gtest/gtest.h>

#include <cstring>

namespace rivomar {
namespace {

template <typename T> T naPomaku(const TPodaciGodine &z, std::size_t pomak)
{
    // The tests read back through raw bytes so that an accessor writing at a wrong
    // offset cannot hide behind its own reader. The host running them is little-endian.
    T v;
    // memcpy allows reads at unaligned offsets such as 6 and 56096.
    std::memcpy(&v, z.bajtovi().data() + pomak, sizeof v);
    return v;
}

TEST(TPodaciGodine, AccessorsWriteAtTheTabledOffsets)
{
    TPodaciGodine z;
    z.PostaviKod(123456);
    z.PostaviGodinu(1987);
    z.PostaviDnevnu(31, 12, 1.5f);
    z.PostaviDnevnu(2, 3, 2.5f);
    z.PostaviOznakuDnevne(31, 12, 0x0213);
    z.PostaviSatnu(31, 24, 12, 3.5f);
    z.PostaviSatnu(1, 2, 1, 4.5f);
    z.PostaviOznakuSatne(31, 24, 12, 0x0040);
    z.PostaviMjesecniMaksimum(12, 5.5f);
    z.PostaviMjesecniMinimum(1, 6.5f);
    z.PostaviMjesecniSrednjak(6, 7.5f);
    z.PostaviOznakuMaksimuma(12, 0x11);
    z.PostaviOznakuMinimuma(2, 0x12);
    z.PostaviOznakuSrednjaka(3, 0x13);
    z.PostaviDanMaksimuma(4, 14);
    z.PostaviDanMinimuma(5, 15);
    z.PostaviOznakuDnevnihGodine(0x3C00);
    z.PostaviGodisnjiMinimum(8.5f);
    z.PostaviDatumMinimuma(31900.25);
    z.PostaviGodisnjiMaksimum(9.5f);
    z.PostaviDatumMaksimuma(31999.0);
    z.PostaviGodisnjiSrednjak(10.5f);
    z.PostaviSrednjakMinimuma(11.5f);
    z.PostaviSrednjakMaksimuma(12.5f);
    z.PostaviOznakeStatistike(0x4001);
    z.PostaviBajtDnevnih(1);
    z.PostaviBajtSatnih(2);
    z.PostaviBajtStatistike(3);

    EXPECT_EQ(naPomaku<std::int32_t>(z, 0), 123456);
    EXPECT_EQ(naPomaku<std::int16_t>(z, 6), 1987);
    // Daily values lie day-major with 12 months per day. Day 31 of December is index 371, at
    // offset 1504. The 372 floats end at 1508, where the 2-byte daily flags begin.
    EXPECT_EQ(naPomaku<float>(z, 20 + 4 * (30 * 12 + 11)), 1.5f);
    EXPECT_EQ(naPomaku<float>(z, 20 + 4 * (1 * 12 + 2)), 2.5f);
    EXPECT_EQ(naPomaku<std::int16_t>(z, 1508 + 2 * (30 * 12 + 11)), 0x0213);
    // The hourly index is (d-1)*288 + (h-1)*12 + (m-1). Its 8928 floats end at 37964, where the
    // hourly flags start, and those end at 55820.
    EXPECT_EQ(naPomaku<float>(z, 2252 + 4 * (30 * 288 + 23 * 12 + 11)), 3.5f);
    EXPECT_EQ(naPomaku<float>(z, 2252 + 4 * (0 * 288 + 1 * 12 + 0)), 4.5f);
    EXPECT_EQ(naPomaku<std::int16_t>(z, 37964 + 2 * (30 * 288 + 23 * 12 + 11)), 0x0040);
    // Each monthly block holds 12 floats (48 bytes) or 12 int16 values (24 bytes), in the order
    // max, min, mean, then their flags, then the days of max and min.
    EXPECT_EQ(naPomaku<float>(z, 55820 + 44), 5.5f);
    EXPECT_EQ(naPomaku<float>(z, 55868), 6.5f);
    EXPECT_EQ(naPomaku<float>(z, 55916 + 20), 7.5f);
    EXPECT_EQ(naPomaku<std::int16_t>(z, 55964 + 22), 0x11);
    EXPECT_EQ(naPomaku<std::int16_t>(z, 55988 + 2), 0x12);
    EXPECT_EQ(naPomaku<std::int16_t>(z, 56012 + 4), 0x13);
    EXPECT_EQ(naPomaku<std::int16_t>(z, 56036 + 6), 14);
    EXPECT_EQ(naPomaku<std::int16_t>(z, 56060 + 8), 15);
    EXPECT_EQ(naPomaku<std::int16_t>(z, 56084), 0x3C00);
    EXPECT_EQ(naPomaku<float>(z, 56092), 8.5f);
    // The dates are doubles at 56096 and 56108, which are not 8-byte aligned.
    EXPECT_EQ(naPomaku<double>(z, 56096), 31900.25);
    EXPECT_EQ(naPomaku<float>(z, 56104), 9.5f);
    EXPECT_EQ(naPomaku<double>(z, 56108), 31999.0);
    EXPECT_EQ(naPomaku<float>(z, 56116), 10.5f);
    EXPECT_EQ(naPomaku<float>(z, 56120), 11.5f);
    EXPECT_EQ(naPomaku<float>(z, 56124), 12.5f);
    EXPECT_EQ(naPomaku<std::int16_t>(z, 56128), 0x4001);
    EXPECT_EQ(z.bajtovi()[56138], 1);
    EXPECT_EQ(z.bajtovi()[56139], 2);
    EXPECT_EQ(z.bajtovi()[56140], 3);
    // bajtovi() is a fixed-size array, so sizeof gives the record length.
    EXPECT_EQ(sizeof(z.bajtovi()), 56141u);
}

TEST(TPodaciGodine, IntegersAreLittleEndianBytes)
{
    TPodaciGodine z;
    z.PostaviKod(0x01020304);
    z.PostaviGodinu(0x0708);
    EXPECT_EQ(z.bajtovi()[0], 0x04);
    EXPECT_EQ(z.bajtovi()[3], 0x01);
    EXPECT_EQ(z.bajtovi()[6], 0x08);
    EXPECT_EQ(z.bajtovi()[7], 0x07);
}

TEST(TPodaciGodine, IndicesOutsideTheRecordAreRefused)
{
    TPodaciGodine z;
    // Indices are 1-based: day 0, day 32, hour 25 and month 13 all throw.
    EXPECT_THROW(z.Dnevna(0, 1), std::out_of_range);
    EXPECT_THROW(z.Dnevna(32, 1), std::out_of_range);
    EXPECT_THROW(z.Satna(1, 25, 1), std::out_of_range);
    EXPECT_THROW(z.MjesecniMaksimum(13), std::out_of_range);
}

TEST(TZapisPod, CacheBytesCarryChangeTimeAndReservedBytesUnchanged)
{
    TZapisPod z;
    z.TerminPromjene = 45123.5;
    auto &b = z.Podaci.bajtovi();
    // These bytes lie in 4–5, 8–19, 56086–56091 and 56130–56137, which no accessor writes, so the
    // pattern must survive the round trip.
    for (std::size_t i : {4u, 5u, 8u, 15u, 16u, 19u, 56086u, 56088u, 56091u, 56130u, 56137u})
        b[i] = static_cast<std::uint8_t>(0xA0 + i % 50);
    z.Podaci.PostaviDnevnu(1, 1, 12.25f);

    const auto bajtovi = z.UBajtove();
    // 8 bytes of change time plus 56141 record bytes make 56149.
    ASSERT_EQ(bajtovi.size(), 56149u);
    double t;
    std::memcpy(&t, bajtovi.data(), 8);
    EXPECT_EQ(t, 45123.5);
    EXPECT_EQ(0, std::memcmp(bajtovi.data() + 8, b.data(), b.size()));

    const TZapisPod nazad = TZapisPod::IzBajtova(bajtovi);
    EXPECT_EQ(nazad.TerminPromjene, 45123.5);
    EXPECT_EQ(nazad.Podaci, z.Podaci);
}

TEST(VrijednostiZapisa, MarkersAreMatchedExactlyInSinglePrecision)
{
    struct Slucaj {
        float v;
        bool nepostojeci, nema, suho, prisutna, izmjerena, preko;
    };
    // -999980 is dry and counts as present but not measured. -999979.9375, the next float above
    // it, is an ordinary measured value. 1000000 is over the limit yet still present.
    const Slucaj slucajevi[] = {
        {-1000010.0f, true, false, false, false, false, false},
        {-1000011.0f, true, false, false, false, false, false},
        {-1000000.0f, false, true, false, false, false, false},
        {-1000005.0f, false, true, false, false, false, false},
        {-999980.0f, false, false, true, true, false, false},
        {-999979.9375f, false, false, false, true, true, false},
        {0.0f, false, false, false, true, true, false},
        {999999.9f, false, false, false, true, true, false},
        {1000000.0f, false, false, false, true, false, true},
    };
    for (const auto &s : slucajevi) {
        SCOPED_TRACE(s.v);
        EXPECT_EQ(JeNepostojeciDan(s.v), s.nepostojeci);
        EXPECT_EQ(JeNemaPodatka(s.v), s.nema);
        EXPECT_EQ(JeSuho(s.v), s.suho);
        EXPECT_EQ(JePrisutna(s.v), s.prisutna);
        EXPECT_EQ(JeIzmjerena(s.v), s.izmjerena);
        EXPECT_EQ(JePrekoGranice(s.v), s.preko);
    }
    // The no-data value counts as an absent extreme, while dry does not.
    EXPECT_TRUE(JeOdsutanEkstrem(-1000000.0f));
    EXPECT_FALSE(JeOdsutanEkstrem(Suho));
}

} // namespace
} // namespace rivomar
