#include "server/serverlog.h"

#include <QDateTime>

#include <cstdio>
#include <mutex>

namespace rivomar::server {

void logLine(const QString &text)
{
    static std::mutex mutex;
    const QByteArray line = (QDateTime::currentDateTime().toString(Qt::ISODateWithMs) + u' ' + text + u'\n').toUtf8();
    const std::lock_guard lock(mutex);
    std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
    std::fflush(stderr);
}

} // namespace rivomar::server
