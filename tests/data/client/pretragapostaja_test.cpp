/*
 * Drives the station search against the demo server: each test logs in, opens the navigation
 * chain, moves it to a basin of one kind and presses the search repeatedly. The stations it lands
 * on are compared with a set worked out here by reading that basin's stations directly. ocekivane
 * has to run before prolaz or a single Trazi call, because it positions the basin the search
 * starts from. The fixture's PretragaPostaja works on the fixture's own TRIVODM, so each search
 * moves that module's datasets, and the tests read the outcome from A_Postaja or A_Vodotok.
 */
#include "data/pretragapostaja.h"

#include "data/rivodm.h"

#include "demoserver.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace rivomar;

namespace {

using Nacin = PretragaPostaja::Nacin;
using Ishod = PretragaPostaja::Ishod;

class PretragaDemo : public ::testing::Test {
protected:
    void SetUp() override
    {
        DemoServer &server = DemoServer::instance();
        // Logs in as the administrator, then opens the five chain levels from the top down, so
        // each detail opens under an already open master.
        ASSERT_TRUE(dm.AstaRIVOSocket.open(QStringLiteral("127.0.0.1"), server.port(), QStringLiteral("ADMIN"),
                                           server.password(QStringLiteral("ADMIN"))));
        for (ClientDataSet *d : {&dm.A_HM, &dm.A_Sliv, &dm.A_Vodotok, &dm.A_Postaja, &dm.A_Mjerenja})
            ASSERT_TRUE(d->open()) << d->name().toStdString();
    }

    // Moves the chain to the first basin of a kind and returns the stations of that basin
    // that a search should find, by reading them all and matching here.
    QSet<qint64> ocekivane(int vrsta, const std::function<bool(const ClientDataSet &, int)> &odgovara)
    {
        // Locating the kind code on the top level moves the basin level to that kind's first
        // basin, which is the basin both the expected set and the search use.
        EXPECT_TRUE(dm.A_HM.locate(QStringLiteral("KOD"), vrsta));
        ClientDataSet sve(dm.AstaRIVOSocket);
        // The query reads postaje_sve on its own, apart from the chain, so the expected set does
        // not depend on the search code.
        sve.setSql({QStringLiteral("select kod, ime, oznaka, sifra, stare_sifre, ime_vodotoka from postaje_sve"),
                    QStringLiteral("where kod_sliva = :sliv")});
        sve.setParam(QStringLiteral("sliv"), dm.A_Sliv.value(QStringLiteral("KOD")));
        EXPECT_TRUE(sve.open());
        QSet<qint64> kodovi;
        for (int r = 0; r < sve.recordCount(); ++r)
            if (odgovara(sve, r))
                kodovi.insert(sve.asInt(r, QStringLiteral("KOD")));
        return kodovi;
    }

    // Presses "Traži" until the end of the matches is reported; the stations shown on the way.
    QList<qint64> prolaz(Nacin nacin, QString tekst)
    {
        QList<qint64> prikazane;
        // The cap of 50 presses stops a search that never reports its end from looping forever.
        for (int i = 0; i < 50; ++i) {
            // tekst is this function's own copy and is reused for every press, because Trazi can
            // rewrite its argument, as the code search test shows.
            const Ishod ishod = pretraga.Trazi(nacin, tekst);
            if (ishod == Ishod::NistaNePronadeno)
                break;
            EXPECT_EQ(pretraga.RazinaPogotka(), 3);
            // The end is reported with the last match still shown, so the current station must
            // equal the last one recorded, and it is not added a second time.
            if (ishod == Ishod::NemaDaljnjih) {
                EXPECT_EQ(dm.A_Postaja.asInt(QStringLiteral("KOD")), prikazane.last());
                break;
            }
            prikazane << dm.A_Postaja.asInt(QStringLiteral("KOD"));
        }
        return prikazane;
    }

    TRIVODM dm;
    PretragaPostaja pretraga{dm};
};

// Case-insensitive substring test, the matching rule the searches are expected to follow.
bool sadrzi(const ClientDataSet &d, int r, const char *polje, const QString &tekst)
{
    return d.asString(r, QString::fromLatin1(polje)).toUpper().contains(tekst.toUpper());
}

TEST_F(PretragaDemo, NameSearchCyclesThroughTheBasinsMatchesAndStartsOver)
{
    const QSet<qint64> ocekivano = ocekivane(1, [](const ClientDataSet &d, int r) { return sadrzi(d, r, "IME", "a"); });
    ASSERT_GT(ocekivano.size(), 1);
    // The padded text must match as a plain "a", so the search is expected to trim its input.
    const QList<qint64> prvi = prolaz(Nacin::ImeStanice, QStringLiteral(" a "));
    EXPECT_EQ(QSet<qint64>(prvi.begin(), prvi.end()), ocekivano);
    // Equal sizes on top of equal sets mean no station was shown twice within one cycle.
    EXPECT_EQ(prvi.size(), ocekivano.size());
    // After the end the next press shows the first match again.
    QString tekst = QStringLiteral(" a ");
    EXPECT_EQ(pretraga.Trazi(Nacin::ImeStanice, tekst), Ishod::Pronadeno);
    EXPECT_EQ(dm.A_Postaja.asInt(QStringLiteral("KOD")), prvi.first());
}

TEST_F(PretragaDemo, GroundwaterNamesAlsoMatchTheObjectDesignation)
{
    const QString tekst = QStringLiteral("pz-");
    // In the groundwater kind the designation column counts as a name as well.
    const QSet<qint64> ocekivano = ocekivane(2, [&](const ClientDataSet &d, int r) {
        return sadrzi(d, r, "IME", tekst) || sadrzi(d, r, "OZNAKA", tekst);
    });
    ASSERT_FALSE(ocekivano.isEmpty()) << "the demo groundwater basin needs designated objects";
    const QList<qint64> prikazane = prolaz(Nacin::ImeStanice, tekst);
    EXPECT_EQ(QSet<qint64>(prikazane.begin(), prikazane.end()), ocekivano);
}

TEST_F(PretragaDemo, CodeSearch)
{
    // Called only to move the chain to the first basin of kind 2; the predicate rejects every row
    // and the result is thrown away.
    ocekivane(2, [](const ClientDataSet &, int) { return false; });
    const qint64 postaja = dm.A_Postaja.asInt(QStringLiteral("KOD"));
    QString sifra = QStringLiteral(" ") + dm.A_Postaja.asString(QStringLiteral("SIFRA"));
    // Moving to the last station first shows that the search jumps to the coded station wherever
    // the cursor is.
    ASSERT_TRUE(dm.A_Postaja.last());
    EXPECT_EQ(pretraga.Trazi(Nacin::SifraStanice, sifra), Ishod::Pronadeno);
    EXPECT_EQ(dm.A_Postaja.asInt(QStringLiteral("KOD")), postaja);

    // After Zatvori, a code that is not a number finds nothing, rewrites the text to "0000" and
    // leaves the search closed.
    pretraga.Zatvori();
    QString neBroj = QStringLiteral("12a");
    EXPECT_EQ(pretraga.Trazi(Nacin::SifraStanice, neBroj), Ishod::NistaNePronadeno);
    EXPECT_EQ(neBroj, QStringLiteral("0000"));
    EXPECT_FALSE(pretraga.JeOtvorena());
}

TEST_F(PretragaDemo, WatercourseSearchStopsAtTheWatercourseAndWildcardsAreText)
{
    ocekivane(1, [](const ClientDataSet &, int) { return false; });
    const QString ime = dm.A_Vodotok.asString(QStringLiteral("IME"));
    ASSERT_TRUE(dm.A_Vodotok.last());
    // The lower-cased first three letters of the first watercourse name must still find a
    // watercourse at level 2.
    QString dio = ime.left(3).toLower();
    EXPECT_EQ(pretraga.Trazi(Nacin::Vodotok, dio), Ishod::Pronadeno);
    EXPECT_EQ(pretraga.RazinaPogotka(), 2);
    EXPECT_TRUE(dm.A_Vodotok.asString(QStringLiteral("IME")).toUpper().contains(dio.toUpper()));

    // Each text is expected to find nothing, so the search must treat these characters as plain
    // text and not as pattern or query syntax.
    for (const char *zamjenski : {"%", "_", "' or 1=1 --"}) {
        // Closed before every case so that no search state carries over from the previous text.
        pretraga.Zatvori();
        QString tekst = QString::fromLatin1(zamjenski);
        EXPECT_EQ(pretraga.Trazi(Nacin::Vodotok, tekst), Ishod::NistaNePronadeno) << zamjenski;
    }
}

} // namespace
