/*
 * Holds one TCP connection to the middleware, over which requests and replies travel as numbered
 * CBOR-map frames. A blocking call sends a request, then waits in a nested QEventLoop registered
 * under the request's id until dispatch stores the matching reply and ends that loop. Socket
 * errors and disconnection end every waiting loop, so the waits return nullopt. open connects,
 * then logs in through call. Coded messages do not wait: their replies come back as signals.
 */
#include "data/clientsocket.h"

#include "data/poruke.h"

#include <QEventLoop>

namespace rivomar {

ClientSocket::ClientSocket(QObject *parent)
    : QObject(parent)
{
    connect(&socket_, &QTcpSocket::connected, this, [this] {
        // Ends the wait in open once the connection is made.
        if (connectWait_)
            connectWait_->quit();
    });
    connect(&socket_, &QTcpSocket::errorOccurred, this, [this] {
        errorString_ = socket_.errorString();
        // Records the socket's message before waking the waits, so callers find it once the loops
        // end.
        wakeAll();
    });
    connect(&socket_, &QTcpSocket::readyRead, this, &ClientSocket::readFrames);
    connect(&socket_, &QTcpSocket::disconnected, this, &ClientSocket::connectionEnded);
}

ClientSocket::~ClientSocket()
{
    // The program is ending: no handler may run on a half-destroyed object.
    socket_.disconnect(this);
    socket_.abort();
}

bool ClientSocket::open(const QString &host, quint16 port, const QString &user, const QString &password)
{
    // Any previous connection is dropped, and the login and reader state are reset, so nothing
    // carries over into the new session.
    if (socket_.state() != QAbstractSocket::UnconnectedState)
        close();
    errorCode_.clear();
    errorString_.clear();
    userKey_ = -1;
    loggedIn_ = false;
    reader_ = protocol::FrameReader();

    QEventLoop loop;
    connectWait_ = &loop;
    socket_.connectToHost(host, port);
    // connectToHost can fail at once and leave the socket unconnected; entering the loop then
    // would wait for a signal that never comes.
    if (socket_.state() != QAbstractSocket::ConnectedState && socket_.state() != QAbstractSocket::UnconnectedState)
        loop.exec();
    connectWait_ = nullptr;
    if (socket_.state() != QAbstractSocket::ConnectedState) {
        // A message recorded by the error handler takes precedence over the socket's own.
        if (errorString_.isEmpty())
            errorString_ = socket_.errorString();
        return false;
    }

    const std::optional<QCborMap> reply =
        call(protocol::loginRequest(0, user, password, kApplicationName, kApplicationVersion));
    if (!reply)
        return false;
    if (protocol::isError(*reply)) {
        errorCode_ = reply->value(protocol::field::code).toString();
        errorString_ = reply->value(protocol::field::message).toString();
        return false;
    }
    // -1 when the reply carries no user key.
    userKey_ = reply->value(protocol::field::userKey).toInteger(-1);
    loggedIn_ = true;
    return true;
}

void ClientSocket::close()
{
    socket_.abort();
    loggedIn_ = false;
}

bool ClientSocket::isActive() const
{
    return loggedIn_ && isConnected();
}

bool ClientSocket::isConnected() const
{
    return socket_.state() == QAbstractSocket::ConnectedState;
}

std::optional<QCborMap> ClientSocket::call(QCborMap request)
{
    if (!isConnected())
        return std::nullopt;
    const qint64 id = send(std::move(request));
    // send returns 0 when it fails, and then no wait is entered.
    return id ? wait(id) : std::nullopt;
}

qint64 ClientSocket::sendCodedMessage(qint64 message, const QString &text)
{
    if (!isActive())
        return 0;
    const qint64 id = send(protocol::codedRequest(0, message, text));
    // Remembered so that dispatch routes the reply to the signals instead of to a wait.
    if (id)
        codedRequests_.insert(id);
    return id;
}

qint64 ClientSocket::send(QCborMap request)
{
    const qint64 id = nextId_++;
    request.insert(protocol::field::id, id);
    const QByteArray frame = protocol::encodeFrame(request);
    if (frame.isEmpty()) {
        errorString_ = QStringLiteral("request too large");
        return 0;
    }
    socket_.write(frame);
    return id;
}

std::optional<QCborMap> ClientSocket::wait(qint64 id)
{
    // dispatch keeps a reply only while a wait for its id is registered, so replies to requests
    // nobody waits for are dropped.
    if (!replies_.contains(id) && isConnected()) {
        QEventLoop loop;
        waits_.insert(id, &loop);
        loop.exec();
        waits_.remove(id);
    }
    if (!replies_.contains(id))
        return std::nullopt;
    return replies_.take(id);
}

void ClientSocket::readFrames()
{
    reader_.append(socket_.readAll());
    // Every complete frame is handled; a partial frame stays in the reader until more bytes
    // arrive.
    while (const std::optional<QCborMap> message = reader_.next())
        dispatch(*message);
    if (reader_.error() != protocol::FrameError::None) {
        errorString_ = protocol::frameErrorText(reader_.error());
        // A framing error ends the connection, and the resulting disconnect wakes every wait.
        socket_.abort();
    }
}

void ClientSocket::dispatch(const QCborMap &message)
{
    const QCborValue id = message.value(protocol::field::id);
    if (!id.isInteger()) {
        // A closing notice: the server ends the connection after it.
        errorCode_ = message.value(protocol::field::code).toString();
        errorString_ = message.value(protocol::field::message).toString();
        socket_.abort();
        return;
    }
    const qint64 requestId = id.toInteger();
    // Removed on its first reply, so each coded request reaches at most one of the two signals.
    if (codedRequests_.remove(requestId)) {
        if (protocol::isError(message))
            emit codedRefused(requestId, message.value(protocol::field::code).toString(),
                              message.value(protocol::field::message).toString());
        else
            emit codedStream(requestId, message.value(protocol::field::message).toInteger(),
                             message.value(protocol::field::stream).toByteArray());
        return;
    }
    // Replies with no waiting loop, such as late ones, are discarded.
    if (QEventLoop *loop = waits_.value(requestId)) {
        replies_.insert(requestId, message);
        loop->quit();
    }
}

void ClientSocket::connectionEnded()
{
    loggedIn_ = false;
    // Coded requests still pending never get their reply signal.
    codedRequests_.clear();
    wakeAll();
    emit disconnected();
}

void ClientSocket::wakeAll()
{
    if (connectWait_)
        connectWait_->quit();
    for (QEventLoop *loop : std::as_const(waits_))
        loop->quit();
}

} // namespace rivomar
