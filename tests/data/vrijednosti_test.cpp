/*
 * Tests how values cross the wire. encodeValue and decodeValue map a QVariant to CBOR by
 * ColumnType and back. Dates, timestamps and times travel as day numbers counted from 1899-12-30,
 * and numerics travel as strings. Further tests cover CBOR of the wrong kind, out-of-range day
 * numbers, typed parameters from encodeParameter and ColumnDescriptor round trips.
 */
#include "data/vrijednosti.h"

#include <QCborArray>

#include <gtest/gtest.h>

using namespace rivomar::protocol;

TEST(Vrijednosti, ValuesSurviveEncodingByColumnType)
{
    // Milliseconds are included, so the day number has to carry fractions of a second.
    const QDateTime moment(QDate(2004, 3, 28), QTime(2, 30, 15, 250), Qt::UTC);
    struct Case {
        ColumnType type;
        QVariant value;
        QCborValue wire;
    };
    // Day number worked examples: 1899-12-30 is 0.0 and the day before is -1.0. 1900-01-01 18:00
    // is 2 days plus 18/24, giving 2.75. A Time of 12:00 is half a day, giving 0.5.
    const Case cases[] = {
        {ColumnType::SmallInt, QVariant(short(-5)), QCborValue(-5)},
        {ColumnType::BigInt, QVariant(qlonglong(1) << 40), QCborValue(qint64(1) << 40)},
        {ColumnType::Float, QVariant(-10000.0), QCborValue(-10000.0)},
        {ColumnType::Numeric, QVariant(QStringLiteral("5034567.125")), QCborValue(QStringLiteral("5034567.125"))},
        {ColumnType::Date, QVariant(QDate(1899, 12, 30)), QCborValue(0.0)},
        {ColumnType::Date, QVariant(QDate(1899, 12, 29)), QCborValue(-1.0)},
        {ColumnType::Timestamp, QVariant(QDateTime(QDate(1900, 1, 1), QTime(18, 0), Qt::UTC)), QCborValue(2.75)},
        {ColumnType::Timestamp, QVariant(moment), QCborValue(dayNumberOf(moment))},
        {ColumnType::Time, QVariant(QTime(12, 0)), QCborValue(0.5)},
        {ColumnType::Memo, QVariant(QStringLiteral("Šćžđč")), QCborValue(QStringLiteral("Šćžđč"))},
        {ColumnType::Blob, QVariant(QByteArray("\0\xff", 2)), QCborValue(QByteArray("\0\xff", 2))},
        {ColumnType::Boolean, QVariant(true), QCborValue(true)},
        {ColumnType::String, QVariant(), QCborValue(QCborValue::Null)},
    };
    for (const Case &c : cases) {
        const QCborValue wire = encodeValue(c.value, c.type);
        EXPECT_EQ(wire, c.wire) << columnTypeName(c.type).toStdString();
        // Each value must decode from its wire form back to an equal QVariant.
        EXPECT_EQ(decodeValue(wire, c.type), c.value) << columnTypeName(c.type).toStdString();
    }
}

TEST(Vrijednosti, ATimestampKeepsItsDayNumberThroughTheWire)
{
    // A change time read back from the wire must compare equal to the one that was sent.
    for (double day : {0.0, 38000.123456789, 45291.999988426, -700.25}) {
        const QCborValue wire = encodeValue(momentOfDayNumber(day), ColumnType::Timestamp);
        // A tolerance of 1e-8 day is under a millisecond (1e-8 × 86400 s ≈ 0.86 ms).
        EXPECT_NEAR(wire.toDouble(), day, 1e-8) << day;
        const QDateTime back = decodeValue(wire, ColumnType::Timestamp).toDateTime();
        // Decoding and taking the day number again must give exactly the double that was sent,
        // with no rounding drift.
        EXPECT_EQ(dayNumberOf(back), wire.toDouble()) << day;
    }
}

TEST(Vrijednosti, WrongWireKindsDecodeToNothing)
{
    // Text for Integer, bytes for Memo and a double for Time are each the wrong CBOR kind, so each
    // decodes to an invalid QVariant.
    EXPECT_FALSE(decodeValue(QCborValue(QStringLiteral("5")), ColumnType::Integer).isValid());
    EXPECT_FALSE(decodeValue(QCborValue(QByteArray("x")), ColumnType::Memo).isValid());
    EXPECT_FALSE(decodeValue(QCborValue(1.5), ColumnType::Time).isValid());
    // 1e12 days lies outside what a QDateTime can hold, so no moment is produced.
    EXPECT_FALSE(momentOfDayNumber(1e12).isValid());
}

TEST(Vrijednosti, ParametersKeepTheirKind)
{
    const QVariant values[] = {QVariant(42), QVariant(2.5), QVariant(QStringLiteral("Sava")),
                               QVariant(QByteArray("ab")), QVariant(QDate(2004, 2, 29)),
                               QVariant(QDateTime(QDate(2004, 2, 29), QTime(13, 5), Qt::UTC))};
    for (const QVariant &v : values) {
        const auto back = decodeParameter(encodeParameter(v));
        ASSERT_TRUE(back) << v.typeName();
        // Compared through toString, so the text form of each value must survive the round trip.
        EXPECT_EQ(back->toString(), v.toString()) << v.typeName();
    }
    // Refused in turn: an unknown type name, a date whose day number is out of range, and an array
    // where a map is needed.
    EXPECT_FALSE(decodeParameter(QCborMap{{QStringLiteral("type"), QStringLiteral("x")}, {QStringLiteral("value"), 1}}));
    EXPECT_FALSE(decodeParameter(QCborMap{{QStringLiteral("type"), QStringLiteral("date")}, {QStringLiteral("value"), 1e15}}));
    EXPECT_FALSE(decodeParameter(QCborArray{1}));
}

TEST(Vrijednosti, ColumnDescriptorsRoundTrip)
{
    const ColumnDescriptor numeric{QStringLiteral("GK_KOORDINATA_X"), ColumnType::Numeric, 8, 15, 2};
    EXPECT_EQ(ColumnDescriptor::fromCbor(numeric.toCbor()), numeric);
    // "decimal" is not a known type name, so the whole descriptor is refused.
    EXPECT_FALSE(ColumnDescriptor::fromCbor(QCborMap{{QStringLiteral("name"), QStringLiteral("A")},
                                                     {QStringLiteral("type"), QStringLiteral("decimal")},
                                                     {QStringLiteral("size"), 4}}));
}
