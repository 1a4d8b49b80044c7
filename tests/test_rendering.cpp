/*
 * Draws signatures in-process with renderSignature and renderPicture onto an ImageCanvas, loading
 * style fonts through a FontLibrary, and checks the resulting pixels, handle rectangles and font
 * loading. initTestCase must run first. It builds the box-glyph test font with
 * tools/make-test-font.py from MOQIAN_SOURCE_DIR and points m_samples at the sample styles under
 * MOQIAN_BIN_DIR. Handles come back in twips and are divided by 15 to give pixels of the 96 dpi
 * canvas. Several tests copy, delete or regenerate font files to check that FontLibrary keeps
 * loaded fonts, limits how many it holds and notices files changed on disk.
 */
#include "RecordingMessages.h"
#include "app/Messages.h"
#include "app/ProcessValues.h"
#include "app/Units.h"
#include "catalog/Catalog.h"
#include "catalog/FileNames.h"
#include "document/SignatureDocument.h"
#include "render/FontLibrary.h"
#include "render/ImageCanvas.h"
#include "render/Picture.h"
#include "render/RenderSignature.h"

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

// Pixels whose colour is the ink's (within antialiasing), as a bounding box.
QRect inkBounds(const QImage& image, QColor ink) {
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // A pixel counts as ink when its red, green and blue distances from the ink add up to
            // less than 60, with alpha ignored. For black ink, (20, 20, 15) counts at 55 and (30,
            // 20, 15) does not at 65. Matching pixels are united into box, which stays empty if
            // none match.
            if (qAbs(c.red() - ink.red()) + qAbs(c.green() - ink.green()) +
                    qAbs(c.blue() - ink.blue()) <
                60)
                box |= QRect(x, y, 1, 1);
        }
    return box;
}

// A one-font style drawn from the given file at 72 pt.
DrawingInputs singleFontInputs(const QString& style, const QString& file, const QString& name) {
    DrawingInputs in;
    // The face name is worked out from the bare file name by computerFontFaceName, not from the
    // directory path.
    in.style =
        Style{style, StyleKind::Plain, {file}, {computerFontFaceName(QFileInfo(file).fileName())}};
    in.chineseName = name;
    in.pointSize = 72;
    return in;
}

// A three-font style from the files <prefix>1.dat to <prefix>3.dat.
DrawingInputs folderInputs(const QString& style, const QString& prefix, const QString& name) {
    // Reuses the one-font inputs only for the name and the 72 pt size, then replaces the style. A
    // prefix of …/gwq yields gwq1.dat to gwq3.dat, each with its face from pieceFaceName.
    DrawingInputs in = singleFontInputs(style, prefix, name);
    in.style = Style{style, StyleKind::ThreeFont, {}, {}};
    for (int k = 1; k <= 3; ++k) {
        in.style->files << prefix + QString::number(k) + ".dat";
        in.style->faces << pieceFaceName(in.style->files.last());
    }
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
        // The generated font's glyphs are solid boxes one em wide, in family MQ Test Box; later
        // tests copy it under names of their own.
        m_testFont = m_dir.filePath("test-font.ttf");
        const QString tool = qEnvironmentVariable("MOQIAN_SOURCE_DIR") + "/tools/make-test-font.py";
        QCOMPARE(
            QProcess::execute("/usr/bin/python3", {tool, m_testFont, "--family", "MQ Test Box"}),
            0);
        // Trailing slash, because file names are appended to m_samples directly.
        m_samples = qEnvironmentVariable("MOQIAN_BIN_DIR") + "/";
    }

    // A band of a picture, in every pen style on a background and on transparency, is the whole
    // picture's pixels there, but for the smoothing of a few edges: a GIF is made a band at a time.
    void bandOfAPictureIsThePicture_data() {
        QTest::addColumn<bool>("transparent");
        QTest::newRow("on the background") << false;
        QTest::newRow("transparent") << true;
    }
    void bandOfAPictureIsThePicture() {
        QFETCH(bool, transparent);
        RecordingMessages messages;
        const ProcessValues values = loadProcessValues(m_samples, messages);
        SignatureDocument document(scanCatalog(values.appDir), values);
        // A character without strokes, drawn in the style's face, among them.
        document.setChineseName(QStringLiteral("张A丰"));
        FontLibrary fonts;
        const double scale = 1.5;
        const QSize size = pictureSize({scale});
        // Bands of 97 rows, 101 rows and the rest tile the picture from top to bottom with uneven
        // seams. Each band is drawn alone and compared with the same rows of the whole picture.
        const QList<QRect> bands{QRect(0, 0, size.width(), 97), QRect(0, 97, size.width(), 101),
                                 QRect(0, 198, size.width(), size.height() - 198)};
        int pens = 0;
        // Only Pen styles are checked. pens counts them, so a catalog without any fails at the end
        // instead of passing with nothing compared.
        for (int i = 0; i < document.catalog().styles.size(); ++i) {
            if (document.catalog().styles[i].kind != StyleKind::Pen)
                continue;
            ++pens;
            document.chooseStyle(i);
            const DrawingInputs in = document.drawingInputs();
            const QImage whole = renderPicture(in, fonts, {scale, transparent});
            for (const QRect& band : bands) {
                const QImage part = renderPicture(in, fonts, {scale, transparent, band});
                QCOMPARE(part.size(), band.size());
                int differing = 0;
                for (int y = 0; y < part.height(); ++y)
                    for (int x = 0; x < part.width(); ++x) {
                        const QRgb a = part.pixel(x, y);
                        const QRgb b = whole.pixel(band.x() + x, band.y() + y);
                        differing += a != b;
                        // Each channel, alpha included, may differ by at most 4, which allows for
                        // edge smoothing.
                        QVERIFY2(std::abs(qRed(a) - qRed(b)) <= 4 &&
                                     std::abs(qGreen(a) - qGreen(b)) <= 4 &&
                                     std::abs(qBlue(a) - qBlue(b)) <= 4 &&
                                     std::abs(qAlpha(a) - qAlpha(b)) <= 4,
                                 qPrintable(in.style->name));
                    }
                // At most one pixel in a thousand may differ at all. For example, a 388 × 100 band
                // allows 38800 / 1000 = 38 pixels under integer division.
                QVERIFY2(differing <= part.width() * part.height() / 1000,
                         qPrintable(QStringLiteral("%1: %2").arg(in.style->name).arg(differing)));
            }
        }
        QVERIFY(pens > 0);
    }

    void plainInkLiesUnderTheOverlay() {
        const QString file = m_dir.filePath("方块(MQ Test Box).dat");
        QFile::copy(m_testFont, file);
        const DrawingInputs in = singleFontInputs("方块", file, "张三");
        ImageCanvas canvas(kCanvasPixels);
        FontLibrary fonts;
        // value_or turns a drawing that returned no handle into an empty rectangle, which then
        // fails the width check.
        const QRectF handle = renderSignature(in, canvas, fonts).value_or(QRectF());
        // 72 pt at 96 dpi: one em is 96 px = 1440 twips; two boxes overlap by 200 twips.
        QVERIFY(qAbs(handle.width() - (2 * 1440.0 - 200)) < 2);
        const QRect ink = inkBounds(canvas.image(), Qt::black);
        QVERIFY(!ink.isEmpty());
        // The handle is in twips, 15 to a pixel, so dividing its corner and size by 15 gives the
        // overlay in pixels. The ink may stick out of it by at most one pixel.
        const QRectF overlayPx(handle.topLeft() / 15, handle.size() / 15);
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
        FontLibrary fonts;
        const FontFileInUse inUse(fonts, file);
        // FontFileInUse reports the family the file really registers, not the one its file name
        // asks for. Drawing in that family gives the box glyph its one-em width of 1440 twips.
        QCOMPARE(inUse.family("Not This Face"), QStringLiteral("MQ Test Box"));
        ImageCanvas canvas(kCanvasPixels);
        const FontDescription font{inUse.family("Not This Face"), 72};
        QVERIFY(qAbs(canvas.textWidth("张", font) - 1440.0) < 1);
    }

    void missingFontFileDrawsInASubstitute() {
        const DrawingInputs in =
            singleFontInputs("无", m_dir.filePath("无(Nowhere Face).dat"), "张三");
        ImageCanvas canvas(kCanvasPixels);
        FontLibrary fonts;
        const QRectF handle = renderSignature(in, canvas, fonts).value_or(QRectF());
        QVERIFY(handle.width() > 0);
        // Both characters are inked by the substitute face, under the handle.
        const QRect ink = inkBounds(canvas.image(), Qt::black);
        // At least 60 by 30 pixels of black means both characters were drawn by some other face,
        // inside the overlay widened by two pixels.
        QVERIFY2(ink.width() > 60 && ink.height() > 30,
                 qPrintable(QString("ink %1x%2").arg(ink.width()).arg(ink.height())));
        const QRectF overlayPx(handle.topLeft() / 15, handle.size() / 15);
        QVERIFY(overlayPx.adjusted(-2, -2, 2, 2).contains(QRectF(ink)));
    }

    void unloadableBackgroundLeavesWhite() {
        const QString junk = m_dir.filePath("1-junk.jpg");
        QFile f(junk);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not a picture");
        f.close();
        ImageCanvas canvas(kCanvasPixels);
        // A file that exists but does not decode as an image leaves the canvas white, checked at
        // pixel (10, 10).
        canvas.clear(junk);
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
        values.appDir = m_samples;
        // Only appDir is set on these values; the catalog is scanned from the same sample folder.
        SignatureDocument document(scanCatalog(m_samples), values);
        const int index = int(document.catalog().styleNames().indexOf(style));
        QVERIFY2(index >= 0, "sample data has both seal styles");
        // Background index -1, under which the relief frame's interior is expected to stay white.
        document.chooseBackground(-1);
        document.chooseStyle(index);
        document.setChineseName("张三");
        // The grid is at (400, 300) twips, so the frame's corner is at (300, 240) twips, which is
        // pixel (20, 16).
        document.moveTextTo(QPoint(400, 300));
        ImageCanvas canvas(kCanvasPixels);
        FontLibrary fonts;
        const QRectF handle =
            renderSignature(document.drawingInputs(), canvas, fonts).value_or(QRectF());
        const QImage& image = canvas.image();
        // The frame's top-left corner is 100 twips left of and 60 above the grid.
        QCOMPARE(image.pixelColor(300 / 15, 240 / 15), QColor(192, 0, 0));
        // The pixel row just above 300 twips plus the handle's height. For example, a height of
        // 1200 twips gives 1500 / 15 − 1 = row 99.
        const int bottom = int((300 + handle.height()) / 15) - 1;
        QCOMPARE(image.pixelColor(300 / 15, bottom), QColor(192, 0, 0));
        // Pixel (23, 18), three right of and two below the corner, lies inside the frame. It is
        // filled red in the intaglio style and left white in the relief one.
        const QColor inside = image.pixelColor(300 / 15 + 3, 240 / 15 + 2);
        if (style == QStringLiteral("篆印体-阴文"))
            QCOMPARE(inside, QColor(192, 0, 0));
        else
            QCOMPARE(inside, QColor(Qt::white));
        // The characters are painted over the frame in the style's ink.
        const QColor ink =
            style == QStringLiteral("篆印体") ? QColor(192, 0, 0) : QColor(Qt::white);
        // The handle in pixels, shrunk by two on each side so the frame's edges are not counted,
        // must hold character ink more than 20 pixels wide.
        const QRect inkBox = inkBounds(
            image.copy(
                QRectF(handle.topLeft() / 15, handle.size() / 15).toRect().adjusted(2, 2, -2, -2)),
            ink);
        QVERIFY(inkBox.width() > 20);
    }

    // The first font of each Chinese sample style carries a real joined glyph for every listed
    // compound surname.
    void joinedGlyphsExistInFirstFonts() {
        RecordingSink sink;
        const ProcessValues values = loadProcessValues(m_samples, sink);
        QVERIFY(!values.compoundSurnames.isEmpty());
        // The compound-surname list is expected to hold a joined code point four UTF-16 units
        // after the start of 欧阳, and that code point must be U+E000 from the Private Use Area.
        const QString joined =
            values.compoundSurnames.mid(values.compoundSurnames.indexOf("欧阳") + 4, 1);
        QCOMPARE(joined.at(0).unicode(), ushort(0xE000));
        const Catalog catalog = scanCatalog(m_samples);
        int checked = 0;
        for (const Style& style : catalog.styles) {
            if (style.kind != StyleKind::ThreeFont)
                continue;
            const QString location = style.files.first();
            // Each ThreeFont style's first file, opened as a raw font at 72 pixels, must map
            // U+E000 to a glyph with a non-empty outline.
            QRawFont raw(location, 72);
            QVERIFY2(raw.isValid(), qPrintable(location));
            QVERIFY2(raw.supportsCharacter(QChar(0xE000)), qPrintable(location));
            const QList<quint32> glyphs = raw.glyphIndexesForString(joined);
            QVERIFY(!raw.pathForGlyph(glyphs.first()).isEmpty());
            ++checked;
        }
        // At least three ThreeFont styles must have been checked, so the loop cannot pass by
        // checking none.
        QVERIFY(checked >= 3);
    }

    // The 33 GB2312 hanzi that the calligraphic sample fonts lack are drawn by a substitute face
    // with a real glyph, never as the style font's empty box.
    void rareHanziAreDrawnByASubstitute() {
        // All 33 characters lie in the BMP, so drawn must come to one glyph per UTF-16 unit.
        const QString rare = QStringLiteral("劐阢坶塥蒈蓰猸弪艴骣桊轷戤赇牿犋毪胲脶膪憝铴镩稆瘭"
                                            "耠耢耥蟓筢蹯鲰齄");
        const Catalog catalog = scanCatalog(m_samples);
        FontLibrary fonts;
        int substituted = 0;
        for (const Style& style : catalog.styles) {
            if (style.kind != StyleKind::ThreeFont)
                continue;
            for (qsizetype k = 0; k < style.files.size(); ++k) {
                const QString& file = style.files.at(k);
                const QRawFont own(file, 96);
                QVERIFY2(own.isValid(), qPrintable(file));
                const FontFileInUse inUse(fonts, file);
                QFont font;
                font.setFamilies({inUse.family(style.faces.at(k))});
                font.setPixelSize(96);
                // The string is laid out in the family FontFileInUse registered, which lets Qt's
                // font fallback pick another face for each character the file lacks. The glyph
                // runs then show which raw font drew each glyph.
                QTextLayout layout(rare, font);
                layout.beginLayout();
                layout.createLine();
                layout.endLayout();
                int drawn = 0;
                for (const QGlyphRun& run : layout.glyphRuns()) {
                    const QRawFont raw = run.rawFont();
                    for (const quint32 glyph : run.glyphIndexes()) {
                        // Glyph index 0 is .notdef, the empty box a font draws for a character it
                        // lacks.
                        QVERIFY2(glyph != 0,
                                 qPrintable(file + " draws .notdef in " + raw.familyName()));
                        QVERIFY(!raw.pathForGlyph(glyph).isEmpty());
                        ++drawn;
                    }
                    // Glyphs in a run whose family differs from the file's own were drawn by a
                    // substitute face.
                    if (raw.familyName() != own.familyName())
                        substituted += int(run.glyphIndexes().size());
                }
                QCOMPARE(drawn, int(rare.size()));
            }
        }
        // With the calligraphic styles (not the Debian-only fallback) the substitute does draw.
        if (catalog.styleNames().contains(QStringLiteral("行书签")))
            QVERIFY(substituted >= int(rare.size()));

        const int style = int(catalog.styleNames().indexOf(QStringLiteral("公文签")));
        QVERIFY(style >= 0);
        DrawingInputs in;
        in.style = catalog.styles.at(style);
        in.chineseName = QStringLiteral("劐阢坶");
        ImageCanvas canvas(kCanvasPixels);
        renderSignature(in, canvas, fonts);
        // The first three rare characters drawn in 公文签 through renderSignature must leave at least
        // 200 by 60 pixels of black.
        const QRect ink = inkBounds(canvas.image(), Qt::black);
        QVERIFY2(ink.width() > 200 && ink.height() > 60,
                 qPrintable(QString("ink %1x%2").arg(ink.width()).arg(ink.height())));
    }

    // Fonts stay loaded between drawings, yet a file deleted or replaced on disk is noticed.
    void fontFileDeletedOrReplacedBetweenDrawings() {
        const QString file = m_dir.filePath("变化(MQ Test Box).dat");
        QVERIFY(QFile::copy(m_testFont, file));
        const DrawingInputs in = singleFontInputs("变化", file, "张");
        ImageCanvas canvas(kCanvasPixels);
        FontLibrary fonts;
        // Draws on the same canvas and counts pixels with grey level below 60, so each call shows
        // whichever font file is on disk at that moment.
        auto inkCount = [&] {
            renderSignature(in, canvas, fonts);
            int count = 0;
            for (int y = 0; y < canvas.image().height(); ++y)
                for (int x = 0; x < canvas.image().width(); ++x)
                    count += qGray(canvas.image().pixel(x, y)) < 60;
            return count;
        };
        const int box = inkCount(); // the test font's glyph is a solid box
        QVERIFY(box > 4000);
        // A second drawing with nothing changed must give the same count.
        QCOMPARE(inkCount(), box);
        QVERIFY(QFile::remove(file));
        // With the file removed, a substitute face must draw instead of a kept copy of the box
        // font, inking less than half as many pixels.
        const int substitute = inkCount();
        QVERIFY2(substitute < box / 2, qPrintable(QString::number(substitute)));

        const QString other = m_dir.filePath("other.ttf");
        const QString tool = qEnvironmentVariable("MOQIAN_SOURCE_DIR") + "/tools/make-test-font.py";
        QCOMPARE(QProcess::execute("/usr/bin/python3", {tool, other, "--family", "MQ Test Other"}),
                 0);
        // A different font is copied over the same path. The library must report its new family,
        // and because the same tool built this font, its boxes ink the same count.
        QVERIFY(QFile::copy(other, file));
        QCOMPARE(FontFileInUse(fonts, file).family("MQ Test Box"), QStringLiteral("MQ Test Other"));
        QCOMPARE(inkCount(), box);
    }

    // Two style folders whose files declare the same faces each draw with their own glyphs,
    // in whatever order they are drawn.
    void stylesSharingFaceNamesKeepTheirOwnGlyphs() {
        const QString tool = qEnvironmentVariable("MOQIAN_SOURCE_DIR") + "/tools/make-test-font.py";
        QStringList locations;
        for (const bool slim : {false, true}) {
            // Two folders, 同名/公文签 and 同名/测试签, each hold gwq1.dat to gwq3.dat declaring faces gwq1
            // to gwq3; only the second folder's fonts are slim.
            const QString folder = m_dir.filePath(slim ? "同名/测试签" : "同名/公文签");
            QVERIFY(QDir().mkpath(folder));
            for (int k = 1; k <= 3; ++k) {
                const QString face = QStringLiteral("gwq%1").arg(k);
                QStringList args{tool, folder + "/" + face + ".dat", "--family", face};
                if (slim)
                    args << "--slim";
                QCOMPARE(QProcess::execute("/usr/bin/python3", args), 0);
            }
            locations << folder + "/gwq";
        }
        auto inputsFor = [](const QString& prefix) {
            // The style name is the second-to-last path section, so …/同名/测试签/gwq gives 测试签.
            return folderInputs(prefix.section('/', -2, -2), prefix, "张三");
        };
        auto draw = [](FontRegistry& fonts, const DrawingInputs& in) {
            // A fresh canvas for each drawing, so pictures can differ only by the fonts used.
            ImageCanvas canvas(kCanvasPixels);
            renderSignature(in, canvas, fonts);
            return canvas.image();
        };
        QImage slimAlone;
        {
            // A library of its own, destroyed at the end of the block, draws the slim style
            // without the wide style's fonts ever having been loaded.
            FontLibrary alone;
            slimAlone = draw(alone, inputsFor(locations[1]));
        }
        FontLibrary shared;
        const QImage wide = draw(shared, inputsFor(locations[0]));
        QVERIFY(wide != slimAlone);
        // On the shared library, the slim style drawn after the wide one, and the wide style drawn
        // again after that, must each match their earlier pictures.
        QCOMPARE(draw(shared, inputsFor(locations[1])), slimAlone);
        QCOMPARE(draw(shared, inputsFor(locations[0])), wide);
    }

    // Links to one font file and copies of its bytes are the same font: loaded once, so using
    // them in turn (the pieces of one style) never makes Qt rebuild its font database.
    void linksAndCopiesOfOneFileLoadOnce() {
        const QString original = m_dir.filePath("一体/abc1.dat");
        QVERIFY(QDir().mkpath(m_dir.filePath("一体")));
        QVERIFY(QFile::copy(m_testFont, original));
        // abc2.dat is a symbolic link to abc1.dat, relative to its folder, and abc3.dat is a
        // separate byte copy.
        QVERIFY(QFile::link("abc1.dat", m_dir.filePath("一体/abc2.dat")));
        QVERIFY(QFile::copy(m_testFont, m_dir.filePath("一体/abc3.dat")));
        FontLibrary fonts;
        int databaseChanges = 0;
        const auto counting =
            connect(qApp, &QGuiApplication::fontDatabaseChanged, [&] { ++databaseChanges; });
        for (int k = 1; k <= 3; ++k) {
            const QString file = m_dir.filePath(QStringLiteral("一体/abc%1.dat").arg(k));
            const FontFileInUse inUse(fonts, file);
            QCOMPARE(inUse.family("MQ Test Box"), QStringLiteral("MQ Test Box"));
            // All three paths count as one loaded file.
            QCOMPARE(fonts.loadedFileCount(), 1);
        }
        // Loading the font once changes Qt's font database exactly once; reloading it for the link
        // or the copy would add to the count.
        QCOMPARE(databaseChanges, 1);
        disconnect(counting);
    }

    // Kept fonts stay few: switching through many styles never holds them all in memory.
    void keptFontsAreBounded() {
        // The argument 4 is the limit on kept files that is checked below.
        FontLibrary fonts(4);
        for (int i = 0; i < 10; ++i) {
            const QString file = m_dir.filePath(QStringLiteral("多%1(MQ Test Box).dat").arg(i));
            // Ten copies under different names are loaded in turn, and after each no more than
            // four may be held.
            QVERIFY(QFile::copy(m_testFont, file));
            QCOMPARE(FontFileInUse(fonts, file).family("MQ Test Box"),
                     QStringLiteral("MQ Test Box"));
            QVERIFY(fonts.loadedFileCount() <= 4);
        }
    }

    void backgroundChangedOnDiskIsReadAgain() {
        const QString path = m_dir.filePath("1-changing.png");
        QImage red(388, 261, QImage::Format_RGB32);
        red.fill(Qt::red);
        QVERIFY(red.save(path));
        ImageCanvas canvas(kCanvasPixels);
        canvas.clear(path);
        QCOMPARE(canvas.image().pixelColor(5, 5), QColor(Qt::red));
        QImage blue = red;
        blue.fill(Qt::blue);
        QVERIFY(blue.save(path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // Moving the modification time five seconds ahead makes sure the second save's time stamp
        // differs from the first's, even if both saves fall in the same clock tick.
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(5),
                                 QFileDevice::FileModificationTime));
        file.close();
        canvas.clear(path);
        QCOMPARE(canvas.image().pixelColor(5, 5), QColor(Qt::blue));
        QVERIFY(QFile::remove(path));
        // With the file gone, the canvas falls back to white rather than keeping the last picture.
        canvas.clear(path);
        QCOMPARE(canvas.image().pixelColor(5, 5), QColor(Qt::white));
    }

  private:
    // Discards every message; loadProcessValues only needs somewhere to send them.
    struct RecordingSink final : MessageSink {
        void warning(const QString&) override {}
        void information(const QString&) override {}
        void fileUnreadable(const QString&) override {}
    };
};

// A main that creates a GUI application object, which the fonts, text layout and
// fontDatabaseChanged signal used above need.
QTEST_MAIN(TestRendering)
#include "test_rendering.moc"
