#include "RecordingMessages.h"
#include "app/ProcessValues.h"
#include "app/Units.h"
#include "catalog/Catalog.h"
#include "document/SignatureDocument.h"
#include "render/FontLibrary.h"
#include "render/Picture.h"
#include "render/SvgPicture.h"

#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <limits>

using namespace moqian;

namespace {

// The mean difference of two same-sized pictures over every pixel, channel by channel, 0–255.
double meanDifference(const QImage& a, const QImage& b) {
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    double sum = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
            sum += qAbs(qAlpha(p) - qAlpha(q)) + qAbs(qGray(p) - qGray(q));
        }
    return sum / (2.0 * x.width() * x.height());
}

// Of the pixels with any ink on a transparent picture, the share only partly covered: the width
// of the ink's soft edge against its body.
double edgeShare(const QImage& picture) {
    qint64 inked = 0;
    qint64 partial = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const int alpha = qAlpha(picture.pixel(x, y));
            inked += alpha > 16;
            partial += alpha > 16 && alpha < 240;
        }
    return inked ? double(partial) / double(inked) : 1.0;
}

} // namespace

class TestExport : public QObject {
    Q_OBJECT
    QString m_samples;
    QTemporaryDir m_dir;

    DrawingInputs inputsFor(const QString& style, const QString& cn, const QString& en = {}) {
        RecordingMessages sink;
        SignatureDocument document(scanCatalog(m_samples), loadProcessValues(m_samples, sink));
        document.chooseStyle(int(document.catalog().styleNames().indexOf(style)));
        document.setChineseName(cn);
        document.setLatinName(en);
        return document.drawingInputs();
    }

  private slots:
    void initTestCase() { m_samples = qEnvironmentVariable("MOQIAN_BIN_DIR") + "/"; }

    void pictureScales_data() {
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("problem"); // a PictureProblem, or -1 for a usable scale
        const auto kind = [](PictureProblem p) { return int(p); };
        QTest::newRow("canvas size") << 1.0 << -1;
        QTest::newRow("half") << 0.5 << -1;
        QTest::newRow("600 dpi") << scaleForDpi(600) << -1;
        QTest::newRow("largest") << 16.0 << -1;
        QTest::newRow("zero") << 0.0 << kind(PictureProblem::NotAboveZero);
        QTest::newRow("negative") << -2.0 << kind(PictureProblem::NotAboveZero);
        QTest::newRow("just above 16") << 16.001 << kind(PictureProblem::AboveLargestScale);
        QTest::newRow("dpi 2400") << scaleForDpi(2400) << kind(PictureProblem::AboveLargestScale);
        QTest::newRow("under one pixel") << 0.001 << kind(PictureProblem::UnderOnePixel);
        QTest::newRow("not a number")
            << std::numeric_limits<double>::quiet_NaN() << kind(PictureProblem::NotANumber);
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity()
                                  << kind(PictureProblem::NotANumber);
    }
    void pictureScales() {
        QFETCH(double, scale);
        QFETCH(int, problem);
        const std::optional<PictureProblem> found = pictureProblem({scale, false});
        QCOMPARE(found ? int(*found) : -1, problem);
        if (!found)
            QVERIFY(qint64(pictureSize({scale, false}).width()) *
                        pictureSize({scale, false}).height() <=
                    kMaxPicturePixels);
    }

    // A picture at any resolution is the canvas's drawing, composed in the same twips: at 600 dpi
    // the true size, transparent where nothing is drawn, drawn sharp rather than enlarged; scaled
    // down it is the canvas picture.
    void picturesAtAnyResolution_data() {
        QTest::addColumn<QString>("style");
        for (const char* style : {"公文签", "连笔签", "商务签", "毛笔签"})
            QTest::newRow(style) << QString::fromUtf8(style);
    }
    void picturesAtAnyResolution() {
        QFETCH(QString, style);
        FontLibrary fonts;
        const DrawingInputs inputs = inputsFor(style, "张三丰");
        QCOMPARE(inputs.style ? inputs.style->name : QString(), style);
        const QImage canvasPicture = renderPicture(inputs, fonts, {});
        QCOMPARE(canvasPicture.size(), kCanvasPixels);

        const QImage sharp = renderPicture(inputs, fonts, {scaleForDpi(600), true});
        QCOMPARE(sharp.size(), QSize(2425, 1631));
        QVERIFY(sharp.hasAlphaChannel());
        for (const QPoint corner :
             {QPoint(0, 0), QPoint(2424, 0), QPoint(0, 1630), QPoint(2424, 1630)})
            QCOMPARE(qAlpha(sharp.pixel(corner)), 0);
        int inked = 0;
        for (int y = 0; y < sharp.height(); y += 3)
            for (int x = 0; x < sharp.width(); x += 3)
                inked += qAlpha(sharp.pixel(x, y)) > 200;
        QVERIFY2(inked > 2000, qPrintable(QString::number(inked)));
        // Drawn at its size, the ink's soft edge is a pixel or so wide; the canvas-sized picture
        // enlarged to the same size spreads it over six.
        const QImage enlarged =
            renderPicture(inputs, fonts, {1, true})
                .scaled(sharp.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const double sharpEdge = edgeShare(sharp);
        const double enlargedEdge = edgeShare(enlarged);
        QVERIFY2(sharpEdge < enlargedEdge / 2,
                 qPrintable(QStringLiteral("%1 against %2").arg(sharpEdge).arg(enlargedEdge)));

        const auto reduced = [&](const QImage& large) {
            return large.scaled(kCanvasPixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        };
        const double mean =
            meanDifference(reduced(renderPicture(inputs, fonts, {4, false})), canvasPicture);
        QVERIFY2(mean < 2, qPrintable(QString::number(mean)));
        // The transparent 600 dpi picture, scaled down onto the bare background, is the canvas.
        DrawingInputs ground = inputs;
        ground.style.reset();
        const QImage bare = renderPicture(ground, fonts, {}).convertToFormat(QImage::Format_RGB32);
        QImage composed = bare;
        QPainter(&composed).drawImage(0, 0, reduced(sharp));
        QVERIFY(composed != bare);
        const double composedMean = meanDifference(composed, canvasPicture);
        QVERIFY2(composedMean < 2, qPrintable(QString::number(composedMean)));
    }

    // The seal's frame is one canvas pixel wide at every scale, not a hairline at 600 dpi.
    void framesKeepTheirWidth() {
        FontLibrary fonts;
        const DrawingInputs seal = inputsFor("篆印体", "张三");
        const QImage small = renderPicture(seal, fonts, {1, true});
        const QImage large = renderPicture(seal, fonts, {4, true});
        // The frame's left edge, on the row through the middle of the seal.
        auto edgeWidth = [](const QImage& image, int row) {
            int x = 0;
            while (x < image.width() && qAlpha(image.pixel(x, row)) < 128)
                ++x;
            int width = 0;
            while (x + width < image.width() && qAlpha(image.pixel(x + width, row)) >= 128)
                ++width;
            return width;
        };
        const int row = 140 / 15 + 30;
        QCOMPARE(edgeWidth(small, row), 1);
        QCOMPARE(edgeWidth(large, row * 4), 4);
    }

    // The vector drawing, rendered by a browser-grade SVG renderer, is the picture; it names no
    // font, so it opens the same where the fonts are not.
    void svgMatchesThePicture_data() {
        QTest::addColumn<QString>("style");
        QTest::addColumn<bool>("background");
        QTest::addColumn<double>("scale");
        QTest::newRow("three fonts, transparent") << "公文签" << false << 1.0;
        QTest::newRow("three fonts on the background") << "公文签" << true << 1.0;
        QTest::newRow("three fonts at 600 dpi") << "公文签" << false << scaleForDpi(600);
        QTest::newRow("Latin name") << "英文签" << false << 2.0;
        QTest::newRow("seal frame") << "篆印体" << false << 2.0;
        QTest::newRow("seal block on the background") << "篆印体-阴文" << true << 1.0;
        QTest::newRow("one font") << "楷体" << false << 1.0;
        QTest::newRow("joined pen, transparent") << "连笔签" << false << 1.0;
        QTest::newRow("neat pen on the background") << "商务签" << true << 1.0;
        QTest::newRow("brush outlines at 600 dpi") << "毛笔签" << false << scaleForDpi(600);
    }
    void svgMatchesThePicture() {
        QFETCH(QString, style);
        QFETCH(bool, background);
        QFETCH(double, scale);
        const QString rsvg = QStandardPaths::findExecutable("rsvg-convert");
        if (rsvg.isEmpty())
            QSKIP("rsvg-convert (librsvg2-bin) is not installed");
        FontLibrary fonts;
        const DrawingInputs inputs = inputsFor(style, "张三丰", "Smith");
        const QByteArray svg = renderSvg(inputs, fonts, background);
        QVERIFY(!svg.contains("<text"));
        QVERIFY(!svg.contains("font"));
        QCOMPARE(svg.contains("<image"), background);
        const QString svgPath = m_dir.filePath(style + ".svg");
        const QString pngPath = m_dir.filePath(style + ".png");
        QFile file(svgPath);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(svg) == svg.size());
        file.close();
        const QImage picture = renderPicture(inputs, fonts, {scale, !background});
        QProcess convert;
        convert.start(rsvg, {"-w", QString::number(picture.width()), "-h",
                             QString::number(picture.height()), svgPath, "-o", pngPath});
        QVERIFY(convert.waitForFinished(60000));
        QCOMPARE(convert.exitCode(), 0);
        const QImage fromSvg(pngPath);
        QCOMPARE(fromSvg.size(), picture.size());
        // Anti-aliasing differs along the edges only: well under one level in 255 on average,
        // where a glyph out of place or missing moves it by several.
        const double difference = meanDifference(fromSvg, picture);
        QVERIFY2(difference < 1.0, qPrintable(QString::number(difference)));
    }
};

QTEST_MAIN(TestExport)
#include "test_export.moc"
