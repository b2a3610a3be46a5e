#pragma once

#include <QStringList>

namespace rivomar::server {

// "rivomar-server serve": the arguments after the subcommand. Returns the exit status:
// 0 after a clean shutdown, 1 when the database or the port cannot be opened, 2 on bad
// arguments. Needs a QCoreApplication.
int runServe(const QStringList &arguments);

} // namespace rivomar::server
