/*
 * Checks how start-up reads its text files and settles its folder. readWholeFile decodes bytes to
 * text, as GBK or as UTF-8 after a byte-order mark, and trims one trailing CRLF. It reports an
 * unreadable path through the RecordingMessages passed in. appDirFrom normalises the program
 * folder, and loadProcessValues uses both to read the surname list beside the program. Every
 * file-based slot writes into the one temporary folder held by the test object.
 */
#include "RecordingMessages.h"
#include "app/ProcessValues.h"
#include "app/ReadWholeFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace moqian;

namespace {
// Opening WriteOnly truncates, so rows that reuse a file name never see an earlier row's bytes;
// the file closes when it goes out of scope.
void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}
} // namespace

class TestStartup : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

  private slots:
    // Only one final CRLF is removed: a doubled pair loses just the last one, and a bare LF is not
    // treated as a break. An empty file gives an empty string with no warning, unlike an
    // unreadable one.
    void crlfAtTheEnd_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("one pair removed") << QByteArray("a\r\nb\r\n") << "a\r\nb";
        QTest::newRow("only one of two") << QByteArray("a\r\n\r\n") << "a\r\n";
        QTest::newRow("no break") << QByteArray("ab") << "ab";
        QTest::newRow("lone LF kept") << QByteArray("ab\n") << "ab\n";
        QTest::newRow("empty file") << QByteArray() << "";
    }
    void crlfAtTheEnd() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        const QString path = m_dir.filePath("list.dat");
        writeBytes(path, bytes);
        RecordingMessages messages;
        QCOMPARE(readWholeFile(path, messages), text);
        QVERIFY(messages.warnings.isEmpty());
    }

    // GBK text, with the user-defined area AAA1… landing in the Private Use Area from U+E000.
    void decodesGbkAndUserDefinedArea() {
        const QString path = m_dir.filePath("fuxing.dat");
        writeBytes(path, QByteArray::fromHex("20c5b7d1f42d3eaaa10d0a20cbbec2ed2d3eaaa2"));
        RecordingMessages messages;
        // The CRLF between the two entries is kept; only a pair at the very end would be trimmed.
        QCOMPARE(readWholeFile(path, messages), QStringLiteral(" 欧阳->\uE000\r\n 司马->\uE001"));
    }

    void otherEncodings_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        // With a byte-order mark the bytes are read as UTF-8, the mark itself does not appear in
        // the text, and the final CRLF is still trimmed.
        QTest::newRow("UTF-8 with a byte-order mark")
            << QByteArray("\xEF\xBB\xBF \xE6\xAC\xA7\xE9\x98\xB3->\xEE\x80\x80\r\n")
            << QStringLiteral(" 欧阳->\uE000");
        // The literal is split after the escape so no following character can be taken into the
        // hex escape. The byte that forms no character becomes U+FFFD, while the space and b after
        // it are kept.
        QTest::newRow("invalid GBK bytes are replaced") << QByteArray("a\x81"
                                                                      " b")
                                                        << "a\uFFFD b";
    }
    void otherEncodings() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        const QString path = m_dir.filePath("enc.dat");
        writeBytes(path, bytes);
        RecordingMessages messages;
        QCOMPARE(readWholeFile(path, messages), text);
    }

    // A missing file and a folder fail alike: an empty string and exactly one warning naming the
    // path.
    void unreadableWarnsOnceAndGivesEmpty_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow("missing") << m_dir.filePath("nothing-here.dat");
        QTest::newRow("a folder") << m_dir.path();
    }
    void unreadableWarnsOnceAndGivesEmpty() {
        QFETCH(QString, path);
        RecordingMessages messages;
        QCOMPARE(readWholeFile(path, messages), QString());
        QCOMPARE(messages.warnings, QStringList{"unreadable: " + path});
    }

    // A separator is added only when the folder does not already end in one, so the root stays a
    // single slash.
    void appDirGainsExactlyOneSeparator_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("appDir");
        QTest::newRow("root") << "/"
                              << "/";
        QTest::newRow("plain") << "/opt/moqian"
                               << "/opt/moqian/";
        QTest::newRow("already") << "/opt/moqian/"
                                 << "/opt/moqian/";
    }
    void appDirGainsExactlyOneSeparator() {
        QFETCH(QString, folder);
        QFETCH(QString, appDir);
        QCOMPARE(appDirFrom(folder), appDir);
    }

    // loadProcessValues is given the program folder without a slash. It reads data/fuxing.dat
    // beneath the normalised form, trims the final CRLF and fills the default offsets.
    void mainReadsSurnamesBesideTheProgram() {
        QVERIFY(QDir(m_dir.path()).mkpath("app/data"));
        writeBytes(m_dir.filePath("app/data/fuxing.dat"),
                   QByteArray(" \xc5\xb7\xd1\xf4-\x3e\xaa\xa1\r\n"));
        RecordingMessages messages;
        const ProcessValues values = loadProcessValues(m_dir.filePath("app"), messages);
        QCOMPARE(values.appDir, m_dir.filePath("app") + "/");
        QCOMPARE(values.compoundSurnames, QStringLiteral(" 欧阳->\uE000"));
        QCOMPARE(values.defaultOffsetX, 250);
        QCOMPARE(values.defaultOffsetY, 500);
        QVERIFY(messages.warnings.isEmpty());
    }

    // A folder with no list still yields values, with empty surnames and a single warning.
    void mainWithoutSurnameListGoesOn() {
        RecordingMessages messages;
        const ProcessValues values = loadProcessValues(m_dir.filePath("elsewhere"), messages);
        QCOMPARE(values.compoundSurnames, QString());
        QCOMPARE(messages.warnings.size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestStartup)
#include "test_startup.moc"
