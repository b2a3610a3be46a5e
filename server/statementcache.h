#pragma once

#include "server/resultcolumn.h"

#include <QCborArray>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <memory>
#include <vector>

class QSqlQuery;

namespace rivomar::server {

// The statements a session prepared in its current transaction, by SQL text, so that a
// text the viewer sends again and again is prepared once: preparing costs the database
// several times what running a navigation query does. The driver ties a prepared statement
// to the transaction it was prepared in, so the owner clears the cache when that ends.
// At most kCapacity statements; the least recently used goes first.
class StatementCache {
public:
    static constexpr std::size_t kCapacity = 16;

    StatementCache();
    ~StatementCache();
    StatementCache(const StatementCache &) = delete;
    StatementCache &operator=(const StatementCache &) = delete;

    struct Statement {
        std::unique_ptr<QSqlQuery> query;
        // The parameters bound in its last run: a prepared statement keeps their values,
        // and those that the next run leaves out must be bound as null again.
        QStringList boundNames;
        // Its result columns, described once: the driver looks up every column of a
        // statement's record in the system tables, a query for each, which would cost a
        // navigation query more than running it.
        std::vector<ResultColumn> columns;
        QCborArray descriptors;
        bool described = false;
    };

    // The statement prepared for `sql`, or null.
    Statement *find(const QString &sql);
    Statement *keep(const QString &sql, std::unique_ptr<QSqlQuery> query);
    void forget(const QString &sql);
    void clear();

private:
    struct Entry {
        QString sql;
        Statement statement;
    };
    // Most recently used last.
    std::vector<Entry> entries_;
};

} // namespace rivomar::server
