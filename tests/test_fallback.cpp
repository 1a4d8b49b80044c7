/*
 * Checks that characters a style's fonts lack are drawn in the style's own faces or its chosen
 * fallback face, never in whatever face Qt would pick by itself. FamilyRecorder passes every
 * canvas call on to an ImageCanvas. During each drawText it also records which family Qt's layout
 * uses for each code point and which fallback the font description asked for. The other tests
 * cover FontLibrary keeping a fallback file once while leased files come and go, and FontUser
 * keeping files only on the application thread. They also cover how fallbackFileFor picks a file
 * and how scanCatalog gives each style its fallback. Styles come from MOQIAN_BIN_DIR, and tests
 * skip when the styles they need are absent.
 */
#include "AppFolder.h"
#include "app/Units.h"
#include "catalog/Catalog.h"
#include "render/CanvasFont.h"
#include "render/FontLibrary.h"
#include "render/ImageCanvas.h"
#include "render/RenderSignature.h"
#include "render/pen/StrokeData.h"

#include <QFontDatabase>
#include <QTest>
#include <QTextLayout>
#include <thread>

using namespace moqian;

namespace {

// Given names of characters beyond GB2312, which the style fonts (subset to GB2312) lack.
const QStringList kNames{"张喆", "李玥", "王珺", "赵堃", "陈昇", "刘彧", "周祎",
                         "孙垚", "林晞", "钱赟", "何翀", "吴暐", "郑璟"};

// The family Qt draws each character of `text` with in `font`.
QStringList familiesDrawing(const QString& text, const FontDescription& font) {
    // The text has to be laid out in a line before glyphRuns can report the fonts that shape it.
    QTextLayout layout(text, qFontFor(font));
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QStringList families;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Skipping low surrogates keeps one entry per code point, which matches the toUcs4
        // indexing in drawText; for a name with one character outside the BMP, size() is 3 but the
        // list holds 2 entries.
        if (text.at(i).isLowSurrogate())
            continue;
        QStringList here;
        // A character covered by more than one run joins their families with '+', so it fails the
        // check against a single face; one covered by no run gives an empty family.
        for (const QGlyphRun& run : layout.glyphRuns(int(i), 1))
            here << run.rawFont().familyName();
        families << here.join(u'+');
    }
    return families;
}

// Draws on an image and notes, for every character set as text, the family that draws it; asked
// while the drawing's font file is in use, as the drawing's own glyphs are.
class FamilyRecorder final : public Canvas {
  public:
    // Every override forwards to this image, so the drawing matches an ordinary ImageCanvas and
    // only drawText adds recording.
    ImageCanvas image{kCanvasPixels};
    // One pair per code point, in drawing order, across every drawText call.
    QList<std::pair<QString, QString>> drawn; // character, family
    // Holds the fallback from the last drawText call only.
    QString fallbackAsked;

    QSizeF sizeTwips() const override { return image.sizeTwips(); }
    void clear(const QString& backgroundPath) override { image.clear(backgroundPath); }
    double textWidth(const QString& text, const FontDescription& font) override {
        return image.textWidth(text, font);
    }
    double lineHeight(const FontDescription& font) override { return image.lineHeight(font); }
    void drawText(QPointF topLeft, const QString& text, const FontDescription& font,
                  const QColor& ink) override {
        fallbackAsked = font.fallback;
        // The families are asked for inside drawText, while the renderer still has the style's
        // font file in use, so the layout sees the same fonts the real glyphs use.
        const QStringList families = familiesDrawing(text, font);
        const QList<uint> chars = text.toUcs4();
        for (qsizetype i = 0; i < chars.size(); ++i) {
            const char32_t c = chars[i];
            // value(i) gives an empty family if the layout returned fewer entries, and the family
            // check then fails for that character.
            drawn.append({QString::fromUcs4(&c, 1), families.value(i)});
        }
        image.drawText(topLeft, text, font, ink);
    }
    void drawBox(QPointF from, QPointF to, const QColor& color, bool filled) override {
        image.drawBox(from, to, color, filled);
    }
    void fillPath(const QPainterPath& twips, const QColor& ink) override {
        image.fillPath(twips, ink);
    }
    QPainterPath textOutline(QPointF topLeft, const QString& text,
                             const FontDescription& font) override {
        return image.textOutline(topLeft, text, font);
    }
};

} // namespace

Q_DECLARE_METATYPE(moqian::Style)

// Names beyond GB2312 drawn in the style's own face or in a fallback face of its kind: never in
// the sans face Qt would fall back to.
class TestFallback : public QObject {
    Q_OBJECT
    Catalog m_catalog;
    QString m_samples;

    // Returns a pointer into m_catalog.styles, or null when the catalog has no style of that name;
    // the pointer stays valid only while m_catalog is left unchanged.
    const Style* style(const QString& name) const {
        const qsizetype at = m_catalog.styleNames().indexOf(name);
        return at < 0 ? nullptr : &m_catalog.styles.at(at);
    }

  private slots:
    void initTestCase() {
        // The trailing slash is needed because relative paths are appended directly, as the
        // missing-file check below does.
        m_samples = qEnvironmentVariable("MOQIAN_BIN_DIR") + "/";
        m_catalog = scanCatalog(m_samples);
    }

    void namesBeyondGb2312_data() {
        QTest::addColumn<QString>("styleName");
        QTest::addColumn<QString>("fallbackFace");
        QTest::newRow("行书签, a brush: Kai") << "行书签"
                                              << "MQ Kai Plus";
        QTest::newRow("公文签, a pen: Kai") << "公文签"
                                            << "MQ Kai Plus";
        QTest::newRow("楷体") << "楷体"
                              << "MQ Kai Plus";
        QTest::newRow("文楷") << "文楷"
                              << "MQ Kai Plus";
        QTest::newRow("宋体: Song") << "宋体"
                                    << "MQ Song Plus";
        QTest::newRow("黑体: Hei") << "黑体"
                                   << "MQ Hei Plus";
        QTest::newRow("连笔签, substitutes in Kai") << "连笔签"
                                                    << "MQ Kai Plus";
        QTest::newRow("毛笔签, substitutes in Kai") << "毛笔签"
                                                    << "MQ Kai Plus";
    }
    void namesBeyondGb2312() {
        QFETCH(QString, styleName);
        QFETCH(QString, fallbackFace);
        const Style* found = style(styleName);
        if (!found)
            QSKIP("the style is not among the generated samples");
        QCOMPARE(found->fallbackFace, fallbackFace);
        QVERIFY(QFileInfo(found->fallbackFile).isFile());
        // The families of the style's own font files; any family outside this set other than the
        // fallback fails the test.
        const QSet<QString> own(found->faces.cbegin(), found->faces.cend());
        // Only pen styles have stroke data; for every other kind the pointer is null, so every
        // character must be set as text.
        const std::shared_ptr<const StrokeData> strokes =
            found->kind == StyleKind::Pen ? sharedStrokeData(found->strokeFile) : nullptr;
        FontLibrary fonts;
        int byFallback = 0;
        for (const QString& name : kNames) {
            DrawingInputs in;
            in.style = *found;
            in.chineseName = name;
            FamilyRecorder canvas;
            QVERIFY(renderSignature(in, canvas, fonts).has_value());
            QString set;
            for (const auto& [character, family] : canvas.drawn) {
                set += character;
                QVERIFY2(own.contains(family) || family == fallbackFace,
                         qPrintable(character + " of " + name + " drawn in " + family));
                // Counted over all names, so the final check fails if every character happened to
                // be in the style's own faces and the fallback path was never used.
                byFallback += int(family == fallbackFace);
            }
            // Skipped when nothing was set as text, which happens when a pen writes the whole name
            // from strokes.
            if (!canvas.drawn.isEmpty())
                QCOMPARE(canvas.fallbackAsked, fallbackFace);
            // A pen writes what it has strokes for and sets only the rest.
            for (const QChar c : name)
                if (strokes && strokes->contains(c.unicode()))
                    QVERIFY2(!set.contains(c), qPrintable(QString(c) + " set, not written"));
                else
                    QVERIFY2(set.contains(c), qPrintable(QString(c) + " not drawn"));
        }
        QVERIFY(byFallback > 0);
    }

    // A kept face stays usable while leased files come and go, and is loaded once.
    void keptFaceOutlivesLeases() {
        const Style* kai = style(QStringLiteral("楷体"));
        const Style* song = style(QStringLiteral("宋体"));
        const Style* hei = style(QStringLiteral("黑体"));
        if (!kai || !song || !hei)
            QSKIP("needs the generated book faces");
        FontLibrary fonts(1);
        // keepFile returns the families the file holds.
        const QStringList families = fonts.keepFile(kai->fallbackFile);
        QCOMPARE(families, QStringList{"MQ Kai Plus"});
        for (const Style* s : {kai, song, hei}) {
            // Each lease loads a style's first file and releases it at the end of the iteration;
            // the kept family must stay registered throughout.
            const FontFileInUse lease(fonts, s->files.value(0));
            QVERIFY(QFontDatabase::families().contains(QStringLiteral("MQ Kai Plus")));
        }
        // After the leases end, only the kept file remains loaded.
        QCOMPARE(fonts.loadedFileCount(), 1);
        // Keeping the same file again returns the same families without registering it a second
        // time, as the family count then confirms.
        QCOMPARE(fonts.keepFile(kai->fallbackFile), families);
        QCOMPARE(QFontDatabase::families().count(QStringLiteral("MQ Kai Plus")), 1);
        // A file that does not exist yields no families.
        QCOMPARE(fonts.keepFile(m_samples + "data/fallback/none.dat"), QStringList{});
    }

    // A user whose font changes belong to the application's thread (the gallery) keeps nothing
    // from its worker: it draws with what the application's thread kept.
    void appThreadUserKeepsOnlyOnThatThread() {
        const Style* song = style(QStringLiteral("宋体"));
        if (!song)
            QSKIP("needs the generated book faces");
        FontLibrary library;
        FontUser user(library, FontUser::Changes::OnApplicationThread);
        QStringList fromWorker;
        // Called from a worker thread, this user keeps nothing and gets an empty list.
        std::thread([&] { fromWorker = user.keepFile(song->fallbackFile); }).join();
        QCOMPARE(fromWorker, QStringList{});
        QCOMPARE(user.keepFile(song->fallbackFile), QStringList{"MQ Song Plus"});
        // Once the application thread has kept the file, the worker gets its families too.
        std::thread([&] { fromWorker = user.keepFile(song->fallbackFile); }).join();
        QCOMPARE(fromWorker, QStringList{"MQ Song Plus"});
    }

    // A style's fallback face: the first of data/fallback/ whose kind (its display name without
    // 体) the style's name contains, else the 楷 one; a user's own kind of face works alike.
    void fallbackFaces_data() {
        // fallbackFileFor takes a style name and a list of file names and returns the chosen file
        // name, or an empty string.
        QTest::addColumn<QString>("style");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("chosen");
        const QStringList samples{"宋体(MQ Song Plus).dat", "楷体(MQ Kai Plus).dat",
                                  "黑体(MQ Hei Plus).dat"};
        QTest::newRow("宋体") << "宋体" << samples << samples[0];
        // 仿宋 contains the kind 宋, so it gets the Song file ahead of the 楷 default.
        QTest::newRow("仿宋") << "仿宋" << samples << samples[0];
        QTest::newRow("黑体") << "黑体" << samples << samples[2];
        QTest::newRow("楷书签") << "楷书签" << samples << samples[1];
        QTest::newRow("a brush: the default") << "毛体" << samples << samples[1];
        QTest::newRow("English: the default") << "英文签" << samples << samples[1];
        QTest::newRow("a user's own kind")
            << "我的圆体签" << (QStringList(samples) << "圆体(My Round).dat")
            << "圆体(My Round).dat";
        // With 体 removed, this file's kind is empty; an empty kind would be contained in every
        // name, so it matches nothing, and without a 楷 file the result is empty.
        QTest::newRow("an empty kind names nothing") << "体" << QStringList{"体(X).dat"} << "";
        // 毛体 contains no listed kind and no 楷 file exists to fall back on.
        QTest::newRow("no default face") << "毛体" << QStringList{"宋体(S).dat"} << "";
        QTest::newRow("no fallback faces") << "宋体" << QStringList{} << "";
    }
    void fallbackFaces() {
        QFETCH(QString, style);
        QFETCH(QStringList, files);
        QFETCH(QString, chosen);
        QCOMPARE(fallbackFileFor(style, files), chosen);
    }

    void scanGivesEachStyleItsFallback() {
        QTemporaryDir dir;
        // The returned folder path is joined to relative paths directly, so it ends in a
        // separator.
        const QString app = makeAppDir(
            dir, {"fonts/电脑字/宋体(S).dat", "fonts/行书签/xsq1.dat", "fonts/连笔签/pen.txt",
                  "data/strokes.dat", "data/fallback/宋体(MQ Song Plus).dat",
                  "data/fallback/楷体(MQ Kai Plus).dat", "data/fallback/黑体.txt"});
        const Catalog c = scanCatalog(app);
        // The two signature folders come before the 宋体 font from 电脑字, and that order fixes the
        // indexes used below.
        QCOMPARE(c.styleNames(), (QStringList{"行书签", "连笔签", "宋体"}));
        const QStringList faces{"MQ Kai Plus", "MQ Kai Plus", "MQ Song Plus"};
        for (qsizetype i = 0; i < c.styles.size(); ++i) {
            QCOMPARE(c.styles[i].fallbackFace, faces[i]);
            // Only the 宋体 style, at index 2, matches a kind; the two signature styles take the 楷
            // default.
            QCOMPARE(c.styles[i].fallbackFile, app + "data/fallback/" + (i == 2 ? "宋体" : "楷体") +
                                                   "(" + faces[i] + ").dat");
        }
        // Without a data/fallback folder, a style gets an empty fallback file.
        QTemporaryDir bare;
        QCOMPARE(scanCatalog(makeAppDir(bare, {"fonts/电脑字/宋体(S).dat"})).styles[0].fallbackFile,
                 QString());
    }
};

QTEST_MAIN(TestFallback)
#include "test_fallback.moc"
