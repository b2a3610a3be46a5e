#pragma once

#include "data/vrijednosti.h"

#include <QCborMap>
#include <QList>
#include <QVariantList>

#include <optional>

namespace rivomar::protocol {

// The rows of a query reply, decoded by their column types.
struct QueryResult {
    QList<ColumnDescriptor> columns;
    QList<QVariantList> rows;

    // Nothing when the reply is not a well-formed query reply: a column descriptor that
    // does not parse, or a row whose length differs from the number of columns.
    static std::optional<QueryResult> fromReply(const QCborMap &reply);
};

} // namespace rivomar::protocol
