/*
 * Turns a query result into CSV text. csvText renders one value by its column type, quoted wraps a
 * field in double quotes only when needed, and toCsv joins the header and the rows with commas and
 * CRLF before encoding the whole text as UTF-8.
 */
#include "app/rivomar-cli/csvwriter.h"

#include <QLocale>

namespace rivomar::cli {

namespace {

QString quoted(const QString &text)
{
    // Only a comma, a double quote, LF or CR forces quoting. For example, 5"x becomes "5""x",
    // while plain text is returned as it is.
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n') && !text.contains(u'\r'))
        return text;
    QString escaped = text;
    escaped.replace(u'"', QStringLiteral("\"\""));
    return u'"' + escaped + u'"';
}

} // namespace

QString csvText(const QVariant &value, protocol::ColumnType type)
{
    using protocol::ColumnType;
    // Both an invalid QVariant and a null one give an empty field; this is how nulls reach the
    // CSV.
    if (!value.isValid() || value.isNull())
        return {};
    switch (type) {
    case ColumnType::Float:
        // FloatingPointShortest writes the fewest digits that read back to the same double, so 0.1
        // stays 0.1.
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    case ColumnType::Date:
        return value.toDate().toString(Qt::ISODate);
    case ColumnType::Time:
        // Milliseconds are always written, so 7:05 becomes 07:05:00.000.
        return value.toTime().toString(QStringLiteral("HH:mm:ss.zzz"));
    case ColumnType::Timestamp:
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    case ColumnType::Blob:
        return QString::fromLatin1(value.toByteArray().toBase64());
    case ColumnType::Boolean:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    default:
        return value.toString();
    }
}

QByteArray toCsv(const protocol::QueryResult &result)
{
    QString out;
    QStringList fields;
    for (const auto &column : result.columns)
        fields.append(quoted(column.name));
    out += fields.join(u',') + QStringLiteral("\r\n");
    for (const QVariantList &row : result.rows) {
        fields.clear();
        // Each value is formatted by the type of the column at the same position.
        for (qsizetype i = 0; i < row.size(); ++i)
            fields.append(quoted(csvText(row.at(i), result.columns.at(i).type)));
        out += fields.join(u',') + QStringLiteral("\r\n");
    }
    return out.toUtf8();
}

} // namespace rivomar::cli
