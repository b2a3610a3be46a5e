/*
 * Keeps prepared statements in a small vector ordered by last use and searched linearly by SQL
 * text.
 */
#include "server/statementcache.h"

#include <QSqlQuery>

#include <algorithm>

namespace rivomar::server {

StatementCache::StatementCache() = default;
StatementCache::~StatementCache() = default;

StatementCache::Statement *StatementCache::find(const QString &sql)
{
    const auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry &e) { return e.sql == sql; });
    if (it == entries_.end())
        return nullptr;
    // Moving the hit to the back marks it most recent; since elements move, a pointer from any
    // earlier call is stale after this one, as after keep, forget and clear.
    std::rotate(it, it + 1, entries_.end());
    return &entries_.back().statement;
}

StatementCache::Statement *StatementCache::keep(const QString &sql, std::unique_ptr<QSqlQuery> query)
{
    forget(sql);
    // Forgetting first keeps texts unique; at 16 entries the front one, least recently used, goes.
    if (entries_.size() >= kCapacity)
        entries_.erase(entries_.begin());
    entries_.push_back(Entry{sql, Statement{std::move(query), {}, {}, {}, false}});
    return &entries_.back().statement;
}

void StatementCache::forget(const QString &sql)
{
    std::erase_if(entries_, [&](const Entry &e) { return e.sql == sql; });
}

void StatementCache::clear()
{
    entries_.clear();
}

} // namespace rivomar::server
