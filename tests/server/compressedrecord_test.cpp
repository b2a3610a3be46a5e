/*
 * Checks that CompressedRecord's prebuilt reply frame is correct for any request id. The frame
 * must carry a 4-byte big-endian length equal to the rest of the frame. decodeFramePayload must
 * turn it into exactly the coded reply map for that id, with kYearRecordReply as the message and
 * the raw record as the stream. Records of VelicinaPodatakaGodine bytes are sparse, pseudo-random
 * and all zero.
 */
#include "core/tpodacigodine.h"
#include "data/okvir.h"
#include "data/poruke.h"
#include "server/compressedrecord.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <limits>

using rivomar::server::CompressedRecord;
namespace protocol = rivomar::protocol;

namespace {

QByteArray sampleRecord(int seed)
{
    QByteArray record(qsizetype(rivomar::VelicinaPodatakaGodine), '\0');
    for (qsizetype i = 0; i < record.size(); i += 7)
        record[i] = char((i * 31 + seed) % 251);
    return record;
}

QByteArray randomRecord()
{
    QByteArray record(qsizetype(rivomar::VelicinaPodatakaGodine), Qt::Uninitialized);
    // A linear congruential generator from a fixed seed gives the same hard-to-compress bytes on
    // every run.
    quint32 state = 12345;
    for (char &byte : record) {
        state = state * 1664525u + 1013904223u;
        byte = char(state >> 24);
    }
    return record;
}

} // namespace

TEST(CompressedRecord, ReplyFrameDecodesAsTheReplyEncodeFrameWouldSend)
{
    // The ids sit on both sides of CBOR's integer-width steps (23/24, 255/256, 65536), on
    // negatives and at both 64-bit extremes, so every length of the encoded id is exercised.
    const qint64 ids[] = {0, 1, 23, 24, 255, 256, 65536, -1, -25, 1ll << 40, std::numeric_limits<qint64>::max(),
                          std::numeric_limits<qint64>::min()};
    const QByteArray records[] = {sampleRecord(1), sampleRecord(2), randomRecord(),
                                  QByteArray(qsizetype(rivomar::VelicinaPodatakaGodine), '\0')};
    for (const QByteArray &record : records) {
        const CompressedRecord compressed(record);
        for (const qint64 id : ids) {
            const QByteArray frame = compressed.replyFrame(id);
            ASSERT_GT(frame.size(), 4);
            EXPECT_EQ(qFromBigEndian<quint32>(frame.constData()), quint32(frame.size() - 4));
            const protocol::DecodedFrame decoded = protocol::decodeFramePayload(frame.mid(4));
            ASSERT_EQ(decoded.error, protocol::FrameError::None) << protocol::frameErrorText(decoded.error).toStdString();
            QCborMap expected = protocol::reply(id, protocol::op::coded);
            expected.insert(protocol::field::message, protocol::kYearRecordReply);
            expected.insert(protocol::field::stream, record);
            EXPECT_EQ(decoded.message, expected) << id;
        }
    }
}
