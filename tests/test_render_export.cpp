/*
 * Runs the moqian-render program as a separate process through runRenderer, then checks its exit
 * status, its standard streams and the files it leaves on disk. initTestCase takes the program's
 * path from MOQIAN_BIN_DIR. Two tests copy the program into a fresh folder and build the fonts it
 * will use there. The tests rely on status 0 for full success, 1 for a batch with some rejected
 * lines, and 2 for a batch file that cannot be used at all. Pictures are judged by size, alpha,
 * file names and, for batches, the line numbers in names and error reports.
 */
#include "RenderProcess.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {

QByteArray goodLine(int i) {
    static const QList<QByteArray> lines{
        "张三丰",
        "李四,Li Si",
        "王五,,楷体",
        "赵六,,篆印体,48",
        "钱七,,公文签,36,#aa0000",
        ",Smith,英文签",
        "../../逃出",      // a name that is a path: drawn, filed safely
        "a/b\\\\c",        // separators in the name
        "..",              // nothing usable: filed as "signature"
        " 孙八 , , 毛体 ", // blanks around the fields
    };
    return lines[i % lines.size()];
}

} // namespace

class TestRenderExport : public QObject {
    Q_OBJECT
    QString m_program;
    // Output folder shared by the tests that need no folder of their own; QTemporaryDir removes it
    // along with the test object.
    QTemporaryDir m_dir;

  private slots:
    // If MOQIAN_BIN_DIR is unset, qEnvironmentVariable returns an empty string and the path
    // becomes /moqian-render.
    void initTestCase() { m_program = qEnvironmentVariable("MOQIAN_BIN_DIR") + "/moqian-render"; }

    // The canvas's true size at 600 dpi, on a transparent ground, with the text where the
    // canvas puts it.
    void sharpTransparentPicture() {
        const QString out = m_dir.filePath("sharp.png");
        // Drawn at the default settings only so its standard output can be compared below. The
        // printed text must not change with resolution or transparency.
        const RenderResult small = runRenderer(
            m_program, {"--style", "公文签", "--cn", "张三丰", "-o", m_dir.filePath("1.png")});
        const RenderResult r = runRenderer(m_program, {"--style", "公文签", "--cn", "张三丰",
                                                       "--dpi", "600", "--transparent", "-o", out});
        QCOMPARE(r.status, 0);
        QCOMPARE(r.out, small.out);
        const QImage image(out);
        // The default 388 × 261 picture scaled by 600/96 = 6.25 gives 2425 by 1631.25, kept as
        // 1631.
        QCOMPARE(image.size(), QSize(2425, 1631));
        for (const QPoint corner :
             {QPoint(0, 0), QPoint(2424, 0), QPoint(0, 1630), QPoint(2424, 1630)})
            QCOMPARE(qAlpha(image.pixel(corner)), 0);
        // The PNG's stored resolution (dots per metre times 0.0254 metres per inch) must round
        // back to 600 dpi.
        QCOMPARE(qRound(image.dotsPerMeterX() * 0.0254), 600);
    }

    // A thousand lines with ten bad ones: 990 pictures named after their lines, the ten
    // reported with their numbers and reasons, nothing outside the folder.
    void batchOfAThousand() {
        QTemporaryDir root;
        const QList<QByteArray> bad{
            "周九,,没有这个款式",
            "吴十,,楷体,abc",
            "郑一,,楷体,0",
            "冯二,,楷体,72,red",
            "陈三,,楷体,72,#12345",
            QByteArray(45, 'x'),
            "褚\x01四",
            "\xff\xfe\xfd",
            "卫五,W,楷体,72,#000000,extra",
            ",,楷体",
        };
        QByteArray content;
        QSet<int> badLines;
        for (int i = 1; i <= 1000; ++i) {
            if (i % 100 == 37) {
                content += bad[i / 100] + '\n';
                badLines.insert(i);
            } else {
                content += goodLine(i) + '\n';
            }
        }
        const QString batch = root.filePath("lines.txt");
        QFile file(batch);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(content) == content.size());
        file.close();
        const QString outDir = root.filePath("out");
        const RenderResult r = runRenderer(m_program, {"--batch", batch, "--out-dir", outDir});
        // Status 1: the batch ran, but some lines were rejected.
        QCOMPARE(r.status, 1);

        QSet<int> reported;
        // Every standard-error line must name the batch file, a line number and a reason. Any
        // other line fails the test, so nothing else may be printed there.
        const QRegularExpression report(QStringLiteral("^.*lines\\.txt:(\\d+): (.+)$"));
        for (const QString& line : r.err.split('\n', Qt::SkipEmptyParts)) {
            const QRegularExpressionMatch m = report.match(line);
            QVERIFY2(m.hasMatch(), qPrintable(line));
            reported.insert(m.captured(1).toInt());
        }
        QCOMPARE(reported, badLines);

        QSet<int> drawn;
        // Every entry in the output folder, folders included, must be named by a four-digit line
        // number, a dash, word characters or dashes, and .png. UseUnicodePropertiesOption lets \w
        // match Chinese characters.
        const QStringList files = QDir(outDir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        const QRegularExpression name(QStringLiteral("^(\\d{4})-[\\w-]+\\.png$"),
                                      QRegularExpression::UseUnicodePropertiesOption);
        for (const QString& f : files) {
            const QRegularExpressionMatch m = name.match(f);
            QVERIFY2(m.hasMatch(), qPrintable(f));
            drawn.insert(m.captured(1).toInt());
        }
        QSet<int> expected;
        for (int i = 1; i <= 1000; ++i)
            if (!badLines.contains(i))
                expected.insert(i);
        QCOMPARE(drawn, expected);
        // Only the batch file and the output folder may be in root, so a name such as ../../逃出
        // must not have written anything beside them.
        QCOMPARE(QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 (QStringList{"lines.txt", "out"}));
        for (const char* safe : {"0006-_逃出.png", "0007-a_b_c.png", "0008-signature.png"})
            QVERIFY2(files.contains(QString::fromUtf8(safe)), safe);
        QCOMPARE(QImage(QDir(outDir).filePath("0001-李四.png")).size(), QSize(388, 261));
    }

    // A batch written as vector drawings: every line a whole SVG document of outlines.
    void batchAsSvg() {
        QTemporaryDir root;
        const QString batch = root.filePath("lines.txt");
        QFile file(batch);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A UTF-8 byte-order mark, CRLF endings and an empty second line. The blank line is
        // skipped but still counted, so Smith's line is filed as 0003.
        file.write("\xEF\xBB\xBF张三丰,,公文签\r\n\r\n,Smith,英文签,48,#003366\r\n");
        file.close();
        const QString outDir = root.filePath("out");
        const RenderResult r =
            runRenderer(m_program, {"--batch", batch, "--out-dir", outDir, "--format", "svg"});
        QCOMPARE(r.status, 0);
        // With no rejected line, nothing at all may reach standard error.
        QCOMPARE(r.err, QString());
        QCOMPARE(QDir(outDir).entryList(QDir::Files),
                 (QStringList{"0001-张三丰.svg", "0003-Smith.svg"}));
        QFile smith(QDir(outDir).filePath("0003-Smith.svg"));
        QVERIFY(smith.open(QIODevice::ReadOnly));
        const QByteArray svg = smith.readAll();
        QVERIFY(svg.startsWith("<?xml") && svg.trimmed().endsWith("</svg>"));
        // The colour given in the fifth field must reach the outlines' fill attribute.
        QVERIFY(svg.contains("<path fill=\"#003366\""));
        QVERIFY(svg.contains("<image")); // the window's background, as in a PNG
    }

    void unusableBatchFiles_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("reason");
        // QByteArray() is null, so the test never creates the file. QByteArray("") is not null and
        // writes a zero-byte file, which must be reported with a different reason.
        QTest::newRow("missing") << QByteArray() << "cannot read";
        QTest::newRow("empty") << QByteArray("") << "no lines";
        QTest::newRow("blank lines only") << QByteArray("\n  \r\n\n") << "no lines";
    }
    void unusableBatchFiles() {
        QFETCH(QByteArray, content);
        QFETCH(QString, reason);
        QTemporaryDir root;
        const QString batch = root.filePath("lines.txt");
        if (!content.isNull()) {
            QFile file(batch);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        const RenderResult r =
            runRenderer(m_program, {"--batch", batch, "--out-dir", root.filePath("out")});
        // Status 2: the whole batch is refused, and the output folder must not even be created.
        QCOMPARE(r.status, 2);
        QVERIFY2(r.err.contains(reason), qPrintable(r.err));
        QVERIFY(!QDir(root.filePath("out")).exists());
    }

    // Every style on one sheet: every cell below its label has ink of its own.
    void galleryDrawsEveryStyle() {
        const QString sheet = m_dir.filePath("sheet.png");
        const RenderResult list = runRenderer(m_program, {"--list"});
        // Each non-empty line of --list output is one style, and so one cell expected on the
        // sheet.
        const int styles = int(list.out.split('\n', Qt::SkipEmptyParts).size());
        const RenderResult r = runRenderer(
            m_program, {"--cn", "张三丰", "--en", "Smith", "--transparent", "--gallery", sheet});
        QCOMPARE(r.status, 0);
        const QImage image(sheet);
        // Four cells to a row, with the row count rounded up. For example, 6 styles give 2 rows
        // and a sheet of 4 × 388 = 1552 by 2 × 291 = 582 pixels; fewer than four styles narrow the
        // sheet to their count.
        const int rows = (styles + 3) / 4;
        QCOMPARE(image.size(), QSize(388 * std::min(styles, 4), (261 + 30) * rows));
        for (int i = 0; i < styles; ++i) {
            // Each cell is searched 2 pixels in from its left and top edges, over 384 × 257
            // pixels, at every second pixel both ways, for a nearly opaque pixel (alpha above 200)
            // on the transparent sheet.
            const QRect cell((i % 4) * 388 + 2, (i / 4) * 291 + 2, 384, 257);
            bool inked = false;
            for (int y = cell.top(); y < cell.bottom() && !inked; y += 2)
                for (int x = cell.left(); x < cell.right() && !inked; x += 2)
                    inked = qAlpha(image.pixel(x, y)) > 200;
            QVERIFY2(inked, qPrintable(QString::number(i)));
        }
    }

    // A style whose font files are gone still has its place on the sheet, and the renderer says
    // which files it missed.
    void galleryNamesMissingFonts() {
        QTemporaryDir app;
        const QString bin = qEnvironmentVariable("MOQIAN_BIN_DIR") + "/";
        // The test expects the copied program to read fonts from beside itself, so only the fonts
        // folder built below exists for it. Copying the permissions keeps the copy executable.
        QVERIFY(QFile::copy(m_program, app.filePath("moqian-render")));
        QFile::setPermissions(app.filePath("moqian-render"), QFile::permissions(m_program));
        // 公文签 gets all three pieces, but 缺字签 gets only its first (a copy of gwq1.dat), so qzq2.dat
        // and qzq3.dat are absent.
        QVERIFY(QDir(app.path()).mkpath("fonts/公文签") && QDir(app.path()).mkpath("fonts/缺字签"));
        for (const char* piece : {"1", "2", "3"})
            QVERIFY(QFile::copy(bin + "fonts/公文签/gwq" + piece + ".dat",
                                app.filePath(QStringLiteral("fonts/公文签/gwq%1.dat").arg(piece))));
        QVERIFY(QFile::copy(bin + "fonts/公文签/gwq1.dat", app.filePath("fonts/缺字签/qzq1.dat")));
        const QString sheet = app.filePath("sheet.png");
        const RenderResult r =
            runRenderer(app.filePath("moqian-render"), {"--cn", "张三丰", "--gallery", sheet});
        QCOMPARE(r.status, 0);
        // The message must name the incomplete style and one of its absent files, and must not
        // mention the complete style at all.
        QVERIFY2(r.err.contains("缺字签: font file missing") && r.err.contains("qzq2.dat") &&
                     !r.err.contains("公文签:"),
                 qPrintable(r.err));
        // Both styles keep a cell: two columns in one row, each 388 wide and 261 + 30 tall.
        QCOMPARE(QImage(sheet).size(), QSize(2 * 388, 261 + 30));
    }

    // A batch of two styles whose faces have the same names, drawn on every core, draws each
    // line with its own style's glyphs: as that style drawn alone.
    void batchOfSameNamedStyles() {
        QTemporaryDir app;
        const QString tool = qEnvironmentVariable("MOQIAN_SOURCE_DIR") + "/tools/make-test-font.py";
        QVERIFY(QFile::copy(m_program, app.filePath("moqian-render")));
        QFile::setPermissions(app.filePath("moqian-render"), QFile::permissions(m_program));
        // Both styles' pieces declare the same faces, mqs1 to mqs3; only --slim on the second
        // style makes their glyphs differ.
        const QStringList styles{QStringLiteral("测试宽"), QStringLiteral("测试窄")};
        for (const QString& style : styles) {
            QVERIFY(QDir(app.path()).mkpath("fonts/" + style));
            for (int k = 1; k <= 3; ++k) {
                const QString face = QStringLiteral("mqs%1").arg(k);
                QStringList args{tool, app.filePath("fonts/" + style + "/" + face + ".dat"),
                                 "--family", face};
                if (style == styles[1])
                    args << "--slim";
                // The tool runs under /usr/bin/python3, and a non-zero exit fails the test before
                // any rendering.
                QCOMPARE(QProcess::execute("/usr/bin/python3", args), 0);
            }
        }
        QList<QImage> alone;
        for (const QString& style : styles) {
            const QString out = app.filePath(style + ".png");
            QCOMPARE(runRenderer(app.filePath("moqian-render"),
                                 {"--style", style, "--cn", "张三李", "-o", out})
                         .status,
                     0);
            alone << QImage(out);
        }
        // The two styles drawn alone must differ, or the comparisons at the end would prove
        // nothing.
        QVERIFY(alone[0] != alone[1]);
        QByteArray lines;
        for (int i = 0; i < 40; ++i)
            lines += "张三李,," + styles[i % 2].toUtf8() + "\n";
        QFile batch(app.filePath("same.txt"));
        QVERIFY(batch.open(QIODevice::WriteOnly) && batch.write(lines) == lines.size());
        batch.close();
        // The last argument runs the program inside the app folder, so the relative out folder is
        // created there.
        const RenderResult r =
            runRenderer(app.filePath("moqian-render"),
                        {"--batch", batch.fileName(), "--out-dir", "out"}, app.path());
        QCOMPARE(r.status, 0);
        // Line i + 1 is filed under its zero-padded four-digit number, such as 0001-张三李.png. It
        // must equal, pixel for pixel, its style's picture drawn alone.
        for (int i = 0; i < 40; ++i)
            QVERIFY2(QImage(app.filePath(QStringLiteral("out/%1-张三李.png")
                                             .arg(i + 1, 4, 10, QLatin1Char('0')))) == alone[i % 2],
                     qPrintable(QStringLiteral("line %1").arg(i + 1)));
    }
};

// A main without a GUI application, which is enough here because the tests only start processes
// and read images.
QTEST_GUILESS_MAIN(TestRenderExport)
#include "test_render_export.moc"
