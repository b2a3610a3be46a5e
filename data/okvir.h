#pragma once

#include <QByteArray>
#include <QCborMap>
#include <QString>

#include <cstdint>
#include <optional>

namespace rivomar::protocol {

// Bounds of one frame. The defaults are what both ends accept; a server may lower the
// inflated limit for requests, which are small.
struct FrameLimits {
    // Bytes after the 4-byte length prefix: the compressed payload.
    std::uint32_t maxFrame = 16u * 1024u * 1024u;
    // Bytes of CBOR that one frame may inflate to.
    std::uint32_t maxInflated = 64u * 1024u * 1024u;
    // Containers inside containers; our messages need five levels.
    int maxDepth = 16;
    // Data items (scalars and containers) in one message.
    std::int64_t maxItems = 8 * 1024 * 1024;
};

// Why a frame could not be read. Every one of them leaves the byte stream out of step,
// so the connection that sent it cannot go on.
enum class FrameError {
    None,
    BadLength,    // zero, or over FrameLimits::maxFrame
    BadZlib,      // not a complete zlib stream, or bytes after its end
    TooLarge,     // inflates past FrameLimits::maxInflated
    BadCbor,      // not well-formed CBOR, or bytes after the first item
    TooDeep,      // nested past FrameLimits::maxDepth
    TooManyItems, // more than FrameLimits::maxItems data items
    NotAMap,      // the item is not a map
};

QString frameErrorText(FrameError error);

// Compresses one CBOR map into a complete frame: length prefix and zlib stream.
// Returns an empty array when the frame would be over limits.maxFrame or its CBOR over
// limits.maxInflated, so that a sender never emits what the other end must refuse.
QByteArray encodeFrame(const QCborMap &message, const FrameLimits &limits = {});

// Decodes the payload of one frame (without its length prefix).
struct DecodedFrame {
    QCborMap message;
    FrameError error = FrameError::None;
};
DecodedFrame decodeFramePayload(const QByteArray &payload, const FrameLimits &limits = {});

// Splits a byte stream into frames. Bytes arrive in any pieces; next() yields each whole
// frame's message in order. After the first error the reader stays failed.
class FrameReader {
public:
    explicit FrameReader(const FrameLimits &limits = {});

    void append(const QByteArray &bytes);

    // A message when a whole frame is buffered, nothing when more bytes are needed or the
    // reader has failed (see error()).
    std::optional<QCborMap> next();

    FrameError error() const { return error_; }
    // Bytes held that do not yet make a whole frame.
    qsizetype pendingBytes() const { return buffer_.size(); }

private:
    FrameLimits limits_;
    QByteArray buffer_;
    FrameError error_ = FrameError::None;
};

} // namespace rivomar::protocol
