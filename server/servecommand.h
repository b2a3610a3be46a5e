#pragma once

#include <QStringList>

class QProcess;

namespace rivomar::server {

// "rivomar-server serve": the arguments after the subcommand. Returns the exit status:
// 0 after a clean shutdown, 1 when the database or the port cannot be opened, 2 on bad
// arguments. Needs a QCoreApplication.
int runServe(const QStringList &arguments);

// For programs that start "serve" with its standard error going to `logPath` (as tests and
// benchmarks do, with --port 0): waits until the server says where it listens and returns
// that port, or 0 when the process ends or `timeoutMs` runs out first.
quint16 waitUntilListening(QProcess &server, const QString &logPath, int timeoutMs);

} // namespace rivomar::server
