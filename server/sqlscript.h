#pragma once

#include <QString>
#include <QStringList>

namespace rivomar::server {

// Splits an isql-style script into statements: comments are dropped, quoted text is kept
// whole, and "SET TERM x ;" switches the terminator so procedure bodies keep their
// semicolons. The terminator itself is not part of a statement.
QStringList splitSqlScript(const QString &script);

} // namespace rivomar::server
