#pragma once

#include <QTcpServer>

#include <memory>
#include <vector>

// A stand-in for the application server that accepts any login and then answers coded
// requests in the way a test needs: not at all, late, or with a damaged stream.
class FakeServer : public QObject {
public:
    enum class Answer {
        Never,        // accepts the login, then stays silent
        Record,       // a whole record whose key is the requested one
        ShortRecord,  // a stream one byte shorter than a record
    };

    explicit FakeServer(Answer answer, int delayMs = 0);
    ~FakeServer() override;

    quint16 port() const { return server_.serverPort(); }
    void setAnswer(Answer answer, int delayMs = 0);
    int codedRequests() const { return codedRequests_; }

private:
    struct Connection;
    void accept();

    QTcpServer server_;
    Answer answer_;
    int delayMs_;
    int codedRequests_ = 0;
    std::vector<std::unique_ptr<Connection>> connections_;
};
