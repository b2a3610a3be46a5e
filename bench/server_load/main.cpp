// Many concurrent sessions against a real rivomar-server, and the same work done directly
// in-process against the same database as the baseline. Two workloads, each on both sides:
// a viewer-like mix (navigation queries, then year records) and year records alone. Prints
// throughput, latency percentiles, errors, the CPU time each side spent per request and the
// server's memory.
//
//   server_load [--sessions N] [--seconds S] [--database PATH | --small] [--server EXE]
//               [--only mix|records] [--shared-cores]
//
// Each side runs each workload for S seconds in all, with N sessions over the server or N
// threads in-process, each with attachments of its own. The two sides take turns in slices
// of about five seconds, so that whatever else runs on the machine weighs on both alike.
// The clients stand in for viewers on other machines, yet here they share the machine with
// the server. So that what they cost does not count against it, the cores are split: the
// server, and the in-process baseline in its turn, run on the first half, the clients on
// the other. Both sides thus get the same CPU. --shared-cores lets every thread run
// anywhere instead, which charges the clients' work to the server's side.
// --only runs one workload, as when profiling one. Without --database the demo database (with
// --small its small variant, quicker to build) is built in a temporary folder. The users file
// written beside a demo database (PATH.users) supplies the login.

#include "app/rivomar-cli/blockingclient.h"
#include "core/tpodacigodine.h"
#include "data/poruke.h"
#include "server/localtimezone.h"
#include "server/servecommand.h"
#include "server/vezabaze.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <csignal>
#include <latch>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <thread>
#include <vector>

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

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

// Where the threads of each side may run; with no split, anywhere.
struct Placement {
    bool split = false;
    cpu_set_t serverSide{}; // the server and the in-process baseline
    cpu_set_t clients{};
};

// Splits the CPUs this process may use: the first half to the server side, the rest to the
// clients.
Placement placementFor(bool shared, const cpu_set_t &allowed)
{
    Placement placement;
    const int cores = CPU_COUNT(&allowed);
    if (shared || cores < 2)
        return placement;
    placement.split = true;
    CPU_ZERO(&placement.serverSide);
    CPU_ZERO(&placement.clients);
    int seen = 0;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &allowed))
            CPU_SET(cpu, seen++ < cores / 2 ? &placement.serverSide : &placement.clients);
    return placement;
}

void runOn(const Placement &placement, const cpu_set_t &cpus)
{
    if (placement.split)
        ::pthread_setaffinity_np(::pthread_self(), sizeof cpus, &cpus);
}

QString cpuList(const cpu_set_t &cpus)
{
    QStringList numbers;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &cpus))
            numbers << QString::number(cpu);
    return numbers.join(u',');
}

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

// CPU time (user and system) a process has used, in seconds.
double cpuSecondsOf(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0.0;
    const QByteArray text = stat.readAll();
    // The command name in parentheses may hold spaces; the fields counted here follow it.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return 0.0;
    return double(fields[11].toLongLong() + fields[12].toLongLong()) / double(::sysconf(_SC_CLK_TCK));
}

double ownCpuSeconds()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval &t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

const QString kStationYearsSql = QStringLiteral(
    "select distinct kod_postaje, vrsta_mjerenja, tip_mjerenja, rbr_tipa, "
    "godine_mjerenja, hidrolosko_mjerenje from mjerenja "
    "where mjerenja.kod_postaje = :kdpst order by rbr_tipa");
const QString kYearRowsSql = QStringLiteral(
    "select kod,kod_postaje, tip_mjerenja, podtip_mjerenja,godina,"
    "kota_nule,kota_terena, kota_filtra,ima_dnevne,ima_satne, "
    "ima_komentar, relativno_mjerenje,atributi_godine_dnevni, "
    "atributi_godine_satni, gk_koordinata_x, gk_koordinata_y, "
    "verzija_zapisa, TERMIN_PROMJENE_ZAPISA from podaci "
    "where (kod_postaje=:kpst) and (tip_mjerenja=:tpm) "
    "and (verzija_zapisa=1) order by godina");
constexpr int kRecordsPerStation = 4;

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

enum class Side { Server, InProcess };
enum class Work { Mix, Records };

// Hands out the slices: each worker of a side waits for a slice of its side, works until it
// ends and reports back; the next slice opens when every worker of the last one is back.
class SliceGate {
public:
    struct Slice {
        Work work;
        Clock::time_point end;
    };

    explicit SliceGate(int workersPerSide)
        : workers_(workersPerSide)
    {
    }

    // Runs one slice to its end and waits for all its workers; the seconds it took.
    double run(Side side, Work work, std::chrono::milliseconds length)
    {
        std::unique_lock lock(mutex_);
        const auto start = Clock::now();
        side_ = side;
        slice_ = Slice{work, start + length};
        running_ = workers_;
        ++generation_;
        changed_.notify_all();
        changed_.wait(lock, [this] { return running_ == 0; });
        return std::chrono::duration<double>(Clock::now() - start).count();
    }

    void stop()
    {
        const std::lock_guard lock(mutex_);
        stopped_ = true;
        changed_.notify_all();
    }

    // The next slice of `side`, or nothing once stopped.
    std::optional<Slice> next(Side side, unsigned &seen)
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return stopped_ || (generation_ != seen && side_ == side); });
        seen = generation_;
        if (stopped_)
            return std::nullopt;
        return slice_;
    }

    void done()
    {
        const std::lock_guard lock(mutex_);
        if (--running_ == 0)
            changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    const int workers_;
    unsigned generation_ = 0;
    Side side_ = Side::Server;
    Slice slice_{Work::Mix, {}};
    int running_ = 0;
    bool stopped_ = false;
};

struct Samples {
    Sample mix;
    Sample records;
    Sample &of(Work work) { return work == Work::Mix ? mix : records; }
};

// One viewer-like session: in the mix, the navigation queries of a station's years, then
// records; otherwise records alone. Sessions log in first and every one is logged in before
// the first slice, so that the measured time holds only the browsing: logins are
// deliberately slow (argon2id) and a viewer logs in once.
void runSession(quint16 port, const QString &user, const QString &password, const Workload &work,
                std::latch &ready, SliceGate &gate, unsigned seed, const Placement &placement, Samples &samples)
{
    runOn(placement, placement.clients);
    rivomar::cli::BlockingClient client(60000);
    bool alive = client.connectTo(QStringLiteral("127.0.0.1"), port);
    if (alive) {
        const auto login = client.call(protocol::loginRequest(0, user, password));
        alive = login && !protocol::isError(*login);
    }
    if (!alive) {
        ++samples.mix.errors;
        ++samples.mix.errorCodes[QStringLiteral("login failed: ") + client.errorString()];
    }
    ready.count_down();
    std::mt19937 random(seed);
    auto timed = [&](const QCborMap &request, Sample &sample, std::vector<double> &into) {
        const auto start = Clock::now();
        const auto reply = client.call(request);
        into.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        if (!reply || protocol::isError(*reply)) {
            ++sample.errors;
            ++sample.errorCodes[reply ? reply->value(protocol::field::code).toString() + u' ' + reply->value(protocol::field::message).toString().left(100) : client.errorString()];
        }
        return reply.has_value();
    };
    auto record = [&](Sample &sample) {
        const qint64 key = work.recordKeys[random() % work.recordKeys.size()];
        return timed(protocol::codedRequest(0, protocol::kYearRecordRequest, QString::number(key)), sample,
                     sample.recordMs);
    };
    unsigned seen = 0;
    while (const auto slice = gate.next(Side::Server, seen)) {
        Sample &sample = samples.of(slice->work);
        while (alive && Clock::now() < slice->end) {
            if (slice->work == Work::Records) {
                alive = record(sample);
                continue;
            }
            const auto &[station, type] = work.seriesOfStations[random() % work.seriesOfStations.size()];
            alive = timed(protocol::queryRequest(0, kStationYearsSql, {{QStringLiteral("kdpst"), station}}), sample,
                          sample.queryMs)
                && timed(protocol::queryRequest(0, kYearRowsSql, {{QStringLiteral("kpst"), station}, {QStringLiteral("tpm"), type}}),
                         sample, sample.queryMs);
            for (int i = 0; alive && i < kRecordsPerStation; ++i)
                alive = record(sample);
        }
        gate.done();
    }
}

// The baseline: the same work straight from the database in this process, each thread with
// attachments of its own as each session has. Records are read as the server reads them,
// as RIVO_SERVER; the navigation queries run as RIVO_KLIJENT, prepared once and in one
// transaction, as a session's are, so that no commit per query is paid here that the
// server does not pay.
void runDirect(const QString &database, int number, const Workload &work, std::latch &ready, SliceGate &gate,
               unsigned seed, const Placement &placement, Samples &samples)
{
    runOn(placement, placement.serverSide);
    const QString connection = QStringLiteral("load-direct-%1").arg(number);
    const QString clientConnection = QStringLiteral("load-direct-client-%1").arg(number);
    {
        QSqlDatabase db = rivomar::server::OtvoriBazu(database, rivomar::server::KorisnikPosluzitelja, connection);
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.prepare(QStringLiteral("select ZAPIS from ZAPISI_GODINA where KOD = :kod"));
        QSqlDatabase clientDb = rivomar::server::OtvoriBazu(database, rivomar::server::KorisnikKlijenta, clientConnection);
        clientDb.transaction();
        auto stationYears = std::make_unique<QSqlQuery>(clientDb);
        auto yearRows = std::make_unique<QSqlQuery>(clientDb);
        for (QSqlQuery *navigation : {stationYears.get(), yearRows.get()}) {
            navigation->setForwardOnly(true);
            navigation->setNumericalPrecisionPolicy(QSql::HighPrecision);
        }
        stationYears->prepare(kStationYearsSql);
        yearRows->prepare(kYearRowsSql);
        ready.count_down();

        std::mt19937 random(seed);
        auto timed = [&](Sample &sample, std::vector<double> &into, auto &&run) {
            const auto start = Clock::now();
            const bool ok = run();
            into.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            if (!ok)
                ++sample.errors;
        };
        auto navigate = [](QSqlQuery &query) {
            if (!query.exec())
                return false;
            const int columns = query.record().count();
            while (query.next())
                for (int i = 0; i < columns; ++i)
                    query.value(i);
            query.finish();
            return true;
        };
        auto record = [&](Sample &sample) {
            timed(sample, sample.recordMs, [&] {
                q.bindValue(QStringLiteral(":kod"), work.recordKeys[random() % work.recordKeys.size()]);
                const bool ok = q.exec() && q.next()
                    && q.value(0).toByteArray().size() == qsizetype(rivomar::VelicinaPodatakaGodine);
                q.finish();
                return ok;
            });
        };
        unsigned seen = 0;
        while (const auto slice = gate.next(Side::InProcess, seen)) {
            Sample &sample = samples.of(slice->work);
            while (Clock::now() < slice->end) {
                if (slice->work == Work::Records) {
                    record(sample);
                    continue;
                }
                const auto &[station, type] = work.seriesOfStations[random() % work.seriesOfStations.size()];
                timed(sample, sample.queryMs, [&] {
                    stationYears->bindValue(QStringLiteral(":kdpst"), station);
                    return navigate(*stationYears);
                });
                timed(sample, sample.queryMs, [&] {
                    yearRows->bindValue(QStringLiteral(":kpst"), station);
                    yearRows->bindValue(QStringLiteral(":tpm"), type);
                    return navigate(*yearRows);
                });
                for (int i = 0; i < kRecordsPerStation; ++i)
                    record(sample);
            }
            gate.done();
        }
        stationYears.reset();
        yearRows.reset();
        clientDb.commit();
    }
    rivomar::server::ZatvoriBazu(clientConnection);
    rivomar::server::ZatvoriBazu(connection);
}

Sample merged(const std::vector<Sample> &samples)
{
    Sample all;
    for (const Sample &s : samples) {
        all.queryMs.insert(all.queryMs.end(), s.queryMs.begin(), s.queryMs.end());
        all.recordMs.insert(all.recordMs.end(), s.recordMs.begin(), s.recordMs.end());
        all.errors += s.errors;
        for (const auto &[code, count] : s.errorCodes)
            all.errorCodes[code] += count;
    }
    return all;
}

// Zero for a workload that did not run.
double rate(const std::vector<double> &ms, double seconds)
{
    return seconds > 0.0 ? double(ms.size()) / seconds : 0.0;
}

void report(const char *what, const std::vector<double> &ms, double seconds)
{
    std::printf("  %-30s %9zu  %9.1f/s  p50 %8.2f ms  p99 %8.2f ms\n", what, ms.size(), rate(ms, seconds),
                percentile(ms, 0.50), percentile(ms, 0.99));
}

double ratio(double server, double direct)
{
    return direct > 0.0 ? server / direct : 0.0;
}

} // namespace

int main(int argc, char *argv[])
{
    // As the server does, so that neither side pays a time-zone file look-up per timestamp.
    rivomar::server::pinLocalTimeZone();
    QCoreApplication app(argc, argv);
    int sessions = 50;
    int seconds = 20;
    QString database;
    QString serverExe = QStringLiteral(RIVOMAR_SERVER_EXE);
    QString only;
    QStringList args = QCoreApplication::arguments();
    const bool sharedCores = args.removeAll(QStringLiteral("--shared-cores")) > 0;
    const bool small = args.removeAll(QStringLiteral("--small")) > 0;
    for (qsizetype i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == u"--sessions")
            sessions = std::clamp(args[i + 1].toInt(), 1, 1000);
        else if (args[i] == u"--seconds")
            seconds = std::clamp(args[i + 1].toInt(), 1, 600);
        else if (args[i] == u"--database")
            database = args[i + 1];
        else if (args[i] == u"--server")
            serverExe = args[i + 1];
        else if (args[i] == u"--only")
            only = args[i + 1];
    }

    if (!only.isEmpty() && only != u"mix" && only != u"records") {
        std::fprintf(stderr, "--only takes mix or records\n");
        return 2;
    }

    QTemporaryDir dir;
    if (database.isEmpty()) {
        database = dir.filePath(QStringLiteral("load.fdb"));
        std::printf("building %s demo database in %s\n", small ? "the small" : "the", qPrintable(dir.path()));
        QStringList initDemo{QStringLiteral("init-demo"), database};
        if (small)
            initDemo << QStringLiteral("--small");
        QProcess demo;
        demo.start(serverExe, initDemo);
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
    cpu_set_t everywhere;
    CPU_ZERO(&everywhere);
    ::pthread_getaffinity_np(::pthread_self(), sizeof everywhere, &everywhere);
    const Placement placement = placementFor(sharedCores, everywhere);
    // The server inherits the cores of the thread that starts it, and its threads theirs.
    runOn(placement, placement.serverSide);
    server.start(serverExe, {QStringLiteral("serve"), QStringLiteral("--database"), database, QStringLiteral("--port"),
                             QStringLiteral("0"), QStringLiteral("--max-sessions"), QString::number(sessions + 10)});
    runOn(placement, everywhere);
    const quint16 port = rivomar::server::waitUntilListening(server, logPath, 60000);
    if (port == 0) {
        std::fprintf(stderr, "the server did not start; see %s\n", qPrintable(logPath));
        dir.setAutoRemove(false);
        return 1;
    }
    const qint64 pid = server.processId();
    const long idleKb = kilobytes(pid, "VmRSS:");

    const int rounds = std::max(1, (seconds + 2) / 5);
    const auto sliceLength = std::chrono::milliseconds(seconds * 1000 / rounds);
    std::printf("%d sessions against %s; each side runs each workload for %d s, in %d slices\n", sessions,
                qPrintable(database), seconds, rounds);
    if (placement.split)
        std::printf("the server and the in-process baseline run on CPUs %s, the clients on CPUs %s\n",
                    qPrintable(cpuList(placement.serverSide)), qPrintable(cpuList(placement.clients)));
    else
        std::printf("every thread of both sides may run on any CPU\n");
    std::atomic<long> peakKb = 0;
    std::atomic<bool> running = true;
    std::thread memoryWatch([&] {
        while (running) {
            peakKb = std::max(peakKb.load(), kilobytes(pid, "VmRSS:"));
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });
    SliceGate gate(sessions);
    std::latch ready(2 * sessions);
    std::vector<Samples> serverSamples(static_cast<size_t>(sessions));
    std::vector<Samples> directSamples(static_cast<size_t>(sessions));
    std::vector<std::thread> threads;
    const auto loginStart = Clock::now();
    for (int i = 0; i < sessions; ++i)
        threads.emplace_back(runSession, port, user, password, std::cref(work), std::ref(ready), std::ref(gate),
                             unsigned(i + 1), std::cref(placement), std::ref(serverSamples[size_t(i)]));
    for (int i = 0; i < sessions; ++i)
        threads.emplace_back(runDirect, database, i, std::cref(work), std::ref(ready), std::ref(gate), unsigned(i + 1),
                             std::cref(placement), std::ref(directSamples[size_t(i)]));
    ready.wait();
    std::printf("%d logins (and as many in-process attachment pairs) took %.1f s\n", sessions,
                std::chrono::duration<double>(Clock::now() - loginStart).count());
    const long loggedInKb = kilobytes(pid, "VmRSS:");
    peakKb = loggedInKb;

    // Per side and workload: seconds taken, CPU seconds of the server and of this process
    // (the clients, or the in-process work).
    struct Account {
        double seconds = 0.0;
        double serverCpu = 0.0;
        double ownCpu = 0.0;
    };
    std::map<std::pair<Side, Work>, Account> accounts;
    for (int round = 0; round < rounds; ++round) {
        for (const Work w : {Work::Mix, Work::Records}) {
            if ((w == Work::Mix && only == u"records") || (w == Work::Records && only == u"mix"))
                continue;
            // Each side goes first in every other round.
            const Side first = round % 2 == 0 ? Side::Server : Side::InProcess;
            for (const Side side : {first, first == Side::Server ? Side::InProcess : Side::Server}) {
                const double serverFrom = cpuSecondsOf(pid);
                const double ownFrom = ownCpuSeconds();
                Account &account = accounts[{side, w}];
                account.seconds += gate.run(side, w, sliceLength);
                account.serverCpu += cpuSecondsOf(pid) - serverFrom;
                account.ownCpu += ownCpuSeconds() - ownFrom;
            }
        }
    }
    gate.stop();
    for (std::thread &t : threads)
        t.join();
    running = false;
    memoryWatch.join();
    const long hwmKb = kilobytes(pid, "VmHWM:");
    ::kill(pid_t(pid), SIGTERM);
    server.waitForFinished(30000);

    auto mergedOf = [](const std::vector<Samples> &all, Work w) {
        std::vector<Sample> picked;
        for (const Samples &one : all)
            picked.push_back(w == Work::Mix ? one.mix : one.records);
        return merged(picked);
    };
    const Sample mix = mergedOf(serverSamples, Work::Mix);
    const Sample records = mergedOf(serverSamples, Work::Records);
    const Sample directMix = mergedOf(directSamples, Work::Mix);
    const Sample directRecords = mergedOf(directSamples, Work::Records);
    const Account &mixCpu = accounts[{Side::Server, Work::Mix}];
    const Account &recordsCpu = accounts[{Side::Server, Work::Records}];
    const Account &directMixCpu = accounts[{Side::InProcess, Work::Mix}];
    const Account &directRecordsCpu = accounts[{Side::InProcess, Work::Records}];

    std::vector<double> mixRequests = mix.queryMs;
    mixRequests.insert(mixRequests.end(), mix.recordMs.begin(), mix.recordMs.end());
    std::vector<double> directMixRequests = directMix.queryMs;
    directMixRequests.insert(directMixRequests.end(), directMix.recordMs.begin(), directMix.recordMs.end());

    std::printf("\n  %-30s %9s  %11s\n", "", "count", "rate");
    std::printf("mix over the server (2 navigation queries, then %d records):\n", kRecordsPerStation);
    report("all requests", mixRequests, mixCpu.seconds);
    report("navigation queries", mix.queryMs, mixCpu.seconds);
    report("record reads", mix.recordMs, mixCpu.seconds);
    std::printf("the same mix in-process:\n");
    report("all requests", directMixRequests, directMixCpu.seconds);
    report("navigation queries", directMix.queryMs, directMixCpu.seconds);
    report("record reads", directMix.recordMs, directMixCpu.seconds);
    std::printf("records alone over the server:\n");
    report("record reads", records.recordMs, recordsCpu.seconds);
    std::printf("records alone in-process:\n");
    report("record reads", directRecords.recordMs, directRecordsCpu.seconds);

    const Sample errors = merged({mix, records});
    std::printf("\nerrors: server %ld, in-process %ld\n", errors.errors, directMix.errors + directRecords.errors);
    for (const auto &[code, count] : errors.errorCodes)
        std::printf("  %s: %ld\n", qPrintable(code), count);

    const double recordRate = rate(records.recordMs, recordsCpu.seconds);
    const double directRecordRate = rate(directRecords.recordMs, directRecordsCpu.seconds);
    std::printf("server record rate / direct rate, records alone: %.2f (target at least 0.50)\n",
                ratio(recordRate, directRecordRate));
    std::printf("server record rate / direct rate, both in the mix: %.2f (target at least 0.50)\n",
                ratio(rate(mix.recordMs, mixCpu.seconds), rate(directMix.recordMs, directMixCpu.seconds)));
    // Not like for like: in the mix the navigation queries take most of the time, on either
    // side. Shown with the share the in-process mix itself reaches, which bounds it.
    std::printf("server record rate in the mix / direct rate of records alone: %.2f "
                "(the in-process mix reaches %.2f of that rate)\n",
                ratio(rate(mix.recordMs, mixCpu.seconds), directRecordRate),
                ratio(rate(directMix.recordMs, directMixCpu.seconds), directRecordRate));

    // CPU time per request shows what each side costs, whatever else runs at the same time.
    auto perRequest = [](double cpuSeconds, size_t requests) {
        return requests == 0 ? 0.0 : cpuSeconds * 1000.0 / double(requests);
    };
    std::printf("\nCPU time per request (ms):          server  clients  in-process\n");
    std::printf("  mix (per request of any kind)     %6.3f   %6.3f      %6.3f\n",
                perRequest(mixCpu.serverCpu, mixRequests.size()), perRequest(mixCpu.ownCpu, mixRequests.size()),
                perRequest(directMixCpu.ownCpu, directMixRequests.size()));
    std::printf("  records alone (per record)        %6.3f   %6.3f      %6.3f\n",
                perRequest(recordsCpu.serverCpu, records.recordMs.size()),
                perRequest(recordsCpu.ownCpu, records.recordMs.size()),
                perRequest(directRecordsCpu.ownCpu, directRecords.recordMs.size()));
    std::printf("  CPU seconds used: mix server %.1f clients %.1f in-process %.1f in %.1f s each; "
                "records server %.1f clients %.1f in-process %.1f in %.1f s each\n",
                mixCpu.serverCpu, mixCpu.ownCpu, directMixCpu.ownCpu, mixCpu.seconds, recordsCpu.serverCpu,
                recordsCpu.ownCpu, directRecordsCpu.ownCpu, recordsCpu.seconds);

    const long peak = peakKb.load();
    std::printf("\nserver memory: idle %.1f MB, all logged in %.1f MB, peak while browsing %.1f MB, "
                "high-water mark with logins %.1f MB\n",
                idleKb / 1024.0, loggedInKb / 1024.0, peak / 1024.0, hwmKb / 1024.0);
    std::printf("memory per open session: %.2f MB (target under 5)\n", double(peak - idleKb) / 1024.0 / sessions);
    return 0;
}
