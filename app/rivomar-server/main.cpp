#include "server/demodatabaza.h"
#include "server/servecommand.h"
#include "server/usercommand.h"
#include "server/localtimezone.h"
#include "server/vezabaze.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

int usage()
{
    std::fprintf(stderr,
                 "usage: rivomar-server serve --database PATH|HOST:PATH [--listen ADDR] [--port N] [--allow-plaintext]\n"
                 "                            [--max-sessions N] [--idle-timeout S] [--login-timeout S]\n"
                 "       rivomar-server user add|passwd|remove NAME --database PATH   (password on standard input)\n"
                 "       rivomar-server migrate-passwords --database PATH\n"
                 "       rivomar-server init-demo PATH [--seed N] [--small]\n");
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    rivomar::server::pinLocalTimeZone();
    // Every session thread wakes for each request; Qt's own event dispatcher costs less per
    // wake-up than the GLib main loop, and the server needs nothing of GLib. Set before the
    // application object exists, which is when Qt chooses; a value already set wins.
    if (!qEnvironmentVariableIsSet("QT_NO_GLIB"))
        qputenv("QT_NO_GLIB", "1");
    QCoreApplication app(argc, argv);
    QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.isEmpty())
        return usage();
    const QString command = arguments.takeFirst();
    int status = 0;
    if (command == u"serve")
        status = rivomar::server::runServe(arguments);
    else if (command == u"user")
        status = rivomar::server::runUserCommand(arguments);
    else if (command == u"init-demo")
        status = rivomar::server::PokreniInitDemo(arguments);
    else if (command == u"migrate-passwords")
        status = rivomar::server::runMigratePasswords(arguments);
    else
        return usage();
    rivomar::server::ZaustaviFirebird();
    return status;
}
