// Printing from the real window to a CUPS queue of the test's own (tests/e2e/print_queue.sh starts
// it and points CUPS_SERVER at it): a queue that refuses the job is reported with its reason, and
// the program goes on printing once the queue takes jobs again.
#include "RecordingMessages.h"
#include "WindowParts.h"
#include "document/SignatureDocument.h"
#include "render/FontLibrary.h"
#include "ui/MainWindow.h"

#include <QDir>
#include <QProcess>
#include <QTest>

using namespace moqian;

namespace {

bool queueCommand(const QString& program, QStringList arguments = {}) {
    return QProcess::execute(program, arguments << QStringLiteral("PDF")) == 0;
}

int pdfCount() {
    return int(QDir(qEnvironmentVariable("MOQIAN_PRINT_OUT"))
                   .entryList({QStringLiteral("*.pdf")}, QDir::Files)
                   .size());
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
};

QTEST_MAIN(TestPrintQueue)
#include "test_printqueue.moc"
