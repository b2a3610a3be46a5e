/*
 * Tests the login flow of Prijava against the demo server. RecordedDialogs takes the place of
 * message boxes and program exit, so the tests can count what the user would have seen.
 * PrijavaDemo builds a Prijava on its own TRIVODM, records its success and notice signals, and
 * logs in through BitBtn1Click. The tests then check its public state, the SQL of the chain
 * datasets and rows written to the database. Forwarder relays traffic so a session can be cut
 * partway through, and the free tests call OznakaLokacije, the disconnect handler and the error
 * handler directly, from tables of cases.
 */
#include "data/prijava.h"

#include "data/rivodm.h"
#include "data/userdialogs.h"
#include "data/yearrecordcache.h"

#include "demoserver.h"

#include <QDateTime>
#include <QEventLoop>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

using namespace rivomar;

namespace {

// Records every message instead of showing it and counts requests to end the program; with
// failToShow set, showMessage throws, like a dialog that cannot be displayed.
struct RecordedDialogs : UserDialogs {
    struct Box {
        QString caption;
        QString text;
    };
    void showMessage(const QString &caption, const QString &text) override
    {
        // Throws before recording, so a message that failed to show is not counted in boxes.
        if (failToShow)
            throw std::runtime_error("no display");
        boxes.push_back({caption, text});
    }
    // Only counts the request; the test process keeps running.
    void endProgram() override { ++ends; }

    std::vector<Box> boxes;
    int ends = 0;
    bool failToShow = false;
};

// Passes bytes between the viewer and the demo server until told to break every
// connection, as a network fault would.
class Forwarder : public QObject {
public:
    explicit Forwarder(quint16 target)
        : target_(target)
    {
        // Listens on any free local port, which port() reports for the viewer to connect to.
        server_.listen(QHostAddress::LocalHost);
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *client = server_.nextPendingConnection()) {
                // upstream is a child of client, so deleting the client also deletes its upstream
                // socket.
                auto *upstream = new QTcpSocket(client);
                connect(client, &QTcpSocket::readyRead, upstream, [client, upstream] { upstream->write(client->readAll()); });
                connect(upstream, &QTcpSocket::readyRead, client, [client, upstream] { client->write(upstream->readAll()); });
                // On connected, whatever the client has already sent and is still unread is passed
                // on as well.
                connect(upstream, &QTcpSocket::connected, client, [client, upstream] { upstream->write(client->readAll()); });
                upstream->connectToHost(QHostAddress::LocalHost, target_);
                // Kept so that breakAll can reach every accepted connection.
                clients_.push_back(client);
            }
        });
    }
    quint16 port() const { return server_.serverPort(); }
    void breakAll()
    {
        // abort drops each connection at once without flushing, as a network fault would; the
        // viewer sees a disconnect.
        for (QTcpSocket *c : clients_)
            c->abort();
    }

private:
    QTcpServer server_;
    quint16 target_;
    std::vector<QTcpSocket *> clients_;
};

QString port(quint16 p)
{
    return QString::number(p);
}

// Takes a free port from the system and releases it when probe is destroyed, so the returned port
// most likely has no listener.
quint16 unusedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
}

class PrijavaDemo : public ::testing::Test {
protected:
    // Replaces any earlier Prijava, so each case in a loop starts fresh; the two handlers keep
    // only the last value each signal sent.
    void napravi(const QStringList &parametri, const PostavkeVeze &postavke = {})
    {
        prijava = std::make_unique<Prijava>(dm, dijalozi, parametri, postavke);
        QObject::connect(prijava.get(), &Prijava::PrijavaUspjela, [this](const QString &k) { prijavljenKao = k; });
        QObject::connect(prijava.get(), &Prijava::PrikaziObavijest, [this](const QString &o) { obavijest = o; });
    }
    void prijavi(const QString &korisnik, const QString &lozinka, const QStringList &parametri)
    {
        napravi(parametri);
        prijava->BitBtn1Click(korisnik, lozinka);
    }
    void prijavi(const QString &korisnik)
    {
        // The name is trimmed and upper-cased only to look up its password; the login itself gets
        // the name exactly as given.
        prijavi(korisnik, server.password(korisnik.trimmed().toUpper()), {kLokalno, port(server.port())});
    }
    // A query of the logged-in session, past the navigation chain.
    QVariant upit(const QString &sql)
    {
        // Uses dm's socket directly, so the query runs in the session the login opened.
        ClientDataSet d(dm.AstaRIVOSocket);
        d.setSql({sql});
        EXPECT_TRUE(d.open()) << d.errorString().toStdString();
        return d.value(QStringLiteral("V"));
    }

    static inline const QString kLokalno = QStringLiteral("127.0.0.1");
    DemoServer &server = DemoServer::instance();
    RecordedDialogs dijalozi;
    TRIVODM dm;
    std::unique_ptr<Prijava> prijava;
    QString prijavljenKao;
    QString obavijest;
};

// The five datasets a successful login is expected to open, as member pointers so one loop can
// check them on any TRIVODM.
const std::vector<ClientDataSet TRIVODM::*> lanacPrijave = {&TRIVODM::A_HM, &TRIVODM::A_Sliv, &TRIVODM::A_Vodotok,
                                                           &TRIVODM::A_Postaja, &TRIVODM::A_Mjerenja};

} // namespace

TEST(Prijava, SiteLabelByTheFirstMatchingRule)
{
    // The first field is a host word and the second an address prefix, each mapping to its own
    // label.
    const PostavkeVeze postavke{QStringLiteral("rivomar"), QStringLiteral("10.77.")};
    const struct {
        const char *adresa;
        const char *oznaka;
    } slucajevi[] = {
        {"10.77.1.5", "[Ombrel]"},
        {"hidro.ombrel.hr", "[Ombrel]"},
        {"OmBrEl-HIDRO", "[Ombrel]"},
        {"rivomar.vestra.hr", "[TIVAR - Hidrologija]"},
        {"srv.Vestra.local", "[Vestra]"},
        {"Hidrometeo", "[TIVAR - Hidrologija]"},
        {"192.168.1.9", "[192.168.1.9]"},
        {"127.0.0.1", "[Lokalna baza]"},
        {"localhost", "[Lokalna baza]"},
        {"LOCALHOST", "[LOCALHOST]"},
    };
    // Each case tests one rule. A host containing both the first field and a later rule's word
    // takes the first field's label, so order decides. The mixed-case cases show most rules ignore
    // case, while the two localhost spellings show that one does not. A host that matches nothing
    // is shown in brackets as given.
    for (const auto &s : slucajevi)
        EXPECT_EQ(Prijava::OznakaLokacije(QString::fromUtf8(s.adresa), postavke), QString::fromUtf8(s.oznaka)) << s.adresa;
    // An empty address prefix turns that rule off, so the address falls through to the bracketed
    // form.
    EXPECT_EQ(Prijava::OznakaLokacije(QStringLiteral("10.77.1.5"), {QStringLiteral("x"), QString()}), "[10.77.1.5]");
}

TEST_F(PrijavaDemo, HostAndPortFromTheCommandLine)
{
    const struct {
        QStringList parametri;
        const char *adresa;
        quint16 port;
        const char *oznaka;
    } slucajevi[] = {
        {{QStringLiteral("LOK"), port(server.port())}, "localhost", server.port(), "[Lokalna baza]"},
        {{QStringLiteral("lok"), port(server.port())}, "localhost", server.port(), "[Lokalna baza]"},
        {{kLokalno, port(server.port())}, "127.0.0.1", server.port(), "[Lokalna baza]"},
        {{QStringLiteral("lok"), QStringLiteral("12x")}, "localhost", 9093, "[Lokalna baza]"},
        {{QString(), port(server.port())}, "127.0.0.1", server.port(), "[Lokalna baza]"},
        {{kLokalno, QStringLiteral("70000")}, "127.0.0.1", 9093, "[Lokalna baza]"},
        {{kLokalno}, "127.0.0.1", 9093, "[Lokalna baza]"},
        {{}, "localhost", 9093, "[Lokalna baza]"},
    };
    for (const auto &s : slucajevi) {
        napravi(s.parametri, {kLokalno, QStringLiteral("10.77.")});
        // An unknown user is enough here, since only the address, the port and whether the socket
        // connected are checked.
        prijava->UspostavaVeze(QStringLiteral("NITKO"), QStringLiteral("x"));
        EXPECT_EQ(prijava->AdresaServera, s.adresa) << s.parametri.join(' ').toStdString();
        EXPECT_EQ(prijava->PortServera, s.port) << s.parametri.join(' ').toStdString();
        EXPECT_EQ(prijava->StatusnaTraka(), s.oznaka);
        // Spojen holds exactly when the chosen port is the demo server's, since nothing listens on
        // 9093.
        EXPECT_EQ(prijava->Spojen, s.port == server.port());
        // Closed between cases so that each attempt starts disconnected.
        dm.AstaRIVOSocket.close();
    }
    // Failures of a first attempt are expected to show no message and never end the program.
    EXPECT_TRUE(dijalozi.boxes.empty()) << "first-attempt errors are silent";
    EXPECT_EQ(dijalozi.ends, 0);
}

TEST_F(PrijavaDemo, AcceptedLoginWritesTheTimeAndOpensTheChain)
{
    // Two seconds earlier, so the second-resolution comparison below tolerates clock rounding.
    const QDateTime prije = QDateTime::currentDateTime().addSecs(-2);
    // A padded lower-case name is accepted, so the login trims and upper-cases it, while the
    // success signal carries it as typed.
    prijavi(QStringLiteral("  admin "));

    EXPECT_TRUE(prijava->Prijavljen);
    EXPECT_EQ(prijava->BrojPokusaja, 1);
    EXPECT_EQ(prijava->SifraKorisnika, 1);
    EXPECT_TRUE(prijava->SpremanjeDozvoljeno);
    EXPECT_EQ(prijava->StatusnaTraka(), "[Lokalna baza]");
    EXPECT_EQ(prijavljenKao, "  admin ");
    EXPECT_TRUE(obavijest.isEmpty());
    EXPECT_TRUE(dijalozi.boxes.empty());
    for (ClientDataSet TRIVODM::*d : lanacPrijave)
        EXPECT_TRUE((dm.*d).isActive()) << (dm.*d).name().toStdString();
    // Logging in opens only the chain; these other datasets stay closed.
    EXPECT_FALSE(dm.A_Mjerenja_1.isActive());
    EXPECT_FALSE(dm.A_kor.isActive());
    EXPECT_FALSE(dm.A_Upit1.isActive());
    // The administrator gets no rights fragments, so the yearly data is limited to record version
    // 1, unlike the hydrologist's versions 1 and 2.
    EXPECT_TRUE(dm.A_Vodotok.sqlText().endsWith(" where slivno_podrucje=:kdsl\r\n\r\norder by  IME  COLLATE PXW_SLOV"));
    EXPECT_TRUE(dm.A_Podaci.sqlText().endsWith(
        "where (kod_postaje=:kpst) and (tip_mjerenja=:tpm)\r\n\r\n and (verzija_zapisa=1)\r\n order by godina"));
    // The year-record cache folder follows the host and port that were used.
    EXPECT_EQ(dm.ZahtjevPodataka.kes().folder(), YearRecordCache::folderFor(kLokalno, server.port()));

    const QDateTime zadnja = upit(QStringLiteral("select ZADNJA_PRIJAVA as V from korisnici where SIFRA = 1")).toDateTime();
    // ISO date strings of the same format sort in time order, so a string comparison checks that
    // the login time was written during this test.
    EXPECT_GE(zadnja.toString(Qt::ISODate), prije.toString(Qt::ISODate));

    // A second press once logged in does nothing.
    prijava->BitBtn1Click(QStringLiteral("GOST"), server.password(QStringLiteral("GOST")));
    EXPECT_EQ(prijava->SifraKorisnika, 1);
}

TEST_F(PrijavaDemo, RefusedLoginsLookLikeAnUnknownUserAndCloseSilently)
{
    const QString admin = server.password(QStringLiteral("ADMIN"));
    const struct {
        const char *slucaj;
        QString korisnik, lozinka;
    } slucajevi[] = {
        {"unknown user", QStringLiteral("NITKO"), admin},
        {"wrong password", QStringLiteral("ADMIN"), admin + QLatin1Char('x')},
        {"password in upper case", QStringLiteral("ADMIN"), admin.toUpper() == admin ? admin.toLower() : admin.toUpper()},
    };
    for (const auto &s : slucajevi) {
        prijavi(s.korisnik, s.lozinka, {kLokalno, port(server.port())});
        // All three refusals give the same status text.
        EXPECT_EQ(prijava->StatusnaTraka(), "KORISNIK NEPOZNAT  [Lokalna baza]") << s.slucaj;
        EXPECT_FALSE(prijava->Prijavljen) << s.slucaj;
        EXPECT_EQ(prijava->BrojPokusaja, 1) << s.slucaj;
        // The flag being clear shows the disconnect handler has already run for the close that the
        // refusal caused.
        EXPECT_FALSE(prijava->OcekivanPrekid) << s.slucaj << ": the close has been seen";
        EXPECT_FALSE(dm.AstaRIVOSocket.isConnected()) << s.slucaj;
        EXPECT_FALSE(dm.A_HM.isActive()) << s.slucaj;
    }
    EXPECT_TRUE(dijalozi.boxes.empty());
    EXPECT_EQ(dijalozi.ends, 0);
}

TEST_F(PrijavaDemo, UserWithoutRightsIsRefusedAfterTheLoginTime)
{
    prijavi(QStringLiteral("NOVI"));
    EXPECT_EQ(prijava->StatusnaTraka(), "KORISNIK NEMA PRAVO PRISTUPA  [Lokalna baza]");
    EXPECT_FALSE(prijava->Prijavljen);
    EXPECT_FALSE(dm.AstaRIVOSocket.isConnected());
    EXPECT_FALSE(dm.A_Upit1.isActive());
    for (ClientDataSet TRIVODM::*d : lanacPrijave)
        EXPECT_FALSE((dm.*d).isActive()) << (dm.*d).name().toStdString();
    EXPECT_TRUE(dijalozi.boxes.empty());

    // A separate module with its own connection, because dm's session was closed by the refusal.
    TRIVODM drugi;
    ASSERT_TRUE(drugi.AstaRIVOSocket.open(kLokalno, server.port(), QStringLiteral("ADMIN"),
                                          server.password(QStringLiteral("ADMIN"))));
    ClientDataSet d(drugi.AstaRIVOSocket);
    d.setSql({QStringLiteral("select ZADNJA_PRIJAVA from korisnici where IME = 'NOVI'")});
    ASSERT_TRUE(d.open());
    // The login time is expected to be stored even though access was refused.
    EXPECT_FALSE(d.isNull(QStringLiteral("ZADNJA_PRIJAVA")));
}

TEST_F(PrijavaDemo, GuestMayNotSaveAndGetsItsNotice)
{
    prijavi(QStringLiteral("GOST"));
    ASSERT_TRUE(prijava->Prijavljen);
    EXPECT_FALSE(prijava->SpremanjeDozvoljeno);
    EXPECT_TRUE(obavijest.contains(QStringLiteral("Spremanje u datoteke nije omogu"))) << obavijest.toStdString();
}

TEST_F(PrijavaDemo, RightsFragmentsNarrowTheNavigation)
{
    prijavi(QStringLiteral("HIDROLOG"));
    ASSERT_TRUE(prijava->Prijavljen);
    EXPECT_TRUE(prijava->SpremanjeDozvoljeno);
    EXPECT_FALSE(obavijest.isEmpty());
    // Rights fragments are appended to the chain SQL, here hiding basin 5 and watercourse 3 and
    // letting version 2 data through.
    EXPECT_TRUE(dm.A_Sliv.sqlText().endsWith("where hidrolosko_mjerenje=:hm\r\n and (kod<>5)"));
    EXPECT_TRUE(dm.A_Vodotok.sqlText().endsWith("\r\n and (kod<>3)\r\norder by  IME  COLLATE PXW_SLOV"));
    EXPECT_TRUE(dm.A_Podaci.sqlText().endsWith("\r\n and (verzija_zapisa in (1,2))\r\n order by godina, verzija_zapisa"));

    int slivovi = 0;
    // Walking every kind, no basin list may contain basin 5, and the summed sizes must equal the
    // count of all other basins, which also shows that no other basin was dropped.
    for (bool ima = dm.A_HM.first(); ima; ima = dm.A_HM.next()) {
        EXPECT_FALSE(dm.A_Sliv.locate(QStringLiteral("KOD"), 5)) << "basin 5 is hidden";
        slivovi += dm.A_Sliv.recordCount();
    }
    EXPECT_EQ(slivovi, upit(QStringLiteral("select count(*) as V from slivna_podrucja where kod <> 5")).toInt());
}

TEST_F(PrijavaDemo, KindFragmentLeavesOnlySurfaceWater)
{
    prijavi(QStringLiteral("PREGLED"));
    ASSERT_TRUE(prijava->Prijavljen);
    EXPECT_TRUE(dm.A_HM.sqlText().endsWith("select * from hidroloska_mjerenja\r\n where kod=1"));
    // The table has more than one kind, so the single row left below comes from the fragment.
    EXPECT_GT(upit(QStringLiteral("select count(*) as V from hidroloska_mjerenja")).toInt(), 1);
    ASSERT_EQ(dm.A_HM.recordCount(), 1);
    EXPECT_EQ(dm.A_HM.asInt(QStringLiteral("KOD")), 1);
}

TEST_F(PrijavaDemo, SecondAttemptGoesToLocalhostOnTheFirstAttemptsPort)
{
    // The first attempt targets an address with no server; the second is expected to go to
    // localhost on the same port and succeed.
    prijavi(QStringLiteral("ADMIN"), server.password(QStringLiteral("ADMIN")),
            {QStringLiteral("127.0.0.9"), port(server.port())});
    ASSERT_TRUE(prijava->Prijavljen) << prijava->StatusnaTraka().toStdString();
    EXPECT_EQ(prijava->BrojPokusaja, 2);
    EXPECT_EQ(prijava->AdresaServera, "localhost");
    EXPECT_EQ(prijava->StatusnaTraka(), "[Lokalna baza]");
    EXPECT_TRUE(dijalozi.boxes.empty()) << "the first attempt's error is silent";

    // From now on a connection error is shown, and the program goes on.
    prijava->AppException(QStringLiteral("socket error: Connection reset"));
    ASSERT_EQ(dijalozi.boxes.size(), 1u);
    EXPECT_EQ(dijalozi.boxes[0].text,
              "GREŠKA U VEZI S RIVOMAR SERVEROM !\n\r[socket error: Connection reset]\r\nPokušajte za nekoliko minuta");
    EXPECT_EQ(dijalozi.ends, 0);
}

TEST_F(PrijavaDemo, BothAttemptsFailing)
{
    // A wrong host and a port with no listener make both attempts fail, leaving the counter at 3.
    prijavi(QStringLiteral("ADMIN"), QStringLiteral("x"), {QStringLiteral("127.0.0.9"), port(unusedPort())});
    EXPECT_FALSE(prijava->Spojen);
    EXPECT_EQ(prijava->BrojPokusaja, 3);
    EXPECT_EQ(prijava->StatusnaTraka(), "[Lokalna baza], GREŠKA KOD POVEZIVANJA");
    ASSERT_EQ(dijalozi.boxes.size(), 1u) << "only the second attempt's error";
    EXPECT_EQ(dijalozi.boxes[0].caption, "RIVOMAR Server");
    EXPECT_TRUE(dijalozi.boxes[0].text.startsWith("GREŠKA U VEZI S RIVOMAR SERVEROM !\n\r[socket error: "));
    EXPECT_EQ(dijalozi.ends, 0);
}

TEST_F(PrijavaDemo, BrokenConnectionAfterLoginEndsTheProgram)
{
    Forwarder veza(server.port());
    prijavi(QStringLiteral("ADMIN"), server.password(QStringLiteral("ADMIN")), {kLokalno, port(veza.port())});
    ASSERT_TRUE(prijava->Prijavljen);
    QEventLoop petlja;
    // Waits until the socket reports the disconnect, or at most five seconds, so the handler has
    // run before the checks.
    QObject::connect(&dm.AstaRIVOSocket, &ClientSocket::disconnected, &petlja, &QEventLoop::quit);
    QTimer::singleShot(5000, &petlja, &QEventLoop::quit);
    // Cut after the login succeeded, so the disconnect is unexpected and is handled as a lost
    // session.
    veza.breakAll();
    petlja.exec();
    ASSERT_EQ(dijalozi.boxes.size(), 1u);
    EXPECT_EQ(dijalozi.boxes[0].caption, "RIVOMAR Server");
    EXPECT_EQ(dijalozi.boxes[0].text, "VEZA S RIVOMAR SERVEROM PREKINUTA !\n\rPokušajte kasnije");
    EXPECT_EQ(dijalozi.ends, 1);
}

TEST_F(PrijavaDemo, AValueThatCannotBeFetchedReachesTheErrorHandler)
{
    prijavi(QStringLiteral("ADMIN"));
    ASSERT_TRUE(prijava->Prijavljen);
    // A_upit2 leaves large columns out and cannot fetch them later, so reading HISTORIJAT returns
    // null and the fetch error reaches the error handler, which shows it and ends the program.
    dm.A_upit2.setSql({QStringLiteral("select first 1 KOD, HISTORIJAT from postaje where HISTORIJAT is not null")});
    ASSERT_TRUE(dm.A_upit2.open()) << dm.A_upit2.errorString().toStdString();
    EXPECT_TRUE(dm.A_upit2.value(QStringLiteral("HISTORIJAT")).isNull());
    ASSERT_EQ(dijalozi.boxes.size(), 1u);
    EXPECT_EQ(dijalozi.boxes[0].caption, "RIVOMAR Server");
    EXPECT_TRUE(dijalozi.boxes[0].text.startsWith(QStringLiteral("GREŠKA: A_upit2.HISTORIJAT: ")))
        << dijalozi.boxes[0].text.toStdString();
    EXPECT_EQ(dijalozi.ends, 1);
}

TEST(Prijava, DisconnectAndErrorHandlersByState)
{
    // Each case sets the handler's state by hand. An expected disconnect is silent, a logged-in
    // session shows a message and ends the program, a failed second attempt shows a message
    // without ending it, and a first attempt stays silent; every case clears the expected flag.
    const struct {
        const char *slucaj;
        bool ocekivan, prijavljen;
        quint8 pokusaj;
        const char *poruka;
        int krajevi;
    } prekidi[] = {
        {"expected", true, true, 2, nullptr, 0},
        {"logged in", false, true, 1, "VEZA S RIVOMAR SERVEROM PREKINUTA !\n\rPokušajte kasnije", 1},
        {"second attempt", false, false, 2, "RIVOMAR SERVER NEDOSTUPAN !\n\rPokušajte kasnije", 0},
        {"first attempt", false, false, 1, nullptr, 0},
    };
    for (const auto &p : prekidi) {
        RecordedDialogs dijalozi;
        TRIVODM dm;
        // No server is needed: the handlers are called directly on a module that was never
        // connected.
        Prijava prijava(dm, dijalozi, {});
        prijava.OcekivanPrekid = p.ocekivan;
        prijava.Prijavljen = p.prijavljen;
        prijava.BrojPokusaja = p.pokusaj;
        prijava.AstaRIVOSocketDisconnect();
        EXPECT_FALSE(prijava.OcekivanPrekid) << p.slucaj;
        ASSERT_EQ(dijalozi.boxes.size(), p.poruka ? 1u : 0u) << p.slucaj;
        if (p.poruka) {
            EXPECT_EQ(dijalozi.boxes[0].text, QString::fromUtf8(p.poruka)) << p.slucaj;
        }
        EXPECT_EQ(dijalozi.ends, p.krajevi) << p.slucaj;
    }

    // On a first attempt, connection errors in either spelling are silent. On a second attempt a
    // refused connection shows the connection message and the program goes on, but Socket Error 5
    // is treated like any other error. Any other error shows its text and ends the program, and it
    // still ends the program when the message cannot be shown.
    const struct {
        const char *poruka;
        quint8 pokusaj;
        bool neUspijePrikaz;
        const char *prikazano;
        int krajevi;
    } greske[] = {
        {"Asynchronous socket error 10061", 1, false, nullptr, 0},
        {"Connection refused", 1, false, nullptr, 0},
        {"Connection refused", 2, false, "GREŠKA U VEZI S RIVOMAR SERVEROM !\n\r[Connection refused]\r\nPokušajte za nekoliko minuta", 0},
        {"Socket Error 5", 2, false, "GREŠKA: Socket Error 5", 1},
        {"Division by zero", 1, false, "GREŠKA: Division by zero", 1},
        {"Division by zero", 1, true, nullptr, 1},
    };
    for (const auto &g : greske) {
        RecordedDialogs dijalozi;
        dijalozi.failToShow = g.neUspijePrikaz;
        TRIVODM dm;
        Prijava prijava(dm, dijalozi, {});
        prijava.BrojPokusaja = g.pokusaj;
        prijava.AppException(QString::fromUtf8(g.poruka));
        ASSERT_EQ(dijalozi.boxes.size(), g.prikazano ? 1u : 0u) << g.poruka;
        if (g.prikazano) {
            EXPECT_EQ(dijalozi.boxes[0].caption, "RIVOMAR Server");
            EXPECT_EQ(dijalozi.boxes[0].text, QString::fromUtf8(g.prikazano));
        }
        EXPECT_EQ(dijalozi.ends, g.krajevi) << g.poruka;
    }
}
