/*
 * Tests the ways a finished signature leaves the program: path completion in the save dialog,
 * writing the picture in the format its name asks for, the save and print messages, and where the
 * save dialog opens. Window tests build a MainWindow from loadProcessValues, a scanned catalog and
 * a WindowServices whose saveDialog or printer callback returns a fixed answer. They then press
 * buttons through WindowParts and read what RecordingMessages collected. initTestCase must run
 * first: it points HOME and XDG_CONFIG_HOME into the temporary folder, so the settings the window
 * keeps between runs are written there.
 */
#include "RecordingMessages.h"
#include "Unprivileged.h"
#include "WindowParts.h"
#include "app/Units.h"
#include "catalog/Catalog.h"
#include "desktop/BrowseFile.h"
#include "desktop/PrintSignature.h"
#include "desktop/SavePicture.h"
#include "document/SaveImage.h"
#include "document/SignatureDocument.h"
#include "ui/MainWindow.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <unistd.h>

using namespace moqian;

namespace {

// Reads up to n bytes from the start of a file, or returns an empty array if it cannot be opened;
// used to check a format's magic bytes.
QByteArray head(const QString& path, int n) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.read(n) : QByteArray();
}

// A 388 by 261 gradient with red from x, green from y and blue from x*y, each taken modulo 256. At
// (300, 2) the pixel is (44, 2, 88), so a lossless round trip must give back these exact values.
QImage sampleImage() {
    QImage image(388, 261, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x % 256, y % 256, (x * y) % 256));
    return image;
}

} // namespace

class TestOutput : public QObject {
    Q_OBJECT
    // The process's one font library, as `main` makes it.
    FontLibrary m_fonts;
    // Holds the fake home folder and every file the tests write; QTemporaryDir deletes it together
    // with the test object.
    QTemporaryDir m_dir;

  private slots:
    // A home of its own, so that the remembered save folder starts empty and stays in the test.
    void initTestCase() {
        // The Pictures folder must exist, because the save dialog falls back to it when no earlier
        // folder is known.
        QVERIFY(QDir().mkpath(m_dir.filePath("home/Pictures")));
        qputenv("HOME", m_dir.filePath("home").toUtf8());
        qputenv("XDG_CONFIG_HOME", m_dir.filePath("home/.config").toUtf8());
    }

    // browseFile adds the selected filter's extension only when the file part of the typed name
    // has no dot. A dot in a folder name does not count. Any dot in the file name keeps the name
    // as typed, even an unlisted extension such as a.b or an upper-case .JPG. An empty answer is a
    // cancel and yields an empty path.
    void completion_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("filter");
        QTest::addColumn<QString>("result");
        QTest::newRow("first filter") << "/home/u/sig" << 1 << "/home/u/sig.png";
        QTest::newRow("second filter") << "/home/u/sig" << 2 << "/home/u/sig.bmp";
        QTest::newRow("third filter") << "/home/u/sig" << 3 << "/home/u/sig.jpg";
        QTest::newRow("bmp kept") << "/home/u/sig.bmp" << 1 << "/home/u/sig.bmp";
        QTest::newRow("JPG kept") << "/home/u/sig.JPG" << 1 << "/home/u/sig.JPG";
        QTest::newRow("any dot") << "/home/u/a.b" << 2 << "/home/u/a.b";
        QTest::newRow("dotted folder")
            << "/home/u/my.pictures/sig" << 1 << "/home/u/my.pictures/sig.png";
        QTest::newRow("dotted folder jpg")
            << "/home/u/my.pictures/sig" << 3 << "/home/u/my.pictures/sig.jpg";
        QTest::newRow("cancel") << "" << 1 << "";
    }
    void completion() {
        QFETCH(QString, typed);
        QFETCH(int, filter);
        QFETCH(QString, result);
        SaveDialogRequest asked;
        const QStringList filters{"png文件(*.png)", "bmp文件(*.bmp)", "jpg文件(*.jpg)"};
        // The callback receives what the dialog is asked to show and returns the typed path and
        // the filter index, where 1 is the first filter (png).
        const QString path = browseFile(nullptr, "保存签名图片", filters, "/tmp", "张三丰",
                                        [&](const SaveDialogRequest& request) {
                                            asked = request;
                                            return SaveDialogAnswer{typed, filter};
                                        });
        QCOMPARE(path, result);
        QCOMPARE(asked.title, QStringLiteral("保存签名图片"));
        QCOMPARE(asked.filters, filters);
        QCOMPARE(asked.name, QStringLiteral("张三丰"));
        // The overwrite question is asked for the file the answer writes.
        QCOMPARE(asked.finalPath(typed, filter), result);
    }

    // savePicture picks the format from the extension, case-insensitively, and writes any other
    // extension as BMP. PNG and BMP must read back exactly; JPG is lossy, so for it only the magic
    // bytes and the size are checked.
    void contentMatchesTheName_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("magic");
        QTest::addColumn<bool>("exact");
        QTest::newRow("bmp") << "a.bmp" << QByteArray("BM") << true;
        QTest::newRow("jpg") << "a.jpg" << QByteArray("\xFF\xD8\xFF") << false;
        QTest::newRow("jpeg") << "a.JPEG" << QByteArray("\xFF\xD8\xFF") << false;
        QTest::newRow("png") << "a.png" << QByteArray("\x89PNG") << true;
        QTest::newRow("other is bmp") << "a.b" << QByteArray("BM") << true;
    }
    void contentMatchesTheName() {
        QFETCH(QString, name);
        QFETCH(QByteArray, magic);
        QFETCH(bool, exact);
        const QString path = m_dir.filePath(name);
        const QImage image = sampleImage();
        const SaveOutcome outcome = savePicture(image, path);
        QVERIFY(outcome.ok);
        QCOMPARE(outcome.message, QStringLiteral("保存完毕！\r\n") + path);
        QVERIFY(head(path, 4).startsWith(magic));
        const QImage back(path);
        QCOMPARE(back.size(), image.size());
        if (exact)
            QCOMPARE(back.convertToFormat(QImage::Format_RGB32), image);
        // A value of 24 means three bytes per pixel, with no alpha channel stored.
        if (magic == "BM")
            QCOMPARE(int(head(path, 30).at(28)), 24); // bits per pixel
    }

    void failedSaveKeepsTheOldFile() {
        // Root can write into a folder without write permission, so the failure checked below only
        // arises for an unprivileged process.
        MOQIAN_RERUN_UNPRIVILEGED("failedSaveKeepsTheOldFile")
        const QString folder = m_dir.filePath("readonly");
        QDir().mkpath(folder);
        const QString path = folder + "/sig.bmp";
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("precious");
        old.close();
        // The file itself stays writable, so the save is expected to fail only because it needs to
        // write in the folder; the old contents must still be there afterwards.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
        const SaveOutcome outcome = savePicture(sampleImage(), path);
        // Write permission is restored before any check can fail, so the temporary folder can
        // still be removed.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(!outcome.ok);
        QCOMPARE(outcome.message, "保存失败！\r\n" + path + "\r\n没有权限。");
        QCOMPARE(head(path, 100), QByteArray("precious"));
    }

    // A folder that does not exist gets its own message, and no file is created.
    void missingFolderIsReported() {
        const SaveOutcome outcome = savePicture(sampleImage(), m_dir.filePath("gone/sig.bmp"));
        QVERIFY(!outcome.ok);
        QVERIFY(outcome.message.contains(QStringLiteral("文件夹不存在")));
        QVERIFY(!QFile::exists(m_dir.filePath("gone/sig.bmp")));
    }

    // The window offers PNG, BMP and JPG, the name being signed as the file's, saves its canvas
    // in the chosen type (pixel for pixel but for JPG) and says so; a cancel says nothing.
    void windowSavesTheCanvas_data() {
        // Each row gives the filter index the dialog answers with and the extension the window is
        // expected to add to the typed name.
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QByteArray>("magic");
        QTest::newRow("png") << 1 << ".png" << QByteArray("\x89PNG");
        QTest::newRow("bmp") << 2 << ".bmp" << QByteArray("BM");
        QTest::newRow("jpg") << 3 << ".jpg" << QByteArray("\xFF\xD8\xFF");
    }
    void windowSavesTheCanvas() {
        QFETCH(int, type);
        QFETCH(QString, extension);
        QFETCH(QByteArray, magic);
        RecordingMessages messages;
        const ProcessValues values =
            loadProcessValues(qEnvironmentVariable("MOQIAN_BIN_DIR"), messages);
        const QString typed = m_dir.filePath("window-sig");
        QString answer = typed;
        SaveDialogRequest asked;
        WindowServices services;
        // The callback answers with whatever answer holds at the moment of the click, so clearing
        // it later turns the next click into a cancel.
        services.saveDialog = [&](const SaveDialogRequest& request) {
            asked = request;
            return SaveDialogAnswer{answer, type};
        };
        SignatureDocument document(scanCatalog(values.appDir), values);
        MainWindow w(values, document, messages, m_fonts, services);
        const WindowParts p(w);
        p.chineseName->setText("张三");
        QTest::mouseClick(p.saveButton, Qt::LeftButton);
        QCOMPARE(asked.filters,
                 (QStringList{"png文件(*.png)", "bmp文件(*.bmp)", "jpg文件(*.jpg)"}));
        QCOMPARE(asked.name, QStringLiteral("张三"));
        const QString written = typed + extension;
        QCOMPARE(messages.informations, QStringList{"保存完毕！\r\n" + written});
        QVERIFY(head(written, 4).startsWith(magic));
        // The written file is compared with the canvas the window shows, not with a picture drawn
        // here.
        const QImage shown = w.canvas().image().convertToFormat(QImage::Format_RGB32);
        if (extension != ".jpg")
            QCOMPARE(QImage(written).convertToFormat(QImage::Format_RGB32), shown);
        else
            QCOMPARE(QImage(written).size(), shown.size());
        answer.clear(); // cancel
        QTest::mouseClick(p.saveButton, Qt::LeftButton);
        // The cancel adds no information message and no warning.
        QCOMPARE(messages.informations.size(), 1);
        QVERIFY(messages.warnings.isEmpty());
    }

    // The save dialog opens where the last successful save went, also in the next run; the first
    // time, or when that folder has gone, in the pictures folder.
    void saveDialogOpensWhereTheLastSaveWent() {
        RecordingMessages messages;
        const ProcessValues values =
            loadProcessValues(qEnvironmentVariable("MOQIAN_BIN_DIR"), messages);
        const QString pictures = m_dir.filePath("home/Pictures");
        const QString chosen = m_dir.filePath("home/签名");
        // Forget what earlier tests saved.
        QSettings(QSettings::IniFormat, QSettings::UserScope, "moqian", "moqian").clear();
        QVERIFY(QDir().mkpath(chosen));
        QStringList opened;
        QString answer;
        WindowServices services;
        // Each click records the folder the dialog opens in. The first opens in Pictures and then
        // saves into chosen. The failed save, the cancel and the next window's first click all
        // open in chosen, and Pictures comes back once chosen is removed.
        services.saveDialog = [&](const SaveDialogRequest& request) {
            opened << request.folder;
            return SaveDialogAnswer{answer, 1};
        };
        {
            SignatureDocument document(scanCatalog(values.appDir), values);
            MainWindow w(values, document, messages, m_fonts, services);
            const WindowParts p(w);
            answer = chosen + "/第一张";
            QTest::mouseClick(p.saveButton, Qt::LeftButton);
            answer = m_dir.filePath("home/没有这个文件夹/第二张"); // fails: nothing remembered
            QTest::mouseClick(p.saveButton, Qt::LeftButton);
            answer.clear(); // cancel
            QTest::mouseClick(p.saveButton, Qt::LeftButton);
        }
        // A second document and window are built after the first ones are destroyed, so the folder
        // must come from settings rather than from the earlier window.
        SignatureDocument nextDocument(scanCatalog(values.appDir), values);
        MainWindow next(values, nextDocument, messages, m_fonts, services);
        const WindowParts nextParts(next);
        // answer is still empty, so both of these clicks cancel and only record where the dialog
        // opened.
        QTest::mouseClick(nextParts.saveButton, Qt::LeftButton);
        QVERIFY(QDir(chosen).removeRecursively());
        QTest::mouseClick(nextParts.saveButton, Qt::LeftButton);
        QCOMPARE(opened, (QStringList{pictures, chosen, chosen, chosen, pictures}));
        // Only the save into the missing folder produced a warning.
        QCOMPARE(messages.warnings.size(), 1);
    }

    // printFailureText puts the error number and the description on lines with CRLF endings,
    // separated by a blank line.
    void printFailureMessage() {
        const PrintOutcome outcome{false, 1, "没有安装打印机，或打印服务未运行。"};
        QCOMPARE(printFailureText(outcome),
                 QStringLiteral("错误号: 1\r\n\r\n错误描述: 没有安装打印机，或打印服务未运行。"));
    }

    // Printers installed yet none chosen as the default is told as it is, with what to do.
    void missingPrinterMessages_data() {
        QTest::addColumn<QStringList>("installed");
        QTest::addColumn<bool>("hasDefault");
        QTest::addColumn<QString>("says");
        QTest::newRow("none installed") << QStringList{} << false << "没有安装打印机";
        QTest::newRow("none is default")
            << QStringList{"PDF", "Office"} << false << "没有默认打印机";
        QTest::newRow("a default") << QStringList{"PDF"} << true << "";
    }
    void missingPrinterMessages() {
        QFETCH(QStringList, installed);
        QFETCH(bool, hasDefault);
        QFETCH(QString, says);
        // defaultPrinterProblem gives nothing when a default printer exists. Otherwise it gives a
        // failed outcome numbered NoPrinter whose text tells "no printer installed" apart from
        // "printers installed but none is the default".
        const auto problem = defaultPrinterProblem(installed, hasDefault);
        QCOMPARE(problem.has_value(), !says.isEmpty());
        if (!problem)
            return;
        QVERIFY(!problem->ok);
        QCOMPARE(problem->errorNumber, int(NoPrinter));
        QVERIFY2(problem->description.startsWith(says), qPrintable(problem->description));
        if (!hasDefault && !installed.isEmpty())
            QVERIFY(problem->description.contains(QStringLiteral("设为默认打印机")));
    }

    void windowReportsAFailedPrint() {
        RecordingMessages messages;
        const ProcessValues values =
            loadProcessValues(qEnvironmentVariable("MOQIAN_BIN_DIR"), messages);
        WindowServices services;
        // The printer callback fails with number 2; the window is expected to warn with the same
        // layout that printFailureText produces.
        services.printer = [](const QImage&, QSizeF) { return PrintOutcome{false, 2, "拒绝"}; };
        SignatureDocument document(scanCatalog(values.appDir), values);
        MainWindow w(values, document, messages, m_fonts, services);
        const WindowParts p(w);
        QTest::mouseClick(p.printButton, Qt::LeftButton);
        QCOMPARE(messages.warnings, QStringList{"错误号: 2\r\n\r\n错误描述: 拒绝"});
    }

    // The picture lands at the top-left of the printable area at the canvas's outer size.
    void printsAtTheOuterSize() {
        // Prints at high resolution into a PDF, so the page can be rasterised and the red box
        // measured.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString pdf = m_dir.filePath("page.pdf");
        printer.setOutputFileName(pdf);
        QImage red(388, 261, QImage::Format_RGB32);
        red.fill(Qt::red);
        const PrintOutcome outcome = printImage(red, kCanvasOuterTwips, printer);
        QVERIFY(outcome.ok);
        QVERIFY(head(pdf, 5).startsWith("%PDF"));
        QCOMPARE(printer.colorMode(), QPrinter::Color);

        // The page as a picture at 144 dpi: the red picture's box is its place and size.
        constexpr int dpi = 144;
        const QString png = m_dir.filePath("page");
        // Requires pdftoppm on the path; -singlefile writes page.png without a page-number suffix.
        QCOMPARE(QProcess::execute("pdftoppm",
                                   {"-r", QString::number(dpi), "-png", "-singlefile", pdf, png}),
                 0);
        const QImage page(png + ".png");
        QVERIFY(!page.isNull());
        QRect box;
        // The box is the union of every strongly red pixel, which finds the picture wherever the
        // page margins put it.
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                if (const QColor c = page.pixelColor(x, y);
                    c.red() > 200 && c.green() < 60 && c.blue() < 60)
                    box |= QRect(x, y, 1, 1);
        const QRectF printable = printer.pageLayout().paintRect(QPageLayout::Inch);
        // If the printable area started at zero, a picture drawn at the page corner would also
        // pass the position check.
        QVERIFY(printable.left() > 0 && printable.top() > 0);
        const auto near = [](double a, double b) { return qAbs(a - b) <= 2; };
        QVERIFY2(near(box.left(), printable.left() * dpi) && near(box.top(), printable.top() * dpi),
                 qPrintable(QString("at %1,%2").arg(box.left()).arg(box.top())));
        // At 1440 twips per inch, the expected width is 5820 / 1440 * 144, which is 582 pixels,
        // and the height is 392. The 388 by 261 picture is scaled to that size, within 2 pixels.
        QVERIFY2(near(box.width(), 5820.0 / 1440 * dpi) && near(box.height(), 3920.0 / 1440 * dpi),
                 qPrintable(QString("%1x%2").arg(box.width()).arg(box.height())));
    }
};

// QTEST_MAIN creates an application object, which the window tests need.
QTEST_MAIN(TestOutput)
#include "test_output.moc"
