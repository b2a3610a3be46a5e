#pragma once

#include <QString>

#include <optional>

namespace rivomar::server {

// Checks on the SQL pieces that clients send. The database user of a session already
// refuses writes; these checks keep out, before anything reaches the database, the
// statements that could run with that user's rights but are not reads.

// True when the first word, after blanks and comments, is SELECT or WITH.
bool isReadStatement(const QString &sql);

// A plain or double-quoted SQL identifier, as a table or column name of a fetch.
bool isIdentifier(const QString &name);

// The condition of a single-value fetch: "where COLUMN = KEY" or "where TABLE.COLUMN = KEY"
// with an integer key, in any letter case and spacing; the key becomes a bound parameter.
struct FetchCondition {
    QString column;
    qint64 key = 0;
};
std::optional<FetchCondition> parseFetchCondition(const QString &condition);

} // namespace rivomar::server
