/*
 * Tests the SQL script splitter, the check that tells server paths from local files, and the
 * helpers that create, open and close database files. Each database test works in a QTemporaryDir
 * and opens a named connection inside its own block, so the QSqlDatabase handle and its query are
 * gone before ZatvoriBazu is called with that name. A second test's opens use new names, so no
 * connection is shared between cases.
 */
#include "server/sqlscript.h"
#include "server/vezabaze.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace rivomar::server;

TEST(SqlScript, SplitsOnTerminatorOutsideQuotesAndComments)
{
    // The script mixes a line comment, a semicolon in a string default, a doubled quote, a block
    // comment, a SET TERM switch to ^ and back, and a double-quoted identifier. Only the real
    // terminator splits a statement.
    const QStringList s = splitSqlScript(QStringLiteral(
        "-- a comment; with a semicolon\n"
        "CREATE TABLE a (x VARCHAR(5) DEFAULT ';');\n"
        "/* block; comment */ INSERT INTO a VALUES ('it''s; here');\n"
        "SET TERM ^ ;\n"
        "CREATE PROCEDURE p AS BEGIN EXIT; END^\n"
        "SET TERM ; ^\n"
        "SELECT \"x;y\" FROM a;"));
    // The two SET TERM lines yield no statement of their own, so seven script lines give four
    // statements. Comments and the terminator itself are dropped from each one.
    ASSERT_EQ(s.size(), 4);
    EXPECT_EQ(s[0], QStringLiteral("CREATE TABLE a (x VARCHAR(5) DEFAULT ';')"));
    EXPECT_EQ(s[1], QStringLiteral("INSERT INTO a VALUES ('it''s; here')"));
    // Inside the ^ section the semicolon after EXIT belongs to the procedure body, and END^ ends
    // it.
    EXPECT_EQ(s[2], QStringLiteral("CREATE PROCEDURE p AS BEGIN EXIT; END"));
    EXPECT_EQ(s[3], QStringLiteral("SELECT \"x;y\" FROM a"));
}

TEST(VezaBaze, RecognisesServerPaths)
{
    // A host before the colon, with or without a /port, marks a server path. A colon that comes
    // after a slash, or no colon at all, stays local.
    EXPECT_TRUE(JeUdaljenaBaza(QStringLiteral("dbhost:/srv/rivo.fdb")));
    EXPECT_TRUE(JeUdaljenaBaza(QStringLiteral("dbhost/3051:/srv/rivo.fdb")));
    EXPECT_FALSE(JeUdaljenaBaza(QStringLiteral("/srv/rivo.fdb")));
    EXPECT_FALSE(JeUdaljenaBaza(QStringLiteral("./a:b.fdb")));
    EXPECT_FALSE(JeUdaljenaBaza(QStringLiteral("rivo.fdb")));
}

TEST(VezaBaze, ClearErrors)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("nema.fdb"));
    try {
        // A missing file must throw with "does not exist" in the message.
        OtvoriBazu(missing, KorisnikKlijenta, QStringLiteral("missing"));
        FAIL() << "opened a missing file";
    } catch (const std::runtime_error &e) {
        EXPECT_NE(std::string(e.what()).find("does not exist"), std::string::npos) << e.what();
    }
    // The failed open must not leave its named connection registered.
    EXPECT_FALSE(QSqlDatabase::contains(QStringLiteral("missing")));

    // With both password variables unset, opening a server path is expected to throw rather than
    // try an empty password.
    qunsetenv("RIVOMAR_DB_PASSWORD");
    qunsetenv("RIVOMAR_DB_PASSWORD_RIVO_KLIJENT");
    EXPECT_THROW(OtvoriBazu(QStringLiteral("localhost:/x.fdb"), KorisnikKlijenta, QStringLiteral("r")),
                 std::runtime_error);
    // Creating a file in a directory that does not exist throws instead of creating the directory.
    EXPECT_THROW(StvoriBazu(dir.filePath(QStringLiteral("no/such/dir.fdb"))), std::runtime_error);
}

TEST(VezaBaze, CreatesAndRefusesToOverwrite)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("nova.fdb"));
    StvoriBazu(path);
    // A second create on an existing file throws, so data already there is never overwritten.
    EXPECT_THROW(StvoriBazu(path), std::runtime_error);
    {
        QSqlDatabase db = OtvoriBazu(path, KorisnikKlijenta, QStringLiteral("nova"));
        QSqlQuery q(db);
        // A fresh database already has the postaje_sve table, and it is empty.
        ASSERT_TRUE(q.exec(QStringLiteral("select count(*) from postaje_sve")));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 0);
    }
    ZatvoriBazu(QStringLiteral("nova"));
}

TEST(VezaBaze, CroatianTextRoundTripsAndSortsWithPxwSlov)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tekst.fdb"));
    StvoriBazu(path);
    const QStringList imena = {QStringLiteral("Drava"), QStringLiteral("Čabranka"),
                               QStringLiteral("Cetina"), QStringLiteral("Žrnovnica"),
                               QStringLiteral("Zrmanja"), QStringLiteral("Šumetlica")};
    {
        // The owner connection writes the rows, and a separate client connection reads them back,
        // so the text has to survive storage and not just a cache on one connection.
        QSqlDatabase db = OtvoriBazu(path, KorisnikVlasnika, QStringLiteral("tekst-w"));
        QSqlQuery q(db);
        ASSERT_TRUE(q.prepare(QStringLiteral("insert into vodotoci (KOD, IME, KOMENTAR) values (?, ?, ?)")));
        for (int i = 0; i < imena.size(); ++i) {
            q.addBindValue(i + 1);
            q.addBindValue(imena[i]);
            q.addBindValue(QStringLiteral("Opis: ") + imena[i]);
            ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
        }
    }
    ZatvoriBazu(QStringLiteral("tekst-w"));
    {
        QSqlDatabase db = OtvoriBazu(path, KorisnikKlijenta, QStringLiteral("tekst-r"));
        QSqlQuery q(db);
        // The expected order puts C before Č before D, and S/Š and Z/Ž the same way. Each comment
        // must come back as "Opis: " plus its own name.
        ASSERT_TRUE(q.exec(QStringLiteral("select IME, KOMENTAR from vodotoci order by IME COLLATE PXW_SLOV")));
        QStringList order;
        while (q.next()) {
            order << q.value(0).toString();
            EXPECT_EQ(q.value(1).toString(), QStringLiteral("Opis: ") + q.value(0).toString());
        }
        EXPECT_EQ(order, (QStringList{QStringLiteral("Cetina"), QStringLiteral("Čabranka"),
                                      QStringLiteral("Drava"), QStringLiteral("Šumetlica"),
                                      QStringLiteral("Zrmanja"), QStringLiteral("Žrnovnica")}));
    }
    ZatvoriBazu(QStringLiteral("tekst-r"));
}
