#pragma once

#include <QObject>

class QSocketNotifier;

namespace rivomar::server {

// Turns SIGTERM and SIGINT into a Qt signal on the thread that created the watcher:
// the handler only writes to a socket pair, which is all a signal handler may safely do.
class ShutdownSignal : public QObject {
    Q_OBJECT
public:
    explicit ShutdownSignal(QObject *parent = nullptr);
    ~ShutdownSignal() override;

signals:
    void received(int signalNumber);

private:
    QSocketNotifier *notifier_ = nullptr;
};

} // namespace rivomar::server
