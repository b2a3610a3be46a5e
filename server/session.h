#pragma once

#include "data/okvir.h"

#include <QObject>
#include <QString>

#include <memory>

class QTcpSocket;

namespace rivomar::server {

class LazyDeadline;
class RecordCache;
class RequestHandler;
class ServerAttachment;

struct SessionLimits {
    int loginSeconds = 60;   // time to log in after connecting
    int idleSeconds = 7200;  // time without a request after login
};

// One client connection, living on a thread of its own so that its database work (a
// slow query, a password check) never holds up another session. Reads frames, answers
// each request in turn, and ends on disconnect, a framing error, an idle timeout or stop().
class Session : public QObject {
    Q_OBJECT
public:
    Session(qintptr socketDescriptor, int number, ServerAttachment &server, RecordCache &records,
            const QString &database, const SessionLimits &limits);
    ~Session() override;

public slots:
    // Runs on the session's thread once it has started.
    void start();
    // Ends the session with a shutting_down notice; safe to call more than once.
    void stop();

signals:
    void finished();

private:
    void processPending();
    void send(const QCborMap &message);
    void closeWithError(const QString &errorCode, const QString &text);
    void finish();
    void log(const QString &text);

    qintptr descriptor_;
    int number_;
    ServerAttachment &server_;
    RecordCache &records_;
    QString database_;
    SessionLimits limits_;
    QString peer_;
    QTcpSocket *socket_ = nullptr;
    LazyDeadline *idle_ = nullptr;
    LazyDeadline *settle_ = nullptr;
    // "session=N peer=P user=U ", made anew when the user logs in.
    QString logPrefix_;
    protocol::FrameReader reader_;
    std::unique_ptr<RequestHandler> handler_;
    bool finished_ = false;
    bool closing_ = false;
    bool processing_ = false;
};

} // namespace rivomar::server
