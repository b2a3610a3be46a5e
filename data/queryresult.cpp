/*
 * Decodes a CBOR query reply into typed rows. fromReply checks the column and row arrays, parses
 * each column descriptor, and decodes every cell by its column's type, putting a LeftOutValue in
 * place of a memo or blob sent as undefined. isLeftOut recognises that placeholder by its meta
 * type.
 */
#include "data/queryresult.h"

#include "data/poruke.h"

#include <QCborArray>

namespace rivomar::protocol {

bool isLeftOut(const QVariant &value)
{
    return value.metaType() == QMetaType::fromType<LeftOutValue>();
}

std::optional<QueryResult> QueryResult::fromReply(const QCborMap &reply)
{
    const QCborValue columns = reply.value(field::columns);
    const QCborValue rows = reply.value(field::rows);
    if (!columns.isArray() || !rows.isArray())
        return std::nullopt;
    QueryResult result;
    for (const QCborValue &column : columns.toArray()) {
        const auto descriptor = ColumnDescriptor::fromCbor(column);
        if (!descriptor)
            return std::nullopt;
        result.columns.append(*descriptor);
    }
    const QCborArray rowArray = rows.toArray();
    result.rows.reserve(rowArray.size());
    for (const QCborValue &rowValue : rowArray) {
        const QCborArray row = rowValue.toArray();
        // One bad row rejects the whole reply: with three columns, a row of two cells or a
        // non-array row returns nothing.
        if (!rowValue.isArray() || row.size() != result.columns.size())
            return std::nullopt;
        QVariantList values;
        values.reserve(row.size());
        for (qsizetype i = 0; i < row.size(); ++i) {
            const ColumnType type = result.columns.at(i).type;
            const QCborValue cell = row.at(i);
            // Undefined in a column of any other type goes to decodeValue like any other cell.
            if (cell.isUndefined() && (type == ColumnType::Memo || type == ColumnType::Blob))
                values.append(QVariant::fromValue(LeftOutValue{}));
            else
                values.append(decodeValue(cell, type));
        }
        result.rows.append(std::move(values));
    }
    return result;
}

} // namespace rivomar::protocol
