#pragma once

#include <QStringList>

namespace rivomar::server {

// "rivomar-server user add|passwd|remove NAME --database PATH", the password of add and
// passwd read from standard input (one line). Exit status 0, 1 on failure, 2 on bad
// arguments.
int runUserCommand(const QStringList &arguments);

// "rivomar-server migrate-passwords --database PATH".
int runMigratePasswords(const QStringList &arguments);

} // namespace rivomar::server
