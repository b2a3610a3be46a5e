/*
 * Gives each accepted socket descriptor its own QThread, with a Session moved onto it, and tracks
 * both in sessions_ keyed by the thread. Once the limit is reached or shutdown has begun, a new
 * connection is sent an error frame instead and closed. A session's finished signal quits its
 * thread, and the thread's finished signal deletes the session and calls sessionEnded to drop the
 * entry. shutdown stops listening and queues stop on every session; allSessionsEnded follows once
 * the hash is empty.
 */
#include "server/applicationserver.h"

#include "data/okvir.h"
#include "data/poruke.h"
#include "server/serverlog.h"

#include <QTcpSocket>
#include <QThread>

namespace rivomar::server {

ApplicationServer::ApplicationServer(ServerAttachment &attachment, RecordCache &records, const QString &database,
                                     int maxSessions, const SessionLimits &limits, QObject *parent)
    : QTcpServer(parent)
    , attachment_(attachment)
    , records_(records)
    , database_(database)
    , maxSessions_(maxSessions)
    , limits_(limits)
{
}

ApplicationServer::~ApplicationServer()
{
    // Each remaining thread is quit and waited for before it is deleted, because destroying a
    // QThread that is still running is not allowed.
    for (QThread *thread : sessions_.keys()) {
        thread->quit();
        thread->wait();
        delete thread;
    }
}

void ApplicationServer::incomingConnection(qintptr socketDescriptor)
{
    // The check comes before any thread is created, so a refused client costs no thread.
    if (shuttingDown_ || sessions_.size() >= maxSessions_) {
        refuseBusy(socketDescriptor);
        return;
    }
    auto *thread = new QThread;
    // Session numbers count up from 1 and are never reused.
    auto *session = new Session(socketDescriptor, nextNumber_++, attachment_, records_, database_, limits_);
    session->moveToThread(thread);
    connect(thread, &QThread::started, session, &Session::start);
    connect(session, &Session::finished, thread, &QThread::quit);
    // The session is deleted on its own thread as that thread ends, where its socket and
    // timer live.
    connect(thread, &QThread::finished, session, &QObject::deleteLater);
    // With this object as the context, the lambda runs on the server's thread, so sessions_ is
    // only changed there.
    connect(thread, &QThread::finished, this, [this, thread] { sessionEnded(thread); });
    sessions_.insert(thread, session);
    thread->start();
}

void ApplicationServer::refuseBusy(qintptr socketDescriptor)
{
    // The socket belongs to the server's thread, with the server as parent, and lives only long
    // enough to send the notice.
    auto *socket = new QTcpSocket(this);
    // When the descriptor cannot be taken over, the connection is dropped without a log line.
    if (!socket->setSocketDescriptor(socketDescriptor)) {
        delete socket;
        return;
    }
    logLine(QStringLiteral("peer=%1:%2 refused: %3")
                .arg(socket->peerAddress().toString())
                .arg(socket->peerPort())
                .arg(shuttingDown_ ? QStringLiteral("shutting down") : QStringLiteral("session limit reached")));
    // The error reply carries a null id because no request was ever read from this client.
    socket->write(protocol::encodeFrame(protocol::errorReply(
        QCborValue(QCborValue::Null), shuttingDown_ ? protocol::code::shuttingDown : protocol::code::busy,
        shuttingDown_ ? QStringLiteral("the server is shutting down") : QStringLiteral("too many sessions"))));
    // disconnectFromHost first writes out the pending frame; the socket then deletes itself once
    // the disconnect completes.
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    socket->disconnectFromHost();
}

void ApplicationServer::sessionEnded(QThread *thread)
{
    sessions_.remove(thread);
    // Waiting makes sure the thread's run has fully returned before deleteLater frees it.
    thread->wait();
    thread->deleteLater();
    // The signal is sent only during shutdown; in normal operation an empty hash reports nothing.
    if (shuttingDown_ && sessions_.isEmpty())
        emit allSessionsEnded();
}

void ApplicationServer::shutdown()
{
    shuttingDown_ = true;
    close();
    // With no sessions left, no sessionEnded call will ever come, so the signal is emitted here
    // directly.
    if (sessions_.isEmpty()) {
        emit allSessionsEnded();
        return;
    }
    // The queued call runs stop on each session's own thread rather than on the server's.
    for (Session *session : std::as_const(sessions_))
        QMetaObject::invokeMethod(session, &Session::stop, Qt::QueuedConnection);
}

} // namespace rivomar::server
