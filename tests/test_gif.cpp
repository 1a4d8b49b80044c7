// The signature being written, as a GIF: its frames and delays, its colours, its bands, a full disk
// and a batch of them.
#include "AnimationInputs.h"

#include "catalog/Catalog.h"
#include "cli/BatchRender.h"
#include "document/AnimationWriter.h"
#include "document/GifWriter.h"
#include "render/FontLibrary.h"
#include "render/Picture.h"
#include "render/animation/PenAnimation.h"
#include "render/animation/PenFrames.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/mount.h>

using namespace moqian;

namespace {

// Every frame of a GIF as a viewer shows it, with its delay in hundredths of a second.
QList<std::pair<QImage, int>> gifFrames(QByteArray bytes) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "gif");
    QList<std::pair<QImage, int>> frames;
    while (reader.canRead()) {
        const QImage frame = reader.read();
        if (frame.isNull())
            return {};
        frames.append({frame.convertToFormat(QImage::Format_ARGB32), reader.nextImageDelay() / 10});
    }
    return frames;
}

QByteArray gifOf(GifSource& source, QString* why = nullptr) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    return encodeAnimatedGif(source, buffer, nullptr, why) ? bytes : QByteArray();
}

// The picture as a GIF can hold it: each pixel fully transparent or fully opaque.
QImage withoutPartialTransparency(const QImage& picture) {
    QImage result = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < result.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x)
            line[x] = qAlpha(line[x]) < 128 ? 0 : line[x] | 0xff000000u;
    }
    return result;
}

// The mean difference, in levels a channel, of the pixels opaque in `want`; -1 when the
// two differ in size or in which pixels are transparent.
double meanLevelDifference(const QImage& gotImage, const QImage& wantImage) {
    const QImage got = gotImage.convertToFormat(QImage::Format_ARGB32);
    const QImage want = wantImage.convertToFormat(QImage::Format_ARGB32);
    if (got.size() != want.size())
        return -1;
    double levels = 0;
    qint64 opaque = 0;
    for (int y = 0; y < want.height(); ++y)
        for (int x = 0; x < want.width(); ++x) {
            const QRgb w = want.pixel(x, y);
            const QRgb g = got.pixel(x, y);
            if ((qAlpha(w) == 0) != (qAlpha(g) == 0))
                return -1;
            if (qAlpha(w) == 0)
                continue;
            levels += std::abs(qRed(w) - qRed(g)) + std::abs(qGreen(w) - qGreen(g)) +
                      std::abs(qBlue(w) - qBlue(g));
            ++opaque;
        }
    return levels / (3.0 * double(std::max<qint64>(opaque, 1)));
}

} // namespace

class TestGif : public QObject {
    Q_OBJECT
    FontLibrary m_fonts;

  private slots:
    void initTestCase() {
        QVERIFY2(QFile::exists(binDir() + "/data/strokes.dat"), "the build made the stroke data");
    }

    void gifPlaysAsItClaims_data() {
        QTest::addColumn<bool>("transparent");
        QTest::addColumn<QString>("background");
        QTest::newRow("on the background") << false << QStringLiteral("/images/3-水墨.jpg");
        QTest::newRow("on white") << false << QString();
        QTest::newRow("transparent") << true << QString();
    }
    void gifPlaysAsItClaims() {
        QFETCH(bool, transparent);
        QFETCH(QString, background);
        DrawingInputs in = penInputs(QStringLiteral("张三丰"));
        in.backgroundPath = background.isEmpty() ? QString() : binDir() + background;
        const std::optional<PenAnimation> animation =
            PenAnimation::make(in, m_fonts, {1.0, transparent});
        QVERIFY(animation);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        GifSummary summary;
        QString why;
        QVERIFY2(encodeAnimatedGif(*animation, buffer, &summary, &why), qPrintable(why));
        buffer.close();
        QVERIFY2(bytes.size() <= 1'000'000, qPrintable(QString::number(bytes.size())));
        QVERIFY(summary.delays.size() > 20);
        QCOMPARE(summary.delays.back() >= kGifHoldDelay, true);
        int total = 0;
        for (int delay : summary.delays)
            total += delay;
        QVERIFY(std::abs(total - (animation->duration() * 100 + kGifHoldDelay)) <=
                kGifFrameDelay + 1);

        QVERIFY(buffer.open(QIODevice::ReadOnly));
        QImageReader reader(&buffer, "gif");
        QVERIFY(reader.supportsAnimation());
        QCOMPARE(reader.loopCount(), -1); // for ever
        QList<int> delays;
        QImage last;
        while (reader.canRead()) {
            last = reader.read();
            QVERIFY2(!last.isNull(), qPrintable(reader.errorString()));
            delays.append(reader.nextImageDelay() / 10);
        }
        QCOMPARE(delays, summary.delays);
        // The last frame is the still picture within a level a channel on average; the colours
        // kept exactly are gifColoursAreTheStillPicture's.
        const QImage expected =
            transparent ? withoutPartialTransparency(animation->still()) : animation->still();
        const double mean = meanLevelDifference(last, expected);
        QVERIFY2(mean >= 0 && mean <= 1.0, qPrintable(QString::number(mean)));
    }

    // On every sample background, on white and on transparency, the GIF's last frame is the still
    // picture within a level a channel on average, and the ground's and the ink's colours are kept
    // exactly where the still has them.
    void gifColoursAreTheStillPicture_data() {
        QTest::addColumn<QString>("background");
        QTest::addColumn<bool>("transparent");
        for (const Background& background : scanCatalog(binDir() + "/").backgrounds)
            QTest::newRow(qPrintable(background.name)) << background.path << false;
        QTest::newRow("white") << QString() << false;
        QTest::newRow("transparent") << QString() << true;
    }
    void gifColoursAreTheStillPicture() {
        QFETCH(QString, background);
        QFETCH(bool, transparent);
        DrawingInputs in = penInputs(QStringLiteral("张三丰"), false);
        in.backgroundPath = background;
        const PictureOptions options{1.0, transparent};
        const std::unique_ptr<GifSource> source = drawnAnimation(in, m_fonts, options);
        QString why;
        const QList<std::pair<QImage, int>> frames = gifFrames(gifOf(*source, &why));
        QVERIFY2(!frames.isEmpty(), qPrintable(why));
        const QImage last = frames.back().first;
        const QImage still = withoutPartialTransparency(renderPicture(in, m_fonts, options));
        QCOMPARE(last.size(), still.size());
        QHash<QRgb, int> counts;
        for (int y = 0; y < still.height(); ++y)
            for (int x = 0; x < still.width(); ++x)
                ++counts[still.pixel(x, y)];
        QRgb ground = 0;
        for (auto it = counts.constBegin(); it != counts.constEnd(); ++it)
            if (qAlpha(it.key()) == 255 &&
                (!counts.contains(ground) || it.value() > counts[ground]))
                ground = it.key();
        const QRgb ink = in.ink.rgb();
        QVERIFY(counts.value(ink) > 100);
        if (background.isEmpty() && !transparent)
            QCOMPARE(ground, qRgb(255, 255, 255));
        for (int y = 0; y < still.height(); ++y)
            for (int x = 0; x < still.width(); ++x) {
                const QRgb want = still.pixel(x, y);
                if (qAlpha(want) != 0 && (want == ink || (want == ground && !transparent)))
                    QCOMPARE(last.pixel(x, y), want);
            }
        const double mean = meanLevelDifference(last, still);
        QVERIFY2(mean >= 0 && mean <= 1.0, qPrintable(QString::number(mean)));
    }

    // A GIF drawn a few rows at a time plays the frames of one drawn whole: every band of the
    // picture is drawn as the whole picture draws it there, but for a rounding at a few edges.
    void gifInBandsIsTheWholeGif_data() {
        QTest::addColumn<bool>("transparent");
        QTest::newRow("on the background") << false;
        QTest::newRow("transparent") << true;
    }
    void gifInBandsIsTheWholeGif() {
        QFETCH(bool, transparent);
        const DrawingInputs in = penInputs(QStringLiteral("张三丰"));
        const PictureOptions options{1.0, transparent};
        const std::unique_ptr<GifSource> whole = drawnAnimation(in, m_fonts, options);
        // Bands of 37 rows: eight of them, the last shorter.
        const std::unique_ptr<GifSource> banded =
            drawnAnimation(in, m_fonts, options, 37 * pictureSize(options).width());
        QCOMPARE(whole->bands().size(), 1);
        QCOMPARE(banded->bands().size(), 8);
        const QList<std::pair<QImage, int>> expected = gifFrames(gifOf(*whole));
        const QList<std::pair<QImage, int>> frames = gifFrames(gifOf(*banded));
        QVERIFY(expected.size() > 20);
        QCOMPARE(frames.size(), expected.size());
        for (qsizetype k = 0; k < frames.size(); ++k) {
            QCOMPARE(frames[k].second, expected[k].second);
            // Only the smoothing of an edge may round another way where a band cuts a shape.
            QVERIFY2(differingShare(frames[k].first, expected[k].first, 4) == 0,
                     qPrintable(QString::number(k)));
            QVERIFY2(differingShare(frames[k].first, expected[k].first, 0) < 0.001,
                     qPrintable(QString::number(k)));
        }
    }

    // A GIF that does not fit leaves the old file and says the disk is full.
    void gifOnAFullDiskKeepsTheOldFile() {
        const std::optional<PenAnimation> animation =
            PenAnimation::make(penInputs(QStringLiteral("张三丰")), m_fonts, {1.0, false});
        QVERIFY(animation);
        QTemporaryDir dir;
        const QByteArray folder = QFile::encodeName(dir.path());
        if (::mount("tmpfs", folder.constData(), "tmpfs", 0, "size=12k") != 0)
            QSKIP("cannot mount a small tmpfs here (needs root in a machine that allows mounts)");
        const QString target = dir.filePath(QStringLiteral("x.gif"));
        QFile old(target);
        const bool written = old.open(QIODevice::WriteOnly) && old.write("precious") == 8;
        old.close();
        const WriteResult result = writeAnimatedGif(*animation, target);
        QFile kept(target);
        const QByteArray after = kept.open(QIODevice::ReadOnly) ? kept.readAll() : QByteArray();
        const QStringList files = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        ::umount(folder.constData());
        QVERIFY(written);
        QCOMPARE(result.failure, WriteFailure::DiskFull);
        QCOMPARE(after, QByteArray("precious"));
        QCOMPARE(files, QStringList{QStringLiteral("x.gif")});
        QCOMPARE(
            writeAnimatedGif(*animation, dir.filePath(QStringLiteral("missing/x.gif"))).failure,
            WriteFailure::FolderMissing);
    }

    // A batch of GIFs or animated SVGs writes the pen lines and refuses font styles line by line.
    void batchAnimatesPenStylesOnly() {
        QTemporaryDir dir;
        BatchItem pen{1, penInputs(QStringLiteral("张三")), QStringLiteral("1-pen.gif")};
        BatchItem font{2, penInputs(QStringLiteral("张三")), QStringLiteral("2-font.gif")};
        font.inputs.style->kind = StyleKind::Plain;
        const QList<BatchError> errors =
            renderBatch({pen, font}, dir.path(), {1.0, false}, BatchOutput::Gif, m_fonts, 1);
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors[0].line, 2);
        QVERIFY2(errors[0].reason.contains("not a pen"), qPrintable(errors[0].reason));
        QImageReader reader(dir.filePath(pen.fileName));
        QVERIFY(reader.imageCount() > 10);
        QVERIFY(!QFile::exists(dir.filePath(font.fileName)));
        pen.fileName = QStringLiteral("1-pen.svg");
        QVERIFY(renderBatch({pen}, dir.path(), {1.0, true}, BatchOutput::AnimatedSvg, m_fonts, 1)
                    .isEmpty());
        QFile svg(dir.filePath(pen.fileName));
        QVERIFY(svg.open(QIODevice::ReadOnly));
        QVERIFY(svg.readAll().contains("@keyframes"));
    }
};

QTEST_MAIN(TestGif)
#include "test_gif.moc"
