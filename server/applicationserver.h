#pragma once

#include "server/session.h"

#include <QHash>
#include <QTcpServer>

class QThread;

namespace rivomar::server {

// Accepts connections and gives each one a Session on a thread of its own, up to a limit;
// past it a new client gets a busy notice and is closed. Shutting down stops listening,
// asks every session to end and reports when the last one has.
class ApplicationServer : public QTcpServer {
    Q_OBJECT
public:
    // The attachment and the record cache must outlive the server.
    ApplicationServer(ServerAttachment &attachment, RecordCache &records, const QString &database, int maxSessions,
                      const SessionLimits &limits, QObject *parent = nullptr);
    ~ApplicationServer() override;

    void shutdown();
    int sessionCount() const { return int(sessions_.size()); }

signals:
    void allSessionsEnded();

protected:
    void incomingConnection(qintptr socketDescriptor) override;

private:
    void refuseBusy(qintptr socketDescriptor);
    void sessionEnded(QThread *thread);

    ServerAttachment &attachment_;
    RecordCache &records_;
    QString database_;
    int maxSessions_;
    SessionLimits limits_;
    int nextNumber_ = 1;
    bool shuttingDown_ = false;
    QHash<QThread *, Session *> sessions_;
};

} // namespace rivomar::server
