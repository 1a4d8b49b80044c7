/*
 * Checks the practice sheet by rasterising the PDF that writePracticeSheet writes with pdftoppm
 * and counting pixels inside the rectangles practiceLayout gives. makePracticeSheet's stroke
 * starts are checked against its ink, and placeNumberLabels is driven with crowded, edge and
 * degenerate inputs. The moqian-render command is also run with --practice. inputsFor builds
 * drawing inputs from the sample folder that initTestCase sets. Tests skip pen styles that were
 * not built, but the font style 公文签 must be there.
 */
#include "RecordingMessages.h"
#include "RenderProcess.h"
#include "app/ProcessValues.h"
#include "catalog/Catalog.h"
#include "document/PracticeSheetFile.h"
#include "document/SignatureDocument.h"
#include "render/FontLibrary.h"
#include "render/practice/PracticeSheet.h"
#include "render/practice/StrokeNumbers.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace moqian;

namespace {

// pdftoppm's resolution here: two pixels a point.
constexpr int kDpi = 144;
// 144 / 72 = 2, so a rectangle in points maps to pixels by doubling.
constexpr double kPixelsPerPoint = kDpi / 72.0;

QRect inPixels(const QRectF& points) {
    const QRectF r(points.topLeft() * kPixelsPerPoint, points.size() * kPixelsPerPoint);
    // toAlignedRect rounds outward, so part of a pixel at an edge is counted: points (10.3, 5, 20,
    // 10) become 20.6 to 60.6 across and give x 20 to 60, width 41.
    return r.toAlignedRect();
}

bool isNumberRed(QRgb p) {
    // A pixel counts as the numbers' red only when red is strong and well above both green and
    // blue, so grey or black ink never counts.
    return qRed(p) > 150 && qRed(p) - qGreen(p) > 60 && qRed(p) - qBlue(p) > 60;
}

struct Counts {
    int dark = 0;   // grey under 100: ink
    int marked = 0; // anything not white
    int red = 0;    // the numbers' colour
    // darkest starts at white, so an area with no pixels reports 255.
    int darkest = 255;
};

Counts countIn(const QImage& page, const QRect& area) {
    Counts c;
    // The area is clipped to the page, so a rectangle running off the page counts only what is on
    // it, and one wholly off the page counts nothing.
    const QRect r = area.intersected(page.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb p = page.pixel(x, y);
            const int grey = qGray(p);
            c.dark += grey < 100;
            c.marked += grey < 245;
            c.red += isNumberRed(p);
            c.darkest = std::min(c.darkest, grey);
        }
    return c;
}

} // namespace

// The practice sheet: one A4 page with the signature large and numbered, grey copies to trace
// over and empty guide rows, checked on the page as poppler rasterises it.
class TestPractice : public QObject {
    Q_OBJECT
    FontLibrary m_fonts;
    QString m_samples;
    QTemporaryDir m_dir;

    // The inputs the window would draw with; nothing when the style is not in the catalogue.
    std::optional<DrawingInputs> inputsFor(const QString& style, const QString& cn) {
        RecordingMessages sink;
        // Each call builds a fresh document from the sample folder, so no style or name carries
        // over between calls.
        SignatureDocument document(scanCatalog(m_samples), loadProcessValues(m_samples, sink));
        const int index = int(document.catalog().styleNames().indexOf(style));
        if (index < 0)
            return std::nullopt;
        document.chooseStyle(index);
        document.setChineseName(cn);
        return document.drawingInputs();
    }

    // Every page of the PDF as poppler draws it.
    QList<QImage> rasterise(const QString& pdf) {
        const QString prefix = pdf + QStringLiteral("-page");
        QProcess poppler;
        poppler.start(QStringLiteral("pdftoppm"),
                      {"-r", QString::number(kDpi), "-png", pdf, prefix});
        // A timeout after 60 seconds, a crash or a non-zero exit all give no pages, which then
        // fails the page-count checks.
        if (!poppler.waitForFinished(60000) || poppler.exitStatus() != QProcess::NormalExit ||
            poppler.exitCode() != 0)
            return {};
        QList<QImage> pages;
        const QFileInfo info(prefix);
        // pdftoppm writes one PNG per page under the prefix; these are matched by that prefix and
        // sorted by name.
        for (const QString& name :
             QDir(info.path()).entryList({info.fileName() + "*.png"}, QDir::Files, QDir::Name))
            pages << QImage(info.path() + '/' + name).convertToFormat(QImage::Format_RGB32);
        return pages;
    }

  private slots:
    void initTestCase() {
        m_samples = qEnvironmentVariable("MOQIAN_BIN_DIR") + "/";
        QVERIFY(m_dir.isValid());
    }

    // Dark ink only in the large signature; light grey only in the rows; the numbers in their
    // own colour by the large signature for a pen style, none for a font style.
    void sheetPage_data() {
        QTest::addColumn<QString>("style");
        QTest::addColumn<bool>("numbered");
        QTest::newRow("pen style") << "连笔签" << true;
        QTest::newRow("brush pen style") << "毛笔签" << true;
        QTest::newRow("font style") << "公文签" << false;
    }
    void sheetPage() {
        QFETCH(QString, style);
        QFETCH(bool, numbered);
        const std::optional<DrawingInputs> inputs = inputsFor(style, QStringLiteral("张三丰"));
        if (!inputs)
            QSKIP("the style was not built here (its package could not be fetched)");
        const QString pdf = m_dir.filePath(QTest::currentDataTag() + QStringLiteral(".pdf"));
        const WriteResult written = writePracticeSheet(*inputs, m_fonts, pdf);
        QVERIFY2(written.ok(), qPrintable(written.systemText));
        const QList<QImage> pages = rasterise(pdf);
        QCOMPARE(pages.size(), 1);
        const QImage& page = pages.front();
        // A4 is 595.276 by 841.89 points; the page's pixel size halved must match within one
        // point.
        QVERIFY2(std::abs(page.width() / kPixelsPerPoint - 595.276) <= 1 &&
                     std::abs(page.height() / kPixelsPerPoint - 841.89) <= 1,
                 qPrintable(QStringLiteral("%1 x %2").arg(page.width()).arg(page.height())));

        const PracticeLayout layout = practiceLayout();
        const Counts model = countIn(page, inPixels(layout.model));
        QVERIFY2(model.dark > 2000, qPrintable(QString::number(model.dark)));
        // More than 20 red pixels by the large signature means the numbers were drawn; the font
        // style must have none.
        QCOMPARE(model.red > 20, numbered);

        // One rectangle from the first trace row to the last guide row, widened by 2 points, so no
        // pixel in it may be dark or red.
        const QRectF rows = layout.traceRows.front().united(layout.guideRows.back());
        const Counts all = countIn(page, inPixels(rows.adjusted(-2, -2, 2, 2)));
        QVERIFY2(all.darkest >= 150, qPrintable(QString::number(all.darkest)));
        QCOMPARE(all.red, 0);
        for (const QRectF& row : layout.traceRows) {
            // Shrunk by 2 points so that pixels on the row's edges are not counted.
            const Counts copy = countIn(page, inPixels(row.adjusted(2, 2, -2, -2)));
            QVERIFY2(copy.marked > 500, qPrintable(QString::number(copy.marked)));
        }
        // Guide rows hold their baseline only: one line's worth of marks, no copy.
        for (const QRectF& row : layout.guideRows) {
            const Counts empty = countIn(page, inPixels(row.adjusted(2, 2, -2, -2)));
            // The bound is three pixel rows along the row's width: a row 500 points wide is 1000
            // pixels, allowing fewer than 3000 marked pixels.
            QVERIFY2(empty.marked < row.width() * kPixelsPerPoint * 3,
                     qPrintable(QString::number(empty.marked)));
        }
        const Counts footer = countIn(page, inPixels(layout.footer));
        QVERIFY(footer.marked > 50);
    }

    // Every stroke of the name gets its number where that stroke begins on the large signature.
    void penSheetNumbersEveryStroke() {
        const std::optional<DrawingInputs> inputs = inputsFor("连笔签", QStringLiteral("张三丰"));
        if (!inputs)
            QSKIP("the pen styles were not built here (their package could not be fetched)");
        const PracticeSheet sheet = makePracticeSheet(*inputs, m_fonts);
        // 张 7 strokes, 三 3, 丰 4.
        QCOMPARE(sheet.strokeStarts.size(), 14);
        // Widened by one point so that a start lying on the edge of the ink box still counts as
        // inside.
        const QRectF near = sheet.ink.adjusted(-1, -1, 1, 1);
        for (const QPointF& start : sheet.strokeStarts)
            QVERIFY2(
                near.contains(start),
                qPrintable(QStringLiteral("%1,%2 outside the ink").arg(start.x()).arg(start.y())));
        QCOMPARE(sheet.footer, QStringLiteral("张三丰 · 连笔签 · 墨签练习帖"));
        const std::optional<DrawingInputs> font = inputsFor("公文签", QStringLiteral("张三丰"));
        QVERIFY(font);
        // A font style gives no stroke starts, so nothing gets a number.
        QVERIFY(makePracticeSheet(*font, m_fonts).strokeStarts.isEmpty());
    }

    // Numbers stay inside their area and apart, however close the strokes begin.
    void numberLabelsStayInsideAndApart_data() {
        QTest::addColumn<QList<QPointF>>("starts");
        QTest::addColumn<bool>("besideTheirStart");
        QList<QPointF> samePoint, corners, spread;
        // Forty starts at one point cannot all have labels beside them without overlap, so that
        // row checks only containment and spacing.
        for (int k = 0; k < 40; ++k)
            samePoint << QPointF(200, 100);
        corners << QPointF(0, 0) << QPointF(400, 0) << QPointF(0, 200) << QPointF(400, 200)
                << QPointF(1, 1) << QPointF(399, 199);
        // Twelve starts 30 apart across, at heights 60, 100 and 140 in turn, far enough apart for
        // each label to stay within 12 of its start.
        for (int k = 0; k < 12; ++k)
            spread << QPointF(30 + 30 * k, 60 + (k % 3) * 40);
        QTest::newRow("forty at one point") << samePoint << false;
        QTest::newRow("at the corners") << corners << false;
        QTest::newRow("apart") << spread << true;
    }
    void numberLabelsStayInsideAndApart() {
        QFETCH(QList<QPointF>, starts);
        QFETCH(bool, besideTheirStart);
        const QRectF area(0, 0, 400, 200);
        QList<QSizeF> sizes;
        for (qsizetype i = 0; i < starts.size(); ++i)
            sizes << QSizeF(i < 9 ? 6 : 11, 10);
        const QList<QRectF> boxes = placeNumberLabels(starts, sizes, area);
        QCOMPARE(boxes.size(), starts.size());
        for (qsizetype i = 0; i < boxes.size(); ++i) {
            QCOMPARE(boxes[i].size(), sizes[i]);
            QVERIFY2(area.contains(boxes[i]), qPrintable(QString::number(i)));
            // Each box is checked against every earlier one, so each pair is tested once.
            for (qsizetype j = 0; j < i; ++j)
                QVERIFY2(!boxes[i].intersects(boxes[j]),
                         qPrintable(QStringLiteral("%1 and %2").arg(i).arg(j)));
            if (besideTheirStart) {
                const QPointF d = boxes[i].center() - starts[i];
                QVERIFY(std::hypot(d.x(), d.y()) < 12);
            }
        }
    }

    // Fewer sizes than starts, boxes of no size or of a negative one: every call ends, with a box
    // for each start that has a size.
    void numberLabelsEndWhateverTheSizes_data() {
        QTest::addColumn<QList<QSizeF>>("sizes");
        QTest::addColumn<QRectF>("area");
        QTest::newRow("fewer sizes") << QList<QSizeF>{{6, 10}, {6, 10}} << QRectF(0, 0, 400, 200);
        QTest::newRow("no size") << QList<QSizeF>{} << QRectF(0, 0, 400, 200);
        QTest::newRow("empty boxes") << QList<QSizeF>(40, QSizeF(0, 0)) << QRectF(0, 0, 400, 200);
        QTest::newRow("negative boxes")
            << QList<QSizeF>(40, QSizeF(-1, -1)) << QRectF(0, 0, 400, 200);
        QTest::newRow("a huge area")
            << QList<QSizeF>(40, QSizeF(1e-9, 1e-9)) << QRectF(0, 0, 1e12, 1e12);
        QTest::newRow("no area") << QList<QSizeF>(40, QSizeF(6, 10)) << QRectF();
    }
    void numberLabelsEndWhateverTheSizes() {
        QFETCH(QList<QSizeF>, sizes);
        QFETCH(QRectF, area);
        const QList<QPointF> starts(40, QPointF(200, 100));
        const QList<QRectF> boxes = placeNumberLabels(starts, sizes, area);
        // There is one box for each start that has a size: 2 for fewer sizes, 0 for none and 40
        // for the other rows.
        QCOMPARE(boxes.size(), std::min(starts.size(), sizes.size()));
    }

    void missingFolderFailsWithTheReason() {
        const std::optional<DrawingInputs> inputs = inputsFor("公文签", QStringLiteral("张三丰"));
        QVERIFY(inputs);
        const QString path = m_dir.filePath("no-such-folder/sheet.pdf");
        const WriteResult written = writePracticeSheet(*inputs, m_fonts, path);
        // The missing folder is reported as its own failure, and no file is left at the path.
        QCOMPARE(written.failure, WriteFailure::FolderMissing);
        QVERIFY(!QFile::exists(path));
    }

    // moqian-render --practice: a PDF written; a name that is not a PDF, or two things to write
    // at once, are usage errors; a folder that is not there fails the write.
    void renderCommandWritesTheSheet_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("error");
        const QStringList name{"--style", "公文签", "--cn", "张三丰"};
        // In these rows exit status 0 means written, 2 a usage error and 1 a failed write.
        QTest::newRow("written") << (name + QStringList{"--practice", "@/sheet.pdf"}) << 0 << "";
        QTest::newRow("not a pdf")
            << (name + QStringList{"--practice", "@/sheet.png"}) << 2 << "--practice writes a PDF";
        QTest::newRow("transparent")
            << (name + QStringList{"--practice", "@/sheet.pdf", "--transparent"}) << 2
            << "leave out --transparent";
        QTest::newRow("with -o") << (name + QStringList{"--practice", "@/a.pdf", "-o", "@/a.png"})
                                 << 2 << "one at a time";
        QTest::newRow("missing folder")
            << (name + QStringList{"--practice", "@/missing/sheet.pdf"}) << 1 << "cannot write";
        QTest::newRow("unknown style")
            << QStringList{"--style", "没有", "--cn", "张", "--practice", "@/x.pdf"} << 2
            << "no style named";
    }
    void renderCommandWritesTheSheet() {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, error);
        const QString folder = m_dir.filePath(QStringLiteral("cli-") + QTest::currentDataTag());
        QVERIFY(QDir().mkpath(folder));
        // Each @ in the arguments becomes this row's own folder, so every row writes into a fresh
        // folder.
        arguments.replaceInStrings(QStringLiteral("@"), folder);
        const RenderResult result = runRenderer(m_samples + "moqian-render", arguments);
        QVERIFY2(result.status == status, qPrintable(result.err));
        QVERIFY2(result.err.contains(error), qPrintable(result.err));
        if (status != 0) {
            // A refused or failed command must leave its folder empty.
            QVERIFY(QDir(folder).isEmpty());
            return;
        }
        QFile file(folder + "/sheet.pdf");
        QVERIFY(file.open(QIODevice::ReadOnly));
        // A PDF file starts with the bytes %PDF-.
        QVERIFY(file.read(5) == "%PDF-");
        QCOMPARE(rasterise(file.fileName()).size(), 1);
    }
};

QTEST_MAIN(TestPractice)
#include "test_practice.moc"
