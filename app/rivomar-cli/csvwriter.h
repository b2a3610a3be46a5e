#pragma once

#include "data/queryresult.h"

#include <QByteArray>

namespace rivomar::cli {

// A query result as CSV (RFC 4180: comma, CRLF, double quotes where needed) with a
// header line of column names. Dates are written yyyy-mm-dd, timestamps
// yyyy-mm-ddThh:mm:ss.zzz, blobs in base64, nulls as empty fields.
QByteArray toCsv(const protocol::QueryResult &result);

// One value as text in the same forms.
QString csvText(const QVariant &value, protocol::ColumnType type);

} // namespace rivomar::cli
