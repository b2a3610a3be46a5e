#include "server/lazydeadline.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

using rivomar::server::LazyDeadline;

namespace {

// Runs the event loop for `ms`, or until `until` holds.
void runFor(int ms, const std::function<bool()> &until = [] { return false; })
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms && !until())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

} // namespace

TEST(LazyDeadline, FiresOnceAtTheLastDeadlineItWasPutOffTo)
{
    int fired = 0;
    QElapsedTimer sinceLast;
    qint64 firedAfterLast = -1;
    LazyDeadline deadline([&] { ++fired; firedAfterLast = sinceLast.elapsed(); }, nullptr);
    // Put off well ahead of the deadline, so that a loaded machine's pauses never let it
    // fall due in between.
    for (int i = 0; i < 6; ++i) {
        deadline.putOff(500);
        sinceLast.start();
        runFor(50);
    }
    EXPECT_EQ(fired, 0) << "put off before it was due";
    runFor(2000, [&] { return fired > 0; });
    EXPECT_EQ(fired, 1);
    EXPECT_GE(firedAfterLast, 490);
    runFor(300);
    EXPECT_EQ(fired, 1) << "single shot";
}

TEST(LazyDeadline, AnEarlierDeadlineReplacesALaterOneAndStopEndsIt)
{
    int fired = 0;
    LazyDeadline deadline([&] { ++fired; }, nullptr);
    deadline.putOff(60000);
    QElapsedTimer clock;
    clock.start();
    deadline.putOff(50);
    runFor(2000, [&] { return fired > 0; });
    EXPECT_EQ(fired, 1);
    EXPECT_LT(clock.elapsed(), 1000);

    deadline.putOff(50);
    deadline.stop();
    runFor(200);
    EXPECT_EQ(fired, 1);
}
