#include "server/serverlog.h"

#include <QByteArray>

#include <cstdio>
#include <ctime>
#include <mutex>

namespace rivomar::server {

namespace {

// The local time as "2026-12-15T11:53:14.123". The part up to the second is made once a
// second per thread: a line is written for every request, and a full local-time conversion
// for each cost more than the rest of the line.
QByteArray timestamp()
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    thread_local time_t madeFor = -1;
    thread_local char toTheSecond[32] = {};
    if (now.tv_sec != madeFor) {
        tm local{};
        ::localtime_r(&now.tv_sec, &local);
        std::strftime(toTheSecond, sizeof toTheSecond, "%Y-%m-%dT%H:%M:%S", &local);
        madeFor = now.tv_sec;
    }
    char stamp[48];
    const int length = std::snprintf(stamp, sizeof stamp, "%s.%03ld", toTheSecond, long(now.tv_nsec / 1000000));
    return QByteArray(stamp, length);
}

} // namespace

void logLine(const QString &text)
{
    QByteArray line = timestamp();
    line += ' ';
    line += text.toUtf8();
    line += '\n';
    static std::mutex mutex;
    const std::lock_guard lock(mutex);
    std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
    std::fflush(stderr);
}

} // namespace rivomar::server
