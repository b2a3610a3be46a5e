/*
 * Converts between Qt values and the CBOR forms exchanged with the server: column descriptors as
 * maps with name, type, size and, for numeric columns, precision and scale; column values by their
 * declared column type; and query parameters by their own Qt type. Dates and timestamps travel as
 * day numbers from core/datum, and times as a fraction of a day. Decoders return a null QVariant
 * or std::nullopt when a value's CBOR kind does not fit, rather than guessing.
 */
#include "data/vrijednosti.h"

#include "core/datum.h"


#include <array>
#include <cmath>
#include <utility>

namespace rivomar::protocol {

namespace {

constexpr double kMillisecondsPerDay = 86400000.0;

// One table serves both directions, so a name written by columnTypeName is read back by
// columnTypeFromName; names compare exactly, letter case included.
const std::array<std::pair<ColumnType, const char *>, 12> kTypeNames = {{
    {ColumnType::SmallInt, "smallint"},
    {ColumnType::Integer, "integer"},
    {ColumnType::BigInt, "bigint"},
    {ColumnType::Float, "float"},
    {ColumnType::Numeric, "numeric"},
    {ColumnType::Date, "date"},
    {ColumnType::Time, "time"},
    {ColumnType::Timestamp, "timestamp"},
    {ColumnType::String, "string"},
    {ColumnType::Memo, "memo"},
    {ColumnType::Blob, "blob"},
    {ColumnType::Boolean, "boolean"},
}};

const QString kName = QStringLiteral("name");
const QString kType = QStringLiteral("type");
const QString kSize = QStringLiteral("size");
const QString kPrecision = QStringLiteral("precision");
const QString kScale = QStringLiteral("scale");
const QString kValue = QStringLiteral("value");
const QString kDate = QStringLiteral("date");
const QString kTimestamp = QStringLiteral("timestamp");

} // namespace

QString columnTypeName(ColumnType type)
{
    for (const auto &[t, name] : kTypeNames)
        if (t == type)
            return QString::fromLatin1(name);
    // An enum value absent from the table gives an empty name, which columnTypeFromName rejects.
    return {};
}

std::optional<ColumnType> columnTypeFromName(const QString &name)
{
    for (const auto &[t, n] : kTypeNames)
        if (name == QLatin1StringView(n))
            return t;
    return std::nullopt;
}

QCborMap ColumnDescriptor::toCbor() const
{
    QCborMap map;
    map.insert(kName, name);
    map.insert(kType, columnTypeName(type));
    map.insert(kSize, size);
    // Precision and scale are written only for numeric columns; fromCbor reads their absence as 0.
    if (type == ColumnType::Numeric) {
        map.insert(kPrecision, precision);
        map.insert(kScale, scale);
    }
    return map;
}

std::optional<ColumnDescriptor> ColumnDescriptor::fromCbor(const QCborValue &value)
{
    const QCborMap map = value.toMap();
    const auto type = columnTypeFromName(map.value(kType).toString());
    // A descriptor needs a string name, a known type name and an integer size; anything else,
    // including a value that is not a map, rejects it whole.
    if (!map.value(kName).isString() || !type || !map.value(kSize).isInteger())
        return std::nullopt;
    ColumnDescriptor column;
    column.name = map.value(kName).toString();
    column.type = *type;
    column.size = int(map.value(kSize).toInteger());
    column.precision = int(map.value(kPrecision).toInteger());
    column.scale = int(map.value(kScale).toInteger());
    return column;
}

double dayNumberOf(const QDateTime &moment)
{
    // The date and time fields are taken as they stand in the moment's own time spec, without
    // conversion to UTC.
    const QDate d = moment.date();
    const QTime t = moment.time();
    return DanIzTrenutka({d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), t.msec()});
}

double dayNumberOf(const QDate &date)
{
    return DanIzDatuma(date.year(), date.month(), date.day());
}

QDateTime momentOfDayNumber(double dayNumber)
{
    // NaN and infinities are refused before reaching TrenutakIzDana; a GreskaDatuma thrown by it
    // also yields an invalid QDateTime, which decodeParameter tests with isValid().
    if (!std::isfinite(dayNumber))
        return {};
    try {
        const KalendarskiTrenutak t = TrenutakIzDana(dayNumber);
        return QDateTime(QDate(t.godina, t.mjesec, t.dan),
                         QTime(t.sat, t.minuta, t.sekunda, t.milisekunda), Qt::UTC);
    } catch (const GreskaDatuma &) {
        return {};
    }
}

QCborValue encodeValue(const QVariant &value, ColumnType type)
{
    if (!value.isValid() || value.isNull())
        return QCborValue(QCborValue::Null);
    switch (type) {
    case ColumnType::SmallInt:
    case ColumnType::Integer:
    case ColumnType::BigInt:
        return QCborValue(value.toLongLong());
    case ColumnType::Float:
        return QCborValue(value.toDouble());
    case ColumnType::Numeric:
        // A double is written with 17 significant digits, enough to read back the same double; any
        // other value goes as its own string, keeping its decimal digits as given.
        if (value.typeId() == QMetaType::Double)
            return QCborValue(QString::number(value.toDouble(), 'g', 17));
        return QCborValue(value.toString());
    case ColumnType::Date:
        return QCborValue(dayNumberOf(value.toDate()));
    case ColumnType::Time:
        // Example: 06:00 is 21600000 ms, sent as 0.25.
        return QCborValue(value.toTime().msecsSinceStartOfDay() / kMillisecondsPerDay);
    case ColumnType::Timestamp:
        return QCborValue(dayNumberOf(value.toDateTime()));
    case ColumnType::String:
    case ColumnType::Memo:
        return QCborValue(value.toString());
    case ColumnType::Blob:
        return QCborValue(value.toByteArray());
    case ColumnType::Boolean:
        return QCborValue(value.toBool());
    }
    // Reached only for a type value outside the enumerators.
    return QCborValue(QCborValue::Null);
}

QVariant decodeValue(const QCborValue &value, ColumnType type)
{
    if (value.isNull())
        return {};
    switch (type) {
    case ColumnType::SmallInt:
    case ColumnType::Integer:
    case ColumnType::BigInt:
        // Integer columns accept only CBOR integers, while Float also takes an integer, e.g. 3
        // read as 3.0.
        return value.isInteger() ? QVariant(value.toInteger()) : QVariant();
    case ColumnType::Float:
        return value.isDouble() || value.isInteger() ? QVariant(value.toDouble()) : QVariant();
    case ColumnType::Numeric:
    case ColumnType::String:
    case ColumnType::Memo:
        return value.isString() ? QVariant(value.toString()) : QVariant();
    case ColumnType::Date:
        return value.isDouble() || value.isInteger() ? QVariant(momentOfDayNumber(value.toDouble()).date())
                                                     : QVariant();
    case ColumnType::Time:
        // A time must be a CBOR double in [0, 1); 0.25 becomes 21600000 ms, i.e. 06:00, while an
        // integer 0 is refused.
        if (!value.isDouble() || value.toDouble() < 0.0 || value.toDouble() >= 1.0)
            return {};
        return QTime::fromMSecsSinceStartOfDay(int(std::lround(value.toDouble() * kMillisecondsPerDay)));
    case ColumnType::Timestamp:
        return value.isDouble() || value.isInteger() ? QVariant(momentOfDayNumber(value.toDouble()))
                                                     : QVariant();
    case ColumnType::Blob:
        return value.isByteArray() ? QVariant(value.toByteArray()) : QVariant();
    case ColumnType::Boolean:
        return value.isBool() ? QVariant(value.toBool()) : QVariant();
    }
    return {};
}

QCborValue encodeParameter(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QCborValue(QCborValue::Null);
    // No column type is known for a bound parameter, so its Qt type picks the CBOR kind; any type
    // not listed, QString included, goes as text.
    switch (value.typeId()) {
    case QMetaType::Bool:
        return QCborValue(value.toBool());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return QCborValue(value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return QCborValue(value.toDouble());
    case QMetaType::QByteArray:
        return QCborValue(value.toByteArray());
    // Dates and timestamps are wrapped in a map tagged by kind, because a bare day number would
    // decode as a plain double.
    case QMetaType::QDate: {
        QCborMap map;
        map.insert(kType, kDate);
        map.insert(kValue, dayNumberOf(value.toDate()));
        return map;
    }
    case QMetaType::QDateTime: {
        QCborMap map;
        map.insert(kType, kTimestamp);
        map.insert(kValue, dayNumberOf(value.toDateTime()));
        return map;
    }
    default:
        return QCborValue(value.toString());
    }
}

std::optional<QVariant> decodeParameter(const QCborValue &value)
{
    switch (value.type()) {
    case QCborValue::Null:
        return QVariant();
    case QCborValue::False:
    case QCborValue::True:
        return QVariant(value.toBool());
    case QCborValue::Integer:
        return QVariant(value.toInteger());
    case QCborValue::Double:
        return QVariant(value.toDouble());
    case QCborValue::String:
        return QVariant(value.toString());
    case QCborValue::ByteArray:
        return QVariant(value.toByteArray());
    case QCborValue::Map: {
        const QCborMap map = value.toMap();
        const QString kind = map.value(kType).toString();
        const QCborValue day = map.value(kValue);
        // The map must hold exactly two keys with a numeric day; an unknown kind, or a day that
        // converts to no valid moment, is refused.
        if (map.size() != 2 || !(day.isDouble() || day.isInteger()))
            return std::nullopt;
        const QDateTime moment = momentOfDayNumber(day.toDouble());
        if (!moment.isValid())
            return std::nullopt;
        if (kind == kDate)
            return QVariant(moment.date());
        if (kind == kTimestamp)
            return QVariant(moment);
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

} // namespace rivomar::protocol
