#include "server/session.h"

#include "data/poruke.h"
#include "server/lazydeadline.h"
#include "server/requesthandler.h"
#include "server/serverlog.h"

#include <QElapsedTimer>
#include <QScopedValueRollback>
#include <QTcpSocket>

#include <algorithm>

namespace rivomar::server {

namespace {

// Requests are small; a lower inflated limit makes a zip bomb cheap to refuse.
protocol::FrameLimits requestLimits()
{
    protocol::FrameLimits limits;
    limits.maxInflated = 1024 * 1024;
    limits.maxItems = 64 * 1024;
    return limits;
}

// Replies not yet taken by a client that keeps sending: past this, reading stops until
// the client catches up, so a client that never reads cannot make the server buffer
// without end.
constexpr qint64 kMaxUnsentBytes = 32ll * 1024 * 1024;
constexpr qint64 kReadChunk = 256 * 1024;
// Quiet time after which a session's open transactions end (see RequestHandler::settle).
constexpr int kSettleMs = 200;

} // namespace

Session::Session(qintptr socketDescriptor, int number, ServerAttachment &server, RecordCache &records,
                 const QString &database, const SessionLimits &limits)
    : descriptor_(socketDescriptor)
    , number_(number)
    , server_(server)
    , records_(records)
    , database_(database)
    , limits_(limits)
    , reader_(requestLimits())
{
}

Session::~Session() = default;

void Session::start()
{
    socket_ = new QTcpSocket(this);
    if (!socket_->setSocketDescriptor(descriptor_)) {
        log(QStringLiteral("socket could not be taken over: %1").arg(socket_->errorString()));
        finish();
        return;
    }
    peer_ = socket_->peerAddress().toString() + u':' + QString::number(socket_->peerPort());
    logPrefix_.clear();
    handler_ = std::make_unique<RequestHandler>(server_, records_, database_, QStringLiteral("session-%1").arg(number_));
    connect(socket_, &QTcpSocket::readyRead, this, &Session::processPending);
    connect(socket_, &QTcpSocket::bytesWritten, this, &Session::processPending);
    connect(socket_, &QTcpSocket::disconnected, this, &Session::finish);
    // Made here, on the session's thread, where their timers must be started and stopped.
    idle_ = new LazyDeadline([this] { closeWithError(protocol::code::idle, QStringLiteral("no request in time")); },
                             this);
    idle_->putOff(limits_.loginSeconds * 1000);
    settle_ = new LazyDeadline([this] { handler_->settle(); }, this);
    log(QStringLiteral("connected"));
    processPending();
}

void Session::stop()
{
    if (!socket_) {
        finish();
        return;
    }
    closeWithError(protocol::code::shuttingDown, QStringLiteral("the server is shutting down"));
}

void Session::processPending()
{
    // Writing a reply can signal bytesWritten at once; the loop below goes on by itself.
    if (processing_)
        return;
    const QScopedValueRollback busy(processing_, true);
    while (!closing_ && socket_->bytesToWrite() < kMaxUnsentBytes) {
        if (auto request = reader_.next()) {
            QElapsedTimer timer;
            timer.start();
            const RequestHandler::Outcome outcome = handler_->handle(*request);
            const QByteArray frame = outcome.frame.isEmpty() ? protocol::encodeFrame(outcome.reply) : outcome.frame;
            QString result = outcome.result;
            if (frame.isEmpty()) {
                result = protocol::code::tooLarge;
                send(protocol::errorReply(outcome.reply.value(protocol::field::id), protocol::code::tooLarge,
                                          QStringLiteral("the reply is too large for one frame")));
            } else {
                // Handed to the system now rather than on the next pass of the event loop.
                socket_->write(frame);
                socket_->flush();
            }
            const bool wasLoggedIn = handler_->loggedIn();
            QString line = QStringLiteral("op=") + outcome.operation.left(32) + QStringLiteral(" id=")
                + QString::number(request->value(protocol::field::id).toInteger()) + QStringLiteral(" ms=")
                + QString::number(double(timer.nsecsElapsed()) / 1e6, 'f', 2) + QStringLiteral(" rows=")
                + QString::number(outcome.rows) + QStringLiteral(" result=") + result;
            if (protocol::isError(outcome.reply) && result != protocol::code::loginRefused)
                line += QStringLiteral(" message=\"%1\"")
                            .arg(outcome.reply.value(protocol::field::message).toString().left(200).simplified());
            if (handler_->loggedIn() != wasLoggedIn)
                logPrefix_.clear();
            log(line);
            // A failed write ends the connection, and this session with it, on the spot.
            if (finished_)
                return;
            if (outcome.close) {
                closeWithError(outcome.result, QStringLiteral("too many refused logins"));
                return;
            }
            idle_->putOff((handler_->loggedIn() ? limits_.idleSeconds : limits_.loginSeconds) * 1000);
            if (handler_->hasOpenTransaction())
                settle_->putOff(kSettleMs);
            continue;
        }
        if (reader_.error() != protocol::FrameError::None) {
            closeWithError(protocol::code::badFrame, protocol::frameErrorText(reader_.error()));
            return;
        }
        if (socket_->bytesAvailable() == 0)
            return;
        // What has arrived, not a whole chunk's worth of buffer for every small request.
        reader_.append(socket_->read(std::min(socket_->bytesAvailable(), kReadChunk)));
    }
}

void Session::send(const QCborMap &message)
{
    socket_->write(protocol::encodeFrame(message));
}

void Session::closeWithError(const QString &errorCode, const QString &text)
{
    if (closing_ || finished_)
        return;
    closing_ = true;
    idle_->stop();
    log(QStringLiteral("closing: %1 (%2)").arg(errorCode, text));
    send(protocol::errorReply(QCborValue(QCborValue::Null), errorCode, text));
    // The notice goes out before the close; a client that does not read it within the
    // wait is dropped all the same.
    socket_->disconnectFromHost();
    if (socket_->state() != QAbstractSocket::UnconnectedState && !socket_->waitForDisconnected(2000))
        socket_->abort();
    finish();
}

void Session::finish()
{
    if (finished_)
        return;
    finished_ = true;
    if (idle_)
        idle_->stop();
    if (settle_)
        settle_->stop();
    if (socket_) {
        disconnect(socket_, nullptr, this, nullptr);
        socket_->abort();
    }
    log(QStringLiteral("disconnected"));
    handler_.reset();
    emit finished();
}

void Session::log(const QString &text)
{
    if (logPrefix_.isEmpty()) {
        const QString user = handler_ && handler_->loggedIn() ? handler_->userName() : QStringLiteral("-");
        logPrefix_ = QStringLiteral("session=%1 peer=%2 user=%3 ").arg(number_).arg(peer_, user.simplified());
    }
    logLine(logPrefix_ + text);
}

} // namespace rivomar::server
