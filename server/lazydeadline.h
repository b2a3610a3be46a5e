#pragma once

#include <QDeadlineTimer>
#include <QObject>
#include <QTimer>

#include <functional>

namespace rivomar::server {

// A single-shot timeout that is put off on every request. Putting it off only notes the new
// deadline, a clock read; the timer, when it fires before the deadline, waits out the rest.
// Restarting a QTimer per request instead costs a timer registration each time.
class LazyDeadline : public QObject {
public:
    LazyDeadline(std::function<void()> expired, QObject *parent);

    // Due `ms` from now, earlier or later than before.
    void putOff(int ms);
    void stop();

private:
    void fired();

    QTimer timer_;
    QDeadlineTimer due_;
    QDeadlineTimer armedFor_;
    std::function<void()> expired_;
};

} // namespace rivomar::server
