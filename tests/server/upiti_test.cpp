// Every query text the viewer sends, run unchanged as RIVO_KLIJENT against the small demo
// database with sample parameters.

#include "demofixture.h"

#include "server/vezabaze.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

#include <gtest/gtest.h>

using namespace rivomar::server;

namespace {

// One query under test. ime labels failures, and linije are the SQL lines. parametri maps
// parameter names without the colon to values. imaRedova says whether at least one row must come
// back.
struct Upit {
    const char *ime;
    QStringList linije;
    QVariantMap parametri;
    bool imaRedova = true;
};

// All tests share one connection, opened once per suite as the client user on the small demo
// database under the name upiti.
class Upiti : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // A heap copy, so the connection handle is created at suite start and deleted at suite end
        // rather than at program start and exit.
        db_ = new QSqlDatabase(OtvoriBazu(MalaDemoBaza(), KorisnikKlijenta, QStringLiteral("upiti")));
    }
    static void TearDownTestSuite()
    {
        // The copy is deleted before ZatvoriBazu, so no handle to the named connection is left
        // when it is closed.
        delete db_;
        db_ = nullptr;
        ZatvoriBazu(QStringLiteral("upiti"));
    }

    // Returns the first column of the first row, or an invalid QVariant when there is no row;
    // toInt() on that gives 0, which the ASSERT_GT checks below catch for the station and the
    // curve.
    static QVariant jedno(const QString &sql)
    {
        QSqlQuery q(*db_);
        EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
        return q.next() ? q.value(0) : QVariant();
    }

    // Runs the lines joined by CR LF, as the viewer joins a dataset's SQL lines.
    static int pokreni(const Upit &u)
    {
        QSqlQuery q(*db_);
        const QString sql = u.linije.join(QStringLiteral("\r\n"));
        // A failed prepare or exec is recorded with EXPECT rather than ASSERT, so the loop goes on
        // to the next query, and the failed one counts 0 rows.
        EXPECT_TRUE(q.prepare(sql)) << u.ime << ": " << q.lastError().text().toStdString() << "\n" << sql.toStdString();
        for (auto it = u.parametri.begin(); it != u.parametri.end(); ++it)
            q.bindValue(u':' + it.key(), it.value());
        EXPECT_TRUE(q.exec()) << u.ime << ": " << q.lastError().text().toStdString() << "\n" << sql.toStdString();
        int rows = 0;
        // Counts by stepping through every row; only the first test's imaRedova check uses the
        // count.
        while (q.next())
            ++rows;
        return rows;
    }

    // Set in SetUpTestSuite and reset to null after the suite.
    static QSqlDatabase *db_;
};

QSqlDatabase *Upiti::db_ = nullptr;

TEST_F(Upiti, EveryQueryTextRuns)
{
    // Station and row keys are looked up from station code 3015 rather than fixed, so the test
    // follows whatever keys the demo database holds.
    const int zagreb = jedno(QStringLiteral("select kod from postaje where sifra=3015")).toInt();
    const int vodotok = jedno(QStringLiteral("select vodotok from postaje where sifra=3015")).toInt();
    // Two measurement series of that station, chosen by tip_mjerenja 100 and 5; the queries on
    // curves, interruptions and extremes use them.
    const int mjerenjeQ = jedno(QStringLiteral("select kod from mjerenja_postaje where kod_postaje=%1 and tip_mjerenja=100").arg(zagreb)).toInt();
    const int mjerenjeH = jedno(QStringLiteral("select kod from mjerenja_postaje where kod_postaje=%1 and tip_mjerenja=5").arg(zagreb)).toInt();
    const int krivulja = jedno(QStringLiteral("select first 1 kod from krivulje_protoka where kod_mjerenja_postaje=%1").arg(mjerenjeQ)).toInt();
    const int profil = jedno(QStringLiteral("select first 1 profil from profili where postaja=%1").arg(zagreb)).toInt();
    // A year of the station flagged with a comment and an additional-information row flagged with
    // a picture feed the KOMENTAR and SLIKA fetches.
    const int godina = jedno(QStringLiteral("select first 1 kod from podaci where kod_postaje=%1 and ima_komentar='D'").arg(zagreb)).toInt();
    const int kodDi = jedno(QStringLiteral("select first 1 kod_di from dodatne_informacije where ima_sliku='D'")).toInt();
    const QString kljuc = QString::number(zagreb);
    // Only the station and the curve are asserted; any other missing key turns into 0 and shows up
    // as a query with no rows.
    ASSERT_GT(zagreb, 0);
    ASSERT_GT(krivulja, 0);

    // Three sort orders for the basin list; each is appended as the last line of listaSliva,
    // giving three queries.
    const QStringList redoslijedSliva = {
        QStringLiteral("ORDER BY POSTAJE.SIFRA, TIPOVI_MJERENJA.RED"),
        QStringLiteral("ORDER BY POSTAJE.IME COLLATE PXW_SLOV, POSTAJE.SIFRA, TIPOVI_MJERENJA.RED"),
        QStringLiteral("ORDER BY VODOTOCI.IME COLLATE PXW_SLOV, POSTAJE.IME COLLATE PXW_SLOV, POSTAJE.SIFRA, TIPOVI_MJERENJA.RED")};
    // Four sort orders each for the groundwater list and the object list, appended after the
    // POPIS_PODZEMNIH call and after listaObjekata.
    const QStringList redoslijedPodzemnih = {
        QStringLiteral("order by sifra"), QStringLiteral("order by IME COLLATE PXW_SLOV"),
        QStringLiteral("order by IME_OBJEKTA COLLATE PXW_SLOV, IME_1 COLLATE PXW_SLOV, IME_2 COLLATE PXW_SLOV, IME_3, IME_4 COLLATE PXW_SLOV"),
        QStringLiteral("order by GK_KOORDINATA_Y")};
    const QStringList redoslijedObjekata = {
        QStringLiteral("order by sifra"), QStringLiteral("order by IME COLLATE PXW_SLOV"),
        QStringLiteral("order by IME_OBJEKTA COLLATE PXW_SLOV,postaje_sve.IME_1 COLLATE PXW_SLOV,postaje_sve.IME_2 COLLATE PXW_SLOV,postaje_sve.IME_3,postaje_sve.IME_4 COLLATE PXW_SLOV"),
        QStringLiteral("order by GK_KOORDINATA_Y")};

    // Named parameters are bound at run time, while the station, series and year keys in some
    // texts are pasted in as literals, so those texts differ from one database to another. Entries
    // ending in false may return no rows and need only prepare and run.
    std::vector<Upit> upiti = {
        {"A_HM", {"select * from hidroloska_mjerenja"}, {}},
        {"A_Sliv", {"select KOD,IME,BROJ_VODOTOKOVA,BROJ_POSTAJA,HIDROLOSKO_MJERENJE from slivna_podrucja", "where hidrolosko_mjerenje=:hm"}, {{"hm", 1}}},
        {"A_Vodotok", {"select \"KOD\",\"SLIVNO_PODRUCJE\",\"IME\",\"BROJ_POSTAJA\" from vodotoci", " where slivno_podrucje=:kdsl", "order by  IME  COLLATE PXW_SLOV"}, {{"kdsl", 1}}},
        {"A_Postaja (ime)", {"select KOD,VODOTOK,IME,SIFRA,KRAJ_RADA,IME_OBJEKTA,IME_1,IME_2,IME_3,IME_4,OZNAKA,OZNAKA_1 from postaje", " where vodotok = :kdvd", "  order by  IME  COLLATE PXW_SLOV"}, {{"kdvd", vodotok}}},
        {"A_Postaja (sifra)", {"select KOD,VODOTOK,IME,SIFRA,KRAJ_RADA,IME_OBJEKTA,IME_1,IME_2,IME_3,IME_4,OZNAKA,OZNAKA_1 from postaje", " where vodotok = :kdvd", "  order by  SIFRA"}, {{"kdvd", vodotok}}},
        {"A_Mjerenja", {"select distinct kod_postaje, vrsta_mjerenja, ", " tip_mjerenja, rbr_tipa, godine_mjerenja, hidrolosko_mjerenje", " from mjerenja", " where mjerenja.kod_postaje = :kdpst", " order by rbr_tipa"}, {{"kdpst", zagreb}}},
        {"A_Mjerenja_1", {"select kod_postaje, tip_mjerenja, podtip_mjerenja, podvrsta_mjerenja, kod_mjerenja_postaje, hidrolosko_mjerenje from mjerenja", "where (kod_postaje=:kpst) and (tip_mjerenja=:tpm)"}, {{"kpst", zagreb}, {"tpm", 100}}},
        {"A_Podaci", {"select kod,kod_postaje, tip_mjerenja, ", "podtip_mjerenja,godina,kota_nule,kota_terena, kota_filtra,ima_dnevne,ima_satne, ", "ima_komentar, relativno_mjerenje,atributi_godine_dnevni, atributi_godine_satni,", "gk_koordinata_x, gk_koordinata_y, verzija_zapisa, TERMIN_PROMJENE_ZAPISA from podaci", "where (kod_postaje=:kpst) and (tip_mjerenja=:tpm)", " and (verzija_zapisa=1)", " order by godina"}, {{"kpst", zagreb}, {"tpm", 5}}},
        {"A_Vodomjerenja", {"select *  from vodomjerenja", " where (prikaz='D') and (postaja=:kpst)", " order by datum_mjerenja"}, {{"kpst", zagreb}}},
        {"A_Profili", {"select profil, postaja, datum_mjerenja, kota_nule, vodostaj,skica  from profili", " where postaja=:kpst", " order by datum_mjerenja"}, {{"kpst", zagreb}}},
        {"A_Dodinfo", {"select tip, sifra, opis, ima_sliku, ima_tekst from dodatne_informacije", " where (tip=20) and (sifra=:kdpst)", " order by opis"}, {{"kdpst", zagreb}}},
        {"A_profilimjerenja", {"select stacionaza, visina, red from profili_mjerenja", "where ((tip=7) or (tip=1)) and (profil = :kdprof)", "order by stacionaza, visina"}, {{"kdprof", profil}}},
        {"A_krivulje", {"select kod, pocetak_vazenja, kraj_vazenja, komentar from krivulje_protoka", " where (verzija_zapisa=1) and (kod_mjerenja_postaje= :kdmjer)", " order by pocetak_vazenja"}, {{"kdmjer", mjerenjeQ}}},
        {"A_segmenti", {"select * from segmenti_krivulje", " where kod_krivulje = :kdkriv", " order by H1"}, {{"kdkriv", krivulja}}},
        {"A_Dodinfo_vod", {"select tip, sifra, opis, ima_sliku, ima_tekst from dodatne_informacije", " where (tip=30) and (sifra=:kdvod)", " order by opis"}, {{"kdvod", vodotok}}},
        {"A_Vodotok_sve", {"select * from V_Vodotoci", "where kod=:kdvod"}, {{"kdvod", vodotok}}},
        {"A_dodinfo_mjer", {"select tip, sifra, opis, ima_sliku, ima_tekst from dodatne_informacije", " where (tip=40) and (sifra=:kdmjer)", " order by opis"}, {{"kdmjer", mjerenjeQ}}},
        {"A_prekidimjer", {"select pocetak_prekida, kraj_prekida from prekidi_mjerenja", " where kod_mjerenja_postaje = :kdmjer", "order by pocetak_prekida"}, {{"kdmjer", mjerenjeH}}, false},
        {"A_ekstremi", {"select * from periodi_ekstrema", " where kod_mjerenja_postaje = :kdmjer", " order by pocetna_godina"}, {{"kdmjer", mjerenjeH}}},
        {"A_Tehnicki", {"select * from tehnicki_zapisnik", " where kod_postaje = :kdpst"}, {{"kdpst", zagreb}}},
        {"A_postaje_sve", {"select * from postaje_sve", " where kod=" + kljuc}, {}},
        {"A_Mjerenja_sva (serija)", {"select * from mjerenja", " where kod_mjerenja_postaje=" + QString::number(mjerenjeQ)}, {}},
        {"A_Mjerenja_sva (tip)", {"select * from mjerenja", " where (kod_postaje=" + kljuc + ") and (tip_mjerenja=5)"}, {}},
        {"A_Upit_3 (declared)", {"SELECT * FROM POPIS_PODZEMNIH(10,2002)", "order by sifra"}, {}, false},
        {"A_upit_popis (declared)", {"SELECT * FROM POPIS_STANICA(5,2004,1)", " where TIP_STAN <> 'N'"}, {}, false},
        {"tipovi_mjerenja", {"select * from tipovi_mjerenja", " where kod = 5"}, {}},
        {"podtipovi_mjerenja", {"select * from podtipovi_mjerenja", " where podtip = 52"}, {}},
        {"prava_pristupa", {"select * from prava_pristupa", " where korisnik=1"}, {}},
        {"korisnik", {"select SIFRA, ZADNJA_PRIJAVA, PORUKA from korisnici where upper(IME)=:ime"}, {{"ime", QStringLiteral("GOST")}}},
        {"fetch HISTORIJAT", {"select HISTORIJAT from POSTAJE Where POSTAJE.KOD=" + kljuc}, {}},
        {"fetch KOMENTAR stanice", {"select KOMENTAR from POSTAJE Where POSTAJE.KOD=" + kljuc}, {}},
        {"fetch KOMENTAR godine", {"select KOMENTAR from PODACI Where PODACI.KOD=" + QString::number(godina)}, {}},
        {"fetch SKICA", {"select SKICA from Profili where profil=" + QString::number(profil)}, {}},
        {"trazi vodotok", {"select kod_sliva, kod_vodotoka, kod from postaje_sve", "where (kod_sliva=:sliv) and (upper(ime_vodotoka) containing upper(:tekst))", "order by ime_vodotoka collate PXW_SLOV"}, {{"sliv", 1}, {"tekst", QStringLiteral("sav")}}},
        {"trazi ime (podzemne)", {"select kod_sliva, kod_vodotoka, kod from postaje_sve", "where (kod_sliva=:sliv) and ((upper(ime) containing upper(:tekst)) or (upper(oznaka) containing upper(:tekst)))", "order by ime collate PXW_SLOV"}, {{"sliv", 10}, {"tekst", QStringLiteral("pz")}}},
        {"trazi sifru", {"select kod_sliva, kod_vodotoka, kod from postaje_sve", "where (kod_sliva=:sliv) and ((sifra=:sifra) or (stare_sifre containing :tekst))", "order by ime collate PXW_SLOV"}, {{"sliv", 1}, {"sifra", 3015}, {"tekst", QStringLiteral("3015")}}},
        {"A_Slike", {"select tip,sifra,kod,opis,tekst,ima_sliku,ima_tekst,kod_di,slikica from Dodatne_informacije", " where (tip=20) and (sifra=" + kljuc + ")"}, {}},
        {"A_Slike1", {"select kod_di,SLIKA from dodatne_informacije", "where kod_di=" + QString::number(kodDi)}, {}},
        {"raspon krivulje", {"select min(H1) MINH1, max(H2) MAXH2 from segmenti_krivulje", "where kod_krivulje=" + QString::number(krivulja)}, {}},
        {"segmenti krivulje", {"select * from segmenti_krivulje", "where kod_krivulje=" + QString::number(krivulja), "order by H1"}, {}},
        {"godina dodatne stanice", {"select kod, TERMIN_PROMJENE_ZAPISA from podaci where (kod_postaje=" + kljuc + ") and (TIP_MJERENJA=5) and (PODTIP_MJERENJA=52) and (GODINA=2023)"}, {}},
    };
    // POPIS_STANICA is called for 2021 with third argument 1, 2 and 3, and each call is expected
    // to return rows.
    for (int v = 1; v <= 3; ++v)
        upiti.push_back({"POPIS_STANICA", {QStringLiteral("SELECT * FROM POPIS_STANICA(1,2021,%1)").arg(v), " where TIP_STAN <> 'N'"}, {}});
    for (const QString &red : redoslijedPodzemnih)
        upiti.push_back({"POPIS_PODZEMNIH", {"SELECT * FROM POPIS_PODZEMNIH(10,2021)", red}, {}});
    // The basin list joins basins, rivers, stations, measurement series and measurement types
    // through conditions in WHERE, limited to basin 1 and a fixed set of subtypes.
    const QStringList listaSliva = {
        "SELECT SLIVNA_PODRUCJA.IME, VODOTOCI.IME IME_2,", "       POSTAJE.OZNAKA XKOD,POSTAJE.SIFRA, POSTAJE.IME IME_3,",
        "       MJERENJA_POSTAJE.GODINE_MJERENJA,", "       TIPOVI_MJERENJA.OPIS,", "       TIPOVI_MJERENJA.MJERNA_JEDINICA,",
        "       TIPOVI_MJERENJA.RED,", "       TIPOVI_MJERENJA.OZNAKA,", "       MJERENJA_POSTAJE.TIP_MJERENJA,",
        "       MJERENJA_POSTAJE.PODTIP_MJERENJA", "FROM SLIVNA_PODRUCJA SLIVNA_PODRUCJA", "     , VODOTOCI VODOTOCI, POSTAJE POSTAJE",
        "     , MJERENJA_POSTAJE MJERENJA_POSTAJE", "     , TIPOVI_MJERENJA TIPOVI_MJERENJA", "WHERE",
        "      (VODOTOCI.SLIVNO_PODRUCJE = SLIVNA_PODRUCJA.KOD)", "       AND (POSTAJE.VODOTOK = VODOTOCI.KOD) AND",
        "      (MJERENJA_POSTAJE.KOD_POSTAJE = POSTAJE.KOD)", "       AND",
        "      (TIPOVI_MJERENJA.KOD = MJERENJA_POSTAJE.TIP_MJERENJA)", "      AND",
        "      (mjerenja_postaje.podtip_mjerenja in (5,51,52,100,101,102,120,200,300,400,510,520,530,2000,2002))", "      AND",
        "      (SLIVNA_PODRUCJA.KOD=1)"};
    for (const QString &red : redoslijedSliva)
        upiti.push_back({"A_upit2", listaSliva + QStringList{red}, {}});
    // The object list joins series to postaje_sve for basin 10 and tip_mjerenja 50.
    const QStringList listaObjekata = {
        "SELECT POSTAJE_SVE.SIFRA, POSTAJE_SVE.IME, POSTAJE_SVE.IME_OBJEKTA,", "  POSTAJE_SVE.IME_1, POSTAJE_SVE.IME_2, POSTAJE_SVE.IME_3,POSTAJE_SVE.IME_4,",
        "  POSTAJE_SVE.GK_KOORDINATA_Y,MJERENJA_POSTAJE.GODINE_MJERENJA", "FROM MJERENJA_POSTAJE",
        "  INNER JOIN POSTAJE_SVE ON (MJERENJA_POSTAJE.KOD_POSTAJE = POSTAJE_SVE.KOD)", "  where (postaje_sve.kod_sliva=10)",
        "   AND  (MJERENJA_POSTAJE.tip_mjerenja=50)"};
    for (const QString &red : redoslijedObjekata)
        upiti.push_back({"A_upit_4", listaObjekata + QStringList{red}, {}});

    // Each query is prepared and run in turn; those marked imaRedova must also give at least one
    // row, so a query that runs but matches nothing still fails.
    for (const Upit &u : upiti) {
        const int rows = pokreni(u);
        if (u.imaRedova) {
            EXPECT_GT(rows, 0) << u.ime;
        }
    }
}

TEST_F(Upiti, RightsFragmentsExtendTheNavigationQueries)
{
    QSqlQuery prava(*db_);
    // Each access-rights row carries optional SQL fragments that are appended here to four
    // navigation queries; the fragments of every row must still give SQL that prepares and runs.
    ASSERT_TRUE(prava.exec(QStringLiteral("select SQL_HM, SQL_SLIV, SQL_VODOTOK, SQL_PODAC from prava_pristupa")));
    int rows = 0;
    while (prava.next()) {
        ++rows;
        // Gives column i as text, or inace when it is null. For a null SQL_VODOTOK the fallback
        // rebuilds the A_Vodotok query of the first test: the where line, then CR LF and its order
        // by line.
        auto dodaj = [&](int i, const QString &inace) {
            return prava.value(i).isNull() ? inace : prava.value(i).toString();
        };
        // Looked up again for each row, though it is the same for every row.
        const int zagreb = jedno(QStringLiteral("select kod from postaje where sifra=3015")).toInt();
        // pokreni checks that each text prepares and runs; its row count is ignored in this test.
        pokreni({"A_HM", {"select * from hidroloska_mjerenja" + dodaj(0, {})}, {}, false});
        pokreni({"A_Sliv", {"select KOD,IME,BROJ_VODOTOKOVA,BROJ_POSTAJA,HIDROLOSKO_MJERENJE from slivna_podrucja",
                            "where hidrolosko_mjerenje=:hm" + dodaj(1, {})}, {{"hm", 1}}});
        pokreni({"A_Vodotok", {"select \"KOD\",\"SLIVNO_PODRUCJE\",\"IME\",\"BROJ_POSTAJA\" from vodotoci",
                               " where slivno_podrucje=:kdsl" + dodaj(2, "\r\norder by  IME  COLLATE PXW_SLOV")}, {{"kdsl", 1}}});
        // With SQL_PODAC null, the fallback restores the version filter and the year order as two
        // more CR LF lines, matching A_Podaci in the first test.
        pokreni({"A_Podaci", {"select kod,kod_postaje, tip_mjerenja, ", "podtip_mjerenja,godina,kota_nule,kota_terena, kota_filtra,ima_dnevne,ima_satne, ",
                              "ima_komentar, relativno_mjerenje,atributi_godine_dnevni, atributi_godine_satni,",
                              "gk_koordinata_x, gk_koordinata_y, verzija_zapisa, TERMIN_PROMJENE_ZAPISA from podaci",
                              "where (kod_postaje=:kpst) and (tip_mjerenja=:tpm)" + dodaj(3, "\r\n and (verzija_zapisa=1)\r\n order by godina")},
                 {{"kpst", zagreb}, {"tpm", 5}}});
    }
    // The demo database is expected to hold at least four rights rows, so the fragments of several
    // rows are exercised.
    EXPECT_GE(rows, 4);
}

TEST_F(Upiti, ColumnTypesAndWidthsAsDeclared)
{
    // Field type codes of the system tables: 7 smallint, 8 integer, 27 double, 12 date,
    // 35 timestamp, 37 varchar, 16 numeric (int64 with a scale), 261 blob.
    struct Stupac {
        const char *tablica;
        const char *stupac;
        int tip;
        int duljina;
    };
    // The column name vrsta_post is lower case, so it was created as a quoted identifier and is
    // matched exactly by the lookup below.
    const Stupac stupci[] = {
        {"TEHNICKI_ZAPISNIK", "vrsta_post", 7, 0},     {"TEHNICKI_ZAPISNIK", "POLOZAJ", 37, 128},
        {"HIDROLOSKA_MJERENJA", "IME", 37, 40},        {"POSTAJE_SVE", "KOD_SLIVA", 8, 0},
        {"POSTAJE_SVE", "OZNAKA_1", 37, 16},           {"POSTAJE_SVE", "GK_KOORDINATA_X", 16, 0},
        {"MJERENJA", "GODINE_MJERENJA", 37, 128},      {"MJERENJA", "KOD_MJERENJA_POSTAJE", 8, 0},
        {"MJERENJA", "DAT_TMAX_POD", 12, 0},           {"V_VODOTOCI", "TERMIN_PROMJENE_ZAPISA", 35, 0},
        {"PODACI", "KOTA_NULE", 27, 0},                {"PODACI", "IMA_SATNE", 37, 1},
        {"KORISNICI", "LOZINKA", 37, 16},              {"KORISNICI", "PORUKA", 261, 0},
        {"DODATNE_INFORMACIJE", "SLIKA", 261, 0},      {"VODOMJERENJA", "KOD", 7, 0},
    };
    for (const Stupac &c : stupci) {
        QSqlQuery q(*db_);
        // RDB$RELATION_FIELDS names each column's domain in RDB$FIELD_SOURCE, and RDB$FIELDS holds
        // its type and length; a null length becomes 0, the duljina expected for columns without
        // one.
        ASSERT_TRUE(q.prepare(QStringLiteral(
            "select f.RDB$FIELD_TYPE, coalesce(f.RDB$CHARACTER_LENGTH, 0) from RDB$RELATION_FIELDS r "
            "join RDB$FIELDS f on f.RDB$FIELD_NAME = r.RDB$FIELD_SOURCE "
            "where r.RDB$RELATION_NAME = ? and r.RDB$FIELD_NAME = ?")));
        // Bound as given, with no change of case, so names must match the stored case exactly.
        q.addBindValue(QString::fromLatin1(c.tablica));
        q.addBindValue(QString::fromLatin1(c.stupac));
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
        // Stops the test when the column is absent, before value() is read from a row that does
        // not exist.
        ASSERT_TRUE(q.next()) << c.tablica << "." << c.stupac;
        EXPECT_EQ(q.value(0).toInt(), c.tip) << c.tablica << "." << c.stupac;
        EXPECT_EQ(q.value(1).toInt(), c.duljina) << c.tablica << "." << c.stupac;
    }
    QSqlQuery bez(*db_);
    // Unquoted, vrsta_post is folded to VRSTA_POST, which does not exist, so the lower-case column
    // from the table above can be reached only by quoting it.
    EXPECT_FALSE(bez.exec(QStringLiteral("select vrsta_post from tehnicki_zapisnik")));
}

} // namespace
