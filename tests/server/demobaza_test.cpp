/*
 * Checks the demo database directly through SQL. It covers what RIVO_KLIJENT and RIVO_SERVER may
 * do and that building with a seed is repeatable. It checks that each year record blob matches its
 * podaci row and contains calendar gaps, flags and missing values, and that gauged discharges
 * agree with the curve segments in force. It also checks the users file, pictures, sketches and
 * access rights. Each test opens its own named connection with OtvoriBazu and closes it by that
 * name with ZatvoriBazu, after releasing every QSqlQuery and QSqlDatabase handle on it.
 */
#include "demofixture.h"

#include "core/tpodacigodine.h"
#include "server/demokrivulja.h"
#include "server/passwordhash.h"
#include "server/vezabaze.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace rivomar;
using namespace rivomar::server;

namespace {

// Runs `sql` on a fresh attachment as `korisnik`; returns whether the database accepted it.
bool dopusteno(const QString &korisnik, const QString &sql)
{
    bool ok;
    {
        QSqlDatabase db = OtvoriBazu(MalaDemoBaza(), korisnik, QStringLiteral("prava"));
        QSqlQuery q(db);
        ok = q.exec(sql);
        // For a select, the first row is also fetched, so a refusal that only shows up on fetching
        // is caught. An empty result with no error still counts as allowed.
        if (ok && q.isSelect())
            ok = q.next() || q.lastError().type() == QSqlError::NoError;
        // Any write that was allowed is rolled back, so later cases and tests see the database
        // unchanged.
        db.rollback();
    }
    // The inner block has already destroyed q and db, so no handle is alive when the connection is
    // closed by name.
    ZatvoriBazu(QStringLiteral("prava"));
    return ok;
}

// Gives a SHA-256 digest of chosen columns of five tables, read in a fixed order, so two databases
// can be compared for equal content.
QByteArray sazetak(const QString &baza)
{
    QCryptographicHash h(QCryptographicHash::Sha256);
    {
        QSqlDatabase db = OtvoriBazu(baza, KorisnikVlasnika, QStringLiteral("sazetak"));
        for (const char *sql : {"select KOD, ZAPIS from zapisi_godina order by KOD",
                                "select KOD, IME, HISTORIJAT, KOTA_NULE from postaje order by KOD",
                                "select KOD, REZULTAT_PROTOK, TREND from vodomjerenja order by KOD",
                                "select KOD_KRIVULJE, H1, KOEF_A from segmenti_krivulje order by 1, 2",
                                "select KOD, SLIKA from dodatne_informacije order by KOD"}) {
            QSqlQuery q(db);
            EXPECT_TRUE(q.exec(QString::fromLatin1(sql)));
            while (q.next())
                for (int i = 0; i < q.record().count(); ++i)
                    h.addData(q.value(i).toString().toUtf8() + q.value(i).toByteArray() + '|');
        }
    }
    ZatvoriBazu(QStringLiteral("sazetak"));
    return h.result();
}

} // namespace

TEST(PravaKlijenta, OnlyReadsWhatTheViewerReads)
{
    struct Slucaj {
        const char *korisnik;
        const char *sql;
        bool dozvoljeno;
    };
    const Slucaj slucajevi[] = {
        {"RIVO_KLIJENT", "select count(*) from postaje_sve", true},
        {"RIVO_KLIJENT", "select * from POPIS_STANICA(1,2021,3)", true},
        {"RIVO_KLIJENT", "select * from korisnici_lozinke", false},
        {"RIVO_KLIJENT", "select * from zapisi_godina", false},
        {"RIVO_KLIJENT", "update korisnici set ZADNJA_PRIJAVA = current_timestamp where SIFRA = 1", false},
        {"RIVO_KLIJENT", "update postaje set IME = 'x'", false},
        {"RIVO_KLIJENT", "insert into hidroloska_mjerenja (KOD) values (9)", false},
        {"RIVO_KLIJENT", "delete from podaci", false},
        {"RIVO_KLIJENT", "create table x (a integer)", false},
        {"RIVO_KLIJENT", "grant select on korisnici_lozinke to user RIVO_KLIJENT", false},
        {"RIVO_SERVER", "select HASH from korisnici_lozinke where SIFRA = 1", true},
        {"RIVO_SERVER", "select ZAPIS from zapisi_godina where KOD = 1", true},
        {"RIVO_SERVER", "update korisnici set ZADNJA_PRIJAVA = current_timestamp where SIFRA = 1", true},
        {"RIVO_SERVER", "update korisnici set LOZINKA = 'x' where SIFRA = 1", false},
        {"RIVO_SERVER", "delete from korisnici_lozinke", false},
    };
    // Each case opens a fresh connection as its user, so one case's rights or leftovers cannot
    // affect the next.
    for (const Slucaj &s : slucajevi)
        EXPECT_EQ(dopusteno(QString::fromLatin1(s.korisnik), QString::fromLatin1(s.sql)), s.dozvoljeno)
            << s.korisnik << ": " << s.sql;
}

TEST(DemoBaza, SameSeedSameDataOtherSeedOtherData)
{
    const QByteArray prvi = sazetak(MalaDemoBaza());
    // Rebuilding with seed 7 reproduces MalaDemoBaza exactly, while seed 8 must produce different
    // content.
    EXPECT_EQ(sazetak(NovaMalaDemoBaza(7)), prvi);
    EXPECT_NE(sazetak(NovaMalaDemoBaza(8)), prvi);
}

TEST(DemoBaza, YearRecordsAreWholeAndComputed)
{
    QSqlDatabase db = OtvoriBazu(MalaDemoBaza(), KorisnikVlasnika, QStringLiteral("zapisi"));
    QSqlQuery q(db);
    // The left join makes a podaci row without a blob give an empty value, which then fails the
    // size check.
    ASSERT_TRUE(q.exec(QStringLiteral("select p.KOD, p.GODINA, p.TIP_MJERENJA, p.IMA_SATNE, z.ZAPIS from podaci p "
                                      "left join zapisi_godina z on z.KOD = p.KOD")));
    int broj = 0, suhih = 0, leda = 0, procijenjenih = 0, nedostaje = 0;
    std::set<int> tipovi;
    while (q.next()) {
        ++broj;
        const QByteArray b = q.value(4).toByteArray();
        ASSERT_EQ(b.size(), qsizetype(VelicinaPodatakaGodine)) << "row " << q.value(0).toInt();
        TPodaciGodine z;
        // The blob is copied raw into the record so its accessors read what the database stores.
        std::memcpy(z.bajtovi().data(), b.constData(), VelicinaPodatakaGodine);
        EXPECT_EQ(z.Kod(), q.value(0).toInt());
        EXPECT_EQ(z.Godina(), q.value(1).toInt());
        EXPECT_EQ(z.BajtStatistike(), 1);
        EXPECT_EQ(z.ImaSatnih(), q.value(3).toString() == QStringLiteral("D"));
        tipovi.insert(q.value(2).toInt());
        const int g = q.value(1).toInt();
        // The 30th of month 2 never exists, in any year.
        EXPECT_TRUE(JeNepostojeciDan(z.Dnevna(30, 2)));
        EXPECT_TRUE(JeNepostojeciDan(z.Satna(31, 24, 4)));
        // The 29th of month 2 is a gap only in non-leap years under the Gregorian rule: 1900 is a
        // gap, 2000 and 2004 are not.
        EXPECT_EQ(JeNepostojeciDan(z.Dnevna(29, 2)), !(g % 4 == 0 && (g % 100 != 0 || g % 400 == 0)));
        for (int m = 1; m <= 12; ++m)
            for (int d = 1; d <= 31; ++d) {
                const float v = z.Dnevna(d, m);
                const int f = z.OznakaDnevne(d, m);
                // Counted over every row, each count must end up above zero, so the generator
                // produced each kind of day at least once.
                suhih += JeSuho(v) && (f & 0x0010);
                leda += (f & 0x0003) != 0;
                procijenjenih += (f & 0x0040) != 0;
                nedostaje += JeNemaPodatka(v);
            }
    }
    EXPECT_GT(broj, 40);
    EXPECT_GT(suhih, 0);
    EXPECT_GT(leda, 0);
    EXPECT_GT(procijenjenih, 0);
    EXPECT_GT(nedostaje, 0);
    // The rows must cover exactly these TIP_MJERENJA values, no more and no fewer.
    EXPECT_EQ(tipovi, (std::set<int>{5, 50, 100, 200, 300, 400, 510, 520}));
    q.finish();
    // The query is finished and the handle dropped, so no connection handle remains when
    // ZatvoriBazu runs.
    db = QSqlDatabase();
    ZatvoriBazu(QStringLiteral("zapisi"));
}

TEST(DemoBaza, DischargesAndGaugingsFollowTheRatingCurves)
{
    QSqlDatabase db = OtvoriBazu(MalaDemoBaza(), KorisnikVlasnika, QStringLiteral("krivulje"));
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(QStringLiteral("select distinct TIP from segmenti_krivulje")));
    std::set<int> tipovi;
    while (q.next())
        tipovi.insert(q.value(0).toInt());
    EXPECT_EQ(tipovi, (std::set<int>{0, 1, 3}));

    // The station's valid curve in force on each gauging date, and the gauging within 25 %.
    ASSERT_TRUE(q.exec(QStringLiteral(
        "select v.REZULTAT_VODOSTAJ, v.REZULTAT_PROTOK, k.KOD from vodomjerenja v "
        "join mjerenja_postaje m on m.KOD_POSTAJE = v.POSTAJA and m.TIP_MJERENJA = 100 "
        "join krivulje_protoka k on k.KOD_MJERENJA_POSTAJE = m.KOD and k.VERZIJA_ZAPISA = 1 "
        "and k.POCETAK_VAZENJA <= v.DATUM_MJERENJA and (k.KRAJ_VAZENJA is null or k.KRAJ_VAZENJA >= v.DATUM_MJERENJA)")));
    int broj = 0;
    while (q.next()) {
        QSqlQuery s(db);
        ASSERT_TRUE(s.exec(QStringLiteral("select H1, H2, TIP, KOEF_A, KOEF_B, KOEF_C, KOEF_D from segmenti_krivulje "
                                          "where KOD_KRIVULJE = %1 order by H1").arg(q.value(2).toInt())));
        QVector<SegmentKrivulje> seg;
        while (s.next())
            seg.append({s.value(0).toDouble(), s.value(1).toDouble(), s.value(2).toInt(), s.value(3).toDouble(),
                        s.value(4).toDouble(), s.value(5).toDouble(), s.value(6).toDouble()});
        // The segments go to ProtokIzKrivulje in H1 order, with the gauged level converted to
        // float.
        const double izKrivulje = ProtokIzKrivulje(seg, float(q.value(0).toDouble()));
        // A curve value of 2.0 allows ±0.51; the extra 0.01 keeps a zero curve value from
        // demanding an exact match.
        EXPECT_NEAR(q.value(1).toDouble(), izKrivulje, 0.25 * izKrivulje + 0.01);
        ++broj;
    }
    EXPECT_GT(broj, 10);
    q.finish();
    db = QSqlDatabase();
    ZatvoriBazu(QStringLiteral("krivulje"));
}

TEST(DemoBaza, UsersFilePicturesSketchesAndRights)
{
    QFile users(MalaDemoBaza() + QStringLiteral(".users"));
    // Masking off the owner and user read and write bits must leave nothing, so any group or other
    // permission fails.
    EXPECT_EQ(QFileInfo(users).permissions() & ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser), 0);
    ASSERT_TRUE(users.open(QIODevice::ReadOnly));
    // Each non-empty line holds a user name and a password separated by one space.
    const QList<QByteArray> lines = users.readAll().split('\n');
    QSqlDatabase db = OtvoriBazu(MalaDemoBaza(), KorisnikVlasnika, QStringLiteral("korisnici"));
    int provjereno = 0;
    for (const QByteArray &line : lines) {
        if (line.isEmpty())
            continue;
        const QList<QByteArray> f = line.split(' ');
        ASSERT_EQ(f.size(), 2);
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("select h.HASH, k.LOZINKA from korisnici k join korisnici_lozinke h on h.SIFRA = k.SIFRA "
                                          "where k.IME = '%1'").arg(QString::fromUtf8(f[0]))));
        ASSERT_TRUE(q.next());
        EXPECT_TRUE(PasswordHash::verify(q.value(0).toByteArray(), QString::fromUtf8(f[1])));
        // One extra character must fail, so verify really checks the password rather than
        // accepting anything.
        EXPECT_FALSE(PasswordHash::verify(q.value(0).toByteArray(), QString::fromUtf8(f[1]) + u'x'));
        // The plain LOZINKA column stays empty; only the hash in korisnici_lozinke holds the
        // password.
        EXPECT_TRUE(q.value(1).toString().isEmpty());
        ++provjereno;
    }
    EXPECT_EQ(provjereno, 5);

    auto broj = [&](const char *sql) {
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec(QString::fromLatin1(sql))) << sql;
        // Returns -1 when the query yields no row, which fails every count check.
        return q.next() ? q.value(0).toInt() : -1;
    };
    EXPECT_EQ(broj("select count(*) from korisnici k where not exists (select 1 from prava_pristupa p where p.KORISNIK = k.SIFRA)"), 1);
    EXPECT_EQ(broj("select count(*) from prava_pristupa where UNOS = 'S'"), 1);
    EXPECT_GE(broj("select count(*) from prava_pristupa where SQL_PODAC is not null"), 1);
    EXPECT_GE(broj("select count(*) from prava_pristupa where SQL_HM is null and SQL_SLIV is null and SQL_PODAC is null and SQL_VODOTOK is null"), 1);
    EXPECT_EQ(broj("select count(*) from dodatne_informacije where IMA_SLIKU = 'D' and (SLIKA is null or SLIKICA is null)"), 0);
    EXPECT_GT(broj("select count(*) from dodatne_informacije where IMA_SLIKU = 'D'"), 0);
    EXPECT_EQ(broj("select count(*) from profili where SKICA is null"), 0);
    EXPECT_EQ(broj("select count(*) from postaje where KRAJ_RADA is not null"), 1);

    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(QStringLiteral("select first 1 SLIKA, SLIKICA, TEKST from dodatne_informacije where IMA_SLIKU = 'D' and IMA_TEKST = 'D'")));
    ASSERT_TRUE(q.next());
    // Both the picture and its smaller version must start with the JPEG start-of-image marker.
    EXPECT_TRUE(q.value(0).toByteArray().startsWith("\xFF\xD8\xFF"));
    EXPECT_TRUE(q.value(1).toByteArray().startsWith("\xFF\xD8\xFF"));
    EXPECT_LT(q.value(1).toByteArray().size(), q.value(0).toByteArray().size());
    EXPECT_TRUE(q.value(2).toString().startsWith(QStringLiteral("{\\rtf1")));
    ASSERT_TRUE(q.exec(QStringLiteral("select first 1 SKICA from profili")));
    ASSERT_TRUE(q.next());
    // Each sketch must start with the same fixed four-byte signature.
    EXPECT_TRUE(q.value(0).toByteArray().startsWith("\xD7\xCD\xC6\x9A"));
    q.finish();
    db = QSqlDatabase();
    ZatvoriBazu(QStringLiteral("korisnici"));
}
