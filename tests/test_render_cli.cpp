#include "catalog/Catalog.h"

#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace moqian;

namespace {

struct Result {
    int status = -1;
    QString out;
    QString err;
};

Result runRenderer(const QString& program, const QStringList& args) {
    QProcess process;
    process.start(program, args);
    // A renderer that hangs, crashes or never starts reports no exit status of its own.
    const bool finished = process.waitForFinished(60000);
    if (!finished)
        process.kill();
    const int status =
        finished && process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return {status, QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

} // namespace

class TestRenderCli : public QObject {
    Q_OBJECT
    QString m_bin;
    QString m_program;
    QTemporaryDir m_dir;

  private slots:
    void initTestCase() {
        m_bin = qEnvironmentVariable("MOQIAN_BIN_DIR") + "/";
        m_program = m_bin + "moqian-render";
    }

    void listsStylesInListOrder() {
        const Result r = runRenderer(m_program, {"--list"});
        QCOMPARE(r.status, 0);
        QCOMPARE(r.out.split('\n', Qt::SkipEmptyParts), scanCatalog(m_bin).styleNames());
    }

    // A link to the program still finds the data beside the real executable.
    void symlinkedProgramFindsItsData() {
        const QString link = m_dir.filePath("moqian-render");
        QVERIFY(QFile::link(m_program, link));
        const Result r = runRenderer(link, {"--list"});
        QCOMPARE(r.out.split('\n', Qt::SkipEmptyParts), scanCatalog(m_bin).styleNames());
    }

    void rendersAndReportsTheOverlay() {
        const QString out = m_dir.filePath("kai.png");
        const Result r = runRenderer(m_program, {"--style", "楷体", "--cn", "张三", "-o", out});
        QCOMPARE(r.status, 0);
        const QJsonObject json = QJsonDocument::fromJson(r.out.toUtf8()).object();
        QCOMPARE(json["canvas"]["width"].toDouble(), 5820.0);
        QCOMPARE(json["canvas"]["height"].toDouble(), 3915.0);
        const QJsonObject overlay = json["overlay"].toObject();
        QVERIFY(overlay["width"].toDouble() > 1000);
        const QImage image(out);
        QCOMPARE(image.size(), QSize(388, 261));
        // Black ink inside the overlay.
        const QPoint centre(
            int((overlay["left"].toDouble() + overlay["width"].toDouble() / 4) / 15),
            int((overlay["top"].toDouble() + overlay["height"].toDouble() / 2) / 15));
        bool ink = false;
        for (int dx = -20; dx <= 20 && !ink; ++dx)
            for (int dy = -20; dy <= 20 && !ink; ++dy)
                ink = qGray(image.pixel(centre + QPoint(dx, dy))) < 60;
        QVERIFY(ink);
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

    void badArguments_data() {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("unknown option") << QStringList{"--bogus", "-o", "x.png"};
        QTest::newRow("missing value") << QStringList{"--style"};
        QTest::newRow("no output") << QStringList{"--style", "楷体"};
        QTest::newRow("bad colour") << QStringList{"--color", "red", "-o", "x.png"};
        QTest::newRow("bad position") << QStringList{"--at", "1;2", "-o", "x.png"};
        QTest::newRow("unknown style") << QStringList{"--style", "没有", "-o", "x.png"};
        QTest::newRow("background out of range")
            << QStringList{"--background", "999", "-o", "x.png"};
    }
    void badArguments() {
        QFETCH(QStringList, args);
        const Result r = runRenderer(m_program, args);
        QCOMPARE(r.status, 2);
        QVERIFY(!r.err.trimmed().isEmpty());
        QVERIFY(r.out.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestRenderCli)
#include "test_render_cli.moc"
