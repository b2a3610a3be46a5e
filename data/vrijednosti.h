#pragma once

#include <QCborMap>
#include <QCborValue>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <optional>

// How column values and query parameters travel: one encoding per column type, so that a
// value read from the database arrives at the client with the same meaning, and a change
// time compares equal to itself through server, wire and cache.
namespace rivomar::protocol {

enum class ColumnType {
    SmallInt,  // CBOR integer
    Integer,   // CBOR integer
    BigInt,    // CBOR integer
    Float,     // CBOR float
    Numeric,   // decimal text, "-123.45"
    Date,      // CBOR float: day number, whole
    Time,      // CBOR float: fraction of a day
    Timestamp, // CBOR float: day number with the time of day as fraction
    String,    // text
    Memo,      // text
    Blob,      // byte string
    Boolean,   // CBOR true or false
};

QString columnTypeName(ColumnType type);
std::optional<ColumnType> columnTypeFromName(const QString &name);

// One column of a query reply. size: characters for String, bytes for the fixed-size
// types, 0 for Memo and Blob; for Numeric, precision holds the digits and scale those
// after the decimal point.
struct ColumnDescriptor {
    QString name;
    ColumnType type = ColumnType::String;
    int size = 0;
    int precision = 0;
    int scale = 0;

    QCborMap toCbor() const;
    static std::optional<ColumnDescriptor> fromCbor(const QCborValue &value);

    friend bool operator==(const ColumnDescriptor &, const ColumnDescriptor &) = default;
};

// Day numbers of core/datum.h. Date and time are taken as wall-clock fields, never
// shifted by a time zone.
double dayNumberOf(const QDateTime &moment);
double dayNumberOf(const QDate &date);
// Wall-clock fields in a QDateTime of Qt::UTC, so that no local-time rule moves them.
QDateTime momentOfDayNumber(double dayNumber);

// A null or invalid QVariant becomes CBOR null whatever the type.
QCborValue encodeValue(const QVariant &value, ColumnType type);
// The inverse: Numeric gives a QString of the decimal text, Date a QDate, Time a QTime,
// Timestamp a QDateTime. A value of the wrong CBOR kind gives an invalid QVariant.
QVariant decodeValue(const QCborValue &value, ColumnType type);

// Query parameters: integers, floats, text, bytes, booleans and null travel as plain CBOR;
// a QDate or QDateTime as a map {"type": "date"|"timestamp", "value": day number}.
QCborValue encodeParameter(const QVariant &value);
// Nothing when the CBOR is not one of the forms above.
std::optional<QVariant> decodeParameter(const QCborValue &value);

} // namespace rivomar::protocol
