/*
 * Builds the shared demo server the first time instance() is called. It reads the demo users'
 * passwords from the database's ".users" file and starts the server, throwing std::runtime_error
 * when the file cannot be opened or the start fails.
 */
#include "demoserver.h"

#include "demofixture.h"

#include <QFile>

#include <stdexcept>

DemoServer &DemoServer::instance()
{
    // A function-local static: built on first use, once for the whole test program.
    static DemoServer server;
    return server;
}

DemoServer::DemoServer()
    : server_(MalaDemoBaza())
{
    QFile users(MalaDemoBaza() + QStringLiteral(".users"));
    if (!users.open(QIODevice::ReadOnly))
        throw std::runtime_error("the demo database has no users file");
    while (!users.atEnd()) {
        const QString line = QString::fromUtf8(users.readLine()).trimmed();
        // Splits each line at its first blank into user and password. A line with no blank, or one
        // that starts with a blank, is skipped.
        const qsizetype blank = line.indexOf(QLatin1Char(' '));
        if (blank > 0)
            passwords_.insert(line.left(blank), line.mid(blank + 1));
    }
    if (!server_.start())
        throw std::runtime_error("rivomar-server did not start: " + server_.log().toStdString());
}
