/*
 * Turns a column description from Qt's QIBASE driver into a protocol column descriptor, then
 * encodes each value of that column for the wire. The constructor clears the nullable bit from the
 * driver's type code and maps it to a column type and a byte size, plus precision and scale for
 * scaled integers. encode then uses that stored type, and a flag for fixed-length text, to choose
 * how a QVariant becomes a QCborValue.
 */
#include "server/resultcolumn.h"

namespace rivomar::server {

namespace {

// Firebird's SQL type codes (ibase.h); the driver reports them with the low bit set for
// nullable columns.
enum FirebirdType {
    SqlVarying = 448,
    SqlText = 452,
    SqlDouble = 480,
    SqlFloat = 482,
    SqlLong = 496,
    SqlShort = 500,
    SqlTimestamp = 510,
    SqlBlob = 520,
    SqlDFloat = 530,
    SqlTime = 560,
    SqlDate = 570,
    SqlInt64 = 580,
    SqlBoolean = 32764,
};

constexpr int kBytesPerCharacter = 4;

} // namespace

ResultColumn::ResultColumn(const QSqlField &field)
{
    using protocol::ColumnType;
    descriptor_.name = field.name();
    const int length = field.length();
    const int scale = field.precision();
    // The nullable bit is cleared first, so a nullable INTEGER reported as 497 is handled as 496,
    // like its non-null form.
    switch (field.typeID() & ~1) {
    case SqlShort:
    case SqlLong:
    case SqlInt64: {
        // The storage width comes from the type code alone: 2, 4 or 8 bytes. It is kept as the
        // size even when the column becomes Numeric.
        const int bytes = (field.typeID() & ~1) == SqlShort ? 2 : (field.typeID() & ~1) == SqlLong ? 4 : 8;
        if (scale > 0) {
            // For scaled integers the driver reports the declared digits as the length.
            descriptor_.type = ColumnType::Numeric;
            descriptor_.precision = length;
            descriptor_.scale = scale;
        } else {
            descriptor_.type = bytes == 2 ? ColumnType::SmallInt : bytes == 4 ? ColumnType::Integer : ColumnType::BigInt;
        }
        descriptor_.size = bytes;
        break;
    }
    case SqlFloat:
        descriptor_.type = ColumnType::Float;
        descriptor_.size = 4;
        break;
    case SqlDouble:
    case SqlDFloat:
        descriptor_.type = ColumnType::Float;
        descriptor_.size = 8;
        break;
    case SqlDate:
        descriptor_.type = ColumnType::Date;
        descriptor_.size = 4;
        break;
    case SqlTime:
        descriptor_.type = ColumnType::Time;
        descriptor_.size = 4;
        break;
    case SqlTimestamp:
        descriptor_.type = ColumnType::Timestamp;
        descriptor_.size = 8;
        break;
    case SqlBlob:
        // The driver passes a blob's character set as its scale: none for binary blobs,
        // the connection's for text blobs.
        descriptor_.type = scale > 0 ? ColumnType::Memo : ColumnType::Blob;
        descriptor_.size = 0;
        break;
    case SqlBoolean:
        descriptor_.type = ColumnType::Boolean;
        descriptor_.size = 1;
        break;
    case SqlText:
        fixedChar_ = true;
        descriptor_.type = ColumnType::String;
        // A character count from the UTF-8 byte length: a length of 40 gives a size of 10.
        descriptor_.size = length / kBytesPerCharacter;
        break;
    case SqlVarying:
    default:
        descriptor_.type = ColumnType::String;
        descriptor_.size = length / kBytesPerCharacter;
        break;
    }
}

QCborValue ResultColumn::encode(const QVariant &value) const
{
    using protocol::ColumnType;
    // A null or invalid value becomes CBOR null, whatever the column's type.
    if (value.isNull() || !value.isValid())
        return QCborValue(QCborValue::Null);
    switch (descriptor_.type) {
    case ColumnType::Memo:
        return QCborValue(value.typeId() == QMetaType::QByteArray ? QString::fromUtf8(value.toByteArray())
                                                                 : value.toString());
    case ColumnType::Numeric: {
        // The driver drops trailing zeros; the declared scale keeps them, as in "12.50".
        QString text = value.typeId() == QMetaType::Double ? QString::number(value.toDouble(), 'f', descriptor_.scale)
                                                          : value.toString();
        // Trace for scale 2: "12.5" has its point at 2 and one decimal, so one zero is added. "12"
        // first gets a point appended and ends as "12.00".
        qsizetype point = text.indexOf(u'.');
        if (point < 0) {
            point = text.size();
            text += u'.';
        }
        const qsizetype decimals = text.size() - point - 1;
        if (decimals < descriptor_.scale)
            text += QString(descriptor_.scale - decimals, u'0');
        return QCborValue(text);
    }
    case ColumnType::String:
        if (fixedChar_)
            return QCborValue(value.toString().left(descriptor_.size));
        return QCborValue(value.toString());
    default:
        // Every other type goes to the shared protocol encoder with its column type: fixed-width
        // numbers, dates, times, timestamps, booleans and binary blobs.
        return protocol::encodeValue(value, descriptor_.type);
    }
}

} // namespace rivomar::server
