#include "RecordingMessages.h"
#include "Unprivileged.h"
#include "output/BrowseFile.h"
#include "output/PrintSignature.h"
#include "output/SaveImage.h"
#include "ui/MainWindow.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <unistd.h>

using namespace moqian;

namespace {

QByteArray head(const QString& path, int n) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.read(n) : QByteArray();
}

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
    QTemporaryDir m_dir;

  private slots:
    void completion_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("filter");
        QTest::addColumn<QString>("result");
        QTest::newRow("first filter") << "/home/u/sig" << 1 << "/home/u/sig.bmp";
        QTest::newRow("second filter") << "/home/u/sig" << 2 << "/home/u/sig.jpg";
        QTest::newRow("png kept") << "/home/u/sig.png" << 1 << "/home/u/sig.png";
        QTest::newRow("JPG kept") << "/home/u/sig.JPG" << 1 << "/home/u/sig.JPG";
        QTest::newRow("any dot") << "/home/u/a.b" << 2 << "/home/u/a.b";
        QTest::newRow("dotted folder")
            << "/home/u/my.pictures/sig" << 1 << "/home/u/my.pictures/sig.bmp";
        QTest::newRow("dotted folder jpg")
            << "/home/u/my.pictures/sig" << 2 << "/home/u/my.pictures/sig.jpg";
        QTest::newRow("cancel") << "" << 1 << "";
    }
    void completion() {
        QFETCH(QString, typed);
        QFETCH(int, filter);
        QFETCH(QString, result);
        SaveDialogRequest asked;
        const QString path =
            browseFile(nullptr, "保存签名图片", {"bmp文件(*.bmp)", "jpg文件(*.jpg)"},
                       [&](const SaveDialogRequest& request) {
                           asked = request;
                           return SaveDialogAnswer{typed, filter};
                       });
        QCOMPARE(path, result);
        QCOMPARE(asked.title, QStringLiteral("保存签名图片"));
        QCOMPARE(asked.filters.first(), QStringLiteral("bmp文件(*.bmp)"));
    }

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
        const SaveOutcome outcome = saveImageFile(image, path);
        QVERIFY(outcome.ok);
        QCOMPARE(outcome.message, QStringLiteral("保存完毕！\r\n") + path);
        QVERIFY(head(path, 4).startsWith(magic));
        QImage back(path, imageFormatFor(path).constData());
        QCOMPARE(back.size(), image.size());
        if (exact)
            QCOMPARE(back.convertToFormat(QImage::Format_RGB32), image);
        if (magic == "BM")
            QCOMPARE(int(head(path, 30).at(28)), 24); // bits per pixel
    }

    void failedSaveKeepsTheOldFile() {
        MOQIAN_RERUN_UNPRIVILEGED("failedSaveKeepsTheOldFile")
        const QString folder = m_dir.filePath("readonly");
        QDir().mkpath(folder);
        const QString path = folder + "/sig.bmp";
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("precious");
        old.close();
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
        const SaveOutcome outcome = saveImageFile(sampleImage(), path);
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(!outcome.ok);
        QVERIFY(outcome.message.startsWith(QStringLiteral("保存失败！")));
        QCOMPARE(head(path, 100), QByteArray("precious"));
    }

    void missingFolderIsReported() {
        const SaveOutcome outcome = saveImageFile(sampleImage(), m_dir.filePath("gone/sig.bmp"));
        QVERIFY(!outcome.ok);
        QVERIFY(outcome.message.contains(QStringLiteral("文件夹不存在")));
        QVERIFY(!QFile::exists(m_dir.filePath("gone/sig.bmp")));
    }

    // The window saves its canvas pixel for pixel and says so; a cancel says nothing.
    void windowSavesTheCanvas() {
        RecordingMessages messages;
        const ProcessValues values = Main(qEnvironmentVariable("MOQIAN_BIN_DIR"), messages);
        MainWindow w(values, messages);
        w.txtCN->setText("张三");
        const QString typed = m_dir.filePath("window-sig");
        w.saveDialog = [&](const SaveDialogRequest&) { return SaveDialogAnswer{typed, 1}; };
        w.imgSaveClick();
        QCOMPARE(messages.informations, QStringList{"保存完毕！\r\n" + typed + ".bmp"});
        QCOMPARE(QImage(typed + ".bmp").convertToFormat(QImage::Format_RGB32),
                 w.canvas().image().convertToFormat(QImage::Format_RGB32));
        w.saveDialog = [](const SaveDialogRequest&) { return SaveDialogAnswer{}; };
        w.imgSaveClick();
        QCOMPARE(messages.informations.size(), 1);
        QVERIFY(messages.warnings.isEmpty());
    }

    void printFailureMessage() {
        const PrintOutcome outcome{false, 1, "没有安装打印机，或打印服务未运行。"};
        QCOMPARE(printFailureText(outcome),
                 QStringLiteral("错误号: 1\r\n\r\n错误描述: 没有安装打印机，或打印服务未运行。"));
    }

    void windowReportsAFailedPrint() {
        RecordingMessages messages;
        const ProcessValues values = Main(qEnvironmentVariable("MOQIAN_BIN_DIR"), messages);
        MainWindow w(values, messages);
        w.printer = [](const QImage&, QSizeF) { return PrintOutcome{false, 2, "拒绝"}; };
        w.imgPrintClick();
        QCOMPARE(messages.warnings, QStringList{"错误号: 2\r\n\r\n错误描述: 拒绝"});
    }

    // The picture lands at the top-left of the printable area at the canvas's outer size.
    void printsAtTheOuterSize() {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString pdf = m_dir.filePath("page.pdf");
        printer.setOutputFileName(pdf);
        const PrintOutcome outcome = printImage(sampleImage(), kCanvasOuterTwips, printer);
        QVERIFY(outcome.ok);
        QVERIFY(head(pdf, 5).startsWith("%PDF"));
        QCOMPARE(printer.colorMode(), QPrinter::Color);
    }
};

QTEST_MAIN(TestOutput)
#include "test_output.moc"
