/*
 * Tests the moqian-render command-line program by starting it as a child process through
 * runRenderer and checking the exit status, standard output and standard error it returns, along
 * with the files it writes. initTestCase must run first, because every other slot uses the program
 * path it builds from MOQIAN_BIN_DIR. Results are checked against the style catalogue scanned from
 * the same folder, against the pixels and bytes of pictures the program writes, and against each
 * other. For example, a single picture must equal the batch output for the same line, and the same
 * arguments must give the same bytes. Refused arguments are checked for exit status 2, a reason on
 * standard error, and an untouched empty folder.
 */
#include "RenderProcess.h"
#include "catalog/Catalog.h"
#include "document/GifWriter.h"

#include <QDir>

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace moqian;

using Result = RenderResult;

namespace {

// The sample styles that write the name with a pen.
constexpr const char* kPenStyles[] = {"连笔签", "商务签", "毛笔签"};

// Reads the whole file, or gives an empty array when it cannot be opened, so a missing output
// fails a later comparison or image check instead of stopping the test.
QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The moment the last line of an animated SVG is fully drawn: the latest start plus length.
double svgEnd(const QByteArray& svg) {
    // Captures the duration and then the delay from each CSS animation shorthand. For
    // "{animation:a 0.8s linear 1.2s" the line ends at 0.8 + 1.2 = 2.0 s. The expression is
    // static, so it is compiled once.
    static const QRegularExpression timing(
        QStringLiteral("\\{animation:\\S+ ([0-9.]+)s linear ([0-9.]+)s"));
    // Starting from 0 means an SVG with no matching animation gives 0, which can never pass the
    // check against a playing time above one second.
    double end = 0;
    for (const QRegularExpressionMatch& m : timing.globalMatch(QString::fromUtf8(svg)))
        end = std::max(end, m.captured(1).toDouble() + m.captured(2).toDouble());
    return end;
}

} // namespace

// Each slot runs the renderer afresh; only m_bin, m_program and the shared temporary folder carry
// over between slots.
class TestRenderCli : public QObject {
    Q_OBJECT
    QString m_bin;
    // Full path of the renderer executable inside the binary folder.
    QString m_program;
    // Shared by all slots and data rows, so fixed names such as typed.png or pinyin.png are
    // overwritten from one row to the next.
    QTemporaryDir m_dir;

  private slots:
    void initTestCase() {
        // The trailing slash lets m_bin serve both as a prefix for the program name and as the
        // folder handed to scanCatalog.
        m_bin = qEnvironmentVariable("MOQIAN_BIN_DIR") + "/";
        m_program = m_bin + "moqian-render";
    }

    void listsStylesInListOrder() {
        const Result r = runRenderer(m_program, {"--list"});
        QCOMPARE(r.status, 0);
        // --list prints one style name per line; with blank lines dropped, the names must match
        // the catalogue's own list, in the same order.
        QCOMPARE(r.out.split('\n', Qt::SkipEmptyParts), scanCatalog(m_bin).styleNames());
    }

    // A link to the program still finds the data beside the real executable.
    void symlinkedProgramFindsItsData() {
        // The link sits in a temporary folder with none of the program's data, so styles can only
        // be found by resolving the link to the real executable.
        const QString link = m_dir.filePath("moqian-render");
        QVERIFY(QFile::link(m_program, link));
        const Result r = runRenderer(link, {"--list"});
        QCOMPARE(r.out.split('\n', Qt::SkipEmptyParts), scanCatalog(m_bin).styleNames());
    }

    void rendersAndReportsTheOverlay() {
        const QString out = m_dir.filePath("kai.png");
        // The JSON on standard output gives the canvas and overlay in canvas units, while the PNG
        // is written at 1/15 of that size: 5820 / 15 = 388 and 3915 / 15 = 261.
        const Result r = runRenderer(m_program, {"--style", "楷体", "--cn", "张三", "-o", out});
        QCOMPARE(r.status, 0);
        const QJsonObject json = QJsonDocument::fromJson(r.out.toUtf8()).object();
        QCOMPARE(json["canvas"]["width"].toDouble(), 5820.0);
        QCOMPARE(json["canvas"]["height"].toDouble(), 3915.0);
        const QJsonObject overlay = json["overlay"].toObject();
        QVERIFY(overlay["width"].toDouble() > 1000);
        const QImage image(out);
        // This size fixes the factor of 15 used below to turn overlay coordinates into picture
        // pixels.
        QCOMPARE(image.size(), QSize(388, 261));
        // Black ink inside the overlay.
        const QPoint centre(
            int((overlay["left"].toDouble() + overlay["width"].toDouble() / 4) / 15),
            int((overlay["top"].toDouble() + overlay["height"].toDouble() / 2) / 15));
        // Looks for a dark pixel (grey below 60) in a 41 by 41 square around the point a quarter
        // across and halfway down the overlay; both loops stop at the first one found.
        bool ink = false;
        for (int dx = -20; dx <= 20 && !ink; ++dx)
            for (int dy = -20; dy <= 20 && !ink; ++dy)
                ink = qGray(image.pixel(centre + QPoint(dx, dy))) < 60;
        QVERIFY(ink);
    }

    // An English style with no English name draws the Chinese name in pinyin, on the command
    // line and in a batch alike.
    void englishStyleDrawsThePinyinName_data() {
        // args are extra command-line arguments; batchLine, when not empty, is used instead as the
        // whole content of a batch file.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("batchLine");
        QTest::newRow("--en absent") << QStringList{"--cn", "张三丰"} << QByteArray();
        QTest::newRow("--en empty") << QStringList{"--cn", "张三丰", "--en", ""} << QByteArray();
        QTest::newRow("batch, English field empty")
            << QStringList() << QByteArray("张三丰,,英文签");
    }
    void englishStyleDrawsThePinyinName() {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, batchLine);
        const QString typed = m_dir.filePath("typed.png");
        const QStringList style{"--style", "英文签"};
        // The reference is the same style drawn with the pinyin typed out as the English name; the
        // pinyin drawn from the Chinese name alone must match it exactly.
        QCOMPARE(runRenderer(m_program, style + QStringList{"--cn", "张三丰", "--en",
                                                            "Zhang Sanfeng", "-o", typed})
                     .status,
                 0);
        // For a batch row this path is replaced by a copy of the batch output, so the comparisons
        // below treat both routes alike.
        QString out = m_dir.filePath("pinyin.png");
        if (batchLine.isEmpty()) {
            QCOMPARE(runRenderer(m_program, style + args + QStringList{"-o", out}).status, 0);
        } else {
            QTemporaryDir root;
            QFile batch(root.filePath("lines.txt"));
            // A batch line is Chinese name, English name and style, separated by commas; here the
            // English field is left empty.
            QVERIFY(batch.open(QIODevice::WriteOnly) && batch.write(batchLine) > 0);
            batch.close();
            const QString outDir = root.filePath("out");
            const Result r =
                runRenderer(m_program, {"--batch", batch.fileName(), "--out-dir", outDir});
            QCOMPARE(r.status, 0);
            out = m_dir.filePath("batch-pinyin.png");
            // QFile::copy refuses to overwrite an existing file, and an earlier row may have left
            // one behind.
            QFile::remove(out);
            // Batch outputs are named with a four-digit line number from 0001 followed by the
            // Chinese name.
            QVERIFY(QFile::copy(QDir(outDir).filePath("0001-张三丰.png"), out));
        }
        const QString other = m_dir.filePath("other.png");
        // A different English name must give a different picture; without this, the equality above
        // could also pass if the name were ignored.
        QCOMPARE(runRenderer(m_program, style + QStringList{"--en", "Smith", "-o", other}).status,
                 0);
        QCOMPARE(QImage(out), QImage(typed));
        QVERIFY(QImage(out) != QImage(other));
    }

    void givenPositionAndStyleRules() {
        const QString out = m_dir.filePath("seal.png");
        const Result r = runRenderer(
            m_program, {"--style", "篆印体", "--cn", "张三", "--at", "300,200", "-o", out});
        QCOMPARE(r.status, 0);
        const QJsonObject overlay = QJsonDocument::fromJson(r.out.toUtf8())["overlay"].toObject();
        QCOMPARE(overlay["left"].toDouble(), 300.0);
        QCOMPARE(overlay["top"].toDouble(), 200.0);
        // The seal's rule: red at 48 pt; the frame starts 100 left and 60 above the grid.
        QCOMPARE(QImage(out).pixelColor(200 / 15, 140 / 15), QColor(192, 0, 0));
    }

    // The way of writing and the tail are reported beside the overlay, and a batch draws its
    // lines with them as -o does.
    void wayOfWritingIsReportedAndBatched_data() {
        QTest::addColumn<QString>("style");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("variant");
        QTest::addColumn<QString>("tail");
        const QString kai = QStringLiteral("楷体");
        // Rows list the expected reported variant and tail. Without arguments these are 0 and
        // "auto", and "LOOP" must be reported in lower case.
        QTest::newRow("defaults") << kai << QStringList() << 0 << "auto";
        QTest::newRow("variant") << kai << QStringList{"--variant", "7"} << 7 << "auto";
        QTest::newRow("no tail") << kai << QStringList{"--tail", "none"} << 0 << "none";
        QTest::newRow("sweep") << kai << QStringList{"--tail", "sweep"} << 0 << "sweep";
        QTest::newRow("flick") << kai << QStringList{"--tail", "flick"} << 0 << "flick";
        QTest::newRow("both, capitals")
            << kai << QStringList{"--variant", "2", "--tail", "LOOP"} << 2 << "loop";
        // addRow's format names each pen row after its style, so failures show which style broke.
        for (const char* pen : kPenStyles)
            QTest::addRow("%s, variant and tail", pen)
                << QString::fromUtf8(pen) << QStringList{"--variant", "3", "--tail", "sweep"} << 3
                << "sweep";
    }
    // The batch run gets the same variant and tail arguments as the single run, and its picture
    // must equal the single picture pixel for pixel.
    void wayOfWritingIsReportedAndBatched() {
        QFETCH(QString, style);
        QFETCH(QStringList, args);
        QFETCH(int, variant);
        QFETCH(QString, tail);
        QTemporaryDir root;
        const QString out = root.filePath("single.png");
        const Result r =
            runRenderer(m_program, args + QStringList{"--style", style, "--cn", "张三", "-o", out});
        QCOMPARE(r.status, 0);
        const QJsonObject json = QJsonDocument::fromJson(r.out.toUtf8()).object();
        // The default of -1 makes a missing "variant" key fail, since every row expects 0 or more.
        QCOMPARE(json["variant"].toInt(-1), variant);
        QCOMPARE(json["tail"].toString(), tail);
        QVERIFY(json["overlay"]["width"].toDouble() > 1000);
        QFile batch(root.filePath("lines.txt"));
        QVERIFY(batch.open(QIODevice::WriteOnly) &&
                batch.write("张三,," + style.toUtf8() + '\n') > 0);
        batch.close();
        const QString outDir = root.filePath("out");
        QCOMPARE(runRenderer(m_program,
                             args + QStringList{"--batch", batch.fileName(), "--out-dir", outDir})
                     .status,
                 0);
        const QImage batched(QDir(outDir).filePath("0001-张三.png"));
        QVERIFY(!batched.isNull());
        QCOMPARE(batched, QImage(out));
    }

    // A pen picture follows the way of writing and the tail, and the same arguments give the
    // same bytes.
    void penPictureFollowsVariantAndTail_data() {
        QTest::addColumn<QString>("style");
        for (const char* pen : kPenStyles)
            QTest::newRow(pen) << QString::fromUtf8(pen);
    }
    void penPictureFollowsVariantAndTail() {
        QFETCH(QString, style);
        QTemporaryDir root;
        // Gives the written file's bytes on success and an empty array otherwise; the empty array
        // then fails the image check below.
        const auto draw = [&](const QString& file, const QStringList& args) {
            const QString out = root.filePath(file);
            const Result r = runRenderer(
                m_program, args + QStringList{"--style", style, "--cn", "张三丰", "-o", out});
            return r.status == 0 ? contentOf(out) : QByteArray();
        };
        const QByteArray loop = draw("loop.png", {"--tail", "loop"});
        const QByteArray none = draw("none.png", {"--tail", "none"});
        const QByteArray first = draw("first.png", {"--variant", "0"});
        const QByteArray second = draw("second.png", {"--variant", "1"});
        const QByteArray again = draw("again.png", {"--variant", "1"});
        for (const QByteArray& bytes : {loop, none, first, second, again})
            QVERIFY(!QImage::fromData(bytes).isNull());
        // A changed tail and a changed variant must each change the picture.
        QVERIFY(QImage::fromData(none) != QImage::fromData(loop));
        QVERIFY(QImage::fromData(second) != QImage::fromData(first));
        // Raw bytes are compared, not decoded images, so repeated runs must agree down to the
        // encoded file.
        QCOMPARE(again, second);
        // The loop tail is drawn a second time to check it repeats too, not only the variant.
        QCOMPARE(draw("loop-again.png", {"--tail", "loop"}), loop);
    }

    // A pen style's name being written, as a looping GIF or an animated SVG; the JSON line says
    // how long it plays and, for a GIF, in how many frames.
    void animatesAPenStyle_data() {
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("file");
        for (const char* pen : kPenStyles) {
            QTest::addRow("%s, GIF", pen) << QString::fromUtf8(pen) << "written.gif";
            QTest::addRow("%s, SVG", pen) << QString::fromUtf8(pen) << "written.svg";
        }
    }
    void animatesAPenStyle() {
        QFETCH(QString, style);
        QFETCH(QString, file);
        QTemporaryDir root;
        const QString out = root.filePath(file);
        const Result r =
            runRenderer(m_program, {"--style", style, "--cn", "张三丰", "--animate", out});
        QCOMPARE(r.status, 0);
        // A successful animation writes nothing to standard error.
        QCOMPARE(r.err, QString());
        const QJsonObject json = QJsonDocument::fromJson(r.out.toUtf8()).object();
        const double seconds = json["seconds"].toDouble();
        QVERIFY2(seconds > 1 && seconds < 8, qPrintable(r.out));
        if (file.endsWith(".svg")) {
            // Only a GIF reports a frame count; an SVG's JSON must not carry one.
            QVERIFY(!json.contains("frames"));
            const QByteArray svg = contentOf(out);
            QVERIFY(svg.startsWith("<?xml") && svg.trimmed().endsWith("</svg>"));
            // The last line in the SVG must finish within 0.02 s of the playing time the JSON
            // reports.
            QVERIFY2(std::abs(svgEnd(svg) - seconds) < 0.02, qPrintable(r.out));
            return;
        }
        QImageReader reader(out, "gif");
        // In QImageReader, a loop count of -1 means the animation repeats forever.
        QCOMPARE(reader.loopCount(), -1);
        int frames = 0;
        int hundredths = 0;
        while (reader.canRead()) {
            QVERIFY2(!reader.read().isNull(), qPrintable(reader.errorString()));
            ++frames;
            // nextImageDelay is in milliseconds for the frame just read; dividing by 10 gives the
            // GIF's hundredths of a second.
            hundredths += reader.nextImageDelay() / 10;
        }
        QCOMPARE(json["frames"].toInt(), frames);
        QVERIFY(frames > 20);
        // The frames play for the stated time, then the finished name holds.
        QVERIFY2(std::abs(hundredths - (seconds * 100 + kGifHoldDelay)) <= kGifFrameDelay + 1,
                 qPrintable(QString::number(hundredths)));
    }

    // Each row lists texts that must all appear in the option's standard output.
    void helpAndVersion_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QStringList>("said");
        QTest::newRow("help") << "--help"
                              << QStringList{"Usage: moqian-render",
                                             "--scale",
                                             "--dpi",
                                             "--variant",
                                             "--tail",
                                             "sweep, flick",
                                             "--transparent",
                                             "--gallery",
                                             "--batch",
                                             "--out-dir",
                                             ".svg",
                                             "0  done",
                                             "1  failed",
                                             "2  usage"};
        QTest::newRow("short help") << "-h" << QStringList{"Usage: moqian-render", "Exit status"};
        // Only the name and a leading "0." are checked, not the full version string.
        QTest::newRow("version") << "--version" << QStringList{"moqian-render 0."};
    }
    void helpAndVersion() {
        QFETCH(QString, option);
        QFETCH(QStringList, said);
        const Result r = runRenderer(m_program, {option});
        QCOMPARE(r.status, 0);
        QCOMPARE(r.err, QString());
        for (const QString& text : said)
            QVERIFY2(r.out.contains(text), qPrintable(text + " missing from:\n" + r.out));
    }

    // Each refusal says why, in words that name the fault, and writes nothing.
    void badArguments_data() {
        // reason is a piece of text that must appear in the error the program writes.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("reason");
        QTest::newRow("unknown option") << QStringList{"--bogus", "-o", "x.png"} << "bogus";
        QTest::newRow("missing value") << QStringList{"--style"} << "style";
        QTest::newRow("no output") << QStringList{"--style", "楷体"} << "-o FILE";
        QTest::newRow("stray argument") << QStringList{"张三", "-o", "x.png"} << "张三";
        QTest::newRow("bad colour") << QStringList{"--color", "red", "-o", "x.png"} << "#RRGGBB";
        QTest::newRow("bad position") << QStringList{"--at", "1;2", "-o", "x.png"} << "1;2";
        QTest::newRow("position not whole") << QStringList{"--at", "1.5,2", "-o", "x.png"} << "X,Y";
        QTest::newRow("size not a number") << QStringList{"--size", "abc", "-o", "x.png"} << "abc";
        // Zero fails the range check of 1 to 1000, not the number check that "abc" trips.
        QTest::newRow("size zero") << QStringList{"--size", "0", "-o", "x.png"} << "1 to 1000";
        QTest::newRow("size too large") << QStringList{"--size", "5000", "-o", "x.png"} << "5000";
        QTest::newRow("variant negative")
            << QStringList{"--variant", "-1", "-o", "x.png"} << "--variant takes a whole number";
        QTest::newRow("variant not whole")
            << QStringList{"--variant", "1.5", "-o", "x.png"} << "\"1.5\"";
        QTest::newRow("unknown tail")
            << QStringList{"--tail", "wave", "-o", "x.png"} << "sweep, flick or loop, not \"wave\"";
        QTest::newRow("bad tail in a batch")
            << QStringList{"--batch", "x.txt", "--out-dir", "d", "--tail", ""} << "--tail";
        QTest::newRow("unknown style") << QStringList{"--style", "没有", "-o", "x.png"} << "没有";
        QTest::newRow("background out of range")
            << QStringList{"--background", "999", "-o", "x.png"} << "999";
        QTest::newRow("scale zero") << QStringList{"--scale", "0", "-o", "x.png"} << "above 0";
        QTest::newRow("scale negative") << QStringList{"--scale", "-2", "-o", "x.png"} << "above 0";
        QTest::newRow("scale above 16") << QStringList{"--scale", "17", "-o", "x.png"} << "16";
        QTest::newRow("scale not a number")
            << QStringList{"--scale", "big", "-o", "x.png"} << "big";
        QTest::newRow("dpi beyond the largest")
            << QStringList{"--dpi", "4800", "-o", "x.png"} << "16";
        QTest::newRow("scale and dpi")
            << QStringList{"--scale", "2", "--dpi", "300", "-o", "x.png"} << "not both";
        QTest::newRow("unsupported extension")
            << QStringList{"-o", "x.gif"} << ".png, .svg, .jpg, .jpeg, .bmp";
        QTest::newRow("no extension") << QStringList{"-o", "x"} << ".png";
        QTest::newRow("transparent JPEG")
            << QStringList{"--transparent", "-o", "x.jpg"} << "transparency";
        QTest::newRow("SVG sheet") << QStringList{"--gallery", "x.svg"} << ".png";
        QTest::newRow("batch without folder") << QStringList{"--batch", "x.txt"} << "--out-dir";
        QTest::newRow("folder without batch")
            << QStringList{"--out-dir", "d", "-o", "x.png"} << "--batch";
        QTest::newRow("two outputs")
            << QStringList{"-o", "x.png", "--gallery", "y.png"} << "one at a time";
        QTest::newRow("batch format")
            << QStringList{"--batch", "x.txt", "--out-dir", "d", "--format", "jpg"} << "jpg";
        QTest::newRow("animation as a still picture")
            << QStringList{"--animate", "x.png"} << ".gif or .svg";
        QTest::newRow("animation beside a picture")
            << QStringList{"--animate", "x.gif", "-o", "y.png"} << "one at a time";
        QTest::newRow("practice sheet at a scale")
            << QStringList{"--cn", "张三", "--practice", "x.pdf", "--scale", "4"} << "--scale";
        QTest::newRow("practice sheet at a resolution")
            << QStringList{"--cn", "张三", "--practice", "x.pdf", "--dpi", "300"} << "--dpi";
        QTest::newRow("font style animated")
            << QStringList{"--style", "楷体", "--cn", "张三", "--animate", "x.gif"} << "not a pen";
    }
    // An empty temporary folder is passed to runRenderer with each row. Both a stray output file
    // and any standard output count as failures.
    void badArguments() {
        QFETCH(QStringList, args);
        QFETCH(QString, reason);
        QTemporaryDir folder;
        const Result r = runRenderer(m_program, args, folder.path());
        // Status 2 is the code the help text lists for usage errors.
        QCOMPARE(r.status, 2);
        QVERIFY2(r.err.contains(reason), qPrintable(r.err));
        QVERIFY(r.out.isEmpty());
        QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList());
    }
};

// The tests only run processes and read images, so they run under a core application with no
// window system.
QTEST_GUILESS_MAIN(TestRenderCli)
#include "test_render_cli.moc"
