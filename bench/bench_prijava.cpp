// The viewer's login on the small demo database, from connecting to the navigation chain
// opened with its first rows (the login panel's whole sequence: connection, user row,
// login time, rights, A_HM to A_Mjerenja), against a bare connect and login of the same
// user in the same run. Both pay the server's password check, which dominates a login.
//
//   bench_prijava [--server EXE] [benchmark options]
//
// Builds the demo database in a temporary folder and starts rivomar-server on it.

#include "omjeri.h"
#include "data/clientsocket.h"
#include "data/prijava.h"
#include "data/rivodm.h"
#include "data/userdialogs.h"
#include "server/servecommand.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <memory>

using namespace rivomar;

namespace {

constexpr int kPonavljanja = 15;
const QString kKorisnik = QStringLiteral("ADMIN");

class BezPoruka : public UserDialogs {
public:
    void showMessage(const QString &naslov, const QString &tekst) override
    {
        std::fprintf(stderr, "%s: %s\n", qPrintable(naslov), qPrintable(tekst));
    }
    void endProgram() override {}
};

// The demo database and the server process for the whole run.
struct Posluzitelj {
    QTemporaryDir mapa;
    QProcess proces;
    quint16 port = 0;
    QString lozinka;

    bool pokreni(const QString &exe)
    {
        const QString baza = mapa.filePath(QStringLiteral("demo.fdb"));
        QProcess demo;
        demo.start(exe, {QStringLiteral("init-demo"), baza, QStringLiteral("--small")});
        if (!demo.waitForFinished(600000) || demo.exitCode() != 0) {
            std::fprintf(stderr, "init-demo failed: %s\n", demo.readAllStandardError().constData());
            return false;
        }
        QFile korisnici(baza + QStringLiteral(".users"));
        if (!korisnici.open(QIODevice::ReadOnly))
            return false;
        while (!korisnici.atEnd()) {
            const QList<QByteArray> redak = korisnici.readLine().trimmed().split(' ');
            if (redak.size() == 2 && QString::fromUtf8(redak[0]) == kKorisnik)
                lozinka = QString::fromUtf8(redak[1]);
        }
        if (lozinka.isEmpty()) {
            std::fprintf(stderr, "the users file has no %s\n", qPrintable(kKorisnik));
            return false;
        }

        // A file takes the server's log lines without ever blocking it.
        const QString dnevnik = mapa.filePath(QStringLiteral("server.log"));
        proces.setStandardErrorFile(dnevnik);
        proces.start(exe, {QStringLiteral("serve"), QStringLiteral("--database"), baza, QStringLiteral("--port"),
                           QStringLiteral("0")});
        port = rivomar::server::waitUntilListening(proces, dnevnik, 60000);
        if (port == 0)
            std::fprintf(stderr, "the server did not start\n");
        return port != 0;
    }

    ~Posluzitelj()
    {
        proces.terminate();
        if (!proces.waitForFinished(15000))
            proces.kill();
    }
};

Posluzitelj *posluzitelj = nullptr;

// Making the module and the login object is the program's start, not its login; they are
// made and destroyed with the clock stopped.
void BM_PrijavaDoLanca(benchmark::State &state)
{
    const QStringList parametri{QStringLiteral("127.0.0.1"), QString::number(posluzitelj->port)};
    BezPoruka dijalozi;
    for (auto _ : state) {
        state.PauseTiming();
        auto dm = std::make_unique<TRIVODM>();
        auto prijava = std::make_unique<Prijava>(*dm, dijalozi, parametri);
        state.ResumeTiming();
        prijava->BitBtn1Click(kKorisnik, posluzitelj->lozinka);
        state.PauseTiming();
        if (!prijava->Prijavljen || !dm->A_Mjerenja.isActive() || dm->A_HM.currentRow() < 0) {
            state.SkipWithError("the login did not open the navigation chain");
            break;
        }
        prijava->OcekivanPrekid = true;
        prijava.reset();
        dm.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PrijavaDoLanca)->Iterations(kPonavljanja)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_SamaPrijava(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto socket = std::make_unique<ClientSocket>();
        state.ResumeTiming();
        const bool prijavljen = socket->open(QStringLiteral("127.0.0.1"), posluzitelj->port, kKorisnik, posluzitelj->lozinka);
        state.PauseTiming();
        if (!prijavljen) {
            state.SkipWithError("the login was refused");
            break;
        }
        socket.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SamaPrijava)->Iterations(kPonavljanja)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QString exe = QStringLiteral(RIVOMAR_SERVER_EXE);
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--server") == 0) {
            exe = QString::fromLocal8Bit(argv[i + 1]);
            for (int j = i; j + 2 <= argc; ++j)
                argv[j] = argv[j + 2];
            argc -= 2;
            break;
        }
    }
    QCoreApplication aplikacija(argc, argv);
    Posluzitelj p;
    // The year-record cache that the login sets up stays inside the run's folder.
    qputenv("RIVOMAR_CACHE_DIR", p.mapa.filePath(QStringLiteral("cache")).toLocal8Bit());
    std::printf("building the small demo database and starting %s\n", qPrintable(exe));
    if (!p.pokreni(exe))
        return 1;
    posluzitelj = &p;

    benchmark::Initialize(&argc, argv);
    BiljeznikOmjera biljeznik;
    benchmark::RunSpecifiedBenchmarks(&biljeznik);
    const std::string n = "/iterations:" + std::to_string(kPonavljanja) + "/real_time";
    biljeznik.Omjer("login to the navigation chain / bare login", ("BM_PrijavaDoLanca" + n).c_str(),
                    ("BM_SamaPrijava" + n).c_str());
    benchmark::Shutdown();
    return 0;
}
