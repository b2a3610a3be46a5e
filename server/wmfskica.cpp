/*
 * Builds a placeable Windows metafile in memory. The constructor writes the records for the window
 * origin, window extent and a transparent background, and each drawing call appends one or more
 * records to `records_`. Bajtovi then puts the headers and closing records around a copy of
 * `records_`, so it leaves the object unchanged and may be called more than once. `objects_`
 * records whether a pen sits in object slot 0, and `maxRecordWords_` feeds the header's
 * largest-record field.
 */
#include "server/wmfskica.h"

#include <QtEndian>

namespace rivomar::server {

namespace {

// Function numbers of the WMF records this class writes; `transparent` is the value passed to the
// background-mode record.
constexpr std::uint16_t metaSetWindowOrg = 0x020B;
constexpr std::uint16_t metaSetWindowExt = 0x020C;
constexpr std::uint16_t metaSetBkMode = 0x0102;
constexpr std::uint16_t metaCreatePenIndirect = 0x02FA;
constexpr std::uint16_t metaSelectObject = 0x012D;
constexpr std::uint16_t metaDeleteObject = 0x01F0;
constexpr std::uint16_t metaPolyline = 0x0325;
constexpr std::uint16_t metaTextOut = 0x0521;
constexpr std::uint16_t transparent = 1;

// Writes little-endian on any host, since every WMF word and double word is stored that way.
void put16(QByteArray &out, std::uint16_t v)
{
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

void put32(QByteArray &out, std::uint32_t v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

} // namespace

WmfSkica::WmfSkica(int sirina, int visina) : sirina_(sirina), visina_(visina)
{
    record(metaSetWindowOrg, {0, 0});
    // Parameters of the window records come y first.
    record(metaSetWindowExt, {std::int16_t(visina_), std::int16_t(sirina_)});
    record(metaSetBkMode, {std::int16_t(transparent)});
}

// A record's size in words counts the 32-bit size (2 words), the function (1) and one word per
// parameter, so a pen record with 5 parameters is 8 words long. Each parameter is narrowed to 16
// bits, so callers must keep coordinates and sizes within the int16 range.
void WmfSkica::record(std::uint16_t function, const QVector<std::int16_t> &params)
{
    const int words = 3 + int(params.size());
    put32(records_, std::uint32_t(words));
    put16(records_, function);
    for (std::int16_t p : params)
        put16(records_, std::uint16_t(p));
    maxRecordWords_ = std::max(maxRecordWords_, words);
}

void WmfSkica::Olovka(std::uint32_t bojaRgb, int debljina)
{
    // Only one pen exists at a time. The previous pen is deleted from slot 0 before the new one is
    // created, so the new pen takes slot 0 again and the select record names it. This keeps
    // `objects_` at 0 or 1.
    if (objects_ > 0) {
        record(metaDeleteObject, {0});
        --objects_;
    }
    // COLORREF is 0x00BBGGRR.
    const std::uint32_t colorref = ((bojaRgb & 0xFF) << 16) | (bojaRgb & 0xFF00) | ((bojaRgb >> 16) & 0xFF);
    // Parameters are the style 0, the width as a point whose y is 0, and then the COLORREF split
    // into its low and high words.
    record(metaCreatePenIndirect, {0, std::int16_t(debljina), 0, std::int16_t(colorref & 0xFFFF),
                                   std::int16_t(colorref >> 16)});
    record(metaSelectObject, {0});
    ++objects_;
}

void WmfSkica::Linija(const QVector<QPoint> &tocke)
{
    // Parameters are the point count followed by x,y pairs: (1,2),(3,4) gives {2,1,2,3,4}, which
    // makes an 8-word record. An empty vector writes a polyline whose count is 0.
    QVector<std::int16_t> params{std::int16_t(tocke.size())};
    for (const QPoint &p : tocke)
        params << std::int16_t(p.x()) << std::int16_t(p.y());
    record(metaPolyline, params);
}

void WmfSkica::Tekst(int x, int y, const QString &tekst)
{
    QByteArray bytes = tekst.toLatin1();
    const int length = int(bytes.size());
    // The length is taken before padding. An odd string gets one NUL byte so its bytes fill whole
    // words, each word holding the low byte first: "ABC" is written as length 3, then 'A'|'B'<<8
    // and 'C'|0.
    if (bytes.size() % 2)
        bytes.append('\0');
    QVector<std::int16_t> params{std::int16_t(length)};
    for (int i = 0; i < bytes.size(); i += 2)
        params << std::int16_t(std::uint8_t(bytes[i]) | (std::uint8_t(bytes[i + 1]) << 8));
    // The text-out record puts y before x, and both come after the string.
    params << std::int16_t(y) << std::int16_t(x);
    record(metaTextOut, params);
}

QByteArray WmfSkica::Bajtovi() const
{
    QByteArray body = records_;
    QByteArray tail;
    // A pen still selected is deleted before the end record, which is 3 words long with function
    // 0.
    if (objects_ > 0) {
        put32(tail, 4);
        put16(tail, metaDeleteObject);
        put16(tail, 0);
    }
    put32(tail, 3);
    put16(tail, 0);
    body += tail;

    QByteArray out;
    // Placeable header: key, handle, bounding box, units per inch, reserved, checksum.
    QByteArray placeable;
    put32(placeable, 0x9AC6CDD7u);
    put16(placeable, 0);
    put16(placeable, 0);
    put16(placeable, 0);
    put16(placeable, std::uint16_t(sirina_));
    put16(placeable, std::uint16_t(visina_));
    put16(placeable, 96);
    put32(placeable, 0);
    std::uint16_t checksum = 0;
    // The checksum is the XOR of the ten words written so far; the 32-bit key counts as two of
    // them.
    for (int i = 0; i < placeable.size(); i += 2)
        checksum ^= qFromLittleEndian<std::uint16_t>(placeable.constData() + i);
    put16(placeable, checksum);
    out += placeable;

    // The standard header is 9 words, so the file size in words is 9 plus the body's bytes divided
    // by 2. The fields are type 1 (memory), header size 9, version 0x0300, total size, object
    // count, largest record and a parameter count of 0.
    const std::uint32_t totalWords = std::uint32_t(9 + body.size() / 2);
    put16(out, 1);
    put16(out, 9);
    put16(out, 0x0300);
    put32(out, totalWords);
    // `objects_` is never above 1, so this always declares exactly one object slot, even when no
    // pen was made.
    put16(out, std::uint16_t(std::max(objects_, 1)));
    // The tail records are not written through record(), so the floor of 4 covers the 4-word
    // delete record.
    put32(out, std::uint32_t(std::max(maxRecordWords_, 4)));
    put16(out, 0);
    out += body;
    return out;
}

} // namespace rivomar::server
