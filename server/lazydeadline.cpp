/*
 * due_ holds the real deadline and armedFor_ the moment the QTimer will fire. putOff restarts the
 * timer only to fire earlier, and fired re-arms for the remainder until due_ has passed.
 */
#include "server/lazydeadline.h"

#include <algorithm>

namespace rivomar::server {

LazyDeadline::LazyDeadline(std::function<void()> expired, QObject *parent)
    : QObject(parent)
    , expired_(std::move(expired))
{
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &LazyDeadline::fired);
}

void LazyDeadline::putOff(int ms)
{
    due_.setRemainingTime(ms);
    // A later deadline leaves the running timer alone; fired waits out the difference.
    if (!timer_.isActive() || due_ < armedFor_) {
        armedFor_ = due_;
        timer_.start(ms);
    }
}

void LazyDeadline::stop()
{
    timer_.stop();
}

void LazyDeadline::fired()
{
    if (!due_.hasExpired()) {
        // The remainder is at least 1 ms, so the timer never restarts with zero.
        const int rest = int(std::max<qint64>(1, due_.remainingTime()));
        armedFor_.setRemainingTime(rest);
        timer_.start(rest);
        return;
    }
    expired_();
}

} // namespace rivomar::server
