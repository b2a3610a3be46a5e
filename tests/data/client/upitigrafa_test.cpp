/*
 * Checks two query builders against the demo server, logged in as ADMIN in SetUp.
 * PostaviUpitDodatnihPostaja must find a station by a lower-cased inner slice of its IME within
 * its KOD_SLIVA. It must take "%" and "_" as plain characters and find nothing under an unused
 * KOD_SLIVA. PostaviUpitGodineDodatne must return the podaci row with the given KOD_POSTAJE,
 * TIP_MJERENJA, PODTIP_MJERENJA and GODINA, including its change time. The helper kodovi opens a
 * built query, collects its KOD column and closes it, so one ClientDataSet can be rebuilt and
 * reopened several times within a test.
 */
#include "data/upitigrafa.h"

#include "data/clientdataset.h"
#include "data/clientsocket.h"

#include "demoserver.h"

#include <gtest/gtest.h>

using namespace rivomar;

namespace {

class UpitiGrafa : public ::testing::Test {
protected:
    void SetUp() override
    {
        DemoServer &server = DemoServer::instance();
        // A fatal failure in SetUp keeps gtest from running the test body, so no test runs without
        // a logged-in socket.
        ASSERT_TRUE(socket.open(QStringLiteral("127.0.0.1"), server.port(), QStringLiteral("ADMIN"),
                                server.password(QStringLiteral("ADMIN"))));
    }

    // Uses EXPECT_TRUE because gtest's fatal assertions only compile in functions returning void.
    // A failed open is still reported, and the caller's check on the returned list then fails as
    // well.
    QList<qint64> kodovi(ClientDataSet &upit)
    {
        EXPECT_TRUE(upit.open()) << upit.errorString().toStdString();
        QList<qint64> k;
        for (int r = 0; r < upit.recordCount(); ++r)
            k << upit.asInt(r, QStringLiteral("KOD"));
        // The tests call PostaviUpit... again on the same object after each kodovi call, so the
        // query is left closed here.
        upit.close();
        return k;
    }

    ClientSocket socket;
};

TEST_F(UpitiGrafa, DodatnePostajeSlivaPoDijeluImenaBezObziraNaSlovaIZnakePredloska)
{
    ClientDataSet postaja(socket);
    // The lowest KOD gives the same station on every run; the single record is then read without a
    // row index.
    postaja.setSql({QStringLiteral("select first 1 kod, ime, kod_sliva from postaje_sve order by kod")});
    ASSERT_TRUE(postaja.open()) << postaja.errorString().toStdString();
    const qint64 kod = postaja.asInt(QStringLiteral("KOD"));
    const qint64 sliv = postaja.asInt(QStringLiteral("KOD_SLIVA"));
    const QString ime = postaja.asString(QStringLiteral("IME"));
    // Requiring three characters keeps the slice non-empty: for "Sava", mid(1, 4 - 2) gives "av".
    // Lower-casing it means the match has to ignore case.
    ASSERT_GE(ime.size(), 3);

    ClientDataSet upit(socket);
    PostaviUpitDodatnihPostaja(upit, sliv, ime.mid(1, ime.size() - 2).toLower());
    EXPECT_TRUE(kodovi(upit).contains(kod));
    // "%" and "_" are characters to find, not patterns: no station name holds them.
    for (const QString &uzorak : {QStringLiteral("%"), QStringLiteral("_")}) {
        PostaviUpitDodatnihPostaja(upit, sliv, uzorak);
        EXPECT_TRUE(kodovi(upit).isEmpty()) << uzorak.toStdString();
    }
    // The full name now matches, so only the KOD_SLIVA filter, shifted to a value the demo data is
    // taken not to use, can empty the result.
    PostaviUpitDodatnihPostaja(upit, sliv + 100000, ime);
    EXPECT_TRUE(kodovi(upit).isEmpty());
}

TEST_F(UpitiGrafa, RedakGodineJedneSerijePostaje)
{
    ClientDataSet godine(socket);
    // The first current-version row (verzija_zapisa = 1) by KOD gives a fixed key and change time
    // to look up again through the builder.
    godine.setSql({QStringLiteral("select first 1 kod, kod_postaje, tip_mjerenja, podtip_mjerenja, godina,"),
                   QStringLiteral("TERMIN_PROMJENE_ZAPISA from podaci where verzija_zapisa = 1 order by kod")});
    ASSERT_TRUE(godine.open()) << godine.errorString().toStdString();
    ClientDataSet upit(socket);
    PostaviUpitGodineDodatne(upit, godine.asInt(QStringLiteral("KOD_POSTAJE")), godine.asInt(QStringLiteral("TIP_MJERENJA")),
                             godine.asInt(QStringLiteral("PODTIP_MJERENJA")), int(godine.asInt(QStringLiteral("GODINA"))));
    ASSERT_TRUE(upit.open()) << upit.errorString().toStdString();
    ASSERT_GE(upit.recordCount(), 1);
    EXPECT_EQ(upit.asInt(QStringLiteral("KOD")), godine.asInt(QStringLiteral("KOD")));
    // The change times must be equal exactly, not just close.
    EXPECT_EQ(upit.asFloat(QStringLiteral("TERMIN_PROMJENE_ZAPISA")), godine.asFloat(QStringLiteral("TERMIN_PROMJENE_ZAPISA")));

    // The same series in year 1800 must give no rows, so the year really filters the query.
    PostaviUpitGodineDodatne(upit, godine.asInt(QStringLiteral("KOD_POSTAJE")), godine.asInt(QStringLiteral("TIP_MJERENJA")),
                             godine.asInt(QStringLiteral("PODTIP_MJERENJA")), 1800);
    EXPECT_TRUE(kodovi(upit).isEmpty());
}

} // namespace
