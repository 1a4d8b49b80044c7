// A damaged stroke file: the window says so once and the pen styles write in their face; the
// renderer refuses them with the reason.
#include "RecordingMessages.h"
#include "SampleFolder.h"
#include "WindowParts.h"
#include "app/ProcessValues.h"
#include "catalog/Catalog.h"
#include "catalog/FileNames.h"
#include "cli/RenderCommand.h"
#include "document/SignatureDocument.h"
#include "ui/MainWindow.h"

#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

using namespace moqian;

class TestDamagedStrokes : public QObject {
    Q_OBJECT
    // The process's one font library, as `main` makes it.
    FontLibrary m_fonts;
    QString m_samples;

  private slots:
    void initTestCase() { m_samples = qEnvironmentVariable("MOQIAN_BIN_DIR") + "/"; }

    // A damaged stroke file, each way it can be damaged.
    void damagedStrokeData_data() {
        QTest::addColumn<int>("damage");
        QTest::addColumn<QString>("reason");
        QTest::newRow("cut short") << 0 << "无法解压";
        QTest::newRow("a byte of the body changed") << 1 << "无法解压";
        QTest::newRow("a record without strokes") << 2 << "的笔画已损坏";
        QTest::newRow("not a stroke file") << 3 << "不是笔画数据文件";
    }
    static QByteArray damaged(const QByteArray& whole, int damage) {
        switch (damage) {
        case 0:
            return whole.left(whole.size() * 2 / 3);
        case 1: {
            QByteArray changed = whole;
            changed[changed.size() / 2] = char(changed[changed.size() / 2] ^ 0x5a);
            return changed;
        }
        case 2: {
            // The first character's record says it has no strokes; the file is whole otherwise.
            QByteArray body = qUncompress(whole.mid(16));
            body[qFromLittleEndian<quint32>(body.constData() + 4)] = 0;
            return whole.left(16) + qCompress(body);
        }
        }
        return QByteArray(4096, 'x');
    }
    // The window says once, naming the file and the reason, and the pen styles write the name in
    // their face; moqian-render fails with the same reason and writes nothing.
    void damagedStrokeData() {
        QFETCH(int, damage);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString app = mirroredSamples(m_samples, dir, {"data/strokes.dat"});
        writeFile(app + kStrokeFile, damaged(readFile(m_samples + kStrokeFile), damage));
        RecordingMessages messages;
        const ProcessValues values = loadProcessValues(app, messages);
        SignatureDocument document(scanCatalog(values.appDir), values);
        MainWindow w(values, document, messages, m_fonts);
        const WindowParts p(w);
        p.chineseName->setText("张三");
        p.chooseStyle("连笔签");
        QTRY_COMPARE(messages.warnings.size(), 1);
        const QString& warning = messages.warnings.front();
        QVERIFY2(warning.contains("strokes.dat") && warning.contains("钢笔款式无法书写") &&
                     warning.contains(reason),
                 qPrintable(warning));
        QVERIFY(inkPixels(w.canvas().image()) > 300);
        p.chooseStyle("毛笔签");
        p.chineseName->setText("李四");
        QVERIFY(inkPixels(w.canvas().image()) > 300);
        QTest::qWait(10);
        QCOMPARE(messages.warnings.size(), 1);

        RenderRequest request;
        request.style = QStringLiteral("商务签");
        request.cn = QStringLiteral("张三");
        request.output = dir.filePath("pen.png");
        QString out, err;
        QCOMPARE(runRenderCommand(request, values, m_fonts, out, err), int(kExitFailed));
        QVERIFY2(err.contains("strokes.dat") && err.contains(reason), qPrintable(err));
        QVERIFY(!QFile::exists(request.output));
        request.style = QStringLiteral("楷体");
        QCOMPARE(runRenderCommand(request, values, m_fonts, out, err), int(kExitDone));
    }
};

QTEST_MAIN(TestDamagedStrokes)
#include "test_damagedstrokes.moc"
