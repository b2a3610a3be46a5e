#pragma once

#include "data/okvir.h"

#include <QCborMap>
#include <QString>
#include <QTcpSocket>

#include <optional>

namespace rivomar::cli {

// A client of the wire protocol that waits for each reply: for scripts, tests and the
// load generator, never for a GUI thread.
class BlockingClient {
public:
    explicit BlockingClient(int timeoutMs = 30000);

    bool connectTo(const QString &host, quint16 port);
    void disconnect();
    bool isConnected() const { return socket_.state() == QAbstractSocket::ConnectedState; }

    // Sends the request with a fresh id and waits for the reply that echoes it. An error
    // frame with a null id (the server closing the connection) is returned as well.
    // Nothing when the connection ended or timed out first; errorString() says which.
    std::optional<QCborMap> call(QCborMap request);

    // Bytes as they are, for tests of what the server does with bad input.
    bool sendRaw(const QByteArray &bytes);
    // The next whole frame from the server.
    std::optional<QCborMap> readMessage();
    // True when the server closes the connection within the time limit.
    bool waitForClose();

    const QString &errorString() const { return error_; }

private:
    int timeoutMs_;
    QTcpSocket socket_;
    protocol::FrameReader reader_;
    qint64 nextId_ = 1;
    QString error_;
};

} // namespace rivomar::cli
