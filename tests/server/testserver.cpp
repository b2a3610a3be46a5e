/*
 * Wraps real server and command-line processes for tests. The default constructor builds a small
 * database in a temporary folder with one station, two years, a profile, users and a slow
 * procedure. start() then launches the server on port 0 and learns the chosen port from its log.
 * runCli() and runServerCommand() feed standard input to the executables and collect exit code and
 * output. stop() needs a prior start(); it sends SIGTERM, and the destructor kills a server that
 * is still running.
 */
#include "testserver.h"

#include "core/tpodacigodine.h"
#include "server/servecommand.h"
#include "server/vezabaze.h"

#include <QFile>
#include <QProcessEnvironment>
#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <csignal>
#include <stdexcept>

using namespace rivomar::server;

namespace {

// Throws with the SQL text and the driver error, so a fixture that cannot be built aborts the test
// with a readable message rather than leaving half-filled tables.
void exec(QSqlQuery &query, const QString &sql)
{
    if (!query.exec(sql))
        throw std::runtime_error((sql + QStringLiteral(": ") + query.lastError().text()).toStdString());
}

} // namespace

// dir_ is declared before database_, so the temporary folder already exists when its path is taken
// here.
TestServer::TestServer()
    : database_(dir_.filePath(QStringLiteral("rivo.fdb")))
{
    buildDatabase();
}

TestServer::TestServer(QString database)
    : database_(std::move(database))
{
}

// Covers tests that never call stop(); process_ stays null when start() was never called.
TestServer::~TestServer()
{
    if (process_ && process_->state() != QProcess::NotRunning) {
        process_->kill();
        process_->waitForFinished(5000);
    }
}

// Each byte is computed from its index, so every byte is written despite Qt::Uninitialized and the
// same content can be rebuilt to compare with what is served.
QByteArray TestServer::yearRecord()
{
    QByteArray record(qsizetype(rivomar::VelicinaPodatakaGodine), Qt::Uninitialized);
    for (qsizetype i = 0; i < record.size(); ++i)
        record[i] = char((i * 31 + 7) % 251);
    return record;
}

void TestServer::buildDatabase()
{
    StvoriBazu(database_);
    const QString connection = QStringLiteral("test-fixture");
    {
        QSqlDatabase db = OtvoriBazu(database_, KorisnikVlasnika, connection);
        QSqlQuery q(db);
        exec(q, QStringLiteral("insert into hidroloska_mjerenja values (1, 'Površinske vode', 'Rijeke i jezera')"));
        exec(q, QStringLiteral("insert into slivna_podrucja values (10, 1, 'Sava', 1, 1, 1)"));
        exec(q, QStringLiteral("insert into vodotoci (KOD, SLIVNO_PODRUCJE, IME, BROJ_POSTAJA) values (100, 10, 'Kupa', 1)"));
        exec(q, QStringLiteral("insert into postaje (KOD, VODOTOK, IME, SIFRA, GK_KOORDINATA_X, KOTA_NULE, HISTORIJAT, "
                               "TERMIN_PROMJENE_ZAPISA) values (1000, 100, 'Čabar', 1234, 5034567.125, -10000, "
                               "'Postaja osnovana 1926. Vodokaz: šđčćž ŠĐČĆŽ', '2004-02-29 13:05:01.250')"));
        // Year 5001 gets a change time and, further down, a stored record; year 5002 leaves both
        // out.
        exec(q, QStringLiteral("insert into podaci (KOD, KOD_POSTAJE, TIP_MJERENJA, PODTIP_MJERENJA, GODINA, VERZIJA_ZAPISA, "
                               "TERMIN_PROMJENE_ZAPISA) values (5001, 1000, 5, 0, 2004, 1, '2005-01-10 08:00:00')"));
        exec(q, QStringLiteral("insert into podaci (KOD, KOD_POSTAJE, TIP_MJERENJA, PODTIP_MJERENJA, GODINA, VERZIJA_ZAPISA) "
                               "values (5002, 1000, 5, 0, 2005, 1)"));
        exec(q, QStringLiteral("insert into profili (PROFIL, POSTAJA, DATUM_MJERENJA, SKICA) "
                               "values (7, 1000, '1999-06-01', x'00FF01D7')"));
        // The record is bound as a parameter rather than written into the SQL text because it is
        // binary data of VelicinaPodatakaGodine bytes.
        q.prepare(QStringLiteral("insert into zapisi_godina (KOD, ZAPIS) values (5001, :zapis)"));
        q.bindValue(QStringLiteral(":zapis"), yearRecord());
        if (!q.exec())
            throw std::runtime_error(q.lastError().text().toStdString());
        // This user is written straight into the table, unlike the two added below through the
        // server's user command.
        exec(q, QStringLiteral("insert into korisnici (SIFRA, IME, LOZINKA) values (50, 'MARKO', '%1')").arg(kMarkoPassword));
        // A procedure that keeps its caller busy for a given number of seconds, to show that
        // one slow query holds up no other session.
        exec(q, QStringLiteral(
                    "create procedure SPORO (sekundi integer) returns (n integer) as "
                    "declare variable kraj timestamp; "
                    "begin kraj = dateadd(sekundi second to cast('now' as timestamp)); n = 0; "
                    "while (cast('now' as timestamp) < kraj) do n = n + 1; suspend; end"));
        // Without this grant the client user could not call SPORO.
        exec(q, QStringLiteral("grant execute on procedure SPORO to user RIVO_KLIJENT"));
    }
    // Runs after the block has ended, so the QSqlDatabase and QSqlQuery holding the connection are
    // already destroyed when it is closed.
    ZatvoriBazu(connection);

    // The password goes on standard input followed by a newline; a nonzero exit aborts
    // construction.
    for (const auto &[name, password] : {std::pair{kAna, kAnaPassword}, std::pair{kIvo, kIvoPassword}}) {
        const Run run = runServerCommand({QStringLiteral("user"), QStringLiteral("add"), name,
                                          QStringLiteral("--database"), database_},
                                         password.toUtf8() + "\n");
        if (run.exitCode != 0)
            throw std::runtime_error("user add failed: " + run.err.toStdString());
    }
}

bool TestServer::start(const QStringList &extraArguments)
{
    // Replacing process_ lets start() run again after stop(); ++starts_ gives each run its own log
    // file, so a restart does not overwrite the previous log.
    process_ = std::make_unique<QProcess>();
    // A file, not a pipe: the server writes a line per request, and a pipe that the test
    // does not read while it waits on sockets would fill and stall the server.
    logPath_ = dir_.filePath(QStringLiteral("server-%1.log").arg(++starts_));
    process_->setStandardErrorFile(logPath_);
    process_->start(QStringLiteral(RIVOMAR_SERVER_EXE),
                    QStringList{QStringLiteral("serve"), QStringLiteral("--database"), database_,
                                QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--max-sessions"),
                                QString::number(kMaxSessions)}
                        + extraArguments);
    if (!process_->waitForStarted(10000))
        return false;
    // With port 0 the system picks a free port, and waitUntilListening reads it from the log; a
    // result of 0 counts as failure.
    port_ = rivomar::server::waitUntilListening(*process_, logPath_, 60000);
    return port_ != 0;
}

int TestServer::stop()
{
    ::kill(pid_t(process_->processId()), SIGTERM);
    // A crash or a kill by another signal also gives -1 through the exit-status check.
    if (!process_->waitForFinished(30000))
        return -1;
    return process_->exitStatus() == QProcess::NormalExit ? process_->exitCode() : -1;
}

QString TestServer::log() const
{
    QFile file(logPath_);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

TestServer::Run TestServer::runServerCommand(const QStringList &arguments, const QByteArray &input)
{
    QProcess process;
    process.start(QStringLiteral(RIVOMAR_SERVER_EXE), arguments);
    // Closing the write channel after the input marks end of input, so a command reading a
    // password does not wait for more.
    process.write(input);
    process.closeWriteChannel();
    Run run;
    // On timeout the returned Run keeps exitCode -1 and empty output.
    if (!process.waitForFinished(60000))
        return run;
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

TestServer::Run TestServer::runCli(const QStringList &arguments, const QByteArray &input,
                                   const QString &passwordVariable) const
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The inherited variable is always removed, so a password set in the test's own environment
    // reaches the client only when it is passed here.
    environment.remove(QStringLiteral("RIVOMAR_PASSWORD"));
    if (!passwordVariable.isEmpty())
        environment.insert(QStringLiteral("RIVOMAR_PASSWORD"), passwordVariable);
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(RIVOMAR_CLI_EXE),
                  QStringList{QStringLiteral("--host"), QStringLiteral("127.0.0.1"), QStringLiteral("--port"),
                              QString::number(port_)}
                      + arguments);
    process.write(input);
    process.closeWriteChannel();
    Run run;
    if (!process.waitForFinished(60000))
        return run;
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}
