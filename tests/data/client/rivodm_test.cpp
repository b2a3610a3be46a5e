/*
 * Tests TRIVODM's master-detail chain from measurement kinds down to yearly data, the flags its
 * datasets raise when they open, loading the measurement descriptor and the current station, and
 * which large columns each dataset brings with its rows. Each test logs in with prijava and
 * positions the chain through the DoPostaje helper. lanac lists every detail-master link with the
 * parameter and master field that must agree, and the tests walk it through member pointers.
 */
#include "data/rivodm.h"

#include "core/topismjerenja.h"

#include "demoserver.h"
#include "lanacpostaje.h"

#include <QTimer>

#include <gtest/gtest.h>

using namespace rivomar;

namespace {

class RivodmDemo : public ::testing::Test {
protected:
    // Only the socket is opened; the chain datasets stay closed until the test positions them.
    void prijava()
    {
        DemoServer &server = DemoServer::instance();
        ASSERT_TRUE(dm.AstaRIVOSocket.open(QStringLiteral("127.0.0.1"), server.port(), QStringLiteral("ADMIN"),
                                           server.password(QStringLiteral("ADMIN"))));
    }

    // Walks the chain down to the first station that has a series of this type, the way
    // the tree does: each level is located in its master's rows.
    void doPostajeSTipom(int tip)
    {
        // Only stations that have a series of this type qualify; the type is then located among
        // the first station's series.
        doPostaje(QStringLiteral("p.kod in (select kod_postaje from mjerenja where tip_mjerenja = %1)").arg(tip));
        ASSERT_TRUE(dm.A_Mjerenja.locate(QStringLiteral("TIP_MJERENJA"), tip));
    }

    void doPostaje(const QString &uvjet) { DoPostaje(dm, uvjet); }

    TRIVODM dm;
};

// One link: the detail's parameter named parametar must equal the master's current value of
// poljeMastera.
struct Veza {
    ClientDataSet TRIVODM::*detalj;
    ClientDataSet TRIVODM::*master;
    const char *parametar;
    const char *poljeMastera;
};

// A_Mjerenja_1 and A_Podaci appear twice, once for each of their two parameters, station and type.
const Veza lanac[] = {
    {&TRIVODM::A_Sliv, &TRIVODM::A_HM, "hm", "KOD"},
    {&TRIVODM::A_Vodotok, &TRIVODM::A_Sliv, "kdsl", "KOD"},
    {&TRIVODM::A_Postaja, &TRIVODM::A_Vodotok, "kdvd", "KOD"},
    {&TRIVODM::A_Mjerenja, &TRIVODM::A_Postaja, "kdpst", "KOD"},
    {&TRIVODM::A_Mjerenja_1, &TRIVODM::A_Mjerenja, "kpst", "KOD_POSTAJE"},
    {&TRIVODM::A_Mjerenja_1, &TRIVODM::A_Mjerenja, "tpm", "TIP_MJERENJA"},
    {&TRIVODM::A_Podaci, &TRIVODM::A_Mjerenja_1, "kpst", "KOD_POSTAJE"},
    {&TRIVODM::A_Podaci, &TRIVODM::A_Mjerenja_1, "tpm", "TIP_MJERENJA"},
};

} // namespace

TEST_F(RivodmDemo, ChainOpensFollowsItsMastersAndClosesWithThem)
{
    for (const Veza &v : lanac)
        EXPECT_FALSE((dm.*v.detalj).isActive()) << (dm.*v.detalj).name().toStdString();
    EXPECT_FALSE(dm.AstaRIVOSocket.isActive());
    // Before login even the top level cannot open.
    EXPECT_FALSE(dm.A_HM.open());

    prijava();
    doPostajeSTipom(TipProtok);
    // Opened explicitly: the series datasets are not opened by the chain itself, as the next test
    // shows.
    ASSERT_TRUE(dm.A_Mjerenja_1.open()) << dm.A_Mjerenja_1.errorString().toStdString();
    ASSERT_TRUE(dm.A_Podaci.open()) << dm.A_Podaci.errorString().toStdString();
    ASSERT_GT(dm.A_Podaci.recordCount(), 1);
    // After a fetch the cursor sits on the last row, the latest year.
    EXPECT_EQ(dm.A_Podaci.currentRow(), dm.A_Podaci.recordCount() - 1) << "the latest year is shown after a fetch";

    auto provjeri = [this](const char *gdje) {
        SCOPED_TRACE(gdje);
        for (const Veza &v : lanac) {
            const ClientDataSet &detalj = dm.*v.detalj;
            const ClientDataSet &master = dm.*v.master;
            SCOPED_TRACE(detalj.name().toStdString() + " <- " + v.poljeMastera);
            ASSERT_TRUE(detalj.isActive());
            EXPECT_EQ(detalj.param(QString::fromUtf8(v.parametar)), master.value(QString::fromUtf8(v.poljeMastera)));
            // Where the detail also carries the master field, every row is checked too; links
            // keyed on KOD are skipped.
            if (detalj.fieldIndex(QString::fromUtf8(v.poljeMastera)) >= 0 && QByteArray(v.poljeMastera) != "KOD") {
                for (int r = 0; r < detalj.recordCount(); ++r)
                    EXPECT_EQ(detalj.value(r, QString::fromUtf8(v.poljeMastera)),
                              master.value(QString::fromUtf8(v.poljeMastera)));
            }
        }
    };
    provjeri("first type");
    ASSERT_GT(dm.A_Mjerenja.recordCount(), 1) << "the demo station should have several types";
    // Moves to row 1, or to row 0 when already on row 1, so that the type always changes and the
    // open details must follow with new parameters.
    ASSERT_TRUE(dm.A_Mjerenja.moveTo(dm.A_Mjerenja.currentRow() == 0 ? 1 : 0));
    provjeri("another type");

    // Closing the top level is expected to close every detail below it.
    dm.A_HM.close();
    for (const Veza &v : lanac)
        EXPECT_FALSE((dm.*v.detalj).isActive()) << (dm.*v.detalj).name().toStdString();
}

TEST_F(RivodmDemo, ClosedSeriesDoesNotOpenWhenTheTypeMoves)
{
    prijava();
    doPostajeSTipom(TipProtok);
    ASSERT_GT(dm.A_Mjerenja.recordCount(), 1);
    dm.A_Mjerenja.moveTo(dm.A_Mjerenja.currentRow() == 0 ? 1 : 0);
    EXPECT_FALSE(dm.A_Mjerenja_1.isActive());
    EXPECT_FALSE(dm.A_Podaci.isActive());
}

TEST_F(RivodmDemo, PopulateFlagsAreSetByTheirDatasets)
{
    prijava();
    struct Slucaj {
        ClientDataSet TRIVODM::*skup;
        bool TRIVODM::*zastavica;
    } const slucajevi[] = {
        {&TRIVODM::A_Upit1, &TRIVODM::Upit1Gotov},
        {&TRIVODM::A_upit_trazi, &TRIVODM::TraziGotov},
        {&TRIVODM::A_upit_4, &TRIVODM::Upit4Gotov},
        {&TRIVODM::A_upit_popis, &TRIVODM::PopisGotov},
    };
    for (const Slucaj &s : slucajevi) {
        ClientDataSet &skup = dm.*s.skup;
        SCOPED_TRACE(skup.name().toStdString());
        // A dataset with no SQL gets a simple query so that it can open.
        if (skup.sqlText().isEmpty())
            skup.setSql({QStringLiteral("select * from hidroloska_mjerenja")});
        // All flags are cleared first, so exactly the one raised by this open is counted.
        dm.Upit1Gotov = dm.TraziGotov = dm.Upit4Gotov = dm.PopisGotov = false;
        ASSERT_TRUE(skup.open()) << skup.errorString().toStdString();
        EXPECT_TRUE(dm.*s.zastavica);
        EXPECT_EQ(int(dm.Upit1Gotov) + int(dm.TraziGotov) + int(dm.Upit4Gotov) + int(dm.PopisGotov), 1);
        skup.close();
    }
}

TEST_F(RivodmDemo, DescriptorLoadsFromTheShownSeries)
{
    prijava();
    for (const int tip : {int(TipVodostaj), int(TipRazinaPodzemne), int(TipProtok)}) {
        SCOPED_TRACE(tip);
        doPostajeSTipom(tip);
        ASSERT_TRUE(dm.A_Mjerenja_1.isActive() || dm.A_Mjerenja_1.open());
        ASSERT_TRUE(dm.A_Podaci.isActive() || dm.A_Podaci.open());
        ASSERT_FALSE(dm.A_Podaci.isEmpty());

        ClientDataSet tipovi(dm.AstaRIVOSocket);
        tipovi.setSql({QStringLiteral("select KRATICA, MJERNA_JEDINICA from tipovi_mjerenja where kod = :k")});
        tipovi.setParam(QStringLiteral("k"), tip);
        ASSERT_TRUE(tipovi.open());

        // The global descriptor is reset and PrikazApsolutno set, to show that the load clears it.
        OpisMjerenja = TOpisMjerenja{};
        OpisMjerenja.PrikazApsolutno = true;
        ASSERT_TRUE(dm.UcitajOpisMjerenja(tip));
        EXPECT_EQ(OpisMjerenja.Tip, tip);
        EXPECT_EQ(OpisMjerenja.Kratica, tipovi.asString(QStringLiteral("KRATICA")).toStdString());
        EXPECT_EQ(OpisMjerenja.Jedinica, tipovi.asString(QStringLiteral("MJERNA_JEDINICA")).toStdString());
        EXPECT_FALSE(OpisMjerenja.PrikazApsolutno);
        EXPECT_EQ(OpisMjerenja.Podtip, dm.A_Mjerenja_1.asInt(QStringLiteral("PODTIP_MJERENJA")));
        EXPECT_EQ(OpisMjerenja.HidroloskoMjerenje, dm.A_Mjerenja.asInt(QStringLiteral("HIDROLOSKO_MJERENJE")));
        // KotaNule comes from the data row for groundwater levels or when RELATIVNO_MJERENJE is
        // "D"; otherwise it is NepoznataKota.
        const bool sKotom = tip == TipRazinaPodzemne || dm.A_Podaci.asString(QStringLiteral("RELATIVNO_MJERENJE")) == "D";
        EXPECT_FLOAT_EQ(OpisMjerenja.KotaNule,
                        sKotom ? float(dm.A_Podaci.asFloat(QStringLiteral("KOTA_NULE"))) : NepoznataKota);
        EXPECT_FALSE(dm.A_Upit1.isActive());
        // Closing the top level means the next type's walk starts from a closed chain.
        dm.A_HM.close();
    }
}

TEST_F(RivodmDemo, DescriptorLoadRefusesUnknownTypesAndASecondLoad)
{
    prijava();
    OpisMjerenja = TOpisMjerenja{};
    OpisMjerenja.Kratica = "prije";
    // An unknown type fails and leaves the descriptor as it was.
    EXPECT_FALSE(dm.UcitajOpisMjerenja(-7));
    EXPECT_EQ(OpisMjerenja.Kratica, "prije");

    std::optional<bool> drugo;
    int izgleda = 0;
    dm.PostaviIzgled = [&izgleda] { ++izgleda; };
    // A zero timer runs only when events are processed, which happens during the first load; there
    // ucitavaOpis is true and the nested load is refused.
    QTimer::singleShot(0, &dm, [&] {
        EXPECT_TRUE(dm.ucitavaOpis());
        drugo = dm.UcitajOpisMjerenja(TipProtok);
    });
    ASSERT_TRUE(dm.UcitajOpisMjerenja(TipVodostaj));
    ASSERT_TRUE(drugo.has_value()) << "the second load ran only after the first";
    EXPECT_FALSE(*drugo);
    EXPECT_EQ(OpisMjerenja.Tip, TipVodostaj);
    // The layout callback runs once, for the one load that succeeded.
    EXPECT_EQ(izgleda, 1);
    EXPECT_FALSE(dm.ucitavaOpis());
}

TEST_F(RivodmDemo, UcitajPostajuLoadsTheCurrentStation)
{
    EXPECT_FALSE(dm.UcitajPostaju());
    prijava();
    doPostajeSTipom(TipVodostaj);
    // The last station is used, so the load must follow the current row and not the first one.
    ASSERT_TRUE(dm.A_Postaja.last());
    ASSERT_TRUE(dm.UcitajPostaju()) << dm.A_postaje_sve.errorString().toStdString();
    ASSERT_EQ(dm.A_postaje_sve.recordCount(), 1);
    EXPECT_EQ(dm.A_postaje_sve.value(QStringLiteral("KOD")), dm.A_Postaja.value(QStringLiteral("KOD")));
    EXPECT_EQ(dm.A_postaje_sve.asString(QStringLiteral("IME")), dm.A_Postaja.asString(QStringLiteral("IME")));
}

TEST_F(RivodmDemo, LargeColumnsComeWithTheRowsOnlyWhereTheDatasetAsksForThem)
{
    prijava();
    doPostaje(QStringLiteral("p.kod in (select postaja from profili where skica is not null)"));
    const qint64 postaja = dm.A_Postaja.asInt(QStringLiteral("KOD"));
    const auto jedna = [this](const char *tablica, const char *stupac, const QString &uvjet) {
        const auto v = dm.A_Upit1.fetchValue(QString::fromLatin1(tablica), QString::fromLatin1(stupac), uvjet);
        EXPECT_TRUE(v) << dm.A_Upit1.errorString().toStdString();
        return v.value_or(QVariant());
    };

    // The station record leaves its history on the server until it is read.
    const QString historijat = QStringLiteral("HISTORIJAT");
    // The reference value is read with a direct fetch of the one column.
    const QVariant pravi = jedna("POSTAJE", "HISTORIJAT", QStringLiteral("Where POSTAJE.KOD=%1").arg(postaja));
    ASSERT_FALSE(pravi.toString().isEmpty());
    ASSERT_TRUE(dm.UcitajPostaju());
    // The history is left out of the loaded row, yet reading it still returns the server's value.
    EXPECT_TRUE(dm.A_postaje_sve.isLeftOut(0, historijat));
    EXPECT_EQ(dm.A_postaje_sve.value(historijat), pravi);
    // The history report turns memo fetching on for one reopening; the rows keep their
    // memos when it is turned off again.
    dm.A_postaje_sve.setFetchOptions(ClientDataSet::FetchMemos);
    ASSERT_TRUE(dm.UcitajPostaju());
    EXPECT_FALSE(dm.A_postaje_sve.isLeftOut(0, historijat));
    dm.A_postaje_sve.setFetchOptions({});
    // The memos fetched during the reopening stay in the rows after the option is cleared.
    EXPECT_EQ(dm.A_postaje_sve.value(historijat), pravi);

    // The profile list leaves the sketches out; one read fetches the sketch of its row.
    ASSERT_TRUE(dm.A_Profili.open()) << dm.A_Profili.errorString().toStdString();
    ASSERT_GT(dm.A_Profili.recordCount(), 0);
    const QString skica = QStringLiteral("SKICA");
    EXPECT_TRUE(dm.A_Profili.isLeftOut(0, skica));
    const QVariant crtez = dm.A_Profili.value(skica);
    EXPECT_FALSE(crtez.toByteArray().isEmpty());
    // The sketch read through the list matches a direct fetch for that row's profile.
    EXPECT_EQ(crtez, jedna("Profili", "SKICA", QStringLiteral(" where profil=%1").arg(dm.A_Profili.asInt(QStringLiteral("PROFIL")))));

    // The free datasets take what their callers read from them with the rows.
    const QStringList slikaSTekstom = {
        QStringLiteral("select first 1 KOD_DI, TEKST, SLIKICA from dodatne_informacije"),
        QStringLiteral("where TEKST is not null and SLIKICA is not null")};
    struct Slucaj {
        ClientDataSet TRIVODM::*skup;
        bool memo, blob;
    };
    // For each dataset, whether it takes text memos and binary blobs with its rows; a column it
    // does not take is left out.
    const Slucaj slucajevi[] = {
        {&TRIVODM::A_Upit1, true, false},  {&TRIVODM::A_upit_trazi, true, false}, {&TRIVODM::A_Slike, true, true},
        {&TRIVODM::A_Slike1, false, true}, {&TRIVODM::A_kor, true, true},         {&TRIVODM::A_upit2, false, false},
    };
    for (const Slucaj &s : slucajevi) {
        ClientDataSet &d = dm.*s.skup;
        SCOPED_TRACE(d.name().toStdString());
        d.setSql(slikaSTekstom);
        ASSERT_TRUE(d.open()) << d.errorString().toStdString();
        ASSERT_EQ(d.recordCount(), 1);
        EXPECT_EQ(d.isLeftOut(0, QStringLiteral("TEKST")), !s.memo);
        EXPECT_EQ(d.isLeftOut(0, QStringLiteral("SLIKICA")), !s.blob);
    }

    // A list that names no table to fetch from cannot read a value it left out: the
    // module passes that on as an error that no code handles.
    QStringList greske;
    // GreskaDohvata is collected here to see the error that reading a left-out value raises.
    QObject::connect(&dm, &TRIVODM::GreskaDohvata, [&](const QString &poruka) { greske.append(poruka); });
    EXPECT_TRUE(dm.A_upit2.value(QStringLiteral("TEKST")).isNull());
    ASSERT_EQ(greske.size(), 1);
    EXPECT_TRUE(greske[0].startsWith(QStringLiteral("A_upit2.TEKST: "))) << greske[0].toStdString();
    // After the failed read the value is still left out.
    EXPECT_TRUE(dm.A_upit2.isLeftOut(0, QStringLiteral("TEKST")));
}
