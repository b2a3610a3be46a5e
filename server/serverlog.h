#pragma once

#include <QString>

namespace rivomar::server {

// One line to standard error with a timestamp, whole even when several session threads
// write at once. Callers never pass passwords, hashes or record contents.
void logLine(const QString &text);

} // namespace rivomar::server
