#include "document/PngEncoder.h"

#include <QtEndian>
#include <array>
#include <cstring>

namespace moqian {

namespace {

const std::array<quint32, 256>& crcTable() {
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

quint32 crc32(const char* data, qsizetype size) {
    const std::array<quint32, 256>& table = crcTable();
    quint32 c = 0xffffffffu;
    for (qsizetype i = 0; i < size; ++i)
        c = table[(c ^ quint8(data[i])) & 0xff] ^ (c >> 8);
    return c ^ 0xffffffffu;
}

void appendBigEndian(QByteArray& out, quint32 value) {
    char bytes[4];
    qToBigEndian(value, bytes);
    out.append(bytes, 4);
}

void appendChunk(QByteArray& out, const char* type, const char* data, qsizetype size) {
    appendBigEndian(out, quint32(size));
    const qsizetype typeAt = out.size();
    out.append(type, 4);
    out.append(data, size);
    appendBigEndian(out, crc32(out.constData() + typeAt, size + 4));
}

// One byte of filter type (none) before each row of samples.
QByteArray unfilteredRows(const QImage& image, bool alpha) {
    const int width = image.width();
    const qsizetype rowBytes = qsizetype(width) * (alpha ? 4 : 3);
    QByteArray rows(image.height() * (rowBytes + 1), Qt::Uninitialized);
    char* out = rows.data();
    for (int y = 0; y < image.height(); ++y) {
        *out++ = 0;
        if (alpha) {
            std::memcpy(out, image.constScanLine(y), size_t(rowBytes));
        } else {
            const auto* pixel = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < width; ++x) {
                out[3 * x] = char(qRed(pixel[x]));
                out[3 * x + 1] = char(qGreen(pixel[x]));
                out[3 * x + 2] = char(qBlue(pixel[x]));
            }
        }
        out += rowBytes;
    }
    return rows;
}

} // namespace

QByteArray encodePng(const QImage& image) {
    if (image.isNull())
        return {};
    const bool alpha = image.hasAlphaChannel();
    // Straight (not premultiplied) RGBA bytes in order, or 0xffRRGGBB words to pick RGB from.
    const QImage source =
        image.convertToFormat(alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB32);
    QByteArray png("\x89PNG\r\n\x1a\n", 8);

    QByteArray header;
    appendBigEndian(header, quint32(source.width()));
    appendBigEndian(header, quint32(source.height()));
    header.append(char(8));                // bits per sample
    header.append(char(alpha ? 6 : 2));    // RGBA or RGB
    header.append(QByteArray(3, char(0))); // deflate, adaptive filtering, no interlace
    appendChunk(png, "IHDR", header.constData(), header.size());

    if (source.dotsPerMeterX() > 0 && source.dotsPerMeterY() > 0) {
        QByteArray physical;
        appendBigEndian(physical, quint32(source.dotsPerMeterX()));
        appendBigEndian(physical, quint32(source.dotsPerMeterY()));
        physical.append(char(1)); // per metre
        appendChunk(png, "pHYs", physical.constData(), physical.size());
    }

    // qCompress gives a zlib stream after four bytes of length, and a zlib stream is what a PNG
    // holds.
    const QByteArray compressed = qCompress(unfilteredRows(source, alpha), 1);
    if (compressed.size() <= 4)
        return {};
    appendChunk(png, "IDAT", compressed.constData() + 4, compressed.size() - 4);
    appendChunk(png, "IEND", nullptr, 0);
    return png;
}

} // namespace moqian
