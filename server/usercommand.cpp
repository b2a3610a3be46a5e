/*
 * Implements the command-line user administration: arguments are parsed for --database and
 * positional words, bad usage exits with status 2 and a usage text on standard error, and the work
 * runs through UserAdmin, any exception becoming a one-line message and status 1. The password is
 * read only after the database has opened, so a wrong path fails without a prompt.
 */
#include "server/usercommand.h"

#include "server/useradmin.h"
#include "server/vezabaze.h"

#include <QCommandLineParser>

#include <cstdio>
#include <iostream>
#include <stdexcept>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace rivomar::server {

namespace {

int usage(const char *problem)
{
    std::fprintf(stderr, "rivomar-server: %s\n"
                         "usage: rivomar-server user add|passwd|remove NAME --database PATH\n"
                         "       rivomar-server migrate-passwords --database PATH\n",
                 problem);
    return 2;
}

// One line from standard input; on a terminal the typing is not echoed.
QString readPassword()
{
    // The prompt goes to standard error, so standard output carries only results.
    const bool terminal = ::isatty(STDIN_FILENO);
    termios saved{};
    if (terminal) {
        std::fprintf(stderr, "Password: ");
        ::tcgetattr(STDIN_FILENO, &saved);
        termios quiet = saved;
        // Only echo is turned off, and the saved settings are put back after the line is read,
        // even when it is empty.
        quiet.c_lflag &= ~tcflag_t(ECHO);
        ::tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    std::string line;
    std::getline(std::cin, line);
    if (terminal) {
        ::tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        // The Enter key was not echoed either, so the line is ended by hand.
        std::fprintf(stderr, "\n");
    }
    // A line ending in CR LF loses the CR; at end of input the line is empty, which addUser and
    // changePassword then refuse.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return QString::fromStdString(line);
}

bool parseDatabase(const QStringList &arguments, const QString &command, QString &database, QStringList &positional)
{
    QCommandLineParser parser;
    const QCommandLineOption option(QStringLiteral("database"), QString(), QStringLiteral("path"));
    parser.addOption(option);
    // QCommandLineParser takes the first element as the program name, so the command word fills
    // that place and every given argument is parsed; an unknown option makes parse fail, and an
    // empty --database counts as missing.
    if (!parser.parse(QStringList{command} + arguments) || parser.value(option).isEmpty())
        return false;
    database = parser.value(option);
    positional = parser.positionalArguments();
    return true;
}

} // namespace

int runUserCommand(const QStringList &arguments)
{
    QString database;
    QStringList positional;
    if (!parseDatabase(arguments, QStringLiteral("user"), database, positional))
        return usage("user needs --database PATH");
    // Exactly two words: "user add ana" passes, "user add" and "user add ana bob" do not.
    if (positional.size() != 2)
        return usage("user needs an action and a name");
    const QString action = positional.at(0);
    const QString name = positional.at(1);
    if (action != u"add" && action != u"passwd" && action != u"remove")
        return usage("the user actions are add, passwd and remove");
    try {
        // OtvoriBazu calls this too; the second call does nothing.
        PripremiFirebird();
        UserAdmin admin(database);
        if (action == u"remove") {
            admin.removeUser(name);
        } else {
            const QString password = readPassword();
            if (action == u"add")
                admin.addUser(name, password);
            else
                admin.changePassword(name, password);
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "rivomar-server user %s: %s\n", qPrintable(action), e.what());
        return 1;
    }
    return 0;
}

int runMigratePasswords(const QStringList &arguments)
{
    QString database;
    QStringList positional;
    // Any positional word is an error, since this command takes none.
    if (!parseDatabase(arguments, QStringLiteral("migrate-passwords"), database, positional) || !positional.isEmpty())
        return usage("migrate-passwords needs --database PATH and nothing else");
    try {
        PripremiFirebird();
        UserAdmin admin(database);
        // The count goes to standard output, apart from the error messages.
        std::printf("%d passwords turned into hashes\n", admin.migratePasswords());
    } catch (const std::exception &e) {
        std::fprintf(stderr, "rivomar-server migrate-passwords: %s\n", e.what());
        return 1;
    }
    return 0;
}

} // namespace rivomar::server
