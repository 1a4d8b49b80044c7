// Printing from the real window to a CUPS queue of the test's own (tests/e2e/print_queue.sh starts
// it and points CUPS_SERVER at it): a queue that refuses the job is reported with its reason, and
// the program goes on printing once the queue takes jobs again; a pen signature reaches the page.
#include "RecordingMessages.h"
#include "WindowParts.h"
#include "document/SignatureDocument.h"
#include "render/FontLibrary.h"
#include "ui/MainWindow.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace moqian;

namespace {

bool queueCommand(const QString& program, QStringList arguments = {}) {
    return QProcess::execute(program, arguments << QStringLiteral("PDF")) == 0;
}

QStringList printedFiles() {
    return QDir(qEnvironmentVariable("MOQIAN_PRINT_OUT"))
        .entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Time);
}

int pdfCount() {
    return int(printedFiles().size());
}

// The printed picture on a page rasterised at 100 dpi: what is not white, brought to the
// canvas's size.
QImage printedPicture(const QImage& page) {
    QRect box;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (page.pixel(x, y) != qRgb(255, 255, 255))
                box |= QRect(x, y, 1, 1);
    if (box.isEmpty())
        return {};
    return page.copy(box)
        .scaled(388, 261, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestPrintQueue : public QObject {
    Q_OBJECT
    FontLibrary m_fonts;

  private slots:
    void initTestCase() {
        if (qEnvironmentVariableIsEmpty("CUPS_SERVER") ||
            qEnvironmentVariableIsEmpty("MOQIAN_PRINT_OUT"))
            QSKIP("runs inside a private CUPS: tests/e2e/print_queue.sh");
    }

    // A queue that refuses jobs: the error box appears with the reason and nothing prints.
    void refusedJobIsReported_data() {
        QTest::addColumn<QStringList>("refuse"); // cupsreject's arguments
        QTest::addColumn<QString>("reason");
        QTest::newRow("not accepting jobs") << QStringList{} << "打印机现在不接受打印任务。";
        QTest::newRow("with the administrator's reason")
            << QStringList{"-r", "换墨盒"} << "打印机现在不接受打印任务。(换墨盒)";
    }
    void refusedJobIsReported() {
        QFETCH(QStringList, refuse);
        QFETCH(QString, reason);
        RecordingMessages messages;
        const ProcessValues values =
            loadProcessValues(qEnvironmentVariable("MOQIAN_BIN_DIR"), messages);
        SignatureDocument document(scanCatalog(values.appDir), values);
        MainWindow w(values, document, messages, m_fonts);
        const WindowParts p(w);
        p.chineseName->setText(QStringLiteral("张三丰"));
        const int before = pdfCount();

        QVERIFY(queueCommand(QStringLiteral("cupsreject"), refuse));
        QTest::mouseClick(p.printButton, Qt::LeftButton);
        QCOMPARE(messages.warnings.size(), 1);
        const QString& box = messages.warnings.first();
        QVERIFY2(box.startsWith(QStringLiteral("错误号: 2\r\n\r\n错误描述: ")), qPrintable(box));
        QVERIFY2(box.endsWith(reason), qPrintable(box));

        // The program goes on: once the queue takes jobs, the same click prints.
        QVERIFY(queueCommand(QStringLiteral("cupsaccept")));
        QTest::mouseClick(p.printButton, Qt::LeftButton);
        QCOMPARE(messages.warnings.size(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(pdfCount(), before + 1, 30000);
    }

    // A name written with a pen comes out on paper as the canvas shows it: where the ink lies,
    // the page is the ink's and not the paper's.
    void penSignatureIsPrinted() {
        const QString rasteriser = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
        if (rasteriser.isEmpty())
            QSKIP("pdftoppm (poppler-utils) is not installed");
        RecordingMessages messages;
        const ProcessValues values =
            loadProcessValues(qEnvironmentVariable("MOQIAN_BIN_DIR"), messages);
        SignatureDocument document(scanCatalog(values.appDir), values);
        MainWindow w(values, document, messages, m_fonts);
        const WindowParts p(w);
        p.chooseStyle(QStringLiteral("连笔签"));
        QCOMPARE(document.drawingInputs().style->kind, StyleKind::Pen);
        const QImage bare = w.canvas().image().convertToFormat(QImage::Format_RGB32);
        p.chineseName->setText(QStringLiteral("张三丰"));
        const QImage shown = w.canvas().image().convertToFormat(QImage::Format_RGB32);
        QVERIFY(queueCommand(QStringLiteral("cupsaccept")));
        const int before = pdfCount();
        QTest::mouseClick(p.printButton, Qt::LeftButton);
        QVERIFY2(messages.warnings.isEmpty(), qPrintable(messages.warnings.join('\n')));
        QTRY_COMPARE_WITH_TIMEOUT(pdfCount(), before + 1, 30000);

        QTemporaryDir work;
        const QString pdf =
            QDir(qEnvironmentVariable("MOQIAN_PRINT_OUT")).filePath(printedFiles().first());
        QCOMPARE(QProcess::execute(
                     rasteriser, {"-r", "100", "-png", "-singlefile", pdf, work.filePath("page")}),
                 0);
        const QImage printed = printedPicture(QImage(work.filePath("page.png")));
        QCOMPARE(printed.size(), shown.size());
        int inked = 0;
        int kept = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const int ink = qGray(shown.pixel(x, y));
                const int paper = qGray(bare.pixel(x, y));
                if (paper - ink < 80)
                    continue;
                ++inked;
                const int page = qGray(printed.pixel(x, y));
                kept += qAbs(page - ink) < qAbs(page - paper);
            }
        QVERIFY2(inked > 500, qPrintable(QString::number(inked)));
        QVERIFY2(kept > inked * 8 / 10,
                 qPrintable(QStringLiteral("%1 of %2").arg(kept).arg(inked)));
    }
};

QTEST_MAIN(TestPrintQueue)
#include "test_printqueue.moc"
