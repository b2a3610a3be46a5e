/*
 * Exercises ClientDataSet against the shared demo server through three paths: a master–detail
 * link, navigation with a calculated field and filters, and errors with a re-entrant open and
 * single-value fetches. The fixture's SetUp logs a fresh ClientSocket in as ADMIN for each test,
 * and every dataset a test builds runs its queries over that one connection. The demo tables must
 * hold a few rows. ASSERT_GE and ASSERT_GT guards stop a test before it indexes rows that are not
 * there.
 */
#include "data/clientdataset.h"

#include "data/clientsocket.h"

#include "demoserver.h"

#include <QTimer>

#include <gtest/gtest.h>

using namespace rivomar;

namespace {

class ClientDataSetDemo : public ::testing::Test {
protected:
    void SetUp() override
    {
        DemoServer &server = DemoServer::instance();
        // ASSERT_TRUE inside SetUp ends the test before its body runs, so no test body ever works
        // on a socket that failed to log in.
        ASSERT_TRUE(socket.open(QStringLiteral("127.0.0.1"), server.port(), QStringLiteral("ADMIN"),
                                server.password(QStringLiteral("ADMIN"))));
    }

    // A fixture member, so it is built before, and destroyed after, every dataset declared in a
    // test body.
    ClientSocket socket;
};

} // namespace

TEST_F(ClientDataSetDemo, DetailFollowsItsMasterAndClosesWithIt)
{
    ClientDataSet hm(socket, QStringLiteral("A_HM"));
    hm.setSql({QStringLiteral("select * from hidroloska_mjerenja"), QStringLiteral("order by KOD")});
    ClientDataSet sliv(socket, QStringLiteral("A_Sliv"));
    sliv.setSql({QStringLiteral("select KOD,IME,BROJ_VODOTOKOVA,BROJ_POSTAJA,HIDROLOSKO_MJERENJE from slivna_podrucja"),
                 QStringLiteral("where hidrolosko_mjerenje=:hm")});
    // Binds the detail's :hm parameter to the master's KOD column. While the master is closed
    // there is no value to bind, so opening the detail is expected to fail.
    sliv.setMaster(&hm, {QStringLiteral("hm")}, {QStringLiteral("KOD")});
    EXPECT_FALSE(sliv.open());

    ASSERT_TRUE(hm.open()) << hm.errorString().toStdString();
    ASSERT_GE(hm.recordCount(), 2);
    int received = 0;
    // Counts the detail's row deliveries, so each master move can be shown to refetch exactly
    // once.
    QObject::connect(&sliv, &ClientDataSet::rowsReceived, [&received] { ++received; });
    // Pass 0 opens the detail on the master's first row. Pass 1 only moves the master with next(),
    // which must refetch the detail without reopening it: received goes 1, then 2.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        if (i == 0)
            ASSERT_TRUE(sliv.open()) << sliv.errorString().toStdString();
        else
            ASSERT_TRUE(hm.next());
        EXPECT_EQ(received, i + 1);
        // The bound parameter must follow the master's current KOD. Field names are matched
        // regardless of case ("kod", "KOD", "Hidrolosko_Mjerenje").
        EXPECT_EQ(sliv.param(QStringLiteral("hm")).toLongLong(), hm.asInt(QStringLiteral("kod")));
        ASSERT_GT(sliv.recordCount(), 0);
        for (int row = 0; row < sliv.recordCount(); ++row)
            EXPECT_EQ(sliv.asInt(row, QStringLiteral("Hidrolosko_Mjerenje")), hm.asInt(QStringLiteral("KOD")));
    }
    // Closing the master must also close the detail and drop its rows, not leave rows from the old
    // master row behind.
    hm.close();
    EXPECT_FALSE(sliv.isActive());
    EXPECT_EQ(sliv.rowCount(), 0);
}

TEST_F(ClientDataSetDemo, NavigatesFiltersAndCalculates)
{
    ClientDataSet podaci(socket);
    podaci.setSql({QStringLiteral("select KOD, PODTIP_MJERENJA, GODINA, TERMIN_PROMJENE_ZAPISA from podaci"),
                   QStringLiteral("where KOD_POSTAJE = (select min(KOD_POSTAJE) from podaci)"),
                   QStringLiteral("order by KOD")});
    // Adds a fifth column after the four selected ones. The lambda receives the dataset and a row
    // and computes GODINA + 1 for that row.
    podaci.addCalculatedField(QStringLiteral("SLJEDECA"),
                              [](const ClientDataSet &d, int row) { return d.asInt(row, QStringLiteral("godina")) + 1; });
    int scrolls = 0;
    // Opening positions on row 0 and is expected to emit afterScroll exactly once.
    QObject::connect(&podaci, &ClientDataSet::afterScroll, [&scrolls] { ++scrolls; });
    ASSERT_TRUE(podaci.open()) << podaci.errorString().toStdString();
    const int n = podaci.recordCount();
    ASSERT_GE(n, 3);
    EXPECT_EQ(scrolls, 1);
    // 4 selected columns + 1 calculated = 5, so the header at index 4 is the calculated field's
    // name.
    EXPECT_EQ(podaci.columnCount(), 5);
    EXPECT_EQ(podaci.headerData(4, Qt::Horizontal).toString(), QStringLiteral("SLJEDECA"));
    // Right after open the current row is 0, so the model's cell (0, 2) must equal GODINA read
    // through the current row.
    EXPECT_EQ(podaci.data(podaci.index(0, 2)).toInt(), podaci.asInt(QStringLiteral("GODINA")));

    // One navigation step: a trace name, the move, whether it should report success, and the
    // current row expected after it.
    struct Korak {
        const char *name;
        std::function<bool()> pomak;
        bool uspjeh;
        int red;
    };
    // Steps run in order, each starting where the previous one left off. A failed move returns
    // false and leaves the row unchanged. With n = 5 the rows visited are 0, 1, 4, 4, 3, 0, 0, 2.
    // The last step passes row 2's KOD as text, so locate must match it against the integer
    // column.
    const Korak koraci[] = {
        {"prior at the first row", [&] { return podaci.prior(); }, false, 0},
        {"next", [&] { return podaci.next(); }, true, 1},
        {"last", [&] { return podaci.last(); }, true, n - 1},
        {"next at the last row", [&] { return podaci.next(); }, false, n - 1},
        {"prior", [&] { return podaci.prior(); }, true, n - 2},
        {"first", [&] { return podaci.first(); }, true, 0},
        {"locate missing", [&] { return podaci.locate(QStringLiteral("kod"), -5); }, false, 0},
        {"locate by text", [&] { return podaci.locate(QStringLiteral("KOD"), QString::number(podaci.asInt(2, QStringLiteral("kod")))); },
         true, 2},
    };
    for (const Korak &k : koraci) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(k.pomak(), k.uspjeh);
        EXPECT_EQ(podaci.currentRow(), k.red);
    }
    // The current row is now 2. The mixed-case name "Sljedeca" still reaches the calculated field.
    EXPECT_EQ(podaci.asInt(QStringLiteral("Sljedeca")), podaci.asInt(QStringLiteral("GODINA")) + 1);
    // An unknown field name reads as a null QVariant.
    EXPECT_TRUE(podaci.value(QStringLiteral("nema_polja")).isNull());

    const QDateTime termin = podaci.asDateTime(QStringLiteral("termin_promjene_zapisa"));
    // Only checked when the row holds a valid timestamp. asFloat must then give the same day
    // number that protocol::dayNumberOf computes.
    if (termin.isValid()) {
        EXPECT_DOUBLE_EQ(podaci.asFloat(QStringLiteral("termin_promjene_zapisa")), protocol::dayNumberOf(termin));
    }

    const QString podtip = podaci.asString(QStringLiteral("PODTIP_MJERENJA"));
    // Filters on the current row's own subtype, so at least that row passes: the count is between
    // 1 and n. The calculated field is still computed for the filtered rows.
    podaci.setFilter(QStringLiteral("podtip_mjerenja"), podtip);
    ASSERT_GT(podaci.recordCount(), 0);
    EXPECT_LE(podaci.recordCount(), n);
    for (int row = 0; row < podaci.recordCount(); ++row) {
        EXPECT_EQ(podaci.asString(row, QStringLiteral("PODTIP_MJERENJA")), podtip);
        EXPECT_EQ(podaci.asInt(row, QStringLiteral("SLJEDECA")), podaci.asInt(row, QStringLiteral("GODINA")) + 1);
    }
    // A value no row holds leaves the dataset empty, with no current row (-1).
    podaci.setFilter(QStringLiteral("PODTIP_MJERENJA"), QStringLiteral("nijedan"));
    EXPECT_TRUE(podaci.isEmpty());
    EXPECT_EQ(podaci.currentRow(), -1);
    // Clearing the filter brings back all n rows.
    podaci.clearFilter();
    EXPECT_EQ(podaci.recordCount(), n);
}

TEST_F(ClientDataSetDemo, ErrorsSecondOpenAndSingleValueFetch)
{
    ClientDataSet upit(socket);
    // A column that does not exist: open fails, the dataset stays inactive and the error text is
    // set.
    upit.setSql({QStringLiteral("select nepostojeci from postaje")});
    EXPECT_FALSE(upit.open());
    EXPECT_FALSE(upit.isActive());
    EXPECT_FALSE(upit.errorString().isEmpty());

    upit.setSql({QStringLiteral("select KOD from postaje"), QStringLiteral("where KOD = :kod")});
    // Appends a second condition to the SQL. Only :kod is given a value, and the query is expected
    // to return no rows.
    upit.appendSqlText(QStringLiteral(" or KOD = :drugi"));
    upit.setParam(QStringLiteral("kod"), -1);
    bool drugi = true;
    // The timer fires from the nested event loop that open() runs while it waits for rows. This
    // second open() on a dataset that is already opening must return false, while the outer open
    // still succeeds.
    QTimer::singleShot(0, [&] { drugi = upit.open(); });
    ASSERT_TRUE(upit.open()) << upit.errorString().toStdString();
    EXPECT_FALSE(drugi);
    EXPECT_TRUE(upit.isEmpty());

    // The same dataset reopens on new SQL after the earlier open.
    upit.setSql({QStringLiteral("select min(KOD) as KOD from postaje")});
    ASSERT_TRUE(upit.open());
    const qint64 postaja = upit.asInt(QStringLiteral("kod"));
    // fetchValue returns an optional. A matching row gives an engaged optional holding the
    // column's value.
    const auto ime = upit.fetchValue(QStringLiteral("POSTAJE"), QStringLiteral("IME"),
                                     QStringLiteral("where KOD = %1").arg(postaja));
    ASSERT_TRUE(ime);
    EXPECT_FALSE(ime->toString().isEmpty());
    // No matching row still gives an engaged optional, but it holds a null value.
    const auto nista = upit.fetchValue(QStringLiteral("POSTAJE"), QStringLiteral("IME"), QStringLiteral("where KOD = -1"));
    ASSERT_TRUE(nista);
    EXPECT_TRUE(nista->isNull());
    // A condition that matches every row is expected to give no optional at all.
    EXPECT_FALSE(upit.fetchValue(QStringLiteral("POSTAJE"), QStringLiteral("IME"), QStringLiteral("where 1=1")));
}
