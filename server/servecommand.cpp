/*
 * Parses the serve subcommand's options, opens the server's database attachment, starts listening
 * and runs the event loop until a shutdown signal has ended the sessions. The shared attachment
 * and record cache are built first and handed by reference to the ApplicationServer, so their
 * lifetimes enclose it. The startup log line is what waitUntilListening watches for. That lets a
 * parent process learn the port the system chose when --port is 0.
 */
#include "server/servecommand.h"

#include "server/applicationserver.h"
#include "server/recordcache.h"
#include "server/serverattachment.h"
#include "server/serverlog.h"
#include "server/shutdownsignal.h"
#include "server/vezabaze.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace rivomar::server {

namespace {

// How long a shutdown waits for sessions still inside a database call.
constexpr int kShutdownGraceMs = 10000;

// Prints the problem and the synopsis to standard error and gives exit status 2, which every
// argument error returns.
int usage(const QString &problem)
{
    std::fprintf(stderr, "rivomar-server serve: %s\n"
                         "usage: rivomar-server serve --database PATH|HOST:PATH [--listen ADDR] [--port N]\n"
                         "       [--allow-plaintext] [--max-sessions N] [--idle-timeout S] [--login-timeout S]\n"
                         "       [--record-cache-mb N]\n",
                 qPrintable(problem));
    return 2;
}

// Accepts only text that converts to an int within minimum..maximum inclusive, and leaves out
// untouched on refusal. "70000" fails for the port, while "0" passes where minimum is 0.
bool positiveNumber(const QString &text, int minimum, int maximum, int &out)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < minimum || value > maximum)
        return false;
    out = value;
    return true;
}

} // namespace

int runServe(const QStringList &arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption database(QStringLiteral("database"), QString(), QStringLiteral("path"));
    const QCommandLineOption listen(QStringLiteral("listen"), QString(), QStringLiteral("address"),
                                    QStringLiteral("127.0.0.1"));
    const QCommandLineOption port(QStringLiteral("port"), QString(), QStringLiteral("port"), QStringLiteral("9093"));
    const QCommandLineOption plaintext(QStringLiteral("allow-plaintext"));
    const QCommandLineOption maxSessions(QStringLiteral("max-sessions"), QString(), QStringLiteral("n"),
                                         QStringLiteral("200"));
    const QCommandLineOption idle(QStringLiteral("idle-timeout"), QString(), QStringLiteral("seconds"),
                                  QStringLiteral("7200"));
    const QCommandLineOption loginTimeout(QStringLiteral("login-timeout"), QString(), QStringLiteral("seconds"),
                                          QStringLiteral("60"));
    const QCommandLineOption recordCache(QStringLiteral("record-cache-mb"), QString(), QStringLiteral("megabytes"),
                                         QStringLiteral("16"));
    parser.addOptions({database, listen, port, plaintext, maxSessions, idle, loginTimeout, recordCache});
    // QCommandLineParser::parse skips the first list element as the program name, so "serve" is
    // put in front to keep every real argument.
    if (!parser.parse(QStringList{QStringLiteral("serve")} + arguments))
        return usage(parser.errorText());
    if (!parser.positionalArguments().isEmpty())
        return usage(QStringLiteral("unexpected argument %1").arg(parser.positionalArguments().first()));
    if (!parser.isSet(database) || parser.value(database).isEmpty())
        return usage(QStringLiteral("--database is required"));

    int portNumber = 0;
    int sessionLimit = 0;
    SessionLimits limits;
    if (!positiveNumber(parser.value(port), 0, 65535, portNumber))
        return usage(QStringLiteral("bad --port"));
    if (!positiveNumber(parser.value(maxSessions), 1, 10000, sessionLimit))
        return usage(QStringLiteral("bad --max-sessions"));
    if (!positiveNumber(parser.value(idle), 1, 30 * 86400, limits.idleSeconds))
        return usage(QStringLiteral("bad --idle-timeout"));
    if (!positiveNumber(parser.value(loginTimeout), 1, 3600, limits.loginSeconds))
        return usage(QStringLiteral("bad --login-timeout"));
    int recordCacheMb = 0;
    if (!positiveNumber(parser.value(recordCache), 0, 4096, recordCacheMb))
        return usage(QStringLiteral("bad --record-cache-mb"));
    const QString listenText = parser.value(listen);
    // QHostAddress does not resolve names, so "localhost", in any letter case, is mapped to the
    // loopback address by hand. Any other name leaves a null address and is refused below.
    QHostAddress address = listenText.compare(u"localhost", Qt::CaseInsensitive) == 0
        ? QHostAddress(QHostAddress::LocalHost)
        : QHostAddress(listenText);
    if (address.isNull())
        return usage(QStringLiteral("--listen takes an IP address"));
    const bool loopback = address.isLoopback();
    // A loopback listener needs no flag. Any other address is refused unless --allow-plaintext is
    // given, and even then a warning goes to the log once listening starts.
    if (!loopback && !parser.isSet(plaintext))
        return usage(QStringLiteral("listening on %1 would send passwords and data unencrypted; "
                                    "give --allow-plaintext to do it anyway")
                         .arg(listenText));

    const QString path = parser.value(database);
    std::unique_ptr<ServerAttachment> attachment;
    // Both steps sit in one try, so a std::exception from either ends with status 1 and a message
    // naming the database.
    try {
        PripremiFirebird();
        attachment = std::make_unique<ServerAttachment>(path);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "rivomar-server: cannot open database %s: %s\n", qPrintable(path), e.what());
        return 1;
    }

    // The megabyte count is widened to qsizetype before multiplying: 4096 * 1024 * 1024 is 2^32,
    // which an int cannot hold.
    RecordCache records(qsizetype(recordCacheMb) * 1024 * 1024);
    ApplicationServer server(*attachment, records, path, sessionLimit, limits);
    // With port 0 the system picks a free port; serverPort() below reports the one actually bound.
    if (!server.listen(address, quint16(portNumber))) {
        std::fprintf(stderr, "rivomar-server: cannot listen on %s:%d: %s\n", qPrintable(address.toString()),
                     portNumber, qPrintable(server.errorString()));
        return 1;
    }
    if (!loopback)
        logLine(QStringLiteral("WARNING: listening on %1 without encryption (--allow-plaintext): "
                               "passwords and data cross the network in the clear")
                    .arg(address.toString()));
    // waitUntilListening matches this line's "listening on ADDRESS:PORT" start, so its wording and
    // the digits after the colon must stay as they are.
    logLine(QStringLiteral("listening on %1:%2 database=%3 max-sessions=%4 record-cache-mb=%5")
                .arg(address.toString())
                .arg(server.serverPort())
                .arg(path)
                .arg(sessionLimit)
                .arg(recordCacheMb));

    ShutdownSignal shutdownSignal;
    QObject::connect(&shutdownSignal, &ShutdownSignal::received, &server, [&server](int signalNumber) {
        logLine(QStringLiteral("shutting down on signal %1, %2 sessions open").arg(signalNumber).arg(server.sessionCount()));
        server.shutdown();
        // Armed only once a signal has arrived. It ends the process if allSessionsEnded has not
        // stopped the loop within kShutdownGraceMs.
        QTimer::singleShot(kShutdownGraceMs, [&server] {
            // A session still inside a database call cannot be interrupted through QtSql;
            // its attachment ends with the process.
            logLine(QStringLiteral("%1 sessions still busy after the grace period; exiting").arg(server.sessionCount()));
            // std::_Exit ends the process at once without running destructors or atexit handlers,
            // so nothing waits on a stuck attachment.
            std::_Exit(1);
        });
    });
    QObject::connect(&server, &ApplicationServer::allSessionsEnded, QCoreApplication::instance(),
                     &QCoreApplication::quit);
    // Returns once allSessionsEnded has quit the loop. The locals are then destroyed in reverse
    // order of construction: signal, server, cache and finally the attachment.
    QCoreApplication::exec();
    logLine(QStringLiteral("stopped"));
    return 0;
}

quint16 waitUntilListening(QProcess &server, const QString &logPath, int timeoutMs)
{
    // The line runServe logs once its socket is open.
    static const QRegularExpression listening(QStringLiteral(R"(listening on [^ ]+:(\d+))"));
    // Each pass rereads the whole log from the start and takes the first matching line.
    const QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        QFile log(logPath);
        if (log.open(QIODevice::ReadOnly)) {
            const auto match = listening.match(QString::fromUtf8(log.readAll()));
            if (match.hasMatch())
                return quint16(match.captured(1).toUInt());
        }
        // Checked after the log is read, so a server that wrote its line and then exited still
        // yields its port.
        if (server.state() == QProcess::NotRunning)
            return 0;
        // Serves as a pause of up to 100 ms that ends early when the process exits.
        server.waitForFinished(100);
    }
    return 0;
}

} // namespace rivomar::server
