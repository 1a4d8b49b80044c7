/*
 * Puts the window among broken surroundings and checks that it still draws, and that it warns only
 * as often as each case expects. The cases are missing, empty or unreadable folders, odd or
 * corrupt font and picture files, malformed surname lists, strange typed names and unusable size
 * texts. Each test runs the same chain of steps: build a program folder in a temporary directory,
 * load the process values from it while recording messages, scan the catalog into a
 * SignatureDocument, then build a MainWindow over all three and drive its controls through
 * WindowParts. The font library and the sample path live on the test object and are shared by
 * every test.
 */
#include "RecordingMessages.h"
#include "SampleFolder.h"
#include "Unprivileged.h"
#include "WindowParts.h"
#include "catalog/Catalog.h"
#include "catalog/FileNames.h"
#include "document/SignatureDocument.h"
#include "ui/DragHandle.h"
#include "ui/MainWindow.h"
#include "ui/SizeBox.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <fcntl.h>
#include <unistd.h>

using namespace moqian;

// Whatever the user put beside the program, and whatever they type: no crash, no hang, nothing
// lost, and a Chinese message where they must know.
class TestBadInput : public QObject {
    Q_OBJECT
    // The process's one font library, as `main` makes it.
    FontLibrary m_fonts;
    // Path of the sample data, with a trailing slash so that relative paths join by plain
    // concatenation. It is set in initTestCase.
    QString m_samples;

    // A program folder: the sample data's folders made anew and its files linked in, less what
    // `without` names.
    QString makeApp(QTemporaryDir& dir, const QStringList& without = {}) {
        // Callers append relative paths such as "images/" straight onto the result, so the
        // returned folder path is used as ending in a separator.
        return mirroredSamples(m_samples, dir, without);
    }

    // Types a name in every kind of style the window offers.
    static void typeInEveryStyle(MainWindow& w, const QString& cn, const QString& en) {
        // Each style is selected before the texts are set, so every style draws the same input in
        // turn. The loop leaves the last style selected.
        const WindowParts p(w);
        for (int i = 0; i < p.styleBox->count(); ++i) {
            WindowParts::choose(p.styleBox, i);
            p.chineseName->setText(cn);
            p.latinName->setText(en);
        }
    }

  private slots:
    // Runs before every other slot, so each test and data function can use m_samples.
    void initTestCase() { m_samples = qEnvironmentVariable("MOQIAN_BIN_DIR") + "/"; }

    // Each row names the folders left out of the mirror, the folders then created empty, and the
    // number of warnings expected. Only the rows that lose the data folder expect a warning.
    // Absent fonts or images pass silently.
    void missingOrEmptyFolders_data() {
        QTest::addColumn<QStringList>("without");
        QTest::addColumn<QStringList>("emptyFolders");
        QTest::addColumn<int>("warnings");
        QTest::newRow("no fonts") << QStringList{"fonts"} << QStringList{} << 0;
        QTest::newRow("no computer fonts") << QStringList{"fonts/电脑字"} << QStringList{} << 0;
        QTest::newRow("no images") << QStringList{"images"} << QStringList{} << 0;
        QTest::newRow("no data") << QStringList{"data"} << QStringList{} << 1;
        // Leaving out all three folders and recreating them empty still yields exactly one
        // warning, the same as losing only the data folder.
        QTest::newRow("all empty") << QStringList{"fonts", "images", "data"}
                                   << QStringList{"fonts", "images", "data"} << 1;
        // Nothing is removed here; only a style folder with no files is added to a full mirror.
        QTest::newRow("empty style folder") << QStringList{} << QStringList{"fonts/空款式"} << 0;
    }
    void missingOrEmptyFolders() {
        QFETCH(QStringList, without);
        QFETCH(QStringList, emptyFolders);
        QFETCH(int, warnings);
        QTemporaryDir dir;
        // The empty folders are made after mirroring. A folder named in both lists therefore ends
        // up present but empty, and mkpath also creates any missing parent folders.
        const QString app = makeApp(dir, without);
        for (const QString& folder : emptyFolders)
            QDir().mkpath(app + folder);
        RecordingMessages messages;
        // Loading, scanning and building the window happen in the program's own order, because
        // each step takes the result of the one before.
        const ProcessValues values = loadProcessValues(app, messages);
        SignatureDocument document(scanCatalog(values.appDir), values);
        MainWindow w(values, document, messages, m_fonts);
        const WindowParts p(w);
        typeInEveryStyle(w, "张三", "Smith");
        // The count of six sample backgrounds is checked only when the images folder was mirrored.
        QCOMPARE(messages.warnings.size(), warnings);
        if (!without.contains("images"))
            QCOMPARE(p.backgroundBox->count(), 6);
    }

    // Each row gives raw file-name bytes for a font and for a picture, and whether both are
    // expected to appear in the window.
    void unusualFileNames_data() {
        QTest::addColumn<QByteArray>("fontName");
        QTest::addColumn<QByteArray>("pictureName");
        QTest::addColumn<bool>("offered");
        QTest::newRow("spaces, quotes, percent")
            << QByteArray("my \"font\" 100%(MQ Kai).dat") << QByteArray("7-a b'c %d.jpg") << true;
        // The long names stay under the usual 255-byte limit for a name: 200 + 12 = 212 bytes for
        // the font and 2 + 240 + 4 = 246 bytes for the picture.
        QTest::newRow("very long") << QByteArray(200, 'k') + "(MQ Kai).dat"
                                   << "7-" + QByteArray(240, 'p') + ".jpg" << true;
        // A name that cannot be decoded cannot be opened again either: it is left out.
        QTest::newRow("not valid UTF-8")
            << QByteArray("\xff\xfe bad(MQ Kai).dat") << QByteArray("7-\xff\xfe.jpg") << false;
    }
    void unusualFileNames() {
        QFETCH(QByteArray, fontName);
        QFETCH(QByteArray, pictureName);
        QFETCH(bool, offered);
        QTemporaryDir dir;
        const QString app = makeApp(dir);
        // Raw bytes, as another program might have named them.
        const QByteArray fontPath = QFile::encodeName(app + "fonts/电脑字/") + fontName;
        // encodeName turns only the folder part into local 8-bit bytes. The name bytes are
        // appended unchanged, so invalid UTF-8 reaches the filesystem as is.
        const QByteArray picturePath = QFile::encodeName(app + "images/") + pictureName;
        // The links point at a working font and a working picture, so any failure can only come
        // from the name.
        QVERIFY(::symlink(QFile::encodeName(m_samples + "fonts/电脑字/楷体(MQ Kai).dat"),
                          fontPath.constData()) == 0);
        QVERIFY(::symlink(QFile::encodeName(m_samples + "images/1-宣纸.jpg"),
                          picturePath.constData()) == 0);
        RecordingMessages messages;
        const ProcessValues values = loadProcessValues(app, messages);
        SignatureDocument document(scanCatalog(values.appDir), values);
        MainWindow w(values, document, messages, m_fonts);
        const WindowParts p(w);
        typeInEveryStyle(w, "张三", "Smith");
        // The extra picture takes the background list from six entries to seven. When its name
        // cannot be decoded, the list stays at six.
        QCOMPARE(p.backgroundBox->count(), offered ? 7 : 6);
        if (!offered)
            return;
        // The style is looked up by the decoded file name up to its first '('. For the first row
        // that is 'my "font" 100%'.
        const int index = p.styleBox->findText(QFile::decodeName(fontName).section('(', 0, 0));
        QVERIFY(index >= 0);
        p.styleBox->setCurrentIndex(index);
        // The style is chosen, then the seventh background (index 6). More than 500 inked pixels
        // shows that the oddly named files were actually drawn.
        WindowParts::choose(p.styleBox, p.styleBox->currentIndex());
        p.backgroundBox->setCurrentIndex(6);
        WindowParts::choose(p.backgroundBox, p.backgroundBox->currentIndex());
        QVERIFY(inkPixels(w.canvas().image()) > 500);
    }

    void unreadableFolders() {
        // Removing permissions only limits a non-root process, because root reads the folders
        // regardless.
        MOQIAN_RERUN_UNPRIVILEGED("unreadableFolders")
        QTemporaryDir dir;
        const QString app = dir.path() + "/";
        // A bare temporary folder is used instead of a mirror. The four folders are created empty
        // and then stripped of every permission.
        for (const QString& folder : QStringList{"fonts/公文签", "fonts/电脑字", "images", "data"})
            QDir().mkpath(app + folder);
        for (const QString& folder : QStringList{"fonts/公文签", "fonts/电脑字", "images", "data"})
            QFile::setPermissions(app + folder, QFileDevice::Permissions());
        RecordingMessages messages;
        const ProcessValues values = loadProcessValues(app, messages);
        SignatureDocument document(scanCatalog(values.appDir), values);
        MainWindow w(values, document, messages, m_fonts);
        const WindowParts p(w);
        typeInEveryStyle(w, "张三", "Smith");
        // The four unreadable folders together must yield exactly one warning.
        QCOMPARE(messages.warnings.size(), 1);
        // Owner permissions are given back so that the QTemporaryDir can delete the tree when it
        // goes out of scope.
        for (const QString& folder : QStringList{"fonts/公文签", "fonts/电脑字", "images", "data"})
            QFile::setPermissions(app + folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                    QFileDevice::ExeOwner);
    }

    // Each kind picks how the bad font is made in brokenFontFiles: 0 is an empty file, 1 is seeded
    // random bytes, 2 is a cut copy, 3 is folders and 4 is a generated font.
    void brokenFontFiles_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("zero bytes") << 0;
        QTest::newRow("random bytes") << 1;
        QTest::newRow("truncated TrueType") << 2;
        QTest::newRow("a folder named .dat") << 3;
        QTest::newRow("no hanzi in the font") << 4;
    }
    void brokenFontFiles() {
        QFETCH(int, kind);
        QTemporaryDir dir;
        // The 公文签 folder is left out and rebuilt by hand, so that its gwq1.dat can carry the same
        // broken content as the computer-font file.
        const QString app = makeApp(dir, {"fonts/公文签"});
        const QString bad = app + "fonts/电脑字/坏字体(Bad Face).dat";
        const QString folderStyle = app + "fonts/公文签/";
        QDir().mkpath(folderStyle);
        const QByteArray real = readFile(m_samples + "fonts/公文签/gwq1.dat");
        QByteArray content;
        // Kind 1 fills 4096 bytes as 1024 32-bit words from a generator seeded with 7, so every
        // run sees the same bytes.
        if (kind == 1) {
            content.resize(4096);
            QRandomGenerator rng(7);
            rng.fillRange(reinterpret_cast<quint32*>(content.data()), content.size() / 4);
        } else if (kind == 2) {
            // Kind 2 keeps the first 2000 bytes of the real gwq1.dat.
            content = real.left(2000);
        }
        // Kinds 3 and 4 make their own files here. Kinds 0, 1 and 2 reach the last branch, and
        // kind 0 writes empty files because content was never filled.
        if (kind == 3) {
            QDir().mkpath(bad);
            QDir().mkpath(folderStyle + "gwq1.dat");
        } else if (kind == 4) {
            // Kind 4 runs a script under MOQIAN_SOURCE_DIR that must exit with 0 and needs python3
            // at /usr/bin. The font it makes has only the glyphs A, B and C, and the same file
            // then replaces gwq1.dat.
            const QString tool =
                qEnvironmentVariable("MOQIAN_SOURCE_DIR") + "/tools/make-test-font.py";
            QCOMPARE(QProcess::execute("/usr/bin/python3",
                                       {tool, bad, "--family", "Bad Face", "--glyphs", "ABC"}),
                     0);
            QFile::copy(bad, folderStyle + "gwq1.dat");
        } else {
            writeFile(bad, content);
            writeFile(folderStyle + "gwq1.dat", content);
        }
        // gwq2.dat and gwq3.dat are linked from the samples for every kind, so only gwq1.dat is
        // ever broken.
        for (const QString& k : QStringList{"2", "3"})
            QFile::link(m_samples + "fonts/公文签/gwq" + k + ".dat",
                        folderStyle + "gwq" + k + ".dat");
        RecordingMessages messages;
        const ProcessValues values = loadProcessValues(app, messages);
        SignatureDocument document(scanCatalog(values.appDir), values);
        MainWindow w(values, document, messages, m_fonts);
        const WindowParts p(w);
        // Only files are fonts: a folder named like one is not offered.
        QCOMPARE(p.styleBox->findText("坏字体") < 0, kind == 3);
        // For every kind but 3, the broken file must still be listed under its name before the
        // '('. Any style missing from the box is skipped.
        for (const QString& style : QStringList{"坏字体", "公文签"}) {
            if (p.styleBox->findText(style) < 0)
                continue;
            p.chooseStyle(style);
            p.chineseName->setText("张三丰");
            // Drawn all the same, in whatever face stands in.
            QVERIFY2(inkPixels(w.canvas().image()) > 300, qPrintable(style));
        }
    }

    // Only the truncated JPEG counts as partly shown. Every other content must leave a plain
    // background.
    void brokenPictures_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("partlyShown");
        const QByteArray jpeg =
            readFile(qEnvironmentVariable("MOQIAN_BIN_DIR") + "/images/1-宣纸.jpg");
        QTest::newRow("zero bytes") << QByteArray() << false;
        // What can be decoded of a cut-off JPEG is shown.
        QTest::newRow("truncated JPEG") << jpeg.left(jpeg.size() / 3) << true;
        QTest::newRow("text named .jpg") << QByteArray("这不是图片\n") << false;
        // A PNG header declaring 30000 x 30000 pixels: 3.6 GB if anyone believed it.
        QTest::newRow("huge declared size")
            << QByteArray::fromHex(
                   "89504e470d0a1a0a0000000d494844520000753000007530080200000000000000")
            << false;
    }
    void brokenPictures() {
        QFETCH(QByteArray, content);
        QFETCH(bool, partlyShown);
        QTemporaryDir dir;
        // Only the two broken pictures exist, so any background the window picks is one of them.
        const QString app = makeApp(dir, {"images"});
        writeFile(app + "images/1-坏.jpg", content);
        writeFile(app + "images/2-也坏.jpg", content);
        RecordingMessages messages;
        const ProcessValues values = loadProcessValues(app, messages);
        SignatureDocument document(scanCatalog(values.appDir), values);
        MainWindow w(values, document, messages, m_fonts);
        const WindowParts p(w);
        p.chineseName->setText("张三");
        // When nothing decodes, pixel (2, 2) must be white. In every case the name must still put
        // more than 300 inked pixels on the canvas.
        if (!partlyShown)
            QCOMPARE(w.canvas().image().pixelColor(2, 2), QColor(Qt::white));
        QVERIFY(inkPixels(w.canvas().image()) > 300);
    }

    // The pictures are copied rather than linked, so removing one deletes a real file and not just
    // a link.
    void pictureDeletedWhileRunning() {
        QTemporaryDir dir;
        const QString app = makeApp(dir, {"images"});
        QDir().mkpath(app + "images");
        QFile::copy(m_samples + "images/1-宣纸.jpg", app + "images/1-宣纸.jpg");
        QFile::copy(m_samples + "images/2-米色.jpg", app + "images/2-米色.jpg");
        RecordingMessages messages;
        const ProcessValues values = loadProcessValues(app, messages);
        SignatureDocument document(scanCatalog(values.appDir), values);
        MainWindow w(values, document, messages, m_fonts);
        const WindowParts p(w);
        // The corner is not white at first, so a picture is in use. After 2-米色.jpg is removed and
        // the name changes, the redraw must fall back to white without any warning check failing.
        QVERIFY(w.canvas().image().pixelColor(2, 2) != QColor(Qt::white));
        QVERIFY(QFile::remove(app + "images/2-米色.jpg"));
        p.chineseName->setText("张三");
        QCOMPARE(w.canvas().image().pixelColor(2, 2), QColor(Qt::white));
    }

    // Only a folder standing where the list should be produces a warning. Odd but readable content
    // is accepted silently.
    void surnameLists_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("warnings");
        QTest::newRow("a folder") << 0 << 1;
        QTest::newRow("invalid GBK") << 1 << 0;
        QTest::newRow("10 MB long") << 2 << 0;
        QTest::newRow("last entry without joined character") << 3 << 0;
        QTest::newRow("UTF-8 with a byte-order mark") << 4 << 0;
    }
    void surnameLists() {
        QFETCH(int, kind);
        QFETCH(int, warnings);
        QTemporaryDir dir;
        const QString app = makeApp(dir, {"data"});
        const QString list = app + "data/fuxing.dat";
        // A single list entry is reused by several kinds. Kind 1 wraps it in invalid bytes, kind 2
        // puts 10 × 1024 × 1024 = 10485760 bytes of 'x' with no line break before it, and kind 3
        // follows it with an entry that ends in '-'.
        const QByteArray ouyang(" \xc5\xb7\xd1\xf4->\xaa\xa1\r\n");
        if (kind == 0)
            QDir().mkpath(list);
        else if (kind == 1)
            writeFile(list, "\x81\x81\xff\xfe" + ouyang + "\x80");
        else if (kind == 2)
            writeFile(list, QByteArray(10 * 1024 * 1024, 'x') + ouyang);
        else if (kind == 3)
            writeFile(list, ouyang + " \xc9\xcf\xb9\xd9-");
        else
            writeFile(list, "\xEF\xBB\xBF \xE6\xAC\xA7\xE9\x98\xB3->\xEE\x80\x80\r\n");
        RecordingMessages messages;
        const ProcessValues values = loadProcessValues(app, messages);
        SignatureDocument document(scanCatalog(values.appDir), values);
        MainWindow w(values, document, messages, m_fonts);
        const WindowParts p(w);
        // Names with and without a compound surname are typed in every style, so that every list
        // variant is actually consulted.
        for (const QString& name : QStringList{"欧阳某某", "上官某", "张三"})
            typeInEveryStyle(w, name, "Smith");
        QCOMPARE(messages.warnings.size(), warnings);
        // Only the byte-order-mark case checks what was parsed. The mark is gone and the entry is
        // kept whole, leading space and '->' included.
        if (kind == 4)
            QVERIFY(values.compoundSurnames.contains(QStringLiteral(" 欧阳->\uE000")));
    }

    // The rows cover an empty name, 10000 copies of one character, characters outside the Basic
    // Multilingual Plane, emoji with a skin-tone modifier, stacked combining marks, control
    // characters including NUL, right-to-left scripts and an unpaired high surrogate.
    void strangeNames_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("empty") << QString();
        QTest::newRow("10 000 characters") << QString(10000, QChar(0x5F20));
        QTest::newRow("astral hanzi") << QStringLiteral("𠀀𪚥");
        QTest::newRow("emoji") << QStringLiteral("张😀三👍🏽");
        QTest::newRow("combining marks") << QStringLiteral("e\u0301\u0302张\u0300");
        QTest::newRow("control characters") << QStringLiteral("张\t\n\r\u0000三\u001b");
        QTest::newRow("right to left") << QStringLiteral("مرحبا שלום");
        QTest::newRow("lone surrogate") << QString(QChar(0xD800)) + "三";
    }
    void strangeNames() {
        QFETCH(QString, name);
        RecordingMessages messages;
        // The sample folder is read in place, since nothing in this test writes to it.
        const ProcessValues values = loadProcessValues(m_samples, messages);
        SignatureDocument document(scanCatalog(values.appDir), values);
        MainWindow w(values, document, messages, m_fonts);
        const WindowParts p(w);
        // The same text goes into both name boxes. The handle is then pressed at (10, 10), dragged
        // to (200, 100) and released, so layout and dragging also run on it. The only check is
        // that no warning was recorded.
        typeInEveryStyle(w, name, name);
        p.pressHandle(10, 10);
        p.dragHandleTo(200, 100);
        p.releaseHandle();
        QVERIFY(messages.warnings.isEmpty());
    }

    // Six unusable texts, each row tagged with its own text or "empty", and three usable ones: a
    // fraction, surrounding blanks and full-width digits.
    void sizeTexts_data() {
        QTest::addColumn<QString>("size");
        QTest::addColumn<bool>("usable");
        for (const char* bad : {"", "abc", "0", "-5", "99999", "1e9"})
            QTest::newRow(bad[0] ? bad : "empty") << QString(bad) << false;
        QTest::newRow("48.5") << "48.5" << true;
        QTest::newRow("blanks") << " 72 " << true;
        QTest::newRow("full-width") << "７２" << true;
    }
    void sizeTexts() {
        QFETCH(QString, size);
        QFETCH(bool, usable);
        RecordingMessages messages;
        const ProcessValues values = loadProcessValues(m_samples, messages);
        SignatureDocument document(scanCatalog(values.appDir), values);
        MainWindow w(values, document, messages, m_fonts);
        const WindowParts p(w);
        p.chooseStyle("楷体");
        p.chineseName->setText("张三");
        // Entering 36 with Return first gives a reference height in twips, at36.
        p.sizeBox->setCurrentText("36");
        QTest::keyClick(p.sizeBox->lineEdit(), Qt::Key_Return);
        const float at36 = p.dragHandle->rectTwips().height();
        // The text under test is entered twice: once directly, and once after the style box has
        // gone through every style and back to 楷体.
        p.sizeBox->setCurrentText(size);
        QTest::keyClick(p.sizeBox->lineEdit(), Qt::Key_Return);
        typeInEveryStyle(w, "张三", "Smith");
        p.styleBox->setCurrentIndex(p.styleBox->findText("楷体"));
        p.sizeBox->setCurrentText(size);
        QTest::keyClick(p.sizeBox->lineEdit(), Qt::Key_Return);
        // A bad text such as 99999 or 1e9 must keep the height under three times the 36 reference.
        // A usable one such as 48.5 or full-width 72 must make it taller than at36.
        if (!usable)
            QVERIFY(p.dragHandle->rectTwips().height() < 3 * at36); // the last usable size stays
        else
            QVERIFY(p.dragHandle->rectTwips().height() > at36);
    }
};

// QTEST_MAIN supplies main and the application object. The moc file included after it carries the
// Q_OBJECT code for a class declared in a .cpp file.
QTEST_MAIN(TestBadInput)
#include "test_badinput.moc"
