#pragma once

#include "data/vrijednosti.h"

#include <QCborMap>
#include <QList>
#include <QMetaType>
#include <QVariant>
#include <QVariantList>

#include <optional>

namespace rivomar::protocol {

// Stands in a row for a memo or blob value that the query left out of its rows (sent as
// CBOR undefined); the value itself is fetched alone when it is wanted.
struct LeftOutValue {};

bool isLeftOut(const QVariant &value);

// The rows of a query reply, decoded by their column types.
struct QueryResult {
    QList<ColumnDescriptor> columns;
    QList<QVariantList> rows;

    // Nothing when the reply is not a well-formed query reply: a column descriptor that
    // does not parse, or a row whose length differs from the number of columns. A memo or
    // blob left out of the rows becomes a LeftOutValue.
    static std::optional<QueryResult> fromReply(const QCborMap &reply);
};

} // namespace rivomar::protocol

Q_DECLARE_METATYPE(rivomar::protocol::LeftOutValue)
