#pragma once

#include "server/statementcache.h"

#include <QCborMap>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QString>

#include <memory>
#include <optional>

class QSqlQuery;

namespace rivomar::server {

class RecordCache;
class ServerAttachment;

// Answers the requests of one session, one at a time, on the thread that created it.
// Login checks, year records and the login-time update go through the server's own
// attachment; from a successful login on, the session has a client attachment of its
// own, as RIVO_KLIJENT, which runs every SQL text the client sends. A year record already
// in the record cache is served after a look at its row's change time on the client
// attachment, without a call to the shared one.
class RequestHandler {
public:
    struct Outcome {
        QCborMap reply;
        // The encoded frame when it was put together without `reply` carrying all of it.
        QByteArray frame;
        QString operation;  // for the log: the request's op, or "?" when it had none
        QString result;     // "ok" or the error code
        qint64 rows = -1;   // rows sent, or -1 when the request returns no rows
        bool close = false; // the connection must end after this reply
    };

    RequestHandler(ServerAttachment &server, RecordCache &records, const QString &database,
                   const QString &connectionName);
    ~RequestHandler();
    RequestHandler(const RequestHandler &) = delete;
    RequestHandler &operator=(const RequestHandler &) = delete;

    Outcome handle(const QCborMap &request);

    // Statements run in a transaction that stays open across requests that follow each
    // other closely: with synchronous writes a commit costs a disk flush, which would
    // otherwise be paid by every request. The session calls settle() once it has been
    // quiet for a moment; a transaction older than kMaxTransactionMs ends after the request
    // that finds it so, which bounds how stale a session's snapshot of the data can be.
    bool hasOpenTransaction() const { return client_.open; }
    void settle();
    static constexpr qint64 kMaxTransactionMs = 2000;

    bool loggedIn() const { return userKey_ >= 0; }
    // The login name as typed (empty before login), for the log.
    const QString &userName() const { return userName_; }

    // Refused logins after which the connection is closed.
    static constexpr int kMaxRefusedLogins = 5;
    // The bytes of values one query reply may hold; the frame limits bound the rest.
    static constexpr qint64 kMaxReplyBytes = 48ll * 1024 * 1024;

private:
    Outcome dispatch(const QCborMap &request, const QCborValue &id, const QString &operation);
    Outcome login(const QCborMap &request);
    Outcome query(const QCborMap &request);
    Outcome fetch(const QCborMap &request);
    Outcome update(const QCborMap &request);
    Outcome coded(const QCborMap &request);

    struct Transaction {
        bool open = false;
        QElapsedTimer age;
    };
    // The attachment with a transaction begun on it.
    QSqlDatabase inTransaction(const QString &connection, Transaction &transaction);
    void endTransaction(const QString &connection, Transaction &transaction);
    struct ChangeTime {
        bool rowExists = false;
        QString text; // empty when the row has no change time
    };
    ChangeTime changeTimeOf(qint64 yearKey);

    ServerAttachment &server_;
    RecordCache &records_;
    QString database_;
    QString clientConnection_;
    bool clientOpen_ = false;
    Transaction client_;
    // Prepared once per client transaction, which the driver ties them to.
    std::unique_ptr<QSqlQuery> changeTimeQuery_;
    StatementCache statements_;
    qint64 userKey_ = -1;
    QString userName_;
    int refusedLogins_ = 0;
};

} // namespace rivomar::server
