// Runs the rivomar-record tool as a user would and checks its output, files and exit codes.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/datum.h"
#include "core/statistika.h"
#include "core/tpodacigodine.h"

namespace rivomar {
namespace {

namespace fs = std::filesystem;

// Exit code of the tool and everything it wrote to standard output.
struct Rezultat {
    int izlaz;
    std::string ispis;
};

// Runs the tool through the shell, discards standard error, and collects standard output in chunks
// of up to 4096 bytes until fread returns 0. The pclose status is decoded with WEXITSTATUS, so
// only the low eight bits of the tool's exit code are seen.
Rezultat pokreni(const std::string &argumenti)
{
    const std::string naredba = std::string(RIVOMAR_RECORD_PATH) + " " + argumenti + " 2>/dev/null";
    std::FILE *p = popen(naredba.c_str(), "r");
    std::string ispis;
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;)
        ispis.append(buf, n);
    const int status = pclose(p);
    return {WEXITSTATUS(status), ispis};
}

// Reads a whole file as raw bytes, so byte-for-byte comparisons see every byte, including any
// zeros.
std::string procitaj(const fs::path &p)
{
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

// Writes exactly n bytes from the buffer in binary mode, replacing any earlier file of that name.
void zapisi(const fs::path &p, const void *podaci, std::size_t n)
{
    std::ofstream f(p, std::ios::binary);
    f.write(static_cast<const char *>(podaci), static_cast<std::streamsize>(n));
}

// Fixture that gives each test its own folder and a record for key 4711 and year 2001, with every
// day, hour and reserved byte set to a known value.
class RivomarRecord : public ::testing::Test {
protected:
    void SetUp() override
    {
        // ctest runs the cases as parallel processes: each gets a folder of its own.
        mapa = fs::path(::testing::TempDir()) / ("rivomar_record_"
                                                 + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clearing first removes anything left from an earlier run of the same test name.
        fs::remove_all(mapa);
        fs::create_directories(mapa);
        zapis.PostaviKod(4711);
        zapis.PostaviGodinu(2001);
        zapis.PostaviBajtDnevnih(1);
        for (int m = 1; m <= 12; ++m)
            for (int d = 1; d <= 31; ++d) {
                // Existing days hold 0.1 × (day + month), so 1 January is 0.2 and 28 February is
                // 3.0. Days past the month's end hold NepostojeciDan.
                zapis.PostaviDnevnu(d, m, d <= DanaUMjesecu(2001, m) ? 0.1f * static_cast<float>(d + m) : NepostojeciDan);
                zapis.PostaviSatnu(d, 24, m, 1.0f / 3.0f);
            }
        zapis.bajtovi()[16] = 0xAB; // reserved bytes must come back unchanged
        // The monthly extremes start absent, so any value the stats command puts there comes from
        // the daily data.
        for (int m = 1; m <= 12; ++m) {
            zapis.PostaviMjesecniMaksimum(m, NemaPodatka);
            zapis.PostaviMjesecniMinimum(m, NemaPodatka);
        }
    }
    void TearDown() override { fs::remove_all(mapa); }

    fs::path mapa;
    TPodaciGodine zapis;
};

TEST_F(RivomarRecord, DumpsRecordAndCacheFiles)
{
    zapisi(mapa / "z.bin", zapis.bajtovi().data(), zapis.bajtovi().size());
    // A file path with no command in front of it is a usage error.
    const Rezultat r = pokreni((mapa / "z.bin").string() + " " + "");
    EXPECT_EQ(r.izlaz, 2); // no command

    const Rezultat d = pokreni("dump " + (mapa / "z.bin").string());
    ASSERT_EQ(d.izlaz, 0);
    EXPECT_NE(d.ispis.find("\"kind\": \"record\""), std::string::npos);
    EXPECT_NE(d.ispis.find("\"key\": 4711"), std::string::npos);
    EXPECT_NE(d.ispis.find("\"year\": 2001"), std::string::npos);
    // January: day 1 holds 0.2, and 29 to 31 February read as the non-existent marker.
    EXPECT_NE(d.ispis.find("[0.2,0.3,"), std::string::npos);
    // The 3 before the markers is 28 February, 0.1 × (28 + 2).
    EXPECT_NE(d.ispis.find(",3,-1000010,-1000010,-1000010]"), std::string::npos);
    EXPECT_NE(d.ispis.find(",0.33333334]"), std::string::npos); // hour 24 of a day

    // The same record wrapped with a change time must be reported as a cache and show that time
    // unchanged.
    TZapisPod pod;
    pod.TerminPromjene = 45000.75;
    pod.Podaci = zapis;
    const auto b = pod.UBajtove();
    zapisi(mapa / "Pod_4711.zpdt", b.data(), b.size());
    const Rezultat c = pokreni("dump " + (mapa / "Pod_4711.zpdt").string());
    ASSERT_EQ(c.izlaz, 0);
    EXPECT_NE(c.ispis.find("\"kind\": \"cache\""), std::string::npos);
    EXPECT_NE(c.ispis.find("\"changeTime\": 45000.75"), std::string::npos);
}

TEST_F(RivomarRecord, StatsRewritesTheRecordAndKeepsTheChangeTime)
{
    TZapisPod pod;
    pod.TerminPromjene = 44000.5;
    pod.Podaci = zapis;
    const auto b = pod.UBajtove();
    zapisi(mapa / "ulaz.zpdt", b.data(), b.size());
    // The stats command reads the cache file, recomputes the statistics and writes the result to
    // the -o path.
    ASSERT_EQ(pokreni("stats " + (mapa / "ulaz.zpdt").string() + " -o " + (mapa / "izlaz.zpdt").string()).izlaz, 0);

    // The expected file is built in process with IzracunajStatistiku and the same change time. The
    // tool must therefore keep the change time and the reserved byte 0xAB, and change nothing
    // else.
    TPodaciGodine ocekivano = zapis;
    IzracunajStatistiku(ocekivano, 2001);
    TZapisPod ocekivaniPod{44000.5, ocekivano};
    const auto ocekivaniBajtovi = ocekivaniPod.UBajtove();
    EXPECT_EQ(procitaj(mapa / "izlaz.zpdt"), std::string(ocekivaniBajtovi.begin(), ocekivaniBajtovi.end()));
}

TEST_F(RivomarRecord, BadInputWritesNothingAndExitsWithTwo)
{
    // A file cut to 56140 bytes, which both dump and stats must reject.
    zapisi(mapa / "kratak.bin", zapis.bajtovi().data(), 56140);
    TPodaciGodine losDan = zapis;
    // The record names 31 April as the day of April's maximum, a day that does not exist, and the
    // stats command must refuse it.
    losDan.PostaviMjesecniMaksimum(4, 5.0f);
    losDan.PostaviDanMaksimuma(4, 31);
    losDan.PostaviDnevnu(3, 4, 5.0f);
    for (int m = 1; m <= 12; ++m)
        for (int d = 1; d <= 28; ++d)
            if (m != 4)
                losDan.PostaviDnevnu(d, m, 0.0f);
    zapisi(mapa / "losdan.bin", losDan.bajtovi().data(), losDan.bajtovi().size());
    const std::string izlaz = (mapa / "izlaz.bin").string();
    // Missing or nonexistent files, an unknown command, a non-numeric value, a missing precision,
    // decimals of 300, a two-character separator, a flag word wider than 16 bits and a non-numeric
    // flag word all exit with 2.
    const char *slucajevi[] = {
        "dump",
        "dump /nonexistent/file",
        "frobnicate x",
        "format abc --decimals 2 --precision 7",
        "format 1.5 --decimals 2",
        "format 1.5 --decimals 300 --precision 7",
        "format 1.5 --decimals 2 --precision 7 --separator ab",
        "flags 0x1FFFF",
        "flags twelve",
    };
    for (const char *s : slucajevi)
        EXPECT_EQ(pokreni(s).izlaz, 2) << s;
    EXPECT_EQ(pokreni("dump " + (mapa / "kratak.bin").string()).izlaz, 2);
    EXPECT_EQ(pokreni("stats " + (mapa / "kratak.bin").string() + " -o " + izlaz).izlaz, 2);
    EXPECT_EQ(pokreni("stats " + (mapa / "losdan.bin").string() + " -o " + izlaz).izlaz, 2);
    // No failed stats call may leave a partial output file behind.
    EXPECT_FALSE(fs::exists(izlaz));
}

TEST_F(RivomarRecord, FormatsValuesAndFlagWords)
{
    struct Slucaj {
        const char *argumenti, *ispis;
    };
    // Options may come before the value. The separator replaces the decimal point, and --wide pads
    // to the given decimals. Flag words are read as hex or decimal (0x0213 and 531 give the same
    // text), and each label ends in a plain newline.
    const Slucaj slucajevi[] = {
        {"format -5.25 --decimals 7 --precision 7", "-5.25\n"},
        {"format 9.996 --decimals 7 --precision 7 --separator ,", "10,0\n"},
        {"format 0.5 --decimals 7 --precision 8 --wide", "0.500000\n"},
        {"format -999980 --decimals 2 --precision 7", "SUHO\n"},
        {"format --precision 7 1000000 --decimals 2 --wide", "1000000.00\n"},
        {"flags 0x0213", "Ledostaj\nSuh\nEkstrem/srednjak iz nepotpunih\n"},
        {"flags 531", "Ledostaj\nSuh\nEkstrem/srednjak iz nepotpunih\n"},
        {"flags 0x4001 --yearly", "Maksimum iz nepotpunih\nMinimum različit od izračunatog\n"},
        {"flags 256", ""},
    };
    for (const auto &s : slucajevi) {
        const Rezultat r = pokreni(s.argumenti);
        EXPECT_EQ(r.izlaz, 0) << s.argumenti;
        EXPECT_EQ(r.ispis, s.ispis) << s.argumenti;
    }
}

} // namespace
} // namespace rivomar
