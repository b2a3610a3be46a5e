#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QElapsedTimer>
#include <QString>
#include <QThread>

#include <functional>
#include <memory>
#include <optional>

class QSqlQuery;
class QTimer;

namespace rivomar::server {

// The server's own attachment, as RIVO_SERVER, shared by all sessions: user lookups at
// login, year-record reads and the login-time update. It lives on a thread of its own
// (a QtSql connection belongs to the thread that made it); each call blocks its caller
// until done. The calls are key lookups of well under a millisecond, so one attachment
// serves many sessions, and each session needs only its own client attachment.
class ServerAttachment {
public:
    // Opens the attachment; throws std::runtime_error when it cannot.
    explicit ServerAttachment(const QString &database);
    ~ServerAttachment();
    ServerAttachment(const ServerAttachment &) = delete;
    ServerAttachment &operator=(const ServerAttachment &) = delete;

    struct Credentials {
        qint64 key = -1;
        QByteArray hash;
    };
    // The first user in SIFRA order whose IME, trimmed and in upper case, equals
    // `name` trimmed and in upper case, and who has a hash; key -1 when there is none.
    Credentials findUser(const QString &name);

    struct StoredRecord {
        QByteArray record;
        // PODACI.TERMIN_PROMJENE_ZAPISA as the database's own text (see changeTimeText),
        // read in the same snapshot as the record; empty when the row has none.
        QString changeTime;
    };
    // The stored year record of a PODACI row; nothing when the row has none.
    std::optional<StoredRecord> readRecord(qint64 key);

    // The select-list expression of a PODACI row's change time as text: exact to the tenth
    // of a millisecond that Firebird stores and free of any time-zone conversion, so two
    // readings compare equal exactly when the stored values are equal.
    static QString changeTimeText(const QString &column);

    // Sets KORISNICI.ZADNJA_PRIJAVA of one user and commits; the number of rows changed.
    qint64 setLoginTime(qint64 userKey, const QDateTime &moment);

private:
    // Runs `work` on the attachment's thread and waits; an exception thrown there is
    // thrown again here as std::runtime_error.
    void run(const std::function<void()> &work);
    // Transactions span calls that follow closely, as in RequestHandler.
    void beginTransaction();
    void endTransaction();
    void afterCall();

    QString connection_;
    QThread thread_;
    std::unique_ptr<QObject> context_;
    QTimer *settleTimer_ = nullptr;
    // Prepared once per transaction.
    std::unique_ptr<QSqlQuery> recordQuery_;
    bool transactionOpen_ = false;
    QElapsedTimer transactionAge_;
};

} // namespace rivomar::server
