#include "server/compressedrecord.h"

#include "data/poruke.h"

#include <QCborStreamWriter>
#include <QtEndian>

#include <libdeflate.h>

#include <memory>
#include <stdexcept>

namespace rivomar::server {

namespace {

// RFC 1950 header: deflate with a 32 KiB window, no dictionary; 0x7801 is a multiple of 31.
constexpr char kZlibHeader[] = {0x78, 0x01};
constexpr qsizetype kPrefixSize = 4;

// The head of a CBOR byte string of `size` bytes (RFC 8949, 3.1), whose content follows.
QByteArray byteStringHead(qsizetype size)
{
    QByteArray head;
    if (size < 24) {
        head.append(char(0x40 | size));
    } else if (size < 0x100) {
        head.append(char(0x58));
        head.append(char(size));
    } else if (size < 0x10000) {
        head.append(char(0x59));
        head.append(char(size >> 8));
        head.append(char(size & 0xff));
    } else {
        head.append(char(0x5a));
        head.resize(5);
        qToBigEndian(quint32(size), head.data() + 1);
    }
    return head;
}

} // namespace

CompressedRecord::CompressedRecord(const QByteArray &record)
    : recordAdler_(adler32(adler32(0, nullptr, 0), reinterpret_cast<const Bytef *>(record.constData()),
                           uInt(record.size())))
    , recordSize_(record.size())
{
    // Raw deflate (no zlib header or checksum) ending in a final block, so that it can close
    // a stream that other blocks began. Compressed once and sent many times, so a thorough
    // level: smaller on the wire and quicker for every client to inflate.
    const std::unique_ptr<libdeflate_compressor, void (*)(libdeflate_compressor *)> compressor(
        libdeflate_alloc_compressor(6), libdeflate_free_compressor);
    if (!compressor)
        throw std::runtime_error("no memory to deflate a year record");
    deflated_.resize(qsizetype(libdeflate_deflate_compress_bound(compressor.get(), size_t(record.size()))));
    const size_t size = libdeflate_deflate_compress(compressor.get(), record.constData(), size_t(record.size()),
                                                    deflated_.data(), size_t(deflated_.size()));
    if (size == 0)
        throw std::runtime_error("a year record could not be deflated");
    deflated_.resize(qsizetype(size));
    deflated_.squeeze();
}

QByteArray CompressedRecord::replyFrame(qint64 id) const
{
    QByteArray items;
    {
        QCborStreamWriter writer(&items);
        writer.append(protocol::field::id);
        writer.append(id);
        writer.append(protocol::field::op);
        writer.append(protocol::op::coded);
        writer.append(protocol::field::message);
        writer.append(qint64(protocol::kYearRecordReply));
        writer.append(protocol::field::stream);
    }
    // The map's head (four pairs) is written by hand: the writer would want the map closed
    // after the last value, whose content is not written here.
    QByteArray head(1, char(0xa4));
    head.append(items);
    head.append(byteStringHead(recordSize_));

    // A stored block that is not the last (RFC 1951, 3.2.4): a zero header byte, which
    // also pads to the byte boundary where the deflated record begins, then LEN and NLEN.
    const auto length = quint16(head.size());
    QByteArray frame;
    frame.reserve(kPrefixSize + 2 + 5 + head.size() + deflated_.size() + 4);
    frame.resize(kPrefixSize);
    frame.append(kZlibHeader, sizeof kZlibHeader);
    frame.append(char(0));
    frame.append(char(length & 0xff));
    frame.append(char(length >> 8));
    frame.append(char(~length & 0xff));
    frame.append(char((~length >> 8) & 0xff));
    frame.append(head);
    frame.append(deflated_);
    const uLong headAdler = adler32(adler32(0, nullptr, 0), reinterpret_cast<const Bytef *>(head.constData()),
                                    uInt(head.size()));
    char checksum[4];
    qToBigEndian(quint32(adler32_combine(headAdler, recordAdler_, z_off_t(recordSize_))), checksum);
    frame.append(checksum, sizeof checksum);
    qToBigEndian(quint32(frame.size() - kPrefixSize), frame.data());
    return frame;
}

} // namespace rivomar::server
