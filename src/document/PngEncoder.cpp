#include "document/PngEncoder.h"

#include <QBuffer>
#include <QIODevice>
#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <vector>
#include <zlib.h>

namespace moqian {

namespace {

// The output of deflate collected up to this size goes out as one IDAT chunk.
constexpr qsizetype kChunkBytes = 256 * 1024;

void appendBigEndian(QByteArray& out, quint32 value) {
    char bytes[4];
    qToBigEndian(value, bytes);
    out.append(bytes, 4);
}

bool writeChunk(QIODevice& device, const char* type, const char* data, qsizetype size) {
    QByteArray head;
    appendBigEndian(head, quint32(size));
    head.append(type, 4);
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type), 4);
    if (size > 0)
        crc = crc32(crc, reinterpret_cast<const Bytef*>(data), uInt(size));
    QByteArray tail;
    appendBigEndian(tail, quint32(crc));
    return device.write(head) == head.size() && (size == 0 || device.write(data, size) == size) &&
           device.write(tail) == tail.size();
}

// One deflate stream whose output is written as IDAT chunks as it fills.
class IdatStream {
  public:
    explicit IdatStream(QIODevice& device)
        : m_device(device), m_out(kChunkBytes, Qt::Uninitialized) {
        m_ready = deflateInit(&m_zip, 1) == Z_OK;
        resetOutput();
    }
    ~IdatStream() {
        if (m_ready)
            deflateEnd(&m_zip);
    }
    IdatStream(const IdatStream&) = delete;
    IdatStream& operator=(const IdatStream&) = delete;

    bool add(const char* data, qsizetype size) { return pump(data, size, Z_NO_FLUSH); }
    bool finish() { return pump(nullptr, 0, Z_FINISH) && flushOutput(); }

  private:
    bool pump(const char* data, qsizetype size, int flush) {
        if (!m_ready)
            return false;
        m_zip.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
        m_zip.avail_in = uInt(size);
        for (;;) {
            const int status = deflate(&m_zip, flush);
            if (status == Z_STREAM_ERROR)
                return false;
            if (m_zip.avail_out == 0) {
                if (!flushOutput())
                    return false;
                continue;
            }
            if (flush == Z_FINISH ? status == Z_STREAM_END : m_zip.avail_in == 0)
                return true;
        }
    }
    bool flushOutput() {
        const qsizetype filled = kChunkBytes - qsizetype(m_zip.avail_out);
        const bool ok = filled == 0 || writeChunk(m_device, "IDAT", m_out.constData(), filled);
        resetOutput();
        return ok;
    }
    void resetOutput() {
        m_zip.next_out = reinterpret_cast<Bytef*>(m_out.data());
        m_zip.avail_out = uInt(kChunkBytes);
    }

    QIODevice& m_device;
    QByteArray m_out;
    z_stream m_zip{};
    bool m_ready = false;
};

// The rows, each after one byte of filter type (none), converted and fed a band at a time: a
// picture of a hundred million pixels needs no second copy of itself.
bool writeRows(const QImage& image, QImage::Format samples, IdatStream& stream) {
    const int width = image.width();
    const qsizetype rowBytes = qsizetype(width) * (samples == QImage::Format_RGBA8888 ? 4 : 3);
    const int bandRows = int(std::max<qsizetype>(1, kChunkBytes / (rowBytes + 1)));
    std::vector<char> band(size_t(bandRows) * size_t(rowBytes + 1));
    for (int top = 0; top < image.height(); top += bandRows) {
        const int rows = std::min(bandRows, image.height() - top);
        // A view of the band's rows, converted on its own; one already in the right form is
        // shared, not copied.
        const QImage view(image.constScanLine(top), width, rows, image.bytesPerLine(),
                          image.format());
        const QImage converted = view.convertToFormat(samples);
        if (converted.isNull())
            return false;
        char* out = band.data();
        for (int y = 0; y < rows; ++y) {
            *out++ = 0;
            std::memcpy(out, converted.constScanLine(y), size_t(rowBytes));
            out += rowBytes;
        }
        if (!stream.add(band.data(), out - band.data()))
            return false;
    }
    return stream.finish();
}

} // namespace

bool writePng(const QImage& image, QIODevice& device) {
    if (image.isNull())
        return false;
    const bool alpha = image.hasAlphaChannel();
    // Straight (not premultiplied) RGBA bytes in order, or RGB bytes.
    const QImage::Format samples = alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888;
    // Pictures with a colour table are small; they are converted whole, as the bands cannot
    // carry the table.
    const QImage source =
        image.colorCount() > 0 || image.depth() < 8 ? image.convertToFormat(samples) : image;
    if (source.isNull() || device.write("\x89PNG\r\n\x1a\n", 8) != 8)
        return false;

    QByteArray header;
    appendBigEndian(header, quint32(source.width()));
    appendBigEndian(header, quint32(source.height()));
    header.append(char(8));                // bits per sample
    header.append(char(alpha ? 6 : 2));    // RGBA or RGB
    header.append(QByteArray(3, char(0))); // deflate, adaptive filtering, no interlace
    if (!writeChunk(device, "IHDR", header.constData(), header.size()))
        return false;

    if (source.dotsPerMeterX() > 0 && source.dotsPerMeterY() > 0) {
        QByteArray physical;
        appendBigEndian(physical, quint32(source.dotsPerMeterX()));
        appendBigEndian(physical, quint32(source.dotsPerMeterY()));
        physical.append(char(1)); // per metre
        if (!writeChunk(device, "pHYs", physical.constData(), physical.size()))
            return false;
    }

    IdatStream stream(device);
    return writeRows(source, samples, stream) && writeChunk(device, "IEND", nullptr, 0);
}

QByteArray encodePng(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!writePng(image, buffer))
        return {};
    return bytes;
}

} // namespace moqian
