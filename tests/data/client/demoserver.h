#pragma once

#include "testserver.h"

#include <QHash>
#include <QString>

// One rivomar-server on the small demo database, started at first use and shared by every
// test of the program, with the demo users' generated passwords.
class DemoServer {
public:
    static DemoServer &instance();

    quint16 port() const { return server_.port(); }
    QString password(const QString &user) const { return passwords_.value(user); }

private:
    DemoServer();

    TestServer server_;
    QHash<QString, QString> passwords_;
};
