// Arbitrary bytes through the frame reader, as a peer could send them: none may crash, read
// past what arrived or reach undefined behaviour. The first byte picks the size of the pieces
// the stream arrives in and whether the rest is sent as it is (testing the length prefix and
// inflation) or deflated into a well-formed frame first (testing the CBOR checks). Whatever
// message is accepted must come back unchanged through encodeFrame, or the server could send
// what its own peers refuse.

#include "data/okvir.h"

#include <QCborValue>
#include <QtEndian>

#include <libdeflate.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace rivomar::protocol;

namespace {

QByteArray deflatedFrame(const char *data, std::size_t size)
{
    libdeflate_compressor *compressor = libdeflate_alloc_compressor(1);
    QByteArray frame(4 + qsizetype(libdeflate_zlib_compress_bound(compressor, size)), Qt::Uninitialized);
    const std::size_t length =
        libdeflate_zlib_compress(compressor, data, size, frame.data() + 4, std::size_t(frame.size() - 4));
    libdeflate_free_compressor(compressor);
    frame.resize(4 + qsizetype(length));
    qToBigEndian(quint32(length), frame.data());
    return frame;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const qsizetype piece = 1 + (data[0] & 0x7f);
    const char *rest = reinterpret_cast<const char *>(data + 1);
    const QByteArray stream = (data[0] & 0x80) ? deflatedFrame(rest, size - 1) : QByteArray(rest, qsizetype(size - 1));

    FrameLimits limits;
    limits.maxFrame = 256 * 1024;
    limits.maxInflated = 256 * 1024;
    limits.maxItems = 4096;
    FrameReader reader(limits);
    for (qsizetype at = 0; at < stream.size() && reader.error() == FrameError::None; at += piece) {
        reader.append(stream.mid(at, piece));
        while (const auto message = reader.next()) {
            const QByteArray again = encodeFrame(*message, limits);
            if (again.isEmpty())
                continue; // re-encoding may grow past the limit, which encodeFrame then refuses
            const DecodedFrame back = decodeFramePayload(again.mid(4), limits);
            if (back.error != FrameError::None
                || QCborValue(back.message).toCbor() != QCborValue(*message).toCbor())
                std::abort();
        }
    }
    return 0;
}
