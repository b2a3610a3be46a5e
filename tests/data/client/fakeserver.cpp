/*
 * Accepts clients on a local port and decodes framed CBOR requests per connection. Login requests
 * are answered at once with user key 1. Every other request is counted, then left unanswered or
 * answered with a year record, sent after delayMs_. answer_ and delayMs_ are read when each
 * request arrives, so setAnswer affects later requests on connections that are already open.
 */
#include "fakeserver.h"

#include "core/tpodacigodine.h"
#include "data/okvir.h"
#include "data/poruke.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

using namespace rivomar;

// Each client gets its own FrameReader, so partial frames from different clients never mix.
struct FakeServer::Connection {
    QTcpSocket *socket = nullptr;
    protocol::FrameReader reader;
};

FakeServer::FakeServer(Answer answer, int delayMs)
    : answer_(answer)
    , delayMs_(delayMs)
{
    // Port 0 makes the system choose the port, and port() reports the one chosen.
    server_.listen(QHostAddress::LocalHost, 0);
    connect(&server_, &QTcpServer::newConnection, this, &FakeServer::accept);
}

FakeServer::~FakeServer() = default;

void FakeServer::setAnswer(Answer answer, int delayMs)
{
    answer_ = answer;
    delayMs_ = delayMs;
}

void FakeServer::accept()
{
    while (QTcpSocket *socket = server_.nextPendingConnection()) {
        // unique_ptr keeps each Connection at a fixed address while the vector grows, since the
        // readyRead lambda holds a raw pointer to it.
        auto &connection = connections_.emplace_back(std::make_unique<Connection>());
        connection->socket = socket;
        Connection *c = connection.get();
        connect(socket, &QTcpSocket::readyRead, this, [this, c] {
            c->reader.append(c->socket->readAll());
            // One read may hold several frames or part of one. next() yields only complete frames,
            // and a part stays buffered until the rest arrives.
            while (const auto request = c->reader.next()) {
                const QCborValue id = request->value(protocol::field::id);
                const QString op = request->value(protocol::field::op).toString();
                if (op == protocol::op::login) {
                    QCborMap reply = protocol::reply(id, protocol::op::login);
                    reply.insert(protocol::field::userKey, 1);
                    c->socket->write(protocol::encodeFrame(reply));
                    continue;
                }
                // Counted before the answer mode is checked, so requests are counted even when the
                // answer is Never.
                ++codedRequests_;
                if (answer_ == Answer::Never)
                    continue;
                TPodaciGodine record;
                // The request text, read as an integer, becomes the record's key. Text that is not
                // a number gives 0.
                record.PostaviKod(std::int32_t(request->value(protocol::field::text).toString().toInt()));
                QByteArray stream(reinterpret_cast<const char *>(record.bajtovi().data()),
                                  qsizetype(VelicinaPodatakaGodine));
                // Drops the last byte, so the stream is one byte shorter than
                // VelicinaPodatakaGodine.
                if (answer_ == Answer::ShortRecord)
                    stream.chop(1);
                QCborMap reply = protocol::reply(id, protocol::op::coded);
                reply.insert(protocol::field::message, protocol::kYearRecordReply);
                reply.insert(protocol::field::stream, stream);
                const QByteArray frame = protocol::encodeFrame(reply);
                // The frame is encoded now, so a later setAnswer cannot change it. QPointer skips
                // the delayed write if the socket is gone by then.
                QPointer<QTcpSocket> target = c->socket;
                QTimer::singleShot(delayMs_, this, [target, frame] {
                    if (target)
                        target->write(frame);
                });
            }
        });
    }
}
