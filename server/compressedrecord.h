#pragma once

#include <QByteArray>

#include <zlib.h>

namespace rivomar::server {

// A year record deflated once, from which the reply frame to any `coded` request for it is
// put together without compressing the record again: the frame's zlib stream is a stored
// block holding the reply's CBOR up to the record's bytes, then this deflate data, then the
// checksum of both. Any zlib decoder reads it as one stream, so the wire format is the same.
class CompressedRecord {
public:
    explicit CompressedRecord(const QByteArray &record);

    // The whole frame, length prefix included, of
    // {"id": id, "op": "coded", "message": -1000, "stream": record}.
    QByteArray replyFrame(qint64 id) const;

    // Bytes held, for a cache's budget.
    qsizetype memoryCost() const { return deflated_.capacity() + qsizetype(sizeof(*this)); }

private:
    QByteArray deflated_;
    uLong recordAdler_ = 0;
    qsizetype recordSize_ = 0;
};

} // namespace rivomar::server
