// Many concurrent sessions against a real rivomar-server: navigation queries and year-record
// requests for a fixed time, then the same record reads done directly in-process against
// the same database as the baseline. Prints throughput, latency percentiles, errors and the
// server's memory.
//
//   server_load [--sessions N] [--seconds S] [--database PATH] [--server EXE]
//
// Without --database a small demo database is built in a temporary folder. The users file
// written beside a demo database (PATH.users) supplies the login.

#include "app/rivomar-cli/blockingclient.h"
#include "core/tpodacigodine.h"
#include "data/poruke.h"
#include "server/vezabaze.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <csignal>
#include <latch>
#include <map>
#include <random>
#include <thread>
#include <vector>

namespace protocol = rivomar::protocol;
using Clock = std::chrono::steady_clock;

namespace {

struct Sample {
    std::vector<double> queryMs;
    std::vector<double> recordMs;
    long errors = 0;
    std::map<QString, long> errorCodes;
};

struct Workload {
    std::vector<qint64> recordKeys;
    std::vector<std::pair<qint64, qint64>> seriesOfStations; // (station KOD, measurement type)
    std::vector<qint64> watercourses;
};

double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const size_t at = std::min(values.size() - 1, size_t(p * double(values.size() - 1) + 0.5));
    return values[at];
}

long kilobytes(qint64 pid, const char *field)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qsizetype(qstrlen(field))).trimmed().split(' ').first().toLong();
    return -1;
}

Workload readWorkload(const QString &database)
{
    Workload w;
    const QString connection = QStringLiteral("load-workload");
    {
        QSqlDatabase db = rivomar::server::OtvoriBazu(database, rivomar::server::KorisnikPosluzitelja, connection);
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.exec(QStringLiteral("select KOD from zapisi_godina"));
        while (q.next())
            w.recordKeys.push_back(q.value(0).toLongLong());
        q.exec(QStringLiteral("select distinct KOD_POSTAJE, TIP_MJERENJA from podaci"));
        while (q.next())
            w.seriesOfStations.emplace_back(q.value(0).toLongLong(), q.value(1).toLongLong());
    }
    rivomar::server::ZatvoriBazu(connection);
    return w;
}

// One viewer-like session: the navigation queries of a station's years, then its records.
// Sessions log in first and wait at `ready` until all have, so that the measured time holds
// only the browsing: logins are deliberately slow (argon2id) and a viewer logs in once.
void runSession(quint16 port, const QString &user, const QString &password, const Workload &work,
                std::latch &ready, std::latch &go, const Clock::time_point &end, unsigned seed, Sample &sample)
{
    rivomar::cli::BlockingClient client(60000);
    bool loggedIn = client.connectTo(QStringLiteral("127.0.0.1"), port);
    if (loggedIn) {
        const auto login = client.call(protocol::loginRequest(0, user, password));
        loggedIn = login && !protocol::isError(*login);
    }
    ready.count_down();
    go.wait();
    if (!loggedIn) {
        ++sample.errors;
        return;
    }
    std::mt19937 random(seed);
    auto timed = [&](const QCborMap &request, std::vector<double> &into) {
        const auto start = Clock::now();
        const auto reply = client.call(request);
        into.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        if (!reply || protocol::isError(*reply)) {
            ++sample.errors;
            ++sample.errorCodes[reply ? reply->value(protocol::field::code).toString() + u' ' + reply->value(protocol::field::message).toString().left(100) : client.errorString()];
        }
        return reply.has_value();
    };
    while (Clock::now() < end) {
        const auto &[station, type] = work.seriesOfStations[random() % work.seriesOfStations.size()];
        const bool alive =
            timed(protocol::queryRequest(0, QStringLiteral("select distinct kod_postaje, vrsta_mjerenja, tip_mjerenja, rbr_tipa, "
                                                           "godine_mjerenja, hidrolosko_mjerenje from mjerenja "
                                                           "where mjerenja.kod_postaje = :kdpst order by rbr_tipa"),
                                         {{QStringLiteral("kdpst"), station}}),
                  sample.queryMs)
            && timed(protocol::queryRequest(0, QStringLiteral("select kod,kod_postaje, tip_mjerenja, podtip_mjerenja,godina,"
                                                              "kota_nule,kota_terena, kota_filtra,ima_dnevne,ima_satne, "
                                                              "ima_komentar, relativno_mjerenje,atributi_godine_dnevni, "
                                                              "atributi_godine_satni, gk_koordinata_x, gk_koordinata_y, "
                                                              "verzija_zapisa, TERMIN_PROMJENE_ZAPISA from podaci "
                                                              "where (kod_postaje=:kpst) and (tip_mjerenja=:tpm) "
                                                              "and (verzija_zapisa=1) order by godina"),
                                            {{QStringLiteral("kpst"), station}, {QStringLiteral("tpm"), type}}),
                     sample.queryMs);
        if (!alive)
            return;
        for (int i = 0; i < 4 && !work.recordKeys.empty(); ++i) {
            const qint64 key = work.recordKeys[random() % work.recordKeys.size()];
            if (!timed(protocol::codedRequest(0, protocol::kYearRecordRequest, QString::number(key)), sample.recordMs))
                return;
        }
    }
}

// The baseline: the same record reads, straight from the database in this process.
void runDirect(const QString &database, int number, const Workload &work, Clock::time_point end, unsigned seed,
               Sample &sample)
{
    const QString connection = QStringLiteral("load-direct-%1").arg(number);
    {
        QSqlDatabase db = rivomar::server::OtvoriBazu(database, rivomar::server::KorisnikPosluzitelja, connection);
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.prepare(QStringLiteral("select ZAPIS from ZAPISI_GODINA where KOD = :kod"));
        std::mt19937 random(seed);
        while (Clock::now() < end) {
            const auto start = Clock::now();
            q.bindValue(QStringLiteral(":kod"), work.recordKeys[random() % work.recordKeys.size()]);
            const bool ok = q.exec() && q.next()
                && q.value(0).toByteArray().size() == qsizetype(rivomar::VelicinaPodatakaGodine);
            q.finish();
            sample.recordMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            if (!ok)
                ++sample.errors;
        }
    }
    rivomar::server::ZatvoriBazu(connection);
}

void report(const char *what, const std::vector<double> &ms, double seconds)
{
    std::printf("%-22s %9zu  %9.1f/s  p50 %8.2f ms  p99 %8.2f ms\n", what, ms.size(), double(ms.size()) / seconds,
                percentile(ms, 0.50), percentile(ms, 0.99));
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    int sessions = 50;
    int seconds = 20;
    QString database;
    QString serverExe = QStringLiteral(RIVOMAR_SERVER_EXE);
    const QStringList args = QCoreApplication::arguments();
    for (qsizetype i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == u"--sessions")
            sessions = std::clamp(args[i + 1].toInt(), 1, 1000);
        else if (args[i] == u"--seconds")
            seconds = std::clamp(args[i + 1].toInt(), 1, 600);
        else if (args[i] == u"--database")
            database = args[i + 1];
        else if (args[i] == u"--server")
            serverExe = args[i + 1];
    }

    QTemporaryDir dir;
    if (database.isEmpty()) {
        database = dir.filePath(QStringLiteral("load.fdb"));
        std::printf("building a small demo database in %s\n", qPrintable(dir.path()));
        QProcess demo;
        demo.start(serverExe, {QStringLiteral("init-demo"), database, QStringLiteral("--small")});
        if (!demo.waitForFinished(600000) || demo.exitCode() != 0) {
            std::fprintf(stderr, "init-demo failed: %s\n", demo.readAllStandardError().constData());
            return 1;
        }
    }
    QFile usersFile(database + QStringLiteral(".users"));
    if (!usersFile.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "no users file %s.users\n", qPrintable(database));
        return 1;
    }
    const QList<QByteArray> firstUser = usersFile.readLine().trimmed().split(' ');
    if (firstUser.size() != 2) {
        std::fprintf(stderr, "the users file has no \"name password\" line\n");
        return 1;
    }
    const QString user = QString::fromUtf8(firstUser[0]);
    const QString password = QString::fromUtf8(firstUser[1]);

    rivomar::server::PripremiFirebird();
    const Workload work = readWorkload(database);
    if (work.recordKeys.empty() || work.seriesOfStations.empty()) {
        std::fprintf(stderr, "the database has no year records to read\n");
        return 1;
    }

    // The server logs a line per request; a file takes them without ever blocking it,
    // which a pipe that this process (busy joining threads) does not read would.
    const QString logPath = dir.filePath(QStringLiteral("server.log"));
    QProcess server;
    server.setStandardErrorFile(logPath);
    server.start(serverExe, {QStringLiteral("serve"), QStringLiteral("--database"), database, QStringLiteral("--port"),
                             QStringLiteral("0"), QStringLiteral("--max-sessions"), QString::number(sessions + 10)});
    quint16 port = 0;
    static const QRegularExpression listening(QStringLiteral(R"(listening on [^ ]+:(\d+))"));
    const QDeadlineTimer startDeadline(60000);
    while (port == 0 && !startDeadline.hasExpired() && server.state() != QProcess::NotRunning) {
        server.waitForFinished(200);
        QFile logFile(logPath);
        if (logFile.open(QIODevice::ReadOnly)) {
            const auto match = listening.match(QString::fromUtf8(logFile.readAll()));
            if (match.hasMatch())
                port = quint16(match.captured(1).toUInt());
        }
    }
    if (port == 0) {
        std::fprintf(stderr, "the server did not start; see %s\n", qPrintable(logPath));
        dir.setAutoRemove(false);
        return 1;
    }
    const qint64 pid = server.processId();
    const long idleKb = kilobytes(pid, "VmRSS:");

    std::printf("%d sessions for %d s against %s\n", sessions, seconds, qPrintable(database));
    std::vector<Sample> samples(static_cast<size_t>(sessions));
    std::atomic<long> peakKb = 0;
    std::atomic<bool> running = true;
    std::thread memoryWatch([&] {
        while (running) {
            peakKb = std::max(peakKb.load(), kilobytes(pid, "VmRSS:"));
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });
    std::latch ready(sessions);
    std::latch go(1);
    Clock::time_point end;
    std::vector<std::thread> threads;
    const auto loginStart = Clock::now();
    for (int i = 0; i < sessions; ++i)
        threads.emplace_back(runSession, port, user, password, std::cref(work), std::ref(ready), std::ref(go),
                             std::cref(end), unsigned(i + 1), std::ref(samples[size_t(i)]));
    ready.wait();
    std::printf("%d logins took %.1f s\n", sessions,
                std::chrono::duration<double>(Clock::now() - loginStart).count());
    const long loggedInKb = kilobytes(pid, "VmRSS:");
    peakKb = loggedInKb;
    end = Clock::now() + std::chrono::seconds(seconds);
    go.count_down();
    for (std::thread &t : threads)
        t.join();
    running = false;
    memoryWatch.join();
    const long hwmKb = kilobytes(pid, "VmHWM:");
    ::kill(pid_t(pid), SIGTERM);
    server.waitForFinished(30000);

    std::vector<Sample> direct(static_cast<size_t>(sessions));
    threads.clear();
    end = Clock::now() + std::chrono::seconds(seconds);
    for (int i = 0; i < sessions; ++i)
        threads.emplace_back(runDirect, database, i, std::cref(work), end, unsigned(i + 1), std::ref(direct[size_t(i)]));
    for (std::thread &t : threads)
        t.join();

    Sample all;
    for (const Sample &s : samples) {
        all.queryMs.insert(all.queryMs.end(), s.queryMs.begin(), s.queryMs.end());
        all.recordMs.insert(all.recordMs.end(), s.recordMs.begin(), s.recordMs.end());
        all.errors += s.errors;
        for (const auto &[code, count] : s.errorCodes)
            all.errorCodes[code] += count;
    }
    Sample directAll;
    for (const Sample &s : direct) {
        directAll.recordMs.insert(directAll.recordMs.end(), s.recordMs.begin(), s.recordMs.end());
        directAll.errors += s.errors;
    }
    std::vector<double> requests = all.queryMs;
    requests.insert(requests.end(), all.recordMs.begin(), all.recordMs.end());

    std::printf("\n%-22s %9s  %11s\n", "", "count", "rate");
    report("all requests", requests, seconds);
    report("navigation queries", all.queryMs, seconds);
    report("server record reads", all.recordMs, seconds);
    report("direct record reads", directAll.recordMs, seconds);
    const double ratio = directAll.recordMs.empty() ? 0.0 : double(all.recordMs.size()) / double(directAll.recordMs.size());
    std::printf("\nerrors: server %ld, direct %ld\n", all.errors, directAll.errors);
    for (const auto &[code, count] : all.errorCodes)
        std::printf("  %s: %ld\n", qPrintable(code), count);
    std::printf("server record rate / direct rate: %.2f (target at least 0.50)\n", ratio);
    const long peak = peakKb.load();
    std::printf("server memory: idle %.1f MB, all logged in %.1f MB, peak while browsing %.1f MB, "
                "high-water mark with logins %.1f MB\n",
                idleKb / 1024.0, loggedInKb / 1024.0, peak / 1024.0, hwmKb / 1024.0);
    std::printf("memory per open session: %.2f MB (target under 5)\n", double(peak - idleKb) / 1024.0 / sessions);
    return 0;
}
