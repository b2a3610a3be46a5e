#include "data/okvir.h"

#include <QCborStreamReader>
#include <QCborValue>
#include <QtEndian>

#include <zlib.h>

#include <algorithm>

namespace rivomar::protocol {

namespace {

constexpr qsizetype kPrefixSize = 4;

FrameError inflateBounded(const QByteArray &payload, std::uint32_t maxInflated, QByteArray &out)
{
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK)
        return FrameError::BadZlib;
    zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(payload.constData()));
    zs.avail_in = static_cast<uInt>(payload.size());

    // One byte over the limit is room enough to tell "exactly at the limit" from "past it"
    // without ever holding more than the limit allows.
    const qsizetype ceiling = qsizetype(maxInflated) + 1;
    out.resize(std::min<qsizetype>(std::max<qsizetype>(payload.size() * 4, 4096), ceiling));
    qsizetype produced = 0;
    FrameError result = FrameError::None;
    for (;;) {
        zs.next_out = reinterpret_cast<Bytef *>(out.data() + produced);
        zs.avail_out = static_cast<uInt>(out.size() - produced);
        const int rc = inflate(&zs, Z_NO_FLUSH);
        produced = out.size() - zs.avail_out;
        if (produced > qsizetype(maxInflated)) {
            result = FrameError::TooLarge;
            break;
        }
        if (rc == Z_STREAM_END) {
            if (zs.avail_in != 0)
                result = FrameError::BadZlib;
            break;
        }
        if (rc != Z_OK && rc != Z_BUF_ERROR) {
            result = FrameError::BadZlib;
            break;
        }
        if (zs.avail_out != 0) {
            // All input used and the stream has not ended: it was cut short.
            result = FrameError::BadZlib;
            break;
        }
        out.resize(std::min(out.size() * 2, ceiling));
    }
    inflateEnd(&zs);
    out.resize(result == FrameError::None ? produced : 0);
    return result;
}

// Walks the CBOR once without building anything, so that depth, item count and
// well-formedness are checked before QCborValue allocates for the message.
FrameError checkCbor(const QByteArray &cbor, const FrameLimits &limits)
{
    QCborStreamReader reader(cbor);
    if (reader.lastError() != QCborError::NoError || reader.isInvalid())
        return FrameError::BadCbor;
    if (!reader.isMap())
        return FrameError::NotAMap;

    int depth = 0;
    std::int64_t items = 0;
    bool started = false;
    while (!started || depth > 0) {
        if (reader.lastError() != QCborError::NoError)
            return FrameError::BadCbor;
        if (started && !reader.hasNext()) {
            if (!reader.leaveContainer())
                return FrameError::BadCbor;
            --depth;
            continue;
        }
        started = true;
        if (reader.isInvalid())
            return FrameError::BadCbor;
        if (++items > limits.maxItems)
            return FrameError::TooManyItems;
        // Tags are not part of the protocol; refusing them also rules out chains of tags
        // that would nest without a container.
        if (reader.isTag())
            return FrameError::BadCbor;
        if (reader.isArray() || reader.isMap()) {
            if (depth + 1 > limits.maxDepth)
                return FrameError::TooDeep;
            if (!reader.enterContainer())
                return FrameError::BadCbor;
            ++depth;
        } else if (reader.isString()) {
            auto chunk = reader.readString();
            while (chunk.status == QCborStreamReader::Ok)
                chunk = reader.readString();
            if (chunk.status == QCborStreamReader::Error)
                return FrameError::BadCbor;
        } else if (reader.isByteArray()) {
            auto chunk = reader.readByteArray();
            while (chunk.status == QCborStreamReader::Ok)
                chunk = reader.readByteArray();
            if (chunk.status == QCborStreamReader::Error)
                return FrameError::BadCbor;
        } else if (!reader.next()) {
            return FrameError::BadCbor;
        }
    }
    if (reader.lastError() != QCborError::NoError || reader.currentOffset() != cbor.size())
        return FrameError::BadCbor;
    return FrameError::None;
}

} // namespace

QString frameErrorText(FrameError error)
{
    switch (error) {
    case FrameError::None: return QStringLiteral("no error");
    case FrameError::BadLength: return QStringLiteral("frame length zero or over the limit");
    case FrameError::BadZlib: return QStringLiteral("broken zlib stream");
    case FrameError::TooLarge: return QStringLiteral("message inflates past the size limit");
    case FrameError::BadCbor: return QStringLiteral("malformed CBOR");
    case FrameError::TooDeep: return QStringLiteral("CBOR nested too deeply");
    case FrameError::TooManyItems: return QStringLiteral("CBOR has too many items");
    case FrameError::NotAMap: return QStringLiteral("message is not a CBOR map");
    }
    return QStringLiteral("unknown frame error");
}

QByteArray encodeFrame(const QCborMap &message, const FrameLimits &limits)
{
    const QByteArray cbor = QCborValue(message).toCbor();
    if (cbor.size() > qsizetype(limits.maxInflated))
        return {};
    // The fastest level: every year record is compressed anew for each request, and the
    // higher levels cost several times the CPU for a few percent less on the wire.
    uLongf compressedSize = compressBound(static_cast<uLong>(cbor.size()));
    QByteArray frame(kPrefixSize + qsizetype(compressedSize), Qt::Uninitialized);
    const int rc = compress2(reinterpret_cast<Bytef *>(frame.data() + kPrefixSize), &compressedSize,
                             reinterpret_cast<const Bytef *>(cbor.constData()),
                             static_cast<uLong>(cbor.size()), Z_BEST_SPEED);
    if (rc != Z_OK || compressedSize > limits.maxFrame)
        return {};
    frame.resize(kPrefixSize + qsizetype(compressedSize));
    qToBigEndian(static_cast<quint32>(compressedSize), frame.data());
    return frame;
}

DecodedFrame decodeFramePayload(const QByteArray &payload, const FrameLimits &limits)
{
    DecodedFrame result;
    QByteArray cbor;
    result.error = inflateBounded(payload, limits.maxInflated, cbor);
    if (result.error == FrameError::None)
        result.error = checkCbor(cbor, limits);
    if (result.error == FrameError::None)
        result.message = QCborValue::fromCbor(cbor).toMap();
    return result;
}

FrameReader::FrameReader(const FrameLimits &limits)
    : limits_(limits)
{
}

void FrameReader::append(const QByteArray &bytes)
{
    if (error_ == FrameError::None)
        buffer_.append(bytes);
}

std::optional<QCborMap> FrameReader::next()
{
    if (error_ != FrameError::None || buffer_.size() < kPrefixSize)
        return std::nullopt;
    const quint32 length = qFromBigEndian<quint32>(buffer_.constData());
    if (length == 0 || length > limits_.maxFrame) {
        error_ = FrameError::BadLength;
        buffer_.clear();
        return std::nullopt;
    }
    if (buffer_.size() - kPrefixSize < qsizetype(length))
        return std::nullopt;
    DecodedFrame decoded = decodeFramePayload(buffer_.mid(kPrefixSize, length), limits_);
    buffer_.remove(0, kPrefixSize + length);
    if (decoded.error != FrameError::None) {
        error_ = decoded.error;
        buffer_.clear();
        return std::nullopt;
    }
    return decoded.message;
}

} // namespace rivomar::protocol
