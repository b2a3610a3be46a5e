#include "data/okvir.h"

#include <QCborStreamReader>
#include <QCborValue>
#include <QtEndian>

#include <libdeflate.h>

#include <algorithm>
#include <memory>
#include <new>

namespace rivomar::protocol {

namespace {

constexpr qsizetype kPrefixSize = 4;

struct CompressorDeleter {
    void operator()(libdeflate_compressor *c) const { libdeflate_free_compressor(c); }
};
struct DecompressorDeleter {
    void operator()(libdeflate_decompressor *d) const { libdeflate_free_decompressor(d); }
};

// One of each per thread: setting one up costs more than a small message takes to code.
libdeflate_compressor &compressor()
{
    // The fastest level: query replies are compressed anew for every request, and higher
    // levels cost several times the CPU for a few percent less on the wire.
    thread_local const std::unique_ptr<libdeflate_compressor, CompressorDeleter> c(libdeflate_alloc_compressor(1));
    if (!c)
        throw std::bad_alloc();
    return *c;
}

libdeflate_decompressor &decompressor()
{
    thread_local const std::unique_ptr<libdeflate_decompressor, DecompressorDeleter> d(libdeflate_alloc_decompressor());
    if (!d)
        throw std::bad_alloc();
    return *d;
}

// Where a frame inflates to before its CBOR is read; kept per thread so that the common
// frame allocates nothing, and let go of after an exceptionally large one.
QByteArray &inflateBuffer()
{
    thread_local QByteArray buffer;
    return buffer;
}
constexpr qsizetype kKeptBuffer = 1024 * 1024;

// Inflates into inflateBuffer(); `inflated` is set to the bytes produced.
FrameError inflateBounded(const QByteArray &payload, std::uint32_t maxInflated, qsizetype &inflated)
{
    // One byte over the limit is room enough to tell "exactly at the limit" from "past it"
    // without ever holding more than the limit allows.
    const qsizetype ceiling = qsizetype(maxInflated) + 1;
    QByteArray &out = inflateBuffer();
    // Our messages rarely inflate past sixteen times their size; a rarer one is inflated
    // again into a larger buffer.
    qsizetype capacity = std::min(std::max<qsizetype>({payload.size() * 16, 16 * 1024, out.size()}), ceiling);
    for (;;) {
        if (out.size() < capacity)
            out.resize(capacity);
        size_t used = 0;
        size_t produced = 0;
        const libdeflate_result rc = libdeflate_zlib_decompress_ex(&decompressor(), payload.constData(),
                                                                   size_t(payload.size()), out.data(), size_t(capacity),
                                                                   &used, &produced);
        if (rc == LIBDEFLATE_SUCCESS) {
            if (produced > maxInflated)
                return FrameError::TooLarge;
            if (used != size_t(payload.size()))
                return FrameError::BadZlib;
            inflated = qsizetype(produced);
            return FrameError::None;
        }
        if (rc != LIBDEFLATE_INSUFFICIENT_SPACE)
            return FrameError::BadZlib;
        if (capacity >= ceiling)
            return FrameError::TooLarge;
        capacity = std::min(capacity * 4, ceiling);
    }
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
            // Skipped, not copied: a year record travels as one.
            auto chunk = reader.readStringChunk(nullptr, 0);
            while (chunk.status == QCborStreamReader::Ok)
                chunk = reader.readStringChunk(nullptr, 0);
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
    libdeflate_compressor &c = compressor();
    QByteArray frame(kPrefixSize + qsizetype(libdeflate_zlib_compress_bound(&c, size_t(cbor.size()))), Qt::Uninitialized);
    const size_t compressedSize = libdeflate_zlib_compress(&c, cbor.constData(), size_t(cbor.size()),
                                                           frame.data() + kPrefixSize, size_t(frame.size() - kPrefixSize));
    if (compressedSize == 0 || compressedSize > limits.maxFrame)
        return {};
    frame.resize(kPrefixSize + qsizetype(compressedSize));
    qToBigEndian(static_cast<quint32>(compressedSize), frame.data());
    return frame;
}

DecodedFrame decodeFramePayload(const QByteArray &payload, const FrameLimits &limits)
{
    DecodedFrame result;
    qsizetype inflated = 0;
    result.error = inflateBounded(payload, limits.maxInflated, inflated);
    if (result.error == FrameError::None) {
        // The message copies what it keeps, so the buffer can be read in place.
        const QByteArray cbor = QByteArray::fromRawData(inflateBuffer().constData(), inflated);
        result.error = checkCbor(cbor, limits);
        if (result.error == FrameError::None)
            result.message = QCborValue::fromCbor(cbor).toMap();
    }
    if (inflateBuffer().size() > kKeptBuffer)
        inflateBuffer() = QByteArray();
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
