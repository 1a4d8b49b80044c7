/*
 * Round-trips random pictures through encodePng and writePng and checks the bytes with Qt's own
 * PNG reader. The signature, the colour-type byte, the pixels and the stored resolution must all
 * read back unchanged, and an empty picture must give no bytes. noise makes the pictures, and
 * LimitedBuffer acts as a full device so that writePng must report failure without writing past
 * its room.
 */
#include "document/PngEncoder.h"

#include <QBuffer>
#include <QRandomGenerator>
#include <QTest>
#include <cmath>

using namespace moqian;

namespace {

// Gives the same pixels for the same seed; for RGB32 the alpha byte is forced to 0xff so the
// picture is opaque, otherwise alpha is random too before conversion to the asked format.
QImage noise(QSize size, QImage::Format format, quint32 seed) {
    QImage image(size, QImage::Format_ARGB32);
    QRandomGenerator random(seed);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y,
                           random.generate() | (format == QImage::Format_RGB32 ? 0xff000000 : 0));
    return image.convertToFormat(format);
}

// Takes at most `room` bytes, then refuses.
class LimitedBuffer final : public QBuffer {
  public:
    LimitedBuffer(QByteArray* bytes, qint64 room) : QBuffer(bytes), m_room(room) {}

  protected:
    qint64 writeData(const char* data, qint64 size) override {
        // A write that would end past m_room is refused whole, so the buffer never holds more than
        // m_room bytes: with room 8, eight bytes from position 0 pass, since 8 is not more than 8,
        // and the next write fails.
        if (pos() + size > m_room)
            return -1;
        return QBuffer::writeData(data, size);
    }

  private:
    qint64 m_room;
};

} // namespace

// The PNG writer the pictures go through: what it writes reads back as the same picture.
class TestPng : public QObject {
    Q_OBJECT

  private slots:
    void readsBackUnchanged_data() {
        QTest::addColumn<QImage>("picture");
        QTest::addColumn<int>("colourType"); // 2 RGB, 6 RGBA
        QTest::newRow("canvas-sized photograph") << noise({388, 261}, QImage::Format_RGB32, 1) << 2;
        QTest::newRow("transparent, every alpha")
            << noise({97, 33}, QImage::Format_ARGB32_Premultiplied, 2) << 6;
        QTest::newRow("straight alpha") << noise({5, 4}, QImage::Format_ARGB32, 3) << 6;
        QTest::newRow("one pixel") << noise({1, 1}, QImage::Format_RGB32, 4) << 2;
        QTest::newRow("24-bit") << noise({31, 7}, QImage::Format_RGB888, 5) << 2;
        QTest::newRow("grey") << noise({9, 9}, QImage::Format_Grayscale8, 6) << 2;
        QTest::newRow("tall and thin")
            << noise({1, 300}, QImage::Format_ARGB32_Premultiplied, 7) << 6;
        // Many bands of rows and many IDAT chunks.
        QTest::newRow("two megapixels")
            << noise({1600, 1250}, QImage::Format_ARGB32_Premultiplied, 9) << 6;
    }
    void readsBackUnchanged() {
        QFETCH(QImage, picture);
        QFETCH(int, colourType);
        const QByteArray png = encodePng(picture);
        QCOMPARE(png.left(8), QByteArray("\x89PNG\r\n\x1a\n", 8));
        // Byte 25 is the IHDR colour type: the 8 signature bytes, 4 length, 4 chunk type, 4 width,
        // 4 height and 1 bit-depth byte come first.
        QCOMPARE(int(png.at(25)), colourType);
        QImage read;
        // Qt's reader checks every chunk's checksum and the compressed stream.
        QVERIFY(read.loadFromData(png, "PNG"));
        QCOMPARE(read.size(), picture.size());
        // Both sides are converted to ARGB32 so that pictures held in different formats compare
        // pixel by pixel.
        QCOMPARE(read.convertToFormat(QImage::Format_ARGB32),
                 picture.convertToFormat(QImage::Format_ARGB32));
    }

    void keepsTheResolution() {
        QImage picture = noise({20, 10}, QImage::Format_ARGB32_Premultiplied, 8);
        // 600 dots per inch is 600 / 0.0254 = 23622.05 dots per metre, rounded to 23622.
        const int dotsPerMeter = int(std::lround(600 / 0.0254));
        picture.setDotsPerMeterX(dotsPerMeter);
        picture.setDotsPerMeterY(dotsPerMeter);
        QImage read;
        QVERIFY(read.loadFromData(encodePng(picture), "PNG"));
        QCOMPARE(read.dotsPerMeterX(), dotsPerMeter);
        QCOMPARE(read.dotsPerMeterY(), dotsPerMeter);
    }

    void nothingForNoPicture() { QVERIFY(encodePng(QImage()).isEmpty()); }

    // A device that takes only so many bytes, as a full disk does: the encoder says it failed,
    // wherever the bytes ran out.
    void failingDeviceIsReported_data() {
        QTest::addColumn<int>("room");
        // Room 0 runs out at the signature, 8 just after it, and 40 after the 33 bytes of
        // signature and IHDR. At 200000 it runs out among the pixel data, since 400 × 300 random
        // RGB pixels are 360000 bytes that hardly compress.
        for (const int room : {0, 8, 40, 5000, 200000})
            QTest::addRow("%d bytes", room) << room;
    }
    void failingDeviceIsReported() {
        QFETCH(int, room);
        const QImage picture = noise({400, 300}, QImage::Format_RGB32, 10);
        QByteArray bytes;
        LimitedBuffer device(&bytes, room);
        QVERIFY(device.open(QIODevice::WriteOnly));
        QVERIFY(!writePng(picture, device));
        QVERIFY(bytes.size() <= room);
    }
};

QTEST_GUILESS_MAIN(TestPng)
#include "test_png.moc"
