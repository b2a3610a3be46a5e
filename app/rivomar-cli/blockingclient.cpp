/*
 * Wraps one QTcpSocket in blocking steps, each bounded by the timeout given at construction.
 * connectTo opens the connection. call stamps each request with the next id, frames it and sends
 * it through sendRaw, then reads frames through readMessage until one carries that id or a null
 * id. Incoming bytes collect in the frame reader, which readMessage and waitForClose share, so
 * bytes that arrive while waiting for a close stay queued for a later readMessage. Each failing
 * step leaves its text in error_ for errorString().
 */
#include "app/rivomar-cli/blockingclient.h"

#include "data/poruke.h"

#include <QDeadlineTimer>

namespace rivomar::cli {

BlockingClient::BlockingClient(int timeoutMs)
    : timeoutMs_(timeoutMs)
{
}

bool BlockingClient::connectTo(const QString &host, quint16 port)
{
    // connectToHost only starts the connection; waitForConnected then blocks for at most
    // timeoutMs_.
    socket_.connectToHost(host, port);
    if (!socket_.waitForConnected(timeoutMs_)) {
        error_ = QStringLiteral("cannot connect to %1:%2: %3").arg(host).arg(port).arg(socket_.errorString());
        return false;
    }
    // LowDelayOption turns off Nagle's algorithm, so small request frames go out at once instead
    // of waiting to be merged.
    socket_.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    return true;
}

void BlockingClient::disconnect()
{
    socket_.disconnectFromHost();
    // disconnectFromHost can finish at once when nothing is left to write, so the wait runs only
    // while the socket is still closing.
    if (socket_.state() != QAbstractSocket::UnconnectedState)
        socket_.waitForDisconnected(timeoutMs_);
}

bool BlockingClient::sendRaw(const QByteArray &bytes)
{
    // A short count means the socket refused bytes. Accepted bytes may still sit in Qt's write
    // buffer, which the loop below drains.
    if (socket_.write(bytes) != bytes.size()) {
        error_ = socket_.errorString();
        return false;
    }
    // One deadline covers the whole drain, so several partial writes together take no longer than
    // timeoutMs_.
    const QDeadlineTimer deadline(timeoutMs_);
    while (socket_.bytesToWrite() > 0) {
        if (!socket_.waitForBytesWritten(int(deadline.remainingTime()))) {
            error_ = QStringLiteral("sending: %1").arg(socket_.errorString());
            return false;
        }
    }
    return true;
}

std::optional<QCborMap> BlockingClient::readMessage()
{
    const QDeadlineTimer deadline(timeoutMs_);
    for (;;) {
        // Frames already buffered are returned before the socket is touched, so when one readAll
        // brought two frames, the next call yields the second without waiting.
        if (auto message = reader_.next())
            return message;
        // After the reader reports a framing error, its input is not read any further; the error
        // is returned instead of waiting for more bytes.
        if (reader_.error() != protocol::FrameError::None) {
            error_ = QStringLiteral("bad frame from the server: %1").arg(protocol::frameErrorText(reader_.error()));
            return std::nullopt;
        }
        if (socket_.bytesAvailable() > 0) {
            reader_.append(socket_.readAll());
            continue;
        }
        // This is checked only after buffered bytes are used up, so a last reply sent just before
        // the server closed is still delivered.
        if (socket_.state() != QAbstractSocket::ConnectedState) {
            error_ = QStringLiteral("the server closed the connection");
            return std::nullopt;
        }
        // If the wait fails but bytes came in anyway, the loop goes back to read them. Otherwise
        // the deadline tells a timeout apart from a closed connection.
        if (deadline.hasExpired() || !socket_.waitForReadyRead(int(deadline.remainingTime()))) {
            if (socket_.bytesAvailable() > 0)
                continue;
            error_ = deadline.hasExpired() ? QStringLiteral("no reply in time")
                                           : QStringLiteral("the server closed the connection");
            return std::nullopt;
        }
    }
}

std::optional<QCborMap> BlockingClient::call(QCborMap request)
{
    const qint64 id = nextId_++;
    // QCborMap::insert replaces any id already in the request, so the first call sends id 1, the
    // next id 2, and so on.
    request.insert(protocol::field::id, id);
    const QByteArray frame = protocol::encodeFrame(request);
    // An empty frame from encodeFrame is taken to mean the request could not be framed, and it is
    // reported as too large.
    if (frame.isEmpty()) {
        error_ = QStringLiteral("the request is too large");
        return std::nullopt;
    }
    if (!sendRaw(frame))
        return std::nullopt;
    for (;;) {
        auto message = readMessage();
        if (!message)
            return std::nullopt;
        const QCborValue replyId = message->value(protocol::field::id);
        // Frames carrying any other id, such as a late reply to an earlier call that timed out,
        // are dropped and the loop reads again.
        if ((replyId.isInteger() && replyId.toInteger() == id) || replyId.isNull())
            return message;
    }
}

bool BlockingClient::waitForClose()
{
    const QDeadlineTimer deadline(timeoutMs_);
    // Loops until the socket leaves the connected state or the deadline passes. Bytes that arrive
    // meanwhile are appended to the reader, not thrown away.
    while (socket_.state() == QAbstractSocket::ConnectedState && !deadline.hasExpired()) {
        socket_.waitForReadyRead(int(deadline.remainingTime()));
        if (socket_.bytesAvailable() > 0)
            reader_.append(socket_.readAll());
    }
    return socket_.state() != QAbstractSocket::ConnectedState;
}

} // namespace rivomar::cli
