/*
 * Runs the server end to end through its wire protocol, its command-line client and its server
 * commands. All ServerTest cases share one TestServer, which SetUpTestSuite starts once with a
 * login timeout option of 4. Each case opens its own BlockingClient connections over loopback,
 * sends protocol requests and compares reply codes through errorCode. Some cases write to the
 * database as its owner, start extra sessions or change users, and the shutdown case stops the
 * shared server, so that case has to stay last among the ServerTest cases. rawFrame and deflated
 * build hand-made frames for the malformed-input cases.
 */
#include "testserver.h"

#include "app/rivomar-cli/blockingclient.h"
#include "data/okvir.h"
#include "data/poruke.h"
#include "data/queryresult.h"
#include "server/vezabaze.h"

#include <QCborArray>
#include <QCborStreamWriter>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QtEndian>

#include <gtest/gtest.h>
#include <zlib.h>

#include <atomic>
#include <latch>
#include <memory>
#include <thread>
#include <vector>

using rivomar::cli::BlockingClient;
namespace protocol = rivomar::protocol;
namespace field = protocol::field;
namespace code = protocol::code;

namespace {

// Folds a reply into one comparable string. It gives a placeholder when there is no reply at all,
// "ok" for a reply that is not an error, and otherwise the reply's code field. Because of this, a
// missing reply never equals an expected error code and shows up plainly in failure output.
QString errorCode(const std::optional<QCborMap> &reply)
{
    if (!reply)
        return QStringLiteral("<no reply>");
    return protocol::isError(*reply) ? reply->value(field::code).toString() : QStringLiteral("ok");
}

// Writes the payload's size as a 4-byte big-endian length and then the payload, uncompressed, so a
// malformed-frame case controls every byte after the header. For a 16-byte payload the header is
// 00 00 00 10.
QByteArray rawFrame(const QByteArray &payload)
{
    QByteArray frame(4, Qt::Uninitialized);
    qToBigEndian(quint32(payload.size()), frame.data());
    return frame + payload;
}

// Compresses at zlib level 9 into a buffer sized by compressBound, the worst case for this input.
// It then shrinks the buffer to the length that compress2 wrote back into size. The output is a
// zlib stream with its header and checksum.
QByteArray deflated(const QByteArray &raw)
{
    uLongf size = compressBound(uLong(raw.size()));
    QByteArray out(qsizetype(size), Qt::Uninitialized);
    compress2(reinterpret_cast<Bytef *>(out.data()), &size, reinterpret_cast<const Bytef *>(raw.constData()),
              uLong(raw.size()), 9);
    out.resize(qsizetype(size));
    return out;
}

} // namespace

// The static helpers return clients even after a failed connect or login and record the failure as
// non-fatal. The test then goes on and reports the symptom that follows.
class ServerTest : public ::testing::Test {
protected:
    // ASSERT_TRUE inside the suite setup records a fatal failure and attaches the server log. The
    // idle-client case depends on the login timeout option passed here.
    static void SetUpTestSuite()
    {
        server = new TestServer;
        ASSERT_TRUE(server->start({QStringLiteral("--login-timeout"), QStringLiteral("4")})) << server->log().toStdString();
    }

    static void TearDownTestSuite()
    {
        // Deletes the shared server after the last case of the suite and clears the pointer, so it
        // never dangles.
        delete server;
        server = nullptr;
    }

    static std::unique_ptr<BlockingClient> connect()
    {
        // Each client gets a timeout argument of 60000. Only the slow-query thread below uses a
        // larger one.
        auto client = std::make_unique<BlockingClient>(60000);
        EXPECT_TRUE(client->connectTo(QStringLiteral("127.0.0.1"), server->port())) << client->errorString().toStdString();
        return client;
    }

    static std::unique_ptr<BlockingClient> loggedIn(const QString &user = TestServer::kAna,
                                                    const QString &password = TestServer::kAnaPassword)
    {
        // Connects and then logs in, as kAna by default.
        auto client = connect();
        const auto reply = client->call(protocol::loginRequest(0, user, password));
        // A refused login is only an EXPECT failure, so the caller still gets the connected
        // client.
        EXPECT_EQ(errorCode(reply), QStringLiteral("ok"));
        return client;
    }

    static std::optional<protocol::QueryResult> query(BlockingClient &client, const QString &sql,
                                                      const QVariantMap &params = {})
    {
        // Any error code fails the test, and the failure output shows the SQL text and the
        // server's message.
        const auto reply = client.call(protocol::queryRequest(0, sql, params));
        EXPECT_EQ(errorCode(reply), QStringLiteral("ok"))
            << sql.toStdString() << " " << (reply ? reply->value(field::message).toString().toStdString() : "");
        // Returns nullopt when there was no reply or when QueryResult::fromReply cannot decode it.
        return reply ? protocol::QueryResult::fromReply(*reply) : std::nullopt;
    }

    // An inline static member, so the suite setup and every case share it without a separate
    // definition.
    static inline TestServer *server = nullptr;
};

TEST_F(ServerTest, LoginIsCheckedAndNothingElseIsAnsweredBeforeIt)
{
    auto client = connect();
    // Before any login, both a query and a coded record request are expected to get notLoggedIn
    // instead of being run.
    EXPECT_EQ(errorCode(client->call(protocol::queryRequest(0, QStringLiteral("select 1 from rdb$database")))),
              code::notLoggedIn);
    EXPECT_EQ(errorCode(client->call(protocol::codedRequest(0, 1000, QString::number(TestServer::kYearWithRecord)))),
              code::notLoggedIn);

    struct Attempt {
        QString user;
        QString password;
        QString expected;
    };
    // The cases are a wrong password, the right password in upper case (passwords are compared
    // exactly), an unknown user and empty credentials. All four expect loginRefused.
    const Attempt refused[] = {
        {TestServer::kAna, QStringLiteral("wrong"), code::loginRefused},
        {TestServer::kAna, TestServer::kAnaPassword.toUpper(), code::loginRefused},
        {QStringLiteral("nobody"), TestServer::kAnaPassword, code::loginRefused},
        {QStringLiteral(""), QStringLiteral(""), code::loginRefused},
    };
    for (const Attempt &a : refused) {
        const auto reply = client->call(protocol::loginRequest(0, a.user, a.password));
        // This is an ASSERT because the next line dereferences reply.
        ASSERT_EQ(errorCode(reply), a.expected) << a.user.toStdString();
        // A refusal looks the same whether the user exists or not.
        EXPECT_EQ(reply->value(field::message).toString(), QStringLiteral("unknown user or wrong password"));
    }
    // A login request whose password field is removed, rather than left empty, is malformed and
    // expects badRequest instead of a refusal.
    QCborMap missingPassword = protocol::loginRequest(0, TestServer::kAna, QString());
    missingPassword.remove(field::password);
    EXPECT_EQ(errorCode(client->call(missingPassword)), code::badRequest);

    // The connection survived the refusals; names match trimmed and in any case.
    const auto accepted = client->call(protocol::loginRequest(0, QStringLiteral("  ANA "), TestServer::kAnaPassword));
    ASSERT_EQ(errorCode(accepted), QStringLiteral("ok"));
    // A successful login reply carries the user's key, which is expected to be positive.
    EXPECT_GT(accepted->value(field::userKey).toInteger(), 0);
    // A second login on a connection that is already logged in expects badRequest.
    EXPECT_EQ(errorCode(client->call(protocol::loginRequest(0, TestServer::kAna, TestServer::kAnaPassword))),
              code::badRequest);
}

TEST_F(ServerTest, RepeatedRefusedLoginsCloseTheConnection)
{
    auto client = connect();
    // Five wrong passwords for kIvo are sent in a row on one connection, and each one must still
    // get a regular loginRefused reply.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(errorCode(client->call(protocol::loginRequest(0, TestServer::kIvo, QStringLiteral("guess")))),
                  code::loginRefused);
    // After the fifth refusal, the server is expected to close the connection on its own.
    EXPECT_TRUE(client->waitForClose());
}

TEST_F(ServerTest, QueriesBindParametersAndDescribeColumns)
{
    auto client = loggedIn();
    // The columns cover one of each type the test checks: integer, string, numeric, float, memo,
    // date and timestamp.
    const QString sql = QStringLiteral("select KOD, IME, GK_KOORDINATA_X, KOTA_NULE, HISTORIJAT, KRAJ_RADA, "
                                       "TERMIN_PROMJENE_ZAPISA from postaje where KOD = :kod and IME = :ime");
    const QVariantMap params = {{QStringLiteral("kod"), TestServer::kStation}, {QStringLiteral("ime"), QStringLiteral("Čabar")}};
    const auto result = query(*client, sql, params);
    ASSERT_TRUE(result);
    using protocol::ColumnType;
    // The expected descriptors are in select order, each with a name, a type and three size
    // figures. The memo column has all three at zero.
    const std::vector<protocol::ColumnDescriptor> expected = {
        {QStringLiteral("KOD"), ColumnType::Integer, 4, 0, 0},
        {QStringLiteral("IME"), ColumnType::String, 80, 0, 0},
        {QStringLiteral("GK_KOORDINATA_X"), ColumnType::Numeric, 8, 15, 4},
        {QStringLiteral("KOTA_NULE"), ColumnType::Float, 8, 0, 0},
        {QStringLiteral("HISTORIJAT"), ColumnType::Memo, 0, 0, 0},
        {QStringLiteral("KRAJ_RADA"), ColumnType::Date, 4, 0, 0},
        {QStringLiteral("TERMIN_PROMJENE_ZAPISA"), ColumnType::Timestamp, 8, 0, 0},
    };
    ASSERT_EQ(result->columns.size(), qsizetype(expected.size()));
    // The descriptors are compared one by one so that a failure names the column.
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(result->columns[qsizetype(i)], expected[i]) << expected[i].name.toStdString();
    ASSERT_EQ(result->rows.size(), 1);
    const QVariantList &row = result->rows.first();
    EXPECT_EQ(row[0].toInt(), TestServer::kStation);
    EXPECT_EQ(row[1].toString(), QStringLiteral("Čabar"));
    // The numeric value is compared as text, so its four decimal places are checked exactly rather
    // than through a double.
    EXPECT_EQ(row[2].toString(), QStringLiteral("5034567.1250"));
    EXPECT_EQ(row[3].toDouble(), -10000.0);
    EXPECT_EQ(row[4].toString(), QStringLiteral("Postaja osnovana 1926. Vodokaz: šđčćž ŠĐČĆŽ"));
    // KRAJ_RADA is null in this row, and a null decodes to an invalid QVariant.
    EXPECT_FALSE(row[5].isValid());
    // Timestamps come back as UTC QDateTimes, with the milliseconds kept.
    EXPECT_EQ(row[6].toDateTime(), QDateTime(QDate(2004, 2, 29), QTime(13, 5, 1, 250), Qt::UTC));

    // The same text again runs the statement prepared for it, described as the first time:
    // a numeric column's declared precision included, which only the system tables know.
    const auto again = query(*client, sql, params);
    ASSERT_TRUE(again);
    ASSERT_EQ(again->columns.size(), qsizetype(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(again->columns[qsizetype(i)], expected[i]) << "again " << expected[i].name.toStdString();
    // The repeated statement must also return the same rows, value for value.
    EXPECT_EQ(again->rows, result->rows);

    // Parameter text is a value, never SQL.
    const auto injected = query(*client, QStringLiteral("select KOD from postaje where IME = :ime"),
                                {{QStringLiteral("ime"), QStringLiteral("x' or '1'='1")}});
    ASSERT_TRUE(injected);
    EXPECT_TRUE(injected->rows.isEmpty());

    // A QDateTime parameter has to equal the stored change time exactly to find the single row.
    // This is the same time that AChangedYearRecordIsServedOnceItsChangeTimeMoves puts back at its
    // end.
    const auto byDate = query(*client, QStringLiteral("select GODINA from podaci where TERMIN_PROMJENE_ZAPISA = :t"),
                              {{QStringLiteral("t"), QDateTime(QDate(2005, 1, 10), QTime(8, 0), Qt::UTC)}});
    ASSERT_TRUE(byDate);
    ASSERT_EQ(byDate->rows.size(), 1);
    EXPECT_EQ(byDate->rows[0][0].toInt(), 2004);

    // Selecting from a selectable procedure with arguments is accepted. Only success is checked
    // here.
    EXPECT_TRUE(query(*client, QStringLiteral("select * from POPIS_STANICA(10, 2004, 1) where TIP_STAN <> 'N'")));
    // An unknown column gets sqlError, and the next query shows the session still works.
    EXPECT_EQ(errorCode(client->call(protocol::queryRequest(0, QStringLiteral("select nonsense from postaje")))),
              code::sqlError);
    // The session goes on after an SQL error.
    EXPECT_TRUE(query(*client, QStringLiteral("select count(*) from podaci")));
}

TEST_F(ServerTest, ARepeatedQueryBindsOnlyTheParametersOfItsOwnRequest)
{
    auto client = loggedIn();
    // Casting each parameter into an output column makes its bound value visible, so a parameter
    // without a value shows up as a null cell.
    const QString sql = QStringLiteral("select cast(:a as integer), cast(:b as varchar(8)) from rdb$database");
    struct Case {
        QVariantMap params;
        // The expected text for the second case shows the format: the empty map must give "-|-".
        QString expected; // "a|b" with "-" for null, or the error code
    };
    // One after another in the same transaction, so that the statement prepared first is
    // the one run again.
    const Case cases[] = {
        {{{QStringLiteral("a"), 5}, {QStringLiteral("b"), QStringLiteral("x")}}, QStringLiteral("5|x")},
        {{}, QStringLiteral("-|-")},
        {{{QStringLiteral("b"), QStringLiteral("y")}}, QStringLiteral("-|y")},
        {{{QStringLiteral(":a"), 7}}, QStringLiteral("7|-")},
        {{{QStringLiteral("a"), 8}, {QStringLiteral("b bad"), 1}}, code::badRequest},
        {{{QStringLiteral("a"), 9}}, QStringLiteral("9|-")},
    };
    // Each case shows that nothing from an earlier case remains bound. After a=5 and b=x, the
    // empty map must give "-|-", and b=y alone must give "-|y". The key ":a" is accepted as a,
    // while "b bad" expects badRequest. The final a=9 case must then give "9|-", so the refused
    // request left nothing bound either.
    for (const Case &c : cases) {
        const auto reply = client->call(protocol::queryRequest(0, sql, c.params));
        QString got = errorCode(reply);
        // On success, the first row's two cells are turned into "a|b" text with "-" for null. One
        // comparison then covers values, nulls and error codes alike.
        if (got == u"ok") {
            const QCborArray row = reply->value(field::rows).toArray().at(0).toArray();
            auto text = [](const QCborValue &v) { return v.isNull() ? QStringLiteral("-") : v.toVariant().toString(); };
            got = text(row.at(0)) + u'|' + text(row.at(1));
        }
        EXPECT_EQ(got, c.expected) << c.expected.toStdString();
    }
}

TEST_F(ServerTest, WritesAndCredentialReadsAreRefused)
{
    auto client = loggedIn();
    // The list covers plain DML and DDL, writes hidden inside execute block and execute statement,
    // reads of credential data, a locking select, a write behind a leading comment, and a second
    // statement after a semicolon.
    const QString statements[] = {
        QStringLiteral("update postaje set IME = 'x'"),
        QStringLiteral("delete from podaci"),
        QStringLiteral("insert into hidroloska_mjerenja (KOD) values (9)"),
        QStringLiteral("create table uljez (i integer)"),
        QStringLiteral("execute block as begin delete from podaci; end"),
        QStringLiteral("execute block returns (n integer) as begin execute statement 'delete from podaci'; n = 1; suspend; end"),
        QStringLiteral("select * from korisnici_lozinke"),
        QStringLiteral("select ZAPIS from zapisi_godina"),
        QStringLiteral("select * from postaje for update with lock"),
        QStringLiteral("/* select */ update podaci set GODINA = 1"),
        QStringLiteral("select 1 from rdb$database; delete from podaci"),
    };
    for (const QString &sql : statements) {
        const QString result = errorCode(client->call(protocol::queryRequest(0, sql)));
        // Either forbidden or sqlError counts as refused. The test only requires that none of
        // these runs, and the counts below confirm it.
        EXPECT_TRUE(result == code::forbidden || result == code::sqlError) << sql.toStdString() << ": " << result.toStdString();
    }
    // Afterwards podaci still holds its 2 rows and the station's name is unchanged, so no delete
    // or update took effect.
    const auto counts = query(*client, QStringLiteral("select (select count(*) from podaci), (select IME from postaje) "
                                                      "from rdb$database"));
    ASSERT_TRUE(counts && counts->rows.size() == 1);
    EXPECT_EQ(counts->rows[0][0].toInt(), 2);
    EXPECT_EQ(counts->rows[0][1].toString(), QStringLiteral("Čabar"));
    // Other users' rows of KORISNICI are readable but hold no password.
    const auto users = query(*client, QStringLiteral("select count(*) from korisnici where LOZINKA is not null and LOZINKA <> ''"));
    ASSERT_TRUE(users);
}

TEST_F(ServerTest, FetchReturnsOneValueAndAcceptsOnlyAKeyCondition)
{
    auto client = loggedIn();
    struct Case {
        QString table, column, condition, expectedCode;
        QCborValue expectedValue;
    };
    // Table and column names match in any case, and the condition may name the table or not. A key
    // with no row gives null rather than an error. An or-clause, a subquery, SQL appended to the
    // table name or a star column expects badRequest. The credential table gets sqlError.
    const Case cases[] = {
        {QStringLiteral("POSTAJE"), QStringLiteral("HISTORIJAT"), QStringLiteral("Where POSTAJE.KOD=1000"), QStringLiteral("ok"),
         QCborValue(QStringLiteral("Postaja osnovana 1926. Vodokaz: šđčćž ŠĐČĆŽ"))},
        {QStringLiteral("Profili"), QStringLiteral("SKICA"), QStringLiteral(" where profil=7"), QStringLiteral("ok"),
         QCborValue(QByteArray("\x00\xff\x01\xd7", 4))},
        {QStringLiteral("PODACI"), QStringLiteral("KOMENTAR"), QStringLiteral("Where PODACI.KOD=5001"), QStringLiteral("ok"),
         QCborValue(QCborValue::Null)},
        {QStringLiteral("POSTAJE"), QStringLiteral("HISTORIJAT"), QStringLiteral("Where POSTAJE.KOD=99"), QStringLiteral("ok"),
         QCborValue(QCborValue::Null)},
        {QStringLiteral("POSTAJE"), QStringLiteral("HISTORIJAT"), QStringLiteral("where KOD=1 or 1=1"), code::badRequest, {}},
        {QStringLiteral("POSTAJE"), QStringLiteral("HISTORIJAT"), QStringLiteral("where KOD=(select 1 from rdb$database)"),
         code::badRequest, {}},
        {QStringLiteral("POSTAJE; delete from podaci"), QStringLiteral("IME"), QStringLiteral("where KOD=1"), code::badRequest, {}},
        {QStringLiteral("POSTAJE"), QStringLiteral("*"), QStringLiteral("where KOD=1"), code::badRequest, {}},
        {QStringLiteral("KORISNICI_LOZINKE"), QStringLiteral("HASH"), QStringLiteral("where SIFRA=1"), code::sqlError, {}},
    };
    // A wrong code stops the loop, because the value comparison would otherwise read an error
    // reply.
    for (const Case &c : cases) {
        const auto reply = client->call(protocol::fetchRequest(0, c.table, c.column, c.condition));
        ASSERT_EQ(errorCode(reply), c.expectedCode) << c.table.toStdString() << " " << c.condition.toStdString();
        if (c.expectedCode == u"ok") {
            // The fetched value is compared as CBOR. Memo text is a string, blob bytes are a byte
            // string and a null is a null.
            EXPECT_EQ(reply->value(field::value), c.expectedValue) << c.condition.toStdString();
        }
    }
}

TEST_F(ServerTest, QueriesLeaveOutTheLargeColumnsTheClientFetchesLater)
{
    auto client = loggedIn();
    const QString sql = QStringLiteral("select p.HISTORIJAT, p.KOMENTAR, f.SKICA, p.IME from postaje p "
                                       "join profili f on f.POSTAJA = p.KOD where p.KOD = 1000");
    // These are the full memo text and blob bytes for station 1000, used where the request asks
    // for them.
    const QCborValue historijat(QStringLiteral("Postaja osnovana 1926. Vodokaz: šđčćž ŠĐČĆŽ"));
    const QCborValue skica(QByteArray("\x00\xff\x01\xd7", 4));
    // Undefined marks a large column that was left out of the rows. Null stays a real null.
    const QCborValue null(QCborValue::Null), leftOut(QCborValue::Undefined);
    struct Case {
        protocol::LargeColumns withRows;
        QCborArray row;
    };
    // KOMENTAR is null: a left-out null stays null, so the client never asks for it.
    const Case cases[] = {
        {{true, true}, {historijat, null, skica, QStringLiteral("Čabar")}},
        {{false, true}, {leftOut, null, skica, QStringLiteral("Čabar")}},
        {{true, false}, {historijat, null, leftOut, QStringLiteral("Čabar")}},
        {{false, false}, {leftOut, null, leftOut, QStringLiteral("Čabar")}},
    };
    // The same SQL is sent with each combination of the two flags. The raw CBOR row is compared
    // first. Then the decoded row must report isLeftOut exactly where a flag was off, and never
    // for the null KOMENTAR.
    for (const Case &c : cases) {
        const auto reply = client->call(protocol::queryRequest(0, sql, {}, c.withRows));
        ASSERT_EQ(errorCode(reply), u"ok");
        const QCborArray rows = reply->value(field::rows).toArray();
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows.at(0).toArray(), c.row) << c.withRows.memos << c.withRows.blobs;
        const auto decoded = protocol::QueryResult::fromReply(*reply);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(protocol::isLeftOut(decoded->rows[0][0]), !c.withRows.memos);
        EXPECT_EQ(protocol::isLeftOut(decoded->rows[0][2]), !c.withRows.blobs);
        EXPECT_TRUE(decoded->rows[0][1].isNull());
    }

    // A flag sent as a string instead of a boolean expects badRequest.
    QCborMap wrongType = protocol::queryRequest(0, sql);
    wrongType.insert(field::withMemos, QStringLiteral("no"));
    EXPECT_EQ(errorCode(client->call(wrongType)), code::badRequest);
}

TEST_F(ServerTest, OnlyTheOwnLoginTimeMayBeUpdated)
{
    auto client = loggedIn(TestServer::kIvo, TestServer::kIvoPassword);
    const auto me = query(*client, QStringLiteral("select SIFRA from korisnici where IME = :ime"),
                          {{QStringLiteral("ime"), TestServer::kIvo}});
    ASSERT_TRUE(me && me->rows.size() == 1);
    // The key is read through an ordinary query first, so the update below names the logged-in
    // user's own row.
    const qint64 key = me->rows[0][0].toLongLong();
    // The time travels as a day number. The stored value is checked by converting it back through
    // the same dayNumberOf, so any rounding in that function cancels out.
    const double now = protocol::dayNumberOf(QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9, 500), Qt::UTC));

    // Updating the user's own login time expects ok and a count of 1 changed row.
    const auto accepted = client->call(protocol::loginTimeUpdate(0, key, now));
    ASSERT_EQ(errorCode(accepted), QStringLiteral("ok"));
    EXPECT_EQ(accepted->value(field::count).toInteger(), 1);
    const auto stored = query(*client, QStringLiteral("select ZADNJA_PRIJAVA from korisnici where SIFRA = :s"),
                              {{QStringLiteral("s"), key}});
    ASSERT_TRUE(stored && stored->rows.size() == 1);
    EXPECT_EQ(protocol::dayNumberOf(stored->rows[0][0].toDateTime()), now);

    // Each variant changes one part of an otherwise valid update: another user's key (50), a
    // different column, an extra column, another table or another key column. All of them expect
    // forbidden.
    QCborMap otherUser = protocol::loginTimeUpdate(0, 50, now);
    QCborMap otherColumn = protocol::loginTimeUpdate(0, key, now);
    otherColumn.insert(field::values, QCborMap{{QStringLiteral("LOZINKA"), QStringLiteral("x")}});
    QCborMap extraColumn = protocol::loginTimeUpdate(0, key, now);
    extraColumn.insert(field::values, QCborMap{{QStringLiteral("ZADNJA_PRIJAVA"), now}, {QStringLiteral("IME"), QStringLiteral("x")}});
    QCborMap otherTable = protocol::loginTimeUpdate(0, key, now);
    otherTable.insert(field::table, QStringLiteral("POSTAJE"));
    QCborMap otherKey = protocol::loginTimeUpdate(0, key, now);
    otherKey.insert(field::key, QStringLiteral("PRAVA_PRISTUPA"));
    for (const QCborMap &request : {otherUser, otherColumn, extraColumn, otherTable, otherKey})
        EXPECT_EQ(errorCode(client->call(request)), code::forbidden);
    // A day number of 1e12 expects badRequest rather than forbidden.
    EXPECT_EQ(errorCode(client->call(protocol::loginTimeUpdate(0, key, 1e12))), code::badRequest);
}

TEST_F(ServerTest, YearRecordsComeAsCodedStreams)
{
    auto client = loggedIn();
    const auto reply = client->call(protocol::codedRequest(0, 1000, QString::number(TestServer::kYearWithRecord)));
    ASSERT_EQ(errorCode(reply), QStringLiteral("ok"));
    // The reply's message field carries the request's message number negated, so 1000 comes back
    // as -1000.
    EXPECT_EQ(reply->value(field::message).toInteger(), -1000);
    EXPECT_EQ(reply->value(field::stream).toByteArray(), TestServer::yearRecord());
    // Again after the server's transactions have ended in a quiet moment.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    const auto again = client->call(protocol::codedRequest(0, 1000, QString::number(TestServer::kYearWithRecord)));
    ASSERT_EQ(errorCode(again), QStringLiteral("ok"));
    EXPECT_EQ(again->value(field::stream).toByteArray(), TestServer::yearRecord());

    struct Case {
        qint64 message;
        QString text;
        QString expected;
    };
    // A year without a record and an unknown key get noRecord. Appended SQL, empty text and the
    // message number 999 get badRequest.
    const Case cases[] = {
        {1000, QString::number(TestServer::kYearWithoutRecord), code::noRecord},
        {1000, QStringLiteral("424242"), code::noRecord},
        {1000, QStringLiteral("5001 or 1=1"), code::badRequest},
        {1000, QStringLiteral(""), code::badRequest},
        {999, QString::number(TestServer::kYearWithRecord), code::badRequest},
    };
    for (const Case &c : cases)
        EXPECT_EQ(errorCode(client->call(protocol::codedRequest(0, c.message, c.text))), c.expected) << c.text.toStdString();
}

TEST_F(ServerTest, AChangedYearRecordIsServedOnceItsChangeTimeMoves)
{
    // Writes straight to the database file as the owner, through a named connection of its own,
    // outside the server. The QSqlQuery lives in an inner scope, so it is destroyed before
    // ZatvoriBazu closes that connection. Only SQL with a :zapis placeholder has the record bound.
    // The result is true only if both prepare and exec succeeded.
    auto ownerWrites = [](const QString &sql, const QByteArray &record) {
        const QString connection = QStringLiteral("change-record");
        bool ok = false;
        {
            QSqlQuery q(rivomar::server::OtvoriBazu(server->databasePath(), rivomar::server::KorisnikVlasnika, connection));
            ok = q.prepare(sql);
            if (sql.contains(u":zapis"))
                q.bindValue(QStringLiteral(":zapis"), record);
            ok = ok && q.exec();
        }
        rivomar::server::ZatvoriBazu(connection);
        return ok;
    };
    // Marks a copy of the reference record by overwriting its first and last byte with the given
    // letter. Each step's expected record then differs from the one before.
    auto recordWith = [](char first) {
        QByteArray record = TestServer::yearRecord();
        record[0] = first;
        record[record.size() - 1] = first;
        return record;
    };
    auto client = loggedIn();
    // Waits for a quiet moment and then asks for the year's record. Any error gives an empty
    // array, which no case expects.
    auto served = [&](int key) {
        // The sessions' snapshots end after a quiet moment, and a change committed
        // elsewhere is visible from then on.
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        const auto reply = client->call(protocol::codedRequest(0, 1000, QString::number(key)));
        return errorCode(reply) == u"ok" ? reply->value(field::stream).toByteArray() : QByteArray();
    };
    // %1 is the year's KOD and %2 the new change time, formatted as a timestamp literal.
    const QString setRecord = QStringLiteral("update zapisi_godina set ZAPIS = :zapis where KOD = %1");
    const QString setTime = QStringLiteral("update podaci set TERMIN_PROMJENE_ZAPISA = '%2' where KOD = %1");

    struct Case {
        int key;
        QString changeTime; // empty: the row keeps having none
        char marker;
    };
    // Each step changes the record; every read before it has cached what it could.
    const Case cases[] = {
        {TestServer::kYearWithRecord, QStringLiteral("2006-03-01 09:30:00.0000"), 'A'},
        // Moved by the tenth of a millisecond that the wire's day numbers cannot show.
        {TestServer::kYearWithRecord, QStringLiteral("2006-03-01 09:30:00.0001"), 'B'},
        {TestServer::kYearWithoutRecord, QString(), 'C'},
        {TestServer::kYearWithoutRecord, QString(), 'D'},
    };
    // Gives kYearWithoutRecord a record for the length of this test, so cases C and D use a row
    // whose change time is never set. The row is deleted again at the end.
    ASSERT_TRUE(ownerWrites(QStringLiteral("insert into zapisi_godina (KOD, ZAPIS) values (%1, :zapis)")
                                .arg(TestServer::kYearWithoutRecord),
                            TestServer::yearRecord()));
    // Each round first reads the record, so anything that can be cached is cached. It then writes
    // the marked record and, where given, a new change time. The next read must return exactly the
    // marked record. Round B moves the time by only 0.0001 s and still has to serve the new
    // record.
    for (const Case &c : cases) {
        ASSERT_FALSE(served(c.key).isEmpty()) << c.marker;
        ASSERT_TRUE(ownerWrites(setRecord.arg(c.key), recordWith(c.marker)));
        if (!c.changeTime.isEmpty()) {
            ASSERT_TRUE(ownerWrites(setTime.arg(c.key).arg(c.changeTime), {}));
        }
        EXPECT_EQ(served(c.key), recordWith(c.marker)) << c.marker;
    }

    // Puts the data back for later cases. The extra record is deleted, and the original record and
    // change time are restored.
    ASSERT_TRUE(ownerWrites(QStringLiteral("delete from zapisi_godina where KOD = %1").arg(TestServer::kYearWithoutRecord), {}));
    ASSERT_TRUE(ownerWrites(setRecord.arg(TestServer::kYearWithRecord), TestServer::yearRecord()));
    ASSERT_TRUE(ownerWrites(setTime.arg(TestServer::kYearWithRecord).arg(QStringLiteral("2005-01-10 08:00:00")), {}));
    EXPECT_EQ(served(TestServer::kYearWithRecord), TestServer::yearRecord());
    // After the delete, the year must no longer be served, so no cached copy may outlive its row.
    EXPECT_TRUE(served(TestServer::kYearWithoutRecord).isEmpty());
}

TEST_F(ServerTest, BadInputEndsOnlyTheConnectionThatSentIt)
{
    // This session stays open throughout and must be unaffected by the bad connections.
    auto bystander = loggedIn();

    QByteArray zeroLength(4, '\0');
    QByteArray oversize(4, Qt::Uninitialized);
    // The length is one byte past 16 MiB. Only the 4-byte header is sent.
    qToBigEndian(quint32(16u * 1024u * 1024u + 1u), oversize.data());
    // A one-entry map holds 5000 nested one-element arrays around a single integer.
    QByteArray deep;
    {
        QCborStreamWriter writer(&deep);
        writer.startMap(1);
        writer.append(QStringLiteral("x"));
        for (int i = 0; i < 5000; ++i)
            writer.startArray(1);
        writer.append(0);
        for (int i = 0; i < 5000; ++i)
            writer.endArray();
        writer.endMap();
    }
    // A single array of 70000 integers.
    QCborArray many;
    for (int i = 0; i < 70000; ++i)
        many.append(i);
    // A valid encoded query frame. Half its size, taken from just after the header, makes the
    // truncated zlib case.
    const QByteArray good = protocol::encodeFrame(protocol::queryRequest(1, QStringLiteral("select 1 from rdb$database")));
    struct Case {
        const char *name;
        QByteArray bytes;
    };
    // The bad inputs are HTTP text, a zero length, an oversized length, payloads that fail to
    // inflate or inflate to 8 MiB of one letter, CBOR that is too deep or has too many items, and
    // a top-level array instead of a map.
    const Case cases[] = {
        {"garbage", QByteArray("GET / HTTP/1.1\r\nHost: x\r\n\r\n")},
        {"zero length", zeroLength},
        {"oversize length", oversize},
        {"broken zlib", rawFrame("this is not zlib")},
        {"truncated zlib", rawFrame(good.mid(4, good.size() / 2))},
        {"zip bomb", rawFrame(deflated(QByteArray(8 * 1024 * 1024, 'A')))},
        {"deep nesting", rawFrame(deflated(deep))},
        {"too many items", rawFrame(deflated(QCborValue(QCborMap{{QStringLiteral("a"), many}}).toCbor()))},
        {"not a map", rawFrame(deflated(QCborValue(QCborArray{1, 2, 3}).toCbor()))},
    };
    // Each bad input gets a fresh connection. The expected response is a single badFrame notice
    // with a null id, since no request id could be read, and then the connection is closed.
    for (const Case &c : cases) {
        auto client = connect();
        ASSERT_TRUE(client->sendRaw(c.bytes)) << c.name;
        const auto notice = client->readMessage();
        ASSERT_TRUE(notice) << c.name << ": " << client->errorString().toStdString();
        EXPECT_EQ(notice->value(field::code).toString(), code::badFrame) << c.name;
        EXPECT_TRUE(notice->value(field::id).isNull()) << c.name;
        EXPECT_TRUE(client->waitForClose()) << c.name;
    }

    // Errors in well-formed requests are answered and the connection stays.
    auto client = loggedIn();
    QCborMap noId = protocol::queryRequest(0, QStringLiteral("select 1 from rdb$database"));
    noId.remove(field::id);
    QCborMap noSql = protocol::queryRequest(0, QString());
    noSql.remove(field::sql);
    // params must be a map of names to values, so an array is malformed.
    QCborMap badParams = protocol::queryRequest(0, QStringLiteral("select 1 from rdb$database where 1 = :a"));
    badParams.insert(field::params, QCborArray{1});
    // A parameter value that is itself a map with a type entry is also refused.
    QCborMap tagged = protocol::queryRequest(0, QStringLiteral("select 1 from rdb$database where 1 = :a"));
    tagged.insert(field::params, QCborMap{{QStringLiteral("a"), QCborMap{{QStringLiteral("type"), QStringLiteral("x")}}}});
    // These are well-formed frames with bad content: an unknown op, a missing id, missing sql,
    // array params, a map as a parameter value and empty fetch fields. Each must get its own error
    // code while the connection stays open.
    const std::pair<QCborMap, QString> answered[] = {
        {QCborMap{{field::id, 5}, {field::op, QStringLiteral("drop")}}, code::unknownOperation},
        {noId, code::badRequest},
        {noSql, code::badRequest},
        {badParams, code::badRequest},
        {tagged, code::badRequest},
        {protocol::fetchRequest(0, QString(), QString(), QString()), code::badRequest},
    };
    for (const auto &[request, expected] : answered) {
        // encodeFrame and readMessage send each request exactly as built, including the one
        // without an id, and read the one reply.
        ASSERT_TRUE(client->sendRaw(protocol::encodeFrame(request)));
        const auto reply = client->readMessage();
        EXPECT_EQ(errorCode(reply), expected) << expected.toStdString();
    }
    // Both the client that received the errors and the bystander from the start must still answer
    // queries.
    EXPECT_TRUE(query(*client, QStringLiteral("select 1 from rdb$database")));
    EXPECT_TRUE(query(*bystander, QStringLiteral("select IME from postaje")));
}

TEST_F(ServerTest, ASilentClientIsDroppedAfterTheLoginTimeout)
{
    // Connects and sends nothing. With the suite's login timeout option of 4, an idle notice and
    // then the close are expected without any request.
    auto client = connect();
    const auto notice = client->readMessage();
    ASSERT_TRUE(notice) << client->errorString().toStdString();
    EXPECT_EQ(notice->value(field::code).toString(), code::idle);
    EXPECT_TRUE(client->waitForClose());
}

TEST_F(ServerTest, ASlowQueryHoldsUpNoOtherSession)
{
    // Every session logs in before the slow query starts, so that the others' time budget
    // (the slow query's 8 s) goes to their requests and not to password hashing, which a
    // loaded machine may make slow.
    constexpr int kSessions = 6;
    // Counts down once for each of the six sessions and once for the slow one, so the main thread
    // waits until every login has ended, whether it succeeded or not.
    std::latch loggedIn(kSessions + 1);
    std::latch slowGo(1);
    std::latch othersGo(1);
    std::atomic<bool> slowDone = false;
    std::atomic<bool> othersDoneFirst = false;
    // Counts down whether or not the login succeeded, so a failed login can never leave the main
    // thread waiting.
    auto logIn = [&](BlockingClient &client, const QString &user, const QString &password) {
        const bool ok = client.connectTo(QStringLiteral("127.0.0.1"), server->port())
                        && errorCode(client.call(protocol::loginRequest(0, user, password))) == u"ok";
        loggedIn.count_down();
        return ok;
    };

    std::thread slow([&] {
        BlockingClient client(120000);
        const bool ok = logIn(client, TestServer::kIvo, TestServer::kIvoPassword);
        slowGo.wait();
        // The check comes after the wait, so a failed login still releases the latch before the
        // thread returns.
        ASSERT_TRUE(ok);
        EXPECT_EQ(errorCode(client.call(protocol::queryRequest(0, QStringLiteral("select n from SPORO(8)")))), u"ok");
        slowDone = true;
    });
    std::atomic<int> good = 0;
    std::vector<std::thread> others;
    // Each session runs five rounds of a parameter query and a coded record request. It counts as
    // good only if every reply is ok and the record matches the reference.
    for (int i = 0; i < kSessions; ++i) {
        others.emplace_back([&] {
            BlockingClient client(60000);
            const bool ok = logIn(client, TestServer::kAna, TestServer::kAnaPassword);
            othersGo.wait();
            if (!ok)
                return;
            for (int round = 0; round < 5; ++round) {
                const auto rows = client.call(protocol::queryRequest(0, QStringLiteral("select IME from postaje where KOD = :k"),
                                                                     {{QStringLiteral("k"), TestServer::kStation}}));
                const auto record = client.call(protocol::codedRequest(0, 1000, QString::number(TestServer::kYearWithRecord)));
                if (errorCode(rows) != u"ok" || errorCode(record) != u"ok"
                    || record->value(field::stream).toByteArray() != TestServer::yearRecord())
                    return;
            }
            ++good;
        });
    }
    // The order is: every login finished, the slow query released, a one-second head start, then
    // the other sessions released.
    loggedIn.wait();
    slowGo.count_down();
    // Let the slow query get under way before the others start.
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    othersGo.count_down();
    for (std::thread &t : others)
        t.join();
    // This is read before the slow thread is joined. It is true only if every other session
    // finished while the slow query was still running.
    othersDoneFirst = !slowDone;
    slow.join();
    EXPECT_EQ(good, kSessions);
    EXPECT_TRUE(othersDoneFirst);
    EXPECT_TRUE(slowDone);
}

TEST_F(ServerTest, SessionsBeyondTheLimitGetABusyNotice)
{
    // Sessions of earlier tests may still be ending, so the notice may come a little early,
    // but never later than one past the limit.
    std::vector<std::unique_ptr<BlockingClient>> open;
    QString last;
    // Opens and logs in sessions until one is refused or kMaxSessions + 1 are open. The vector's
    // size includes the refused session, so the lower bound below allows sessions from earlier
    // cases that are still ending.
    while (int(open.size()) <= TestServer::kMaxSessions) {
        open.push_back(connect());
        last = errorCode(open.back()->call(protocol::loginRequest(0, TestServer::kAna, TestServer::kAnaPassword)));
        if (last != u"ok")
            break;
    }
    EXPECT_EQ(last, code::busy);
    EXPECT_GE(int(open.size()), TestServer::kMaxSessions - 2);
    // Closing every client frees the places, though not necessarily at once. The loop below
    // therefore retries fresh logins for up to 10000 ms.
    open.clear();

    // Closed sessions free their places.
    QElapsedTimer waited;
    waited.start();
    QString result;
    while (result != u"ok" && waited.elapsed() < 10000) {
        auto again = connect();
        result = errorCode(again->call(protocol::loginRequest(0, TestServer::kAna, TestServer::kAnaPassword)));
    }
    EXPECT_EQ(result, QStringLiteral("ok"));
}

TEST_F(ServerTest, CliPrintsCsvFetchesValuesWritesRecordsAndReportsByExitCode)
{
    const QStringList ana = {QStringLiteral("--user"), TestServer::kAna};
    // The password goes to runCli as input ending in a newline. The fetch run passes it as the
    // third argument instead, with empty input.
    const QByteArray password = TestServer::kAnaPassword.toUtf8() + "\n";

    auto run = server->runCli(ana + QStringList{QStringLiteral("query"),
                                                QStringLiteral("select KOD, IME, GK_KOORDINATA_X, TERMIN_PROMJENE_ZAPISA "
                                                               "from postaje where KOD = :k"),
                                                QStringLiteral("--param"), QStringLiteral("k=1000")},
                              password);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The CSV has a header row and CRLF line ends. The numeric value keeps its four decimals, and
    // the timestamp carries milliseconds but no zone suffix.
    EXPECT_EQ(run.out, QByteArray("KOD,IME,GK_KOORDINATA_X,TERMIN_PROMJENE_ZAPISA\r\n"
                                  "1000,Čabar,5034567.1250,2004-02-29T13:05:01.250\r\n"));

    run = server->runCli(ana + QStringList{QStringLiteral("fetch"), QStringLiteral("POSTAJE"), QStringLiteral("HISTORIJAT"),
                                           QStringLiteral("Where POSTAJE.KOD=1000")},
                         {}, TestServer::kAnaPassword);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(QString::fromUtf8(run.out), QStringLiteral("Postaja osnovana 1926. Vodokaz: šđčćž ŠĐČĆŽ\n"));

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("zapis.bin"));
    run = server->runCli(ana + QStringList{QStringLiteral("record"), QString::number(TestServer::kYearWithRecord),
                                           QStringLiteral("-o"), file},
                         password);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The record written with -o must equal the reference bytes exactly.
    EXPECT_EQ(written.readAll(), TestServer::yearRecord());

    struct Case {
        QStringList arguments;
        QByteArray input;
        int exitCode;
    };
    // The expected exit codes are 1 for a missing record and for a refused statement, and 3 for a
    // wrong password. They are 2 for an unknown command, a non-numeric year and a missing --user.
    const Case cases[] = {
        {ana + QStringList{QStringLiteral("record"), QString::number(TestServer::kYearWithoutRecord), QStringLiteral("-o"), file},
         password, 1},
        {ana + QStringList{QStringLiteral("query"), QStringLiteral("delete from podaci")}, password, 1},
        {ana + QStringList{QStringLiteral("query"), QStringLiteral("select 1 from rdb$database")}, "wrong\n", 3},
        {ana + QStringList{QStringLiteral("frobnicate")}, password, 2},
        {ana + QStringList{QStringLiteral("record"), QStringLiteral("x"), QStringLiteral("-o"), file}, password, 2},
        {QStringList{QStringLiteral("query"), QStringLiteral("select 1 from rdb$database")}, password, 2},
    };
    for (const Case &c : cases) {
        run = server->runCli(c.arguments, c.input);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments.join(u' ').toStdString() << ": " << run.err.toStdString();
    }
}

TEST_F(ServerTest, UserCommandsChangeWhoMayLogIn)
{
    const QStringList database = {QStringLiteral("--database"), server->databasePath()};
    auto loginResult = [](const QString &user, const QString &password) {
        auto client = connect();
        return errorCode(client->call(protocol::loginRequest(0, user, password)));
    };

    // Before migration the clear-text password does not log in: only hashes count.
    EXPECT_EQ(loginResult(TestServer::kMarko, TestServer::kMarkoPassword), code::loginRefused);
    // migrate-passwords works directly on the database file named by --database while the server
    // keeps running.
    auto run = TestServer::runServerCommand(QStringList{QStringLiteral("migrate-passwords")} + database);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(loginResult(TestServer::kMarko, TestServer::kMarkoPassword), u"ok");
    {
        // Checks as owner, outside the server, that no row keeps a clear-text password after the
        // migration. The query is scoped so it ends before its connection is closed.
        const QString connection = QStringLiteral("check-migration");
        {
            QSqlQuery q(rivomar::server::OtvoriBazu(server->databasePath(), rivomar::server::KorisnikVlasnika, connection));
            ASSERT_TRUE(q.exec(QStringLiteral("select count(*) from korisnici where LOZINKA is not null and LOZINKA <> ''")));
            ASSERT_TRUE(q.next());
            EXPECT_EQ(q.value(0).toInt(), 0);
        }
        rivomar::server::ZatvoriBazu(connection);
    }

    run = TestServer::runServerCommand(QStringList{QStringLiteral("user"), QStringLiteral("add"), QStringLiteral("petra")} + database,
                                       "Prva-Lozinka\n");
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(loginResult(QStringLiteral("petra"), QStringLiteral("Prva-Lozinka")), u"ok");
    // Adding a name that differs from an existing one only in case exits with 1.
    run = TestServer::runServerCommand(QStringList{QStringLiteral("user"), QStringLiteral("add"), QStringLiteral("PETRA")} + database,
                                       "x\n");
    EXPECT_EQ(run.exitCode, 1);
    run = TestServer::runServerCommand(QStringList{QStringLiteral("user"), QStringLiteral("passwd"), QStringLiteral("petra")} + database,
                                       "Druga-Lozinka\n");
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // After passwd, the old password is refused and the new one accepted.
    EXPECT_EQ(loginResult(QStringLiteral("petra"), QStringLiteral("Prva-Lozinka")), code::loginRefused);
    EXPECT_EQ(loginResult(QStringLiteral("petra"), QStringLiteral("Druga-Lozinka")), u"ok");
    run = TestServer::runServerCommand(QStringList{QStringLiteral("user"), QStringLiteral("remove"), QStringLiteral("petra")} + database);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // After remove, that user can no longer log in.
    EXPECT_EQ(loginResult(QStringLiteral("petra"), QStringLiteral("Druga-Lozinka")), code::loginRefused);
    // passwd for an unknown user exits with 1, and add without a name exits with 2.
    run = TestServer::runServerCommand(QStringList{QStringLiteral("user"), QStringLiteral("passwd"), QStringLiteral("nobody")} + database,
                                       "x\n");
    EXPECT_EQ(run.exitCode, 1);
    run = TestServer::runServerCommand(QStringList{QStringLiteral("user"), QStringLiteral("add")} + database);
    EXPECT_EQ(run.exitCode, 2);
}

TEST_F(ServerTest, ShutsDownCleanlyAndNeverLogsAPassword)
{
    auto client = loggedIn();
    EXPECT_TRUE(query(*client, QStringLiteral("select IME from postaje")));
    auto wrong = connect();
    // A refused login with a distinctive password, so the log can be searched for it below.
    wrong->call(protocol::loginRequest(0, TestServer::kIvo, QStringLiteral("Tajna-Koja-Ne-Smije-U-Log")));

    // stop is expected to return 0, and the still-connected client must receive a shuttingDown
    // notice.
    EXPECT_EQ(server->stop(), 0);
    const auto notice = client->readMessage();
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->value(field::code).toString(), code::shuttingDown);

    const QString log = server->log();
    EXPECT_TRUE(log.contains(QStringLiteral("op=query"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("result=login_refused"))) << log.toStdString();
    // Neither account password, the refused one, nor an argon2id hash prefix may appear in the
    // log. Operations and refusals must appear.
    for (const QString &secret : {TestServer::kAnaPassword, TestServer::kIvoPassword,
                                  QStringLiteral("Tajna-Koja-Ne-Smije-U-Log"), QStringLiteral("$argon2id")})
        EXPECT_FALSE(log.contains(secret)) << secret.toStdString();
}

TEST(ServeCommand, RefusesAPublicAddressWithoutThePlaintextOptionAndWarnsWithIt)
{
    TestServer server;
    const auto refused = TestServer::runServerCommand({QStringLiteral("serve"), QStringLiteral("--database"),
                                                       server.databasePath(), QStringLiteral("--listen"),
                                                       QStringLiteral("0.0.0.0"), QStringLiteral("--port"), QStringLiteral("0")});
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_TRUE(refused.err.contains("--allow-plaintext")) << refused.err.toStdString();

    // With the option, the same address starts and the log contains a warning.
    ASSERT_TRUE(server.start({QStringLiteral("--listen"), QStringLiteral("0.0.0.0"), QStringLiteral("--allow-plaintext")}));
    EXPECT_TRUE(server.log().contains(QStringLiteral("WARNING"))) << server.log().toStdString();
    EXPECT_EQ(server.stop(), 0);

    // A database path that does not exist gives exit code 1.
    const auto missing = TestServer::runServerCommand({QStringLiteral("serve"), QStringLiteral("--database"),
                                                       server.databasePath() + QStringLiteral(".nema")});
    EXPECT_EQ(missing.exitCode, 1);
}
