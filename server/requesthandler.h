#pragma once

#include <QCborMap>
#include <QSqlDatabase>
#include <QString>

namespace rivomar::server {

// Answers the requests of one session, one at a time, on the thread that created it.
// It owns the session's two database attachments: the server's own (login checks, year
// records, the login-time update) and, from a successful login on, the client's, as
// RIVO_KLIJENT, which runs every SQL text the client sends.
class RequestHandler {
public:
    struct Outcome {
        QCborMap reply;
        QString operation;  // for the log: the request's op, or "?" when it had none
        QString result;     // "ok" or the error code
        qint64 rows = -1;   // rows sent, or -1 when the request returns no rows
        bool close = false; // the connection must end after this reply
    };

    RequestHandler(const QString &database, const QString &connectionPrefix);
    ~RequestHandler();
    RequestHandler(const RequestHandler &) = delete;
    RequestHandler &operator=(const RequestHandler &) = delete;

    Outcome handle(const QCborMap &request);

    bool loggedIn() const { return userKey_ >= 0; }
    // The login name as typed (empty before login), for the log.
    const QString &userName() const { return userName_; }

    // Refused logins after which the connection is closed.
    static constexpr int kMaxRefusedLogins = 5;
    // The bytes of values one query reply may hold; the frame limits bound the rest.
    static constexpr qint64 kMaxReplyBytes = 48ll * 1024 * 1024;

private:
    Outcome login(const QCborMap &request);
    Outcome query(const QCborMap &request);
    Outcome fetch(const QCborMap &request);
    Outcome update(const QCborMap &request);
    Outcome coded(const QCborMap &request);

    QSqlDatabase serverDatabase();

    QString database_;
    QString serverConnection_;
    QString clientConnection_;
    bool serverOpen_ = false;
    bool clientOpen_ = false;
    qint64 userKey_ = -1;
    QString userName_;
    int refusedLogins_ = 0;
};

} // namespace rivomar::server
