/*
 * Checks calculated fields of TRIVODM datasets against the columns they derive from, on the demo
 * server. Three areas are covered: a station's latitude and coordinate texts, extreme values under
 * the two measurement-window modes, and year-row descriptions. Each test starts with the program's
 * decimal separator set to a comma, so formatted numbers can be told apart from the raw column
 * text. TearDown sets it back to a point.
 */
#include "data/rivodm.h"

#include "core/vrijednosti.h"

#include "demoserver.h"

#include <gtest/gtest.h>

using namespace rivomar;

namespace {

class IzracunataPoljaDemo : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Set before anything is read, so every calculated text in the test uses the comma.
        PostaviDecimalniZnak(',');
        DemoServer &server = DemoServer::instance();
        ASSERT_TRUE(dm.AstaRIVOSocket.open(QStringLiteral("127.0.0.1"), server.port(), QStringLiteral("ADMIN"),
                                           server.password(QStringLiteral("ADMIN"))));
    }
    // Restores the point, so later tests do not inherit the comma.
    void TearDown() override { PostaviDecimalniZnak('.'); }

    TRIVODM dm;
};

} // namespace

TEST_F(IzracunataPoljaDemo, StationRecordFieldsFollowTheirColumns)
{
    // Keeps only stations that have both latitude degrees and a GK X value, so the fields under
    // test have something to format.
    dm.A_postaje_sve.setSql({QStringLiteral("select * from postaje_sve"),
                             QStringLiteral(" where sirina_stup is not null and gk_koordinata_x is not null")});
    ASSERT_TRUE(dm.A_postaje_sve.open()) << dm.A_postaje_sve.errorString().toStdString();
    ASSERT_FALSE(dm.A_postaje_sve.isEmpty());
    // Two-digit zero-padded integer, e.g. 5 gives "05".
    const auto dvije = [&](const char *polje) {
        return QStringLiteral("%1").arg(dm.A_postaje_sve.asInt(QLatin1String(polje)), 2, 10, QLatin1Char('0'));
    };
    // Degrees 45, minutes 3 and seconds 7 must read as 45° 03' 07".
    EXPECT_EQ(dm.A_postaje_sve.asString(QStringLiteral("GEO_SIRINA")),
              dvije("SIRINA_STUP") + "° " + dvije("SIRINA_MIN") + "' " + dvije("SIRINA_SEK") + "\"");
    QString x = dm.A_postaje_sve.asString(QStringLiteral("_GK_KOORDINATA_X"));
    // Dashes group the digits. For example, a column value of 5123456.780 must read as
    // "5-123-456,78".
    EXPECT_EQ(x.at(1), '-');
    EXPECT_EQ(x.at(5), '-');
    EXPECT_FALSE(x.contains('.')) << "the decimal separator is the program's";
    QString znamenke = dm.A_postaje_sve.asString(QStringLiteral("GK_KOORDINATA_X"));
    // Trims zeros only after a decimal point, then a bare trailing point, so "5123456.000" becomes
    // "5123456" and "5123456.780" becomes "5123456.78".
    while (znamenke.endsWith('0') && znamenke.contains('.'))
        znamenke.chop(1);
    if (znamenke.endsWith('.'))
        znamenke.chop(1);
    EXPECT_EQ(x.remove('-'), znamenke.replace('.', ','));
}

TEST_F(IzracunataPoljaDemo, ExtremesFollowTheMeasurementWindowMode)
{
    dm.A_Mjerenja_sva.setSql({QStringLiteral("select * from mjerenja"),
                              QStringLiteral(" where kod_mjerenja_postaje in (select kod_mjerenja_postaje from periodi_ekstrema)")});
    ASSERT_TRUE(dm.A_Mjerenja_sva.open()) << dm.A_Mjerenja_sva.errorString().toStdString();
    ASSERT_FALSE(dm.A_Mjerenja_sva.isEmpty());
    ASSERT_TRUE(dm.A_ekstremi.open()) << dm.A_ekstremi.errorString().toStdString();
    ASSERT_FALSE(dm.A_ekstremi.isEmpty());

    // In SERIJA mode tippodtip follows PODVRSTA, and the underscored extremes repeat the stored
    // columns; the given years are not used.
    dm.PostaviOknoMjerenja(QStringLiteral("SERIJA"), QStringLiteral("1901"), QStringLiteral("1999"));
    EXPECT_EQ(dm.A_Mjerenja_sva.asString(QStringLiteral("tippodtip_mjerenja")),
              dm.A_Mjerenja_sva.asString(QStringLiteral("PODVRSTA_MJERENJA")));
    EXPECT_EQ(dm.A_ekstremi.asString(QStringLiteral("_POCETNA_GODINA")),
              dm.A_ekstremi.asString(QStringLiteral("POCETNA_GODINA")));
    EXPECT_EQ(dm.A_ekstremi.value(QStringLiteral("_DAT_MAX_POD")), dm.A_ekstremi.value(QStringLiteral("DAT_MAX_POD")));

    // In TIP mode tippodtip follows VRSTA, the window's years become the start and end years, and
    // _MAX_POD is taken from TMAX_POD.
    dm.PostaviOknoMjerenja(QStringLiteral("TIP"), QStringLiteral("1901"), QStringLiteral("1999"));
    EXPECT_EQ(dm.A_Mjerenja_sva.asString(QStringLiteral("tippodtip_mjerenja")),
              dm.A_Mjerenja_sva.asString(QStringLiteral("VRSTA_MJERENJA")));
    EXPECT_EQ(dm.A_ekstremi.asString(QStringLiteral("_POCETNA_GODINA")), "1901");
    EXPECT_EQ(dm.A_ekstremi.asString(QStringLiteral("_ZAVRSNA_GODINA")), "1999");
    EXPECT_EQ(dm.A_ekstremi.value(QStringLiteral("_MAX_POD")), dm.A_ekstremi.value(QStringLiteral("TMAX_POD")));
}

TEST_F(IzracunataPoljaDemo, YearRowsDescribeWhatTheyHold)
{
    // Detaches A_Podaci from its master, so it opens on its own SQL with no master parameters.
    dm.A_Podaci.setMaster(nullptr, {}, {});
    dm.A_Podaci.setSql({QStringLiteral("select first 200 * from podaci")});
    ASSERT_TRUE(dm.A_Podaci.open()) << dm.A_Podaci.errorString().toStdString();
    for (int i = 0; i < dm.A_Podaci.recordCount(); ++i) {
        const QString opis = dm.A_Podaci.asString(i, QStringLiteral("_opis"));
        // A row with daily data must have a description starting "  Dnevni". A row with a comment
        // must end with ", Kom." or be exactly "  Komentar".
        const bool dnevne = dm.A_Podaci.asString(i, QStringLiteral("IMA_DNEVNE")) == "D";
        EXPECT_EQ(opis.startsWith("  Dnevni"), dnevne) << opis.toStdString();
        if (dm.A_Podaci.asString(i, QStringLiteral("IMA_KOMENTAR")) == "D") {
            EXPECT_TRUE(opis.endsWith(", Kom.") || opis == "  Komentar") << opis.toStdString();
        }
    }
    EXPECT_GT(dm.A_Podaci.recordCount(), 0);
}
