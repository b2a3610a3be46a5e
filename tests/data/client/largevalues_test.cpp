/*
 * Tests how ClientDataSet reads large values (memo and blob columns). They either come with the
 * rows, chosen through fetch options, or are left out and fetched on demand from the table and key
 * column named by setLargeValueSource. Each expected value comes from a separate fetchValue over
 * the same socket. Tests close the socket mid-test to show that values already read stay in the
 * rows. A failed fetch is reported through largeValueFailed and errorString and leaves the rows
 * intact. logIn() reopens the fixture's socket afterwards.
 */
#include "data/clientdataset.h"

#include "data/clientsocket.h"

#include "demoserver.h"

#include <gtest/gtest.h>

using namespace rivomar;

namespace {

class LargeValuesDemo : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(logIn()); }

    // Used by SetUp and to reconnect after a test closes the socket.
    bool logIn()
    {
        DemoServer &server = DemoServer::instance();
        return socket.open(QStringLiteral("127.0.0.1"), server.port(), QStringLiteral("ADMIN"),
                           server.password(QStringLiteral("ADMIN")));
    }

    // The value as the single-value fetch gives it, which is what a read must give.
    QVariant fetched(const QString &table, const QString &column, const QString &key, qint64 keyValue)
    {
        ClientDataSet d(socket);
        // Builds "where KEY = value". A missing optional is recorded as a failure and returned as
        // a null QVariant.
        const auto v = d.fetchValue(table, column, QStringLiteral("where %1 = %2").arg(key).arg(keyValue));
        EXPECT_TRUE(v) << d.errorString().toStdString();
        return v.value_or(QVariant());
    }

    ClientSocket socket;
};

// A year comment that is set and one that is null, and the sketch of the first profile:
// demo rows, read through each fetch option.
struct Source {
    // The SQL must return exactly two rows. table and key name the large-value source, and option
    // is the fetch option that brings field with the rows.
    const char *sql;
    const char *table;
    const char *key;
    const char *field;
    ClientDataSet::FetchOption option;
};

// The first source takes the lowest-KOD row with a comment and the lowest-KOD row without one, so
// both a set value and a null are covered.
const Source sources[] = {
    {"select KOD, KOMENTAR from podaci where KOD = (select min(KOD) from podaci where KOMENTAR is not null) "
     "or KOD = (select min(KOD) from podaci where KOMENTAR is null) order by KOD",
     "podaci", "KOD", "KOMENTAR", ClientDataSet::FetchMemos},
    {"select first 2 PROFIL, SKICA from profili order by PROFIL", "profili", "PROFIL", "SKICA", ClientDataSet::FetchBlobs},
};

} // namespace

TEST_F(LargeValuesDemo, ValuesReadTheSameWithTheRowsOrOnDemand)
{
    for (const Source &s : sources) {
        // Each source runs twice: with its option, and with no fetch options so the values are
        // left out.
        for (const bool withRows : {true, false}) {
            SCOPED_TRACE(std::string(s.field) + (withRows ? " with the rows" : " on demand"));
            const QString field = QString::fromLatin1(s.field);
            ClientDataSet d(socket);
            d.setSql({QString::fromLatin1(s.sql)});
            d.setFetchOptions(withRows ? ClientDataSet::FetchOptions(s.option) : ClientDataSet::FetchOptions());
            // Tells the dataset where to fetch left-out values: the table, and the key column
            // whose value identifies each row.
            d.setLargeValueSource(QString::fromLatin1(s.table), QString::fromLatin1(s.key));
            ASSERT_TRUE(d.open()) << d.errorString().toStdString();
            ASSERT_EQ(d.recordCount(), 2);

            QVariantList expected;
            int present = 0;
            for (int row = 0; row < d.recordCount(); ++row) {
                expected.append(fetched(QString::fromLatin1(s.table), field, QString::fromLatin1(s.key),
                                        d.asInt(row, QString::fromLatin1(s.key))));
                const bool set = !expected.last().isNull();
                // Counts rows whose expected value is set.
                present += set;
                // Only a value that is there can be left out; a null is known without a fetch.
                EXPECT_EQ(d.isLeftOut(row, field), !withRows && set) << row;
                // Makes the row current so isNull(field) applies to it. isNull must tell a
                // left-out value from a null without fetching.
                d.moveTo(row);
                EXPECT_EQ(d.isNull(field), !set) << row;
                const QVariant shown = d.data(d.index(row, d.fieldIndex(field)));
                EXPECT_EQ(shown.isNull(), !withRows || !set) << "views never wait for a fetch";
            }
            ASSERT_GT(present, 0) << "the demo rows hold no such value";

            for (int row = 0; row < d.recordCount(); ++row) {
                // value(row, field) fetches any left-out value on demand, after which nothing in
                // the row is left out.
                EXPECT_EQ(d.value(row, field), expected[row]) << row;
                EXPECT_FALSE(d.isLeftOut(row, field)) << row;
            }
            // What has been read stays in the rows: it is there without the server.
            socket.close();
            // With the socket closed these reads can only come from the rows. The empty
            // errorString shows that no fetch was tried.
            for (int row = 0; row < d.recordCount(); ++row) {
                EXPECT_EQ(d.value(row, field), expected[row]) << row;
                EXPECT_EQ(d.data(d.index(row, d.fieldIndex(field))), expected[row]) << row;
            }
            EXPECT_TRUE(d.errorString().isEmpty()) << d.errorString().toStdString();
            // Reconnects for the next source and mode.
            ASSERT_TRUE(logIn());
        }
    }
}

TEST_F(LargeValuesDemo, FailedFetchIsToldAndLosesNothing)
{
    // The name "A_Test" becomes the prefix of failure messages: "A_Test.HISTORIJAT: ".
    ClientDataSet d(socket, QStringLiteral("A_Test"));
    d.setSql({QStringLiteral("select first 3 KOD, HISTORIJAT, IME from postaje where HISTORIJAT is not null order by KOD")});
    // No options, so HISTORIJAT is left out of every row.
    d.setFetchOptions({});
    ASSERT_TRUE(d.open()) << d.errorString().toStdString();
    ASSERT_EQ(d.recordCount(), 3);
    // Read before any failure, so it can be compared after each one.
    const QString ime = d.asString(QStringLiteral("IME"));
    QStringList failures;
    QObject::connect(&d, &ClientDataSet::largeValueFailed, [&](ClientDataSet *from, const QString &message) {
        EXPECT_EQ(from, &d);
        failures.append(message);
    });

    struct Case {
        const char *what;
        const char *table;
        const char *key;
        bool connected;
        const char *message;
    };
    // message is a substring looked for in errorString, ignoring case; the empty one for a closed
    // connection matches any text. The unknown table must be named in upper case.
    const Case cases[] = {
        {"no source", "", "", true, "names no table"},
        {"unknown table", "ne_postoji", "KOD", true, "NE_POSTOJI"},
        {"key not in the rows", "postaje", "SIFRA_X", true, "no integer SIFRA_X"},
        {"connection closed", "postaje", "KOD", false, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The source is changed before each read. The last case keeps postaje/KOD, which the
        // successful read after reconnecting uses.
        d.setLargeValueSource(QString::fromLatin1(c.table), QString::fromLatin1(c.key));
        if (!c.connected)
            socket.close();
        failures.clear();
        // A failed fetch reads as null, emits largeValueFailed exactly once, and leaves the same
        // message in errorString.
        EXPECT_TRUE(d.value(QStringLiteral("HISTORIJAT")).isNull());
        ASSERT_EQ(failures.size(), 1);
        EXPECT_EQ(failures[0], d.errorString());
        EXPECT_TRUE(d.errorString().startsWith(QStringLiteral("A_Test.HISTORIJAT: "))) << d.errorString().toStdString();
        EXPECT_TRUE(d.errorString().contains(QString::fromLatin1(c.message), Qt::CaseInsensitive))
            << d.errorString().toStdString();
        // The rows are as they came: the value is still waiting to be fetched.
        EXPECT_TRUE(d.isActive());
        EXPECT_EQ(d.recordCount(), 3);
        EXPECT_TRUE(d.isLeftOut(d.currentRow(), QStringLiteral("HISTORIJAT")));
        EXPECT_FALSE(d.isNull(QStringLiteral("HISTORIJAT")));
        EXPECT_EQ(d.asString(QStringLiteral("IME")), ime);
    }

    // Once the server answers again, the same read gives the value.
    ASSERT_TRUE(logIn());
    failures.clear();
    // Same current row, same source. This read fetches the value and must not emit a failure.
    const QString historijat = d.asString(QStringLiteral("HISTORIJAT"));
    EXPECT_TRUE(failures.isEmpty());
    EXPECT_EQ(historijat, fetched(QStringLiteral("POSTAJE"), QStringLiteral("HISTORIJAT"), QStringLiteral("KOD"),
                                  d.asInt(QStringLiteral("KOD"))));
    EXPECT_FALSE(historijat.isEmpty());
}
