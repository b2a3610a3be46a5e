/*
 * Tests ZahtjevPodatakaGodine, which loads one year record by KOD into either a main or an
 * additional TPodaciGodine and keeps a per-KOD cache file that holds the change time and the
 * record. The demo tests cover a miss that fetches and stores, a hit that needs no connection,
 * cache files that must count as misses, a KOD with no row, and a cache folder that cannot be
 * created. The FakeServer tests make the server stay silent, answer late, answer short or get a
 * second request during a wait. They check the time limit, that stray replies are dropped, and
 * that failures leave both records, the flags and the cache untouched. Zahtjev bundles one request
 * with its own records and folder and counts OsvjeziPrikazePodataka signals.
 */
#include "data/zahtjevpodatakagodine.h"

#include "data/clientsocket.h"
#include "data/poruke.h"
#include "data/queryresult.h"
#include "data/vrijednosti.h"

#include "demoserver.h"
#include "fakeserver.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <span>

using namespace rivomar;

namespace {

const QString kHost = QStringLiteral("127.0.0.1");

// One podaci row as the tests need it: its KOD and its change time as a day number from
// protocol::dayNumberOf.
struct GodisnjiRedak {
    std::int32_t kod = 0;
    // Stays 0.0 when the column is null.
    double termin = 0.0;
};

// The first year rows of the demo database, with their change times as the wire gives them.
QList<GodisnjiRedak> godisnjiRedovi(ClientSocket &socket, int koliko)
{
    const auto reply = socket.call(protocol::queryRequest(
        0, QStringLiteral("select first %1 KOD, TERMIN_PROMJENE_ZAPISA from podaci order by KOD").arg(koliko)));
    // The list stays empty if the call fails or the reply does not parse, and SetUp's size check
    // then stops the test.
    const auto result = reply ? protocol::QueryResult::fromReply(*reply) : std::nullopt;
    QList<GodisnjiRedak> redovi;
    if (result)
        for (const QVariantList &row : result->rows)
            redovi.append({row[0].toInt(), row[1].isNull() ? 0.0 : protocol::dayNumberOf(row[1].toDateTime())});
    return redovi;
}

// Runs a local event loop instead of sleeping, so socket data and timers are still processed while
// the test waits, and a late reply can arrive.
void cekaj(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

QByteArray procitaj(const QString &path)
{
    QFile file(path);
    // A missing or unreadable file reads as empty, which never equals a whole record.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void upisi(const QString &path, const QByteArray &bytes)
{
    // Creates the parent folders first, because tests write into cache folders that do not exist
    // yet.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Serialises a cache entry the way it is compared with file contents.
QByteArray bajtoviZapisa(const TZapisPod &zapis)
{
    const auto bytes = zapis.UBajtove();
    return QByteArray(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size()));
}

// Builds a record with the given KOD and two fixed bytes overwritten. Records built here therefore
// differ from one loaded from the server, and the rewrite check relies on this. prviDan is
// truncated to one byte, so 7 stays 7.
TPodaciGodine zapisSKodom(std::int32_t kod, float prviDan)
{
    TPodaciGodine podaci;
    podaci.PostaviKod(kod);
    auto bytes = podaci.bajtovi();
    bytes[100] = 0x5a;
    bytes[101] = std::uint8_t(prviDan);
    podaci.Ucitaj(bytes);
    return podaci;
}

// A request object on its own records and cache folder, counting the refreshes it asks for.
struct Zahtjev {
    // glavni and dodatni are declared before zahtjev, so they are constructed before it receives
    // them; keep that member order.
    explicit Zahtjev(ClientSocket &socket, const QString &folder)
        : zahtjev(socket, glavni, dodatni)
    {
        zahtjev.postaviKes(YearRecordCache(folder));
        // Each signal adds one, so a test can tell a fetch into the main record (one refresh) from
        // one into the additional record (none).
        QObject::connect(&zahtjev, &ZahtjevPodatakaGodine::OsvjeziPrikazePodataka, [this] { ++osvjezavanja; });
    }
    TPodaciGodine glavni;
    TPodaciGodine dodatni;
    ZahtjevPodatakaGodine zahtjev;
    int osvjezavanja = 0;
};

// Logs in as ADMIN, reads the first two year rows by KOD and checks that the temporary folder
// exists. neSpojen is never opened and serves requests that must get by on the cache alone.
class ZahtjevPodatakaGodineDemo : public ::testing::Test {
protected:
    void SetUp() override
    {
        DemoServer &server = DemoServer::instance();
        ASSERT_TRUE(socket.open(kHost, server.port(), QStringLiteral("ADMIN"), server.password(QStringLiteral("ADMIN"))));
        redovi = godisnjiRedovi(socket, 2);
        ASSERT_EQ(redovi.size(), 2);
        ASSERT_TRUE(folder.isValid());
    }

    // The "kes" subfolder is not created by the test, so the request has to create it when it
    // stores its first entry.
    QString kesFolder() const { return folder.filePath(QStringLiteral("kes")); }

    ClientSocket socket;
    ClientSocket neSpojen;
    QTemporaryDir folder;
    QList<GodisnjiRedak> redovi;
};

} // namespace

TEST_F(ZahtjevPodatakaGodineDemo, MissFetchesAndStoresThenHitAsksNobody)
{
    const GodisnjiRedak red = redovi[0];
    Zahtjev z(socket, kesFolder());
    // The cache folder is empty, so this is a miss answered over the socket. The request returns
    // true, sets PodaciStigli and stops its timer.
    ASSERT_TRUE(z.zahtjev.DohvatiPodatkeGodine(red.kod, false, red.termin));
    EXPECT_EQ(z.glavni.Kod(), red.kod);
    EXPECT_EQ(z.osvjezavanja, 1);
    EXPECT_TRUE(z.zahtjev.PodaciStigli);
    EXPECT_FALSE(z.zahtjev.Timer_pod.isActive());

    const QString path = z.zahtjev.kes().filePath(red.kod);
    EXPECT_TRUE(path.endsWith(QStringLiteral("/Pod_%1.zpdt").arg(red.kod)));
    const QByteArray stored = procitaj(path);
    // The stored entry is exactly VelicinaZapisaPod bytes: the change time followed by the record,
    // as TZapisPod::IzBajtova reads them back.
    ASSERT_EQ(stored.size(), qsizetype(VelicinaZapisaPod));
    const TZapisPod zapis = TZapisPod::IzBajtova(
        std::span<const std::uint8_t, VelicinaZapisaPod>(reinterpret_cast<const std::uint8_t *>(stored.data()), VelicinaZapisaPod));
    EXPECT_EQ(zapis.TerminPromjene, red.termin);
    EXPECT_EQ(zapis.Podaci, z.glavni);

    // The hit needs no connection at all.
    Zahtjev izKesa(neSpojen, kesFolder());
    // Succeeds on the unconnected socket, so the record came from the file written above.
    ASSERT_TRUE(izKesa.zahtjev.DohvatiPodatkeGodine(red.kod, false, red.termin));
    EXPECT_EQ(izKesa.glavni, z.glavni);
    // A hit into the main record also raises exactly one refresh.
    EXPECT_EQ(izKesa.osvjezavanja, 1);

    // Into the additional record: the current one and the windows stay as they were.
    ASSERT_TRUE(izKesa.zahtjev.DohvatiPodatkeGodine(red.kod, true, red.termin));
    EXPECT_EQ(izKesa.dodatni, z.glavni);
    EXPECT_EQ(izKesa.osvjezavanja, 1);
    ASSERT_TRUE(z.zahtjev.DohvatiPodatkeGodine(redovi[1].kod, true, redovi[1].termin));
    EXPECT_EQ(z.dodatni.Kod(), redovi[1].kod);
    EXPECT_EQ(z.glavni.Kod(), red.kod);
    EXPECT_EQ(z.osvjezavanja, 1);
}

TEST_F(ZahtjevPodatakaGodineDemo, CacheFileThatIsNotTheRowsIsAMissAndIsRewritten)
{
    const GodisnjiRedak red = redovi[0];
    TZapisPod ispravan;
    ispravan.TerminPromjene = red.termin;
    ispravan.Podaci = zapisSKodom(red.kod, 7);
    TZapisPod zastario = ispravan;
    // Exactly one second earlier, since 1/86400 of a day is one second. Even this small difference
    // must count as stale, so the stored time has to equal the requested one exactly.
    zastario.TerminPromjene = red.termin - 1.0 / 86400.0;
    TZapisPod tudi = ispravan;
    tudi.Podaci = zapisSKodom(redovi[1].kod, 7);
    const QByteArray cijeli = bajtoviZapisa(ispravan);

    struct Slucaj {
        const char *name;
        QByteArray sadrzaj;
        bool pogodak;
    };
    // Only an entry of exact length, matching change time and matching KOD counts as a hit. Each
    // of the other cases must miss.
    const Slucaj slucajevi[] = {
        {"same change time", cijeli, true},
        {"stale by one second", bajtoviZapisa(zastario), false},
        {"short file", cijeli.left(cijeli.size() - 1), false},
        {"empty file", QByteArray(), false},
        {"longer file", cijeli + 'x', false},
        {"another row's record", bajtoviZapisa(tudi), false},
    };
    for (const Slucaj &s : slucajevi) {
        SCOPED_TRACE(s.name);
        QTemporaryDir dir;
        const QString kes = dir.filePath(QStringLiteral("kes"));
        Zahtjev bezVeze(neSpojen, kes);
        upisi(bezVeze.zahtjev.kes().filePath(red.kod), s.sadrzaj);
        // Without a connection a miss cannot be fetched, so the result shows directly whether the
        // file was accepted.
        EXPECT_EQ(bezVeze.zahtjev.DohvatiPodatkeGodine(red.kod, false, red.termin), s.pogodak);
        EXPECT_EQ(bezVeze.glavni == ispravan.Podaci, s.pogodak);
        if (s.pogodak)
            continue;
        // A rejected file must leave the main record as it was; nothing is partly loaded from it.
        EXPECT_EQ(bezVeze.glavni, TPodaciGodine());

        Zahtjev sVezom(socket, kes);
        ASSERT_TRUE(sVezom.zahtjev.DohvatiPodatkeGodine(red.kod, false, red.termin));
        EXPECT_EQ(sVezom.glavni.Kod(), red.kod);
        // The record fetched from the server differs from the marked one in the file, which proves
        // the file was not used.
        EXPECT_NE(sVezom.glavni, ispravan.Podaci);
        TZapisPod novi;
        novi.TerminPromjene = red.termin;
        novi.Podaci = sVezom.glavni;
        // After the fetch, the bad file is replaced by the requested change time and the server's
        // record.
        EXPECT_EQ(procitaj(sVezom.zahtjev.kes().filePath(red.kod)), bajtoviZapisa(novi));
    }
}

TEST_F(ZahtjevPodatakaGodineDemo, NoRecordEndsTheWaitAtOnceAndUnwritableCacheIsNotFatal)
{
    Zahtjev z(socket, kesFolder());
    // With a 60 s limit, finishing well under 30 s shows that a "no record" answer ends the wait
    // at once instead of running into the limit.
    z.zahtjev.postaviVremenskoOgranicenje(60000);
    QElapsedTimer sat;
    sat.start();
    EXPECT_FALSE(z.zahtjev.DohvatiPodatkeGodine(999999999, false, 1.0));
    EXPECT_LT(sat.elapsed(), 30000);
    EXPECT_EQ(z.glavni, TPodaciGodine());
    EXPECT_EQ(z.osvjezavanja, 0);
    // A failed fetch writes no cache entry.
    EXPECT_FALSE(QFile::exists(z.zahtjev.kes().filePath(999999999)));

    // A plain file where the cache folder should be.
    const QString zauzeto = folder.filePath(QStringLiteral("datoteka"));
    upisi(zauzeto, "x");
    Zahtjev bezKesa(socket, zauzeto);
    // The fetch still succeeds and refreshes even though nothing can be stored.
    EXPECT_TRUE(bezKesa.zahtjev.DohvatiPodatkeGodine(redovi[0].kod, false, redovi[0].termin));
    EXPECT_EQ(bezKesa.glavni.Kod(), redovi[0].kod);
    EXPECT_EQ(bezKesa.osvjezavanja, 1);
}

class ZahtjevPodatakaGodineLazni : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    // The fake server accepts these credentials; the tests only care about its answers.
    void spoji(FakeServer &server) { ASSERT_TRUE(socket.open(kHost, server.port(), QStringLiteral("X"), QStringLiteral("y"))); }

    ClientSocket socket;
    QTemporaryDir folder;
};

TEST_F(ZahtjevPodatakaGodineLazni, SilentServerRunsIntoTheTimeLimit)
{
    FakeServer server(FakeServer::Answer::Never);
    spoji(server);
    Zahtjev z(socket, folder.path());
    z.glavni = zapisSKodom(3, 3);
    const TPodaciGodine prije = z.glavni;
    z.zahtjev.postaviVremenskoOgranicenje(200);
    EXPECT_FALSE(z.zahtjev.DohvatiPodatkeGodine(41, false, 2.0));
    // Exactly one request went out; a timeout does not resend.
    EXPECT_EQ(server.codedRequests(), 1);
    EXPECT_EQ(z.glavni, prije);
    EXPECT_FALSE(z.zahtjev.PodaciStigli);
    EXPECT_FALSE(z.zahtjev.OdredisteDodatna);
    // After a timeout the request is no longer waiting, and both PodaciStigli and OdredisteDodatna
    // are cleared.
    EXPECT_FALSE(z.zahtjev.ceka());
    EXPECT_FALSE(QFile::exists(z.zahtjev.kes().filePath(41)));
}

TEST_F(ZahtjevPodatakaGodineLazni, LateReplyIsDroppedAndNotTakenForTheNextRequest)
{
    // The reply comes only after the 100 ms limit set below, so it reaches the client after the
    // request for 41 has given up.
    FakeServer server(FakeServer::Answer::Record, 400);
    spoji(server);
    Zahtjev z(socket, folder.path());
    z.zahtjev.postaviVremenskoOgranicenje(100);
    EXPECT_FALSE(z.zahtjev.DohvatiPodatkeGodine(41, false, 2.0));

    // The late reply to 41 arrives while the request for 42 waits.
    z.zahtjev.postaviVremenskoOgranicenje(5000);
    ASSERT_TRUE(z.zahtjev.DohvatiPodatkeGodine(42, false, 3.0));
    // The record is 42, not 41: the late reply to 41 was not taken as the answer to 42.
    EXPECT_EQ(z.glavni.Kod(), 42);
    EXPECT_EQ(z.osvjezavanja, 1);
    EXPECT_FALSE(QFile::exists(z.zahtjev.kes().filePath(41)));

    // And one that arrives when nothing waits changes nothing either.
    z.zahtjev.postaviVremenskoOgranicenje(100);
    // The request for 43 times out; cekaj then gives its late reply time to arrive while nothing
    // waits.
    EXPECT_FALSE(z.zahtjev.DohvatiPodatkeGodine(43, false, 4.0));
    cekaj(600);
    EXPECT_EQ(z.glavni.Kod(), 42);
    EXPECT_EQ(z.osvjezavanja, 1);
}

TEST_F(ZahtjevPodatakaGodineLazni, ShortReplyIsRejectedAndLeavesTheRecords)
{
    FakeServer server(FakeServer::Answer::ShortRecord);
    spoji(server);
    Zahtjev z(socket, folder.path());
    z.glavni = zapisSKodom(3, 3);
    z.dodatni = zapisSKodom(4, 4);
    const TPodaciGodine glavni = z.glavni;
    const TPodaciGodine dodatni = z.dodatni;
    // Both destinations are tried, and after each try both records must be unchanged.
    for (const bool dodatna : {false, true}) {
        EXPECT_FALSE(z.zahtjev.DohvatiPodatkeGodine(41, dodatna, 2.0));
        EXPECT_EQ(z.glavni, glavni);
        EXPECT_EQ(z.dodatni, dodatni);
    }
    EXPECT_EQ(z.osvjezavanja, 0);
    EXPECT_FALSE(QFile::exists(z.zahtjev.kes().filePath(41)));
}

TEST_F(ZahtjevPodatakaGodineLazni, RequestStartedDuringAWaitIsRefused)
{
    FakeServer server(FakeServer::Answer::Record, 200);
    spoji(server);
    Zahtjev z(socket, folder.path());
    bool drugi = true;
    // The timer fires while the first call is waiting inside its event loop, so this second call
    // starts during that wait.
    QTimer::singleShot(20, [&] { drugi = z.zahtjev.DohvatiPodatkeGodine(42, false, 3.0); });
    ASSERT_TRUE(z.zahtjev.DohvatiPodatkeGodine(41, false, 2.0));
    EXPECT_FALSE(drugi);
    // The refused call sent nothing, so the server saw only the request for 41.
    EXPECT_EQ(server.codedRequests(), 1);
    EXPECT_EQ(z.glavni.Kod(), 41);
    EXPECT_TRUE(QFile::exists(z.zahtjev.kes().filePath(41)));
}
