/*
 * Drives a MainWindow over a SignatureDocument as a user would, through shortcuts, the canvas
 * context menu and its 尾笔 submenu, and checks the variant, tail and written output that result.
 * Tests that need to see what leaves the window pass WindowServices callbacks, which record the
 * image printed, the inputs exported, or the PDF page, and answer save and export dialogs with
 * fixed paths. The font library, process values and temporary home are shared by every test.
 * initTestCase sets the values once, and init empties the recorded messages before each test, so
 * warning and information counts are per test.
 */
#include "MenuPick.h"
#include "MenuTools.h"
#include "RecordingMessages.h"
#include "WindowParts.h"
#include "catalog/Catalog.h"
#include "desktop/ExportDialog.h"
#include "document/SignatureDocument.h"
#include "render/Picture.h"
#include "ui/MainWindow.h"

#include <QBuffer>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMimeData>
#include <QPrinter>
#include <QProcess>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

using namespace moqian;
using namespace menutools;

// Lets ExportChoice be held in a QVariant, which Qt's metatype system requires of such types.
Q_DECLARE_METATYPE(ExportChoice)

// The canvas menu's ways of writing: another variant, the tail, every way out drawing the chosen
// one, and the practice sheet, driven as a user would.
class TestWritingMenu : public QObject {
    Q_OBJECT
    // The process's one font library, as `main` makes it.
    FontLibrary m_fonts;
    // Filled once by initTestCase; each test scans its catalog from appDir.
    ProcessValues m_values;
    // Collects the warnings and informations the window reports, in the order given.
    RecordingMessages m_messages;
    // Holds the home folder and the per-row output folders; removed when the test object is
    // destroyed.
    QTemporaryDir m_dir;

    // A window with a name drawn, shown and active so that its shortcuts work.
    void prepare(MainWindow& w) {
        // A name is needed so the canvas draws something and the practice-sheet dialog has a
        // default name to offer.
        WindowParts(w).chineseName->setText(QStringLiteral("张三丰"));
        w.show();
        // Key shortcuts reach only the active window, so the test fails here rather than later on
        // a silent key press.
        QVERIFY(QTest::qWaitForWindowActive(&w));
    }

  private slots:
    void initTestCase() {
        // The returned values point into m_dir; the Pictures check shows the home folder was laid
        // out.
        m_values = useHomeIn(m_dir, m_messages);
        QVERIFY(QDir(m_dir.filePath("home/Pictures")).exists());
    }
    void init() { m_messages = {}; }

    // Each row names, by object name, the widget that holds focus when Ctrl+R is pressed; the
    // shortcut must work from every one.
    void ctrlRWritesAnotherWay_data() {
        QTest::addColumn<QString>("focus");
        QTest::newRow("姓名") << "chineseNameEdit";
        QTest::newRow("英文") << "latinNameEdit";
        QTest::newRow("canvas") << "canvasView";
        QTest::newRow("字大小") << "sizeBox";
        QTest::newRow("款式") << "styleBox";
        QTest::newRow("保存") << "saveButton";
    }
    void ctrlRWritesAnotherWay() {
        QFETCH(QString, focus);
        SignatureDocument document(scanCatalog(m_values.appDir), m_values);
        MainWindow w(m_values, document, m_messages, m_fonts);
        const WindowParts p(w);
        // A pen style with the default tail, so another variant is enabled.
        p.chooseStyle(QStringLiteral("商务签"));
        prepare(w);
        auto* target = w.findChild<QWidget*>(focus);
        QVERIFY(target);
        target->setFocus(Qt::TabFocusReason);
        // One changed signal per key press: two presses must give exactly two.
        QSignalSpy changed(&document, &SignatureDocument::changed);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::ControlModifier);
        // Each step adds one: 0 to 1 and 2 by keys, then 3 from the menu.
        QCOMPARE(w.document().variant(), 1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(w.document().drawingInputs().variant, 2);
        QCOMPARE(changed.count(), 2);
        pickFromContextMenu(p.canvasView, QStringLiteral("换一种写法"));
        QCOMPARE(w.document().variant(), 3);
        // Stepping the variant must leave the typed names and the size box as they were.
        QCOMPARE(p.chineseName->text(), QStringLiteral("张三丰"));
        QCOMPARE(p.latinName->text(), QString());
        QCOMPARE(p.sizeBox->currentText(), QStringLiteral("72"));
    }

    // 换一种写法 is open exactly where another variant draws something else, and says why where
    // it does not; Ctrl+R there changes nothing.
    void anotherWayOnlyWhereItShows_data() {
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("tail");
        // Every catalog style is crossed with the tails 自动 and 横扫, tagged "style tail".
        for (const QString& style : scanCatalog(m_values.appDir).styleNames())
            for (const char* tail : {"自动", "横扫"})
                QTest::newRow(qPrintable(style + ' ' + tail)) << style << QString::fromUtf8(tail);
    }
    void anotherWayOnlyWhereItShows() {
        QFETCH(QString, style);
        QFETCH(QString, tail);
        SignatureDocument document(scanCatalog(m_values.appDir), m_values);
        MainWindow w(m_values, document, m_messages, m_fonts);
        const WindowParts p(w);
        p.chooseStyle(style);
        prepare(w);
        pickFromContextSubmenu(p.canvasView, QStringLiteral("尾笔"), tail);
        DrawingInputs inputs = w.document().drawingInputs();
        QCOMPARE(inputs.style->name, style);
        // Rendering variants 0 and 1 directly decides what the window should do: if the two images
        // are equal, another variant draws nothing new.
        const QImage first = renderPicture(inputs, m_fonts, {});
        inputs.variant = 1;
        const bool shows = renderPicture(inputs, m_fonts, {}) != first;
        auto* next = w.findChild<QAction*>(QStringLiteral("nextVariantAction"));
        QVERIFY(next);
        // The action's state follows that comparison, and its tooltip names the shortcut when
        // enabled or the reason when disabled.
        QCOMPARE(next->isEnabled(), shows);
        QVERIFY2(next->toolTip().contains(shows ? QStringLiteral("Ctrl+R")
                                                : QStringLiteral("需要笔写款式（")),
                 qPrintable(next->toolTip()));
        // A closed menu leaves no window active here; the shortcut wants this one.
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::ControlModifier);
        // The shortcut advances only an enabled action: variant 1 where it shows, 0 otherwise.
        QCOMPARE(w.document().variant(), shows ? 1 : 0);
    }

    // 尾笔 offers each tail with the one in use checked; a choice goes to the drawing and the
    // check mark follows it.
    void tailMenuChoosesTheTail() {
        SignatureDocument document(scanCatalog(m_values.appDir), m_values);
        MainWindow w(m_values, document, m_messages, m_fonts);
        prepare(w);
        QWidget* canvas = WindowParts(w).canvasView;
        // The tails in the order the submenu lists them.
        const QStringList tails{"自动", "无", "横扫", "上挑", "回环"};
        SubmenuPick pick = pickFromContextSubmenu(canvas, QStringLiteral("尾笔"), "横扫");
        QCOMPARE(pick.offered, tails);
        // checked reports the mark as the submenu opened, before the pick, so it shows the
        // previous tail.
        QCOMPARE(pick.checked, QStringLiteral("自动"));
        QCOMPARE(w.document().drawingInputs().tail, TailChoice::Sweep);
        pick = pickFromContextSubmenu(canvas, QStringLiteral("尾笔"), "回环");
        QCOMPARE(pick.checked, QStringLiteral("横扫"));
        QCOMPARE(w.document().tail(), TailChoice::Loop);
        // An empty pick opens the submenu and closes it without choosing, so Loop stays and is the
        // checked one.
        pick = pickFromContextSubmenu(canvas, QStringLiteral("尾笔"), QString());
        QCOMPARE(pick.checked, QStringLiteral("回环"));
        QCOMPARE(w.document().tail(), TailChoice::Loop);
    }

    // Saving, printing, copying and exporting all give the signature the window shows, in the
    // way of writing and with the tail chosen, whether typeset or written with a pen.
    void everyWayOutWritesTheChosenWay_data() {
        QTest::addColumn<QString>("style");
        // An empty style leaves the window's initial style unchanged.
        QTest::newRow("first style") << QString();
        for (const char* pen : {"连笔签", "商务签", "毛笔签"})
            QTest::newRow(pen) << QString::fromUtf8(pen);
    }
    void everyWayOutWritesTheChosenWay() {
        QFETCH(QString, style);
        QImage saved, printed, exported;
        DrawingInputs exportedInputs;
        const QString folder = m_dir.filePath("chosen-way-" + QString(QTest::currentDataTag()));
        QVERIFY(QDir().mkpath(folder));
        WindowServices services;
        // The export dialog is answered with a name without extension and every other save with
        // saved.png; the export still lands in exported.png.
        services.saveDialog = [&](const SaveDialogRequest& request) {
            return SaveDialogAnswer{folder + (request.title == QStringLiteral("导出高清图片")
                                                  ? "/exported"
                                                  : "/saved.png")};
        };
        // Keeps the picture handed to the printer and reports success.
        services.printer = [&](const QImage& picture, QSizeF) {
            printed = picture;
            return PrintOutcome{true, 0, {}};
        };
        // Every export request gets the choice from scaled(1, false), so the exported image can be
        // compared pixel for pixel with the canvas.
        services.exportDialog = [](QWidget*, const ExportChoice&, const QString&) {
            return scaled(1, false);
        };
        // Records the inputs the window exports with, then writes the file as usual.
        services.exporter = [&](const DrawingInputs& inputs, FontRegistry& fonts,
                                const ExportChoice& choice, const QString& path) {
            exportedInputs = inputs;
            return exportPicture(inputs, fonts, choice, path);
        };
        SignatureDocument document(scanCatalog(m_values.appDir), m_values);
        MainWindow w(m_values, document, m_messages, m_fonts, services);
        if (!style.isEmpty()) {
            WindowParts(w).chooseStyle(style);
            QCOMPARE(w.document().drawingInputs().style->name, style);
        }
        prepare(w);
        QWidget* canvas = WindowParts(w).canvasView;
        // The tail first: a font style has another way of writing only for its tail.
        pickFromContextSubmenu(canvas, QStringLiteral("尾笔"), QStringLiteral("上挑"));
        pickFromContextMenu(canvas, QStringLiteral("换一种写法"));
        // Choosing another way exports nothing, so exportedInputs still holds its initial value.
        QCOMPARE(exportedInputs.variant, 0);
        pickFromContextMenu(canvas, QStringLiteral("导出高清图片…"));
        // The export carries the variant and tail chosen through the menu.
        QCOMPARE(exportedInputs.variant, 1);
        QCOMPARE(exportedInputs.tail, TailChoice::Flick);
        // A closed menu leaves no window active here; the shortcuts want this one.
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // Ctrl+S saves to saved.png, Ctrl+P reaches the printer callback and Ctrl+C fills the
        // clipboard, as the comparisons below check.
        QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
        QTest::keyClick(&w, Qt::Key_P, Qt::ControlModifier);
        QTest::keyClick(&w, Qt::Key_C, Qt::ControlModifier);
        QVERIFY2(m_messages.warnings.isEmpty(), qPrintable(m_messages.warnings.join('\n')));
        // Every image is converted to RGB32 so that only pixels, not the stored format, decide
        // each comparison.
        const QImage shown = w.canvas().image().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(QImage(folder + "/saved.png").convertToFormat(QImage::Format_RGB32), shown);
        QCOMPARE(printed.convertToFormat(QImage::Format_RGB32), shown);
        QCOMPARE(QImage(folder + "/exported.png").convertToFormat(QImage::Format_RGB32), shown);
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        QVERIFY(data && data->hasImage());
        QCOMPARE(qvariant_cast<QImage>(data->imageData()).convertToFormat(QImage::Format_RGB32),
                 shown);
    }

    // 打印练习帖… sends an A4 page through the page printer, not the canvas's picture; a printer
    // that refuses it is reported as printing is.
    void practiceSheetPrintsAsAnA4Page() {
        const QString pdf = m_dir.filePath("practice-print.pdf");
        bool canvasPrinted = false;
        QString title;
        // Starts as success; set to a refusal later to make the page printer return without
        // printing.
        PrintOutcome answer{true, 0, {}};
        WindowServices services;
        services.printer = [&](const QImage&, QSizeF) {
            canvasPrinted = true;
            return PrintOutcome{true, 0, {}};
        };
        services.pagePrinter = [&](const PrintPage& page) {
            title = page.title;
            if (!answer.ok)
                return answer;
            // The page goes to a PDF so that pdfInfo can report its page count and size.
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return printPage(page, printer);
        };
        SignatureDocument document(scanCatalog(m_values.appDir), m_values);
        MainWindow w(m_values, document, m_messages, m_fonts, services);
        prepare(w);
        pickFromContextMenu(WindowParts(w).canvasView, QStringLiteral("打印练习帖…"));
        QVERIFY2(m_messages.warnings.isEmpty(), qPrintable(m_messages.warnings.join('\n')));
        // The practice sheet must not go through the canvas printer.
        QVERIFY(!canvasPrinted);
        QCOMPARE(title, QStringLiteral("墨签练习帖"));
        const QString info = pdfInfo(pdf);
        // A4 is 595 x 842 points; the sheet must fit on a single page.
        QVERIFY2(info.contains("Pages: 1 ") && info.contains("595 x 842 pts (A4)"),
                 qPrintable(info));

        // The page printer now returns this refusal before any printing, and the window must warn
        // with exactly the text printFailureText gives for it.
        answer = {false, JobRefused, QStringLiteral("打印机拒绝了打印任务。")};
        pickFromContextMenu(WindowParts(w).canvasView, QStringLiteral("打印练习帖…"));
        QCOMPARE(m_messages.warnings, QStringList{printFailureText(answer)});
    }

    // 保存练习帖… asks for a PDF's name and writes the sheet there, or says why it could not.
    void savePracticeWritesAPdf_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("reason"); // empty: saved
        // No extension: .pdf is appended.
        QTest::newRow("plain name") << "练习"
                                    << "练习.pdf"
                                    << "";
        // An existing .pdf extension is kept as typed, whatever its case.
        QTest::newRow("its own extension") << "sheet.PDF"
                                           << "sheet.PDF"
                                           << "";
        // Any other extension stays in the name, with .pdf appended after it.
        QTest::newRow("another extension") << "sheet.png"
                                           << "sheet.png.pdf"
                                           << "";
        // The folder part does not exist, so the save fails and nothing is written.
        QTest::newRow("missing folder") << "no-such-folder/练习"
                                        << "no-such-folder/练习.pdf"
                                        << "文件夹不存在";
    }
    void savePracticeWritesAPdf() {
        QFETCH(QString, typed);
        QFETCH(QString, written);
        QFETCH(QString, reason);
        const QString folder =
            m_dir.filePath(QStringLiteral("practice-") + QTest::currentDataTag());
        QVERIFY(QDir().mkpath(folder));
        SaveDialogRequest asked;
        WindowServices services;
        services.saveDialog = [&](const SaveDialogRequest& request) {
            asked = request;
            return SaveDialogAnswer{folder + '/' + typed};
        };
        SignatureDocument document(scanCatalog(m_values.appDir), m_values);
        MainWindow w(m_values, document, m_messages, m_fonts, services);
        prepare(w);
        pickFromContextMenu(WindowParts(w).canvasView, QStringLiteral("保存练习帖…"));
        QCOMPARE(asked.title, QStringLiteral("保存练习帖"));
        QCOMPARE(asked.name, QStringLiteral("张三丰"));
        QCOMPARE(asked.filters, QStringList{QStringLiteral("pdf文件(*.pdf)")});
        // finalPath must give the same name the window writes, as the written column states.
        QCOMPARE(asked.finalPath(typed, 1), written);
        const QString path = folder + '/' + written;
        // Messages show the path with native separators, so this is the form to search for.
        const QString shown = QDir::toNativeSeparators(path);
        if (!reason.isEmpty()) {
            QCOMPARE(m_messages.warnings.size(), 1);
            const QString message = m_messages.warnings.front();
            QVERIFY2(message.contains(QStringLiteral("保存失败")) && message.contains(shown) &&
                         message.contains(reason),
                     qPrintable(message));
            // A failed save leaves no file behind.
            QVERIFY(!QFile::exists(path));
            return;
        }
        QVERIFY2(m_messages.warnings.isEmpty(), qPrintable(m_messages.warnings.join('\n')));
        // A successful save reports exactly one information naming the path.
        QCOMPARE(m_messages.informations.size(), 1);
        QVERIFY(m_messages.informations.front().contains(shown));
        const QString info = pdfInfo(path);
        QVERIFY2(info.contains("Pages: 1 ") && info.contains("(A4)"), qPrintable(info));
    }
};

// Builds the application and runs each private slot, with init before every test; the moc include
// is needed because the Q_OBJECT class lives in this file.
QTEST_MAIN(TestWritingMenu)
#include "test_writingmenu.moc"
