/*
 * Tests the frame codec. A frame is a 4-byte big-endian payload length followed by a zlib stream
 * of one CBOR map, as withPrefix and deflateBytes build it. FrameReader takes bytes in any chunks
 * through append and returns whole maps from next. FrameLimits cap the frame length, the inflated
 * size, the nesting depth and the item count, and each breach sets its own FrameError. After an
 * error the reader drops buffered bytes and stays failed. encodeFrame must refuse maps the
 * receiving side would refuse under the same limits.
 */
#include "data/okvir.h"

#include <QCborArray>
#include <QCborStreamWriter>
#include <QCborValue>
#include <QtEndian>

#include <gtest/gtest.h>
#include <random>
#include <zlib.h>

using namespace rivomar::protocol;

namespace {

QByteArray deflateBytes(const QByteArray &raw)
{
    // compressBound gives the worst-case output size; compress2 at level 9 then sets size to the
    // real length, and the buffer is cut to it.
    uLongf size = compressBound(uLong(raw.size()));
    QByteArray out(qsizetype(size), Qt::Uninitialized);
    compress2(reinterpret_cast<Bytef *>(out.data()), &size,
              reinterpret_cast<const Bytef *>(raw.constData()), uLong(raw.size()), 9);
    out.resize(qsizetype(size));
    return out;
}

QByteArray withPrefix(const QByteArray &payload)
{
    QByteArray frame(4, Qt::Uninitialized);
    // The prefix counts only the payload, not its own four bytes.
    qToBigEndian(quint32(payload.size()), frame.data());
    return frame + payload;
}

// Mixes an integer, text with a non-ASCII letter and a 1000-byte blob, so the round trip covers
// several CBOR kinds.
QCborMap sample()
{
    QCborMap map;
    map.insert(QStringLiteral("id"), 7);
    map.insert(QStringLiteral("op"), QStringLiteral("query"));
    map.insert(QStringLiteral("sql"), QStringLiteral("select IME from postaje where IME = 'Čazma'"));
    map.insert(QStringLiteral("blob"), QByteArray(1000, '\x01'));
    return map;
}

// CBOR of a map holding `depth` arrays inside each other.
QByteArray nestedCbor(int depth)
{
    QByteArray cbor;
    QCborStreamWriter writer(&cbor);
    // The map counts as one nesting level, so nestedCbor(7) has eight levels and nestedCbor(8) has
    // nine; the tests use both against a limit of eight.
    writer.startMap(1);
    writer.append(QStringLiteral("x"));
    for (int i = 0; i < depth; ++i)
        writer.startArray(1);
    writer.append(0);
    for (int i = 0; i < depth; ++i)
        writer.endArray();
    writer.endMap();
    return cbor;
}

} // namespace

TEST(Okvir, RoundTripsWhateverTheByteChunking)
{
    // The second inflates to far more than its compressed size suggests.
    const QByteArray zeros(300000, '\0');
    const QByteArray stream =
        encodeFrame(sample()) + encodeFrame(QCborMap{{QStringLiteral("id"), 8}, {QStringLiteral("blob"), zeros}});
    // Chunks of 1 and 3 bytes split the prefix and the payload at many points; the whole stream in
    // one append delivers both frames at once.
    for (qsizetype chunk : {qsizetype(1), qsizetype(3), stream.size()}) {
        FrameReader reader;
        std::vector<QCborMap> got;
        for (qsizetype at = 0; at < stream.size(); at += chunk) {
            reader.append(stream.mid(at, chunk));
            // One append can complete more than one frame, so every ready message is drained
            // before more bytes are added.
            while (auto message = reader.next())
                got.push_back(*message);
        }
        ASSERT_EQ(got.size(), 2u) << "chunk " << chunk;
        EXPECT_EQ(got[0], sample());
        EXPECT_EQ(got[1].value(QStringLiteral("id")).toInteger(), 8);
        EXPECT_EQ(got[1].value(QStringLiteral("blob")).toByteArray(), zeros);
        EXPECT_EQ(reader.error(), FrameError::None);
        // Both frames consumed leaves nothing buffered.
        EXPECT_EQ(reader.pendingBytes(), 0);
    }
}

TEST(Okvir, RefusesZeroAndOversizeLengthBeforeBufferingThePayload)
{
    const FrameLimits limits{.maxFrame = 1000};
    // 0, one past maxFrame, and the largest 32-bit length must all be refused from the prefix
    // alone.
    for (quint32 length : {0u, 1001u, 0xFFFFFFFFu}) {
        FrameReader reader(limits);
        QByteArray prefix(4, Qt::Uninitialized);
        qToBigEndian(length, prefix.data());
        reader.append(prefix);
        EXPECT_FALSE(reader.next());
        EXPECT_EQ(reader.error(), FrameError::BadLength) << length;
        // Bytes after the error are discarded instead of buffered, which keeps pendingBytes at 0.
        reader.append(QByteArray(10, 'x'));
        EXPECT_FALSE(reader.next());
        EXPECT_EQ(reader.pendingBytes(), 0);
    }
}

TEST(Okvir, WaitsForTheWholeFrame)
{
    const QByteArray frame = encodeFrame(sample());
    FrameReader reader;
    reader.append(frame.left(frame.size() - 1));
    // One byte short is not an error; next simply has nothing yet.
    EXPECT_FALSE(reader.next());
    EXPECT_EQ(reader.error(), FrameError::None);
    reader.append(frame.right(1));
    EXPECT_TRUE(reader.next());
}

TEST(Okvir, RefusesBadPayloads)
{
    const FrameLimits limits{.maxInflated = 64 * 1024, .maxDepth = 8, .maxItems = 1000};
    const QByteArray good = deflateBytes(QCborValue(sample()).toCbor());
    QByteArray manyItems;
    {
        QCborArray array;
        for (int i = 0; i < 1000; ++i)
            array.append(i);
        manyItems = QCborValue(QCborMap{{QStringLiteral("a"), array}}).toCbor();
    }
    QByteArray badUtf8 = QCborValue(QCborMap{{QStringLiteral("s"), QStringLiteral("ab")}}).toCbor();
    // The last text byte becomes 0xC3, which starts a two-byte UTF-8 sequence that never
    // continues.
    badUtf8[badUtf8.size() - 1] = char(0xC3);
    QByteArray tagged = QCborValue(QCborMap{{QStringLiteral("t"), QCborValue(QCborTag(1000), 5)}}).toCbor();

    struct Case {
        const char *name;
        QByteArray payload;
        FrameError expected;
    };
    const Case cases[] = {
        {"garbage", QByteArray("\x12\x34\x56\x78garbage", 11), FrameError::BadZlib},
        {"cut short", good.left(good.size() / 2), FrameError::BadZlib},
        {"bytes after the stream", good + "x", FrameError::BadZlib},
        {"corrupted checksum", good.left(good.size() - 1) + char(good.back() ^ 0x55), FrameError::BadZlib},
        {"zip bomb", deflateBytes(QByteArray(4 * 1024 * 1024, '\0')), FrameError::TooLarge},
        {"one byte past the limit", deflateBytes(QByteArray(64 * 1024 + 1, 'a')), FrameError::TooLarge},
        {"not CBOR", deflateBytes(QByteArray("\xff\xff\xff", 3)), FrameError::BadCbor},
        {"truncated CBOR", deflateBytes(QCborValue(sample()).toCbor().chopped(3)), FrameError::BadCbor},
        {"CBOR after the map", deflateBytes(QCborValue(sample()).toCbor() + QByteArray(1, '\0')), FrameError::BadCbor},
        {"array, not map", deflateBytes(QCborValue(QCborArray{1, 2}).toCbor()), FrameError::NotAMap},
        {"integer, not map", deflateBytes(QCborValue(5).toCbor()), FrameError::NotAMap},
        {"nested past the limit", deflateBytes(nestedCbor(8)), FrameError::TooDeep},
        {"deep nesting", deflateBytes(nestedCbor(30000)), FrameError::TooDeep},
        {"too many items", deflateBytes(manyItems), FrameError::TooManyItems},
        {"invalid UTF-8", deflateBytes(badUtf8), FrameError::BadCbor},
        {"tag", deflateBytes(tagged), FrameError::BadCbor},
        {"huge declared array", deflateBytes(QByteArray("\xa1\x61x\x9b\x00\xff\xff\xff\xff\xff\xff\xff", 12)), FrameError::BadCbor},
        {"huge declared string", deflateBytes(QByteArray("\xa1\x61x\x7b\x00\xff\xff\xff\xff\xff\xff\xff", 12)), FrameError::BadCbor},
    };
    // A fresh reader for each case, because a failed reader stays failed; every failure must also
    // leave nothing buffered.
    for (const Case &c : cases) {
        FrameReader reader(limits);
        reader.append(withPrefix(c.payload));
        EXPECT_FALSE(reader.next()) << c.name;
        EXPECT_EQ(reader.error(), c.expected) << c.name << ": " << frameErrorText(reader.error()).toStdString();
        EXPECT_EQ(reader.pendingBytes(), 0) << c.name;
    }
}

TEST(Okvir, AcceptsWhatIsExactlyAtTheLimits)
{
    const QByteArray nested = nestedCbor(7);
    // maxInflated is exactly the CBOR size and the depth is exactly eight levels (the map and
    // seven arrays), so both limits are met without being exceeded.
    const FrameLimits limits{.maxInflated = std::uint32_t(nested.size()), .maxDepth = 8};
    FrameReader reader(limits);
    reader.append(withPrefix(deflateBytes(nested)));
    EXPECT_TRUE(reader.next());
    EXPECT_EQ(reader.error(), FrameError::None);
}

TEST(Okvir, StaysFailedAfterAnError)
{
    FrameReader reader;
    reader.append(withPrefix("not zlib"));
    EXPECT_FALSE(reader.next());
    // A valid frame after the error is still refused, and the first error stays in place.
    reader.append(encodeFrame(sample()));
    EXPECT_FALSE(reader.next());
    EXPECT_EQ(reader.error(), FrameError::BadZlib);
}

TEST(Okvir, EncoderRefusesWhatTheOtherEndWouldRefuse)
{
    QCborMap big;
    // The 2000-byte blob inflates past maxInflated 1000, so encodeFrame returns an empty array.
    big.insert(QStringLiteral("b"), QByteArray(2000, 'x'));
    EXPECT_TRUE(encodeFrame(big, {.maxInflated = 1000}).isEmpty());
    QByteArray noise(4000, Qt::Uninitialized);
    // A fixed seed makes the noise the same on every run; random bytes barely compress, so the
    // frame exceeds maxFrame 1000 while the default limits still accept it.
    std::mt19937 random(1);
    for (char &byte : noise)
        byte = char(random());
    big.insert(QStringLiteral("b"), noise);
    EXPECT_TRUE(encodeFrame(big, {.maxFrame = 1000}).isEmpty());
    EXPECT_FALSE(encodeFrame(big).isEmpty());
}
