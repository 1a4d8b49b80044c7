#include "app/FontService.h"
#include "app/Messages.h"
#include "app/ProcessValues.h"
#include "catalog/Catalog.h"
#include "render/FaceNames.h"
#include "render/ImageCanvas.h"
#include "render/RenderSignature.h"
#include "render/SignatureChoices.h"

#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainterPath>
#include <QProcess>
#include <QRawFont>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>

using namespace moqian;

namespace {

struct RectOverlay final : Overlay {
    QRectF twips;
    void moveOverlay(double l, double t, double w, double h) override { twips = {l, t, w, h}; }
};

// Pixels whose colour is the ink's (within antialiasing), as a bounding box.
QRect inkBounds(const QImage& image, QColor ink) {
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (qAbs(c.red() - ink.red()) + qAbs(c.green() - ink.green()) +
                    qAbs(c.blue() - ink.blue()) <
                60)
                box |= QRect(x, y, 1, 1);
        }
    return box;
}

// A one-font style drawn from the given file at 72 pt.
RenderInputs singleFontInputs(const QString& style, const QString& file, const QString& name) {
    RenderInputs in;
    in.hasStyle = true;
    in.styleName = in.styleText = style;
    in.fontLocation = file;
    in.txtCN = name;
    in.sizeText = "72";
    return in;
}

} // namespace

class TestRendering : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_testFont;
    QString m_samples;

  private slots:
    void initTestCase() {
        m_testFont = m_dir.filePath("test-font.ttf");
        const QString tool = qEnvironmentVariable("MOQIAN_SOURCE_DIR") + "/tools/make-test-font.py";
        QCOMPARE(
            QProcess::execute("/usr/bin/python3", {tool, m_testFont, "--family", "MQ Test Box"}),
            0);
        m_samples = qEnvironmentVariable("MOQIAN_BIN_DIR") + "/";
    }

    void plainInkLiesUnderTheOverlay() {
        const QString file = m_dir.filePath("方块(MQ Test Box).dat");
        QFile::copy(m_testFont, file);
        const RenderInputs in = singleFontInputs("方块", file, "张三");
        ImageCanvas canvas(kCanvasPixels);
        RectOverlay overlay;
        QtFontService fonts;
        RenderSignature(-1, -1, in, canvas, overlay, fonts);
        // 72 pt at 96 dpi: one em is 96 px = 1440 twips; two boxes overlap by 200 twips.
        QVERIFY(qAbs(overlay.twips.width() - (2 * 1440.0 - 200)) < 2);
        const QRect ink = inkBounds(canvas.image(), Qt::black);
        QVERIFY(!ink.isEmpty());
        const QRectF overlayPx(overlay.twips.topLeft() / 15, overlay.twips.size() / 15);
        QVERIFY2(overlayPx.adjusted(-1, -1, 1, 1).contains(QRectF(ink)),
                 qPrintable(QString("ink %1,%2 %3x%4 outside overlay")
                                .arg(ink.x())
                                .arg(ink.y())
                                .arg(ink.width())
                                .arg(ink.height())));
    }

    // A font file whose face is not the one its name promises still draws in its own face.
    void misnamedFontDrawsInItsOwnFace() {
        const QString file = m_dir.filePath("行书(Not This Face).dat");
        QFile::copy(m_testFont, file);
        QtFontService fonts;
        fonts.RegisterFontFile(file);
        QCOMPARE(fonts.familyFor(file, "Not This Face"), QStringLiteral("MQ Test Box"));
        ImageCanvas canvas(kCanvasPixels);
        canvas.setFontSize("72");
        canvas.setFontName(fonts.familyFor(file, "Not This Face"));
        QVERIFY(qAbs(canvas.textWidth("张") - 1440.0) < 1);
        fonts.UnregisterFontFile(file);
    }

    void missingFontFileDrawsInASubstitute() {
        const RenderInputs in =
            singleFontInputs("无", m_dir.filePath("无(Nowhere Face).dat"), "张三");
        ImageCanvas canvas(kCanvasPixels);
        RectOverlay overlay;
        QtFontService fonts;
        RenderSignature(-1, -1, in, canvas, overlay, fonts);
        QVERIFY(overlay.twips.width() > 0);
    }

    void unusableSizeKeepsThePreviousOne() {
        ImageCanvas canvas(kCanvasPixels);
        canvas.setFontSize("36");
        const double height = canvas.textHeight("x");
        for (const char* bad : {"", "abc", "0", "-5", "99999", "1e9"}) {
            canvas.setFontSize(bad);
            QCOMPARE(canvas.textHeight("x"), height);
        }
    }

    void unloadableBackgroundLeavesWhite() {
        const QString junk = m_dir.filePath("1-junk.jpg");
        QFile f(junk);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not a picture");
        f.close();
        ImageCanvas canvas(kCanvasPixels);
        canvas.setBackgroundPicture(junk);
        QCOMPARE(canvas.image().pixelColor(10, 10), QColor(Qt::white));
    }

    void sealFramesAreRed_data() {
        QTest::addColumn<QString>("style");
        QTest::newRow("relief") << QStringLiteral("篆印体");
        QTest::newRow("intaglio") << QStringLiteral("篆印体-阴文");
    }
    void sealFramesAreRed() {
        QFETCH(QString, style);
        ProcessValues values;
        values.AppDir = m_samples;
        const Catalog catalog = scanCatalog(m_samples);
        const int index = int(catalog.styleNames.indexOf(style));
        QVERIFY2(index >= 0, "sample data has both seal styles");
        SignatureChoices choices = startupChoices(catalog);
        choices.backgroundIndex = -1;
        chooseStyle(choices, catalog, index);
        choices.txtCN = "张三";
        ImageCanvas canvas(kCanvasPixels);
        RectOverlay overlay;
        QtFontService fonts;
        RenderSignature(400, 300, renderInputsFor(choices, catalog, values), canvas, overlay,
                        fonts);
        const QImage& image = canvas.image();
        // The frame's top-left corner is 100 twips left of and 60 above the grid.
        QCOMPARE(image.pixelColor(300 / 15, 240 / 15), QColor(192, 0, 0));
        const int bottom = int((300 + overlay.twips.height()) / 15) - 1;
        QCOMPARE(image.pixelColor(300 / 15, bottom), QColor(192, 0, 0));
        const QColor inside = image.pixelColor(300 / 15 + 3, 240 / 15 + 2);
        if (style == QStringLiteral("篆印体-阴文"))
            QCOMPARE(inside, QColor(192, 0, 0));
        else
            QCOMPARE(inside, QColor(Qt::white));
        // The characters are painted over the frame in the style's ink.
        const QColor ink =
            style == QStringLiteral("篆印体") ? QColor(192, 0, 0) : QColor(Qt::white);
        const QRect inkBox =
            inkBounds(image.copy(QRectF(overlay.twips.topLeft() / 15, overlay.twips.size() / 15)
                                     .toRect()
                                     .adjusted(2, 2, -2, -2)),
                      ink);
        QVERIFY(inkBox.width() > 20);
    }

    // The first font of each Chinese sample style carries a real joined glyph for every listed
    // compound surname.
    void joinedGlyphsExistInFirstFonts() {
        RecordingSink sink;
        const ProcessValues values = Main(m_samples, sink);
        QVERIFY(!values.CompoundSurnames.isEmpty());
        const QString joined =
            values.CompoundSurnames.mid(values.CompoundSurnames.indexOf("欧阳") + 4, 1);
        QCOMPARE(joined.at(0).unicode(), ushort(0xE000));
        const Catalog catalog = scanCatalog(m_samples);
        int checked = 0;
        for (int i = 0; i < catalog.styleNames.size(); ++i) {
            const QString location = catalog.FontTable[i];
            if (location.endsWith(".dat", Qt::CaseInsensitive) ||
                catalog.styleNames[i].contains("英文签"))
                continue;
            QRawFont raw(location + "1.dat", 72);
            QVERIFY2(raw.isValid(), qPrintable(location));
            QVERIFY2(raw.supportsCharacter(QChar(0xE000)), qPrintable(location));
            const QList<quint32> glyphs = raw.glyphIndexesForString(joined);
            QVERIFY(!raw.pathForGlyph(glyphs.first()).isEmpty());
            ++checked;
        }
        QVERIFY(checked >= 3);
    }

    // The 33 GB2312 hanzi that the calligraphic sample fonts lack are drawn by a substitute face
    // with a real glyph, never as the style font's empty box.
    void rareHanziAreDrawnByASubstitute() {
        const QString rare = QStringLiteral("劐阢坶塥蒈蓰猸弪艴骣桊轷戤赇牿犋毪胲脶膪憝铴镩稆瘭"
                                            "耠耢耥蟓筢蹯鲰齄");
        const Catalog catalog = scanCatalog(m_samples);
        QtFontService fonts;
        int substituted = 0;
        for (int i = 0; i < catalog.styleNames.size(); ++i) {
            const QString location = catalog.FontTable[i];
            if (isSingleFileLocation(location) || catalog.styleNames[i].contains(kEnglishStyleMark))
                continue;
            for (const char* piece : {"1.dat", "2.dat", "3.dat"}) {
                const QString file = location + piece;
                const QRawFont own(file, 96);
                QVERIFY2(own.isValid(), qPrintable(file));
                fonts.RegisterFontFile(file);
                QFont font;
                font.setFamilies({fonts.familyFor(file, pieceFaceName(file))});
                font.setPixelSize(96);
                QTextLayout layout(rare, font);
                layout.beginLayout();
                layout.createLine();
                layout.endLayout();
                int drawn = 0;
                for (const QGlyphRun& run : layout.glyphRuns()) {
                    const QRawFont raw = run.rawFont();
                    for (const quint32 glyph : run.glyphIndexes()) {
                        QVERIFY2(glyph != 0,
                                 qPrintable(file + " draws .notdef in " + raw.familyName()));
                        QVERIFY(!raw.pathForGlyph(glyph).isEmpty());
                        ++drawn;
                    }
                    if (raw.familyName() != own.familyName())
                        substituted += int(run.glyphIndexes().size());
                }
                QCOMPARE(drawn, int(rare.size()));
                fonts.UnregisterFontFile(file);
            }
        }
        // With the calligraphic styles (not the Debian-only fallback) the substitute does draw.
        if (catalog.styleNames.contains(QStringLiteral("行书签")))
            QVERIFY(substituted >= int(rare.size()));

        const int style = int(catalog.styleNames.indexOf(QStringLiteral("公文签")));
        QVERIFY(style >= 0);
        const RenderInputs in =
            singleFontInputs("公文签", catalog.FontTable[style], QStringLiteral("劐阢坶"));
        ImageCanvas canvas(kCanvasPixels);
        RectOverlay overlay;
        RenderSignature(-1, -1, in, canvas, overlay, fonts);
        const QRect ink = inkBounds(canvas.image(), Qt::black);
        QVERIFY2(ink.width() > 200 && ink.height() > 60,
                 qPrintable(QString("ink %1x%2").arg(ink.width()).arg(ink.height())));
    }

    // Fonts stay loaded between drawings, yet a file deleted or replaced on disk is noticed.
    void fontFileDeletedOrReplacedBetweenDrawings() {
        const QString file = m_dir.filePath("变化(MQ Test Box).dat");
        QVERIFY(QFile::copy(m_testFont, file));
        const RenderInputs in = singleFontInputs("变化", file, "张");
        ImageCanvas canvas(kCanvasPixels);
        RectOverlay overlay;
        QtFontService fonts;
        auto inkCount = [&] {
            RenderSignature(-1, -1, in, canvas, overlay, fonts);
            int count = 0;
            for (int y = 0; y < canvas.image().height(); ++y)
                for (int x = 0; x < canvas.image().width(); ++x)
                    count += qGray(canvas.image().pixel(x, y)) < 60;
            return count;
        };
        const int box = inkCount(); // the test font's glyph is a solid box
        QVERIFY(box > 4000);
        QCOMPARE(inkCount(), box);
        QVERIFY(QFile::remove(file));
        const int substitute = inkCount();
        QVERIFY2(substitute < box / 2, qPrintable(QString::number(substitute)));

        const QString other = m_dir.filePath("other.ttf");
        const QString tool = qEnvironmentVariable("MOQIAN_SOURCE_DIR") + "/tools/make-test-font.py";
        QCOMPARE(QProcess::execute("/usr/bin/python3", {tool, other, "--family", "MQ Test Other"}),
                 0);
        QVERIFY(QFile::copy(other, file));
        fonts.RegisterFontFile(file);
        QCOMPARE(fonts.familyFor(file, "MQ Test Box"), QStringLiteral("MQ Test Other"));
        fonts.UnregisterFontFile(file);
        QCOMPARE(inkCount(), box);
    }

    // Kept fonts stay few: switching through many styles never holds them all in memory.
    void keptFontsAreBounded() {
        QtFontService fonts(4);
        for (int i = 0; i < 10; ++i) {
            const QString file = m_dir.filePath(QStringLiteral("多%1(MQ Test Box).dat").arg(i));
            QVERIFY(QFile::copy(m_testFont, file));
            fonts.RegisterFontFile(file);
            QCOMPARE(fonts.familyFor(file, "MQ Test Box"), QStringLiteral("MQ Test Box"));
            fonts.UnregisterFontFile(file);
            QVERIFY(fonts.loadedFileCount() <= 4);
        }
    }

    void backgroundChangedOnDiskIsReadAgain() {
        const QString path = m_dir.filePath("1-changing.png");
        QImage red(388, 261, QImage::Format_RGB32);
        red.fill(Qt::red);
        QVERIFY(red.save(path));
        ImageCanvas canvas(kCanvasPixels);
        canvas.setBackgroundPicture(path);
        QCOMPARE(canvas.image().pixelColor(5, 5), QColor(Qt::red));
        QImage blue = red;
        blue.fill(Qt::blue);
        QVERIFY(blue.save(path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(5),
                                 QFileDevice::FileModificationTime));
        file.close();
        canvas.setBackgroundPicture(path);
        QCOMPARE(canvas.image().pixelColor(5, 5), QColor(Qt::blue));
        QVERIFY(QFile::remove(path));
        canvas.setBackgroundPicture(path);
        QCOMPARE(canvas.image().pixelColor(5, 5), QColor(Qt::white));
    }

  private:
    struct RecordingSink final : MessageSink {
        void warning(const QString&) override {}
        void information(const QString&) override {}
    };
};

QTEST_MAIN(TestRendering)
#include "test_rendering.moc"
