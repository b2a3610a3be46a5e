#pragma once

#include "data/okvir.h"

#include <QCborMap>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTcpSocket>

#include <optional>

class QEventLoop;

namespace rivomar {

// The viewer's connection to the application server. Everything runs on the GUI thread:
// a wait sends its request and runs a nested event loop until the reply with its id has
// arrived or the connection has ended, so other handlers keep running meanwhile. Coded
// messages are not waited for here; their replies arrive as signals.
class ClientSocket : public QObject {
    Q_OBJECT

public:
    inline static const QString kApplicationName = QStringLiteral("ELBAS pregled");
    inline static const QString kApplicationVersion = QStringLiteral("1.0");

    explicit ClientSocket(QObject *parent = nullptr);
    ~ClientSocket() override;

    // Connects and logs in with the user name and password exactly as typed. False when
    // the server cannot be reached, the connection ends, or the login is refused; then
    // errorCode() is the server's code ("login_refused", ...) or empty for a socket error,
    // and errorString() says what happened. A refused login leaves the connection open,
    // not active, so that the caller decides when to close it.
    bool open(const QString &host, quint16 port, const QString &user, const QString &password);
    // Ends the connection; disconnected() follows when one was open.
    void close();

    // Connected and logged in.
    bool isActive() const;
    bool isConnected() const;
    // SIFRA of the logged-in user, -1 before a login.
    qint64 userKey() const { return userKey_; }
    const QString &errorCode() const { return errorCode_; }
    const QString &errorString() const { return errorString_; }

    // Sends a request with a fresh id and waits for its reply, which may be an error reply.
    // Nothing when the connection is not open or ends before the reply.
    std::optional<QCborMap> call(QCborMap request);

    // Sends a coded message without waiting. The request id, or 0 when not active.
    qint64 sendCodedMessage(qint64 message, const QString &text);

signals:
    void disconnected();
    // The reply to sendCodedMessage with this id.
    void codedStream(qint64 requestId, qint64 message, const QByteArray &stream);
    // The server answered that coded message with an error code.
    void codedRefused(qint64 requestId, const QString &code, const QString &text);

private:
    void readFrames();
    void dispatch(const QCborMap &message);
    void connectionEnded();
    void wakeAll();
    qint64 send(QCborMap request);
    std::optional<QCborMap> wait(qint64 id);

    QTcpSocket socket_;
    protocol::FrameReader reader_;
    qint64 nextId_ = 1;
    qint64 userKey_ = -1;
    bool loggedIn_ = false;
    QString errorCode_;
    QString errorString_;
    QHash<qint64, QEventLoop *> waits_;
    QHash<qint64, QCborMap> replies_;
    QSet<qint64> codedRequests_;
    QEventLoop *connectWait_ = nullptr;
};

} // namespace rivomar
