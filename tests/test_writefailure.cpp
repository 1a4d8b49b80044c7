/*
 * Drives each path that writes a picture and then inspects the resulting file and messages. The
 * paths are the main window's save, export and copy actions, with dialogs and clipboard answered
 * by callbacks, and the moqian-render program's -o, --gallery and --batch modes. writeTheWay is
 * the entry point the slots use; it returns whether the write succeeded and the text reported.
 * SmallDisk mounts a tiny tmpfs to force a disk-full failure, and formatDetails with jpegQuality
 * reads file headers so formats compare as strings. HOME and the XDG folders are moved into a
 * temporary directory before any window is built.
 */
#include "RecordingMessages.h"
#include "RenderProcess.h"
#include "Unprivileged.h"
#include "WindowParts.h"
#include "catalog/Catalog.h"
#include "desktop/ExportChoice.h"
#include "document/SignatureDocument.h"
#include "render/FontLibrary.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <sys/mount.h>

using namespace moqian;

namespace {

// A file that cannot be opened reads as an empty array rather than failing here; callers compare
// the bytes themselves.
QByteArray read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Fails the test unless the file opens and every byte is written; opening WriteOnly truncates any
// earlier content.
void write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
}

// A tmpfs of the given size over a folder, unmounted when it goes.
class SmallDisk {
  public:
    // mount needs privilege. A refusal is only recorded in m_mounted, and callers check mounted()
    // before relying on the size limit. The option string is size= followed by the given amount,
    // such as 16k.
    SmallDisk(const QString& folder, const QByteArray& size) : m_folder(QFile::encodeName(folder)) {
        m_mounted = ::mount("tmpfs", m_folder.constData(), "tmpfs", 0, "size=" + size) == 0;
    }
    // Unmounts only what this object mounted, so a failed mount leaves the folder untouched.
    ~SmallDisk() {
        if (m_mounted)
            ::umount(m_folder.constData());
    }
    // Not copyable, so a copy cannot unmount the same folder a second time.
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    bool mounted() const { return m_mounted; }

  private:
    QByteArray m_folder;
    bool m_mounted = false;
};

// The quality libjpeg's standard luminance table was scaled for, read from the file's first
// quantisation table; -1 when there is none or it matches no quality.
int jpegQuality(const QByteArray& jpeg) {
    static const int base[64] = {16,  11,  10,  16,  24, 40, 51,  61,  12,  12,  14,  19,  26,
                                 58,  60,  55,  14,  13, 16, 24,  40,  57,  69,  56,  14,  17,
                                 22,  29,  51,  87,  80, 62, 18,  22,  37,  56,  68,  109, 103,
                                 77,  24,  35,  55,  64, 81, 104, 113, 92,  49,  64,  78,  87,
                                 103, 121, 120, 101, 72, 92, 95,  98,  112, 100, 103, 99};
    // Finds the first quantisation-table marker. By the JPEG layout, two length bytes follow it,
    // then a byte whose high nibble is the precision, then the 64 entries. A table with 16-bit
    // entries, or one cut short, gives -1.
    const qsizetype at = jpeg.indexOf("\xFF\xDB");
    if (at < 0 || at + 5 + 64 > jpeg.size() || (jpeg.at(at + 4) & 0xF0) != 0)
        return -1;
    std::vector<int> table;
    for (int i = 0; i < 64; ++i)
        table.push_back(quint8(jpeg.at(at + 5 + i)));
    // Both lists are sorted before comparing, so only the set of values counts and not the order
    // the file stores them in.
    std::sort(table.begin(), table.end());
    for (int quality = 1; quality <= 100; ++quality) {
        // Uses libjpeg's quality scaling. Below 50 the scale is 5000/quality, otherwise 200 -
        // 2*quality, and each base entry becomes (b*scale+50)/100 clamped to 1..255. For quality
        // 95 the scale is 10 and a base 16 becomes (160+50)/100 = 2; for quality 25 the scale is
        // 200 and 16 becomes 32.
        const int scale = quality < 50 ? 5000 / quality : 200 - 2 * quality;
        std::vector<int> scaled;
        for (const int b : base)
            scaled.push_back(std::clamp((b * scale + 50) / 100, 1, 255));
        std::sort(scaled.begin(), scaled.end());
        if (scaled == table)
            return quality;
    }
    // Reached when no quality from 1 to 100 reproduces the table.
    return -1;
}

// What a file's header says of how it was written.
QString formatDetails(const QByteArray& bytes) {
    // Bits per pixel sit little-endian at offsets 28 and 29 of a BMP header, so at least 30 bytes
    // are required.
    if (bytes.startsWith("BM") && bytes.size() > 29)
        return QStringLiteral("BMP %1-bit").arg(quint8(bytes.at(28)) | quint8(bytes.at(29)) << 8);
    if (bytes.startsWith("\xFF\xD8\xFF"))
        return QStringLiteral("JPEG quality %1").arg(jpegQuality(bytes));
    // Byte 24 is the PNG header's bit depth and byte 25 its colour type, where 6 means RGB with
    // alpha and 2 plain RGB; at least 26 bytes are required.
    if (bytes.startsWith("\x89PNG") && bytes.size() > 25)
        return QStringLiteral("PNG %1-bit %2")
            .arg(int(bytes.at(24)))
            .arg(bytes.at(25) == 6   ? "RGBA"
                 : bytes.at(25) == 2 ? "RGB"
                                     : "other");
    // SVG is recognised by its XML declaration alone; anything matching no signature is reported
    // as unknown.
    if (bytes.startsWith("<?xml"))
        return QStringLiteral("SVG");
    return QStringLiteral("unknown");
}

} // namespace

// Every way the program writes a picture file goes through one writer: the same formats, and a
// write that fails part-way leaves the file that was there byte for byte.
class TestWriteFailure : public QObject {
    Q_OBJECT
    FontLibrary m_fonts;
    QTemporaryDir m_home;
    QString m_bin;
    QString m_program;

    // Outcome of one write: ok is success as each way defines it, and said is the reported text,
    // searched by the checks and shown when one fails.
    struct Attempt {
        bool ok = false;
        QString said;
    };

    // Writes the signature 张三 to `target` the given way; what the program reported.
    Attempt writeTheWay(const QString& way, const QString& target) {
        // Window ways build a fresh MainWindow whose services answer in place of the user. The
        // save dialog returns target, and the export dialog returns a scale-2 choice, SVG when the
        // way names svg. The clipboard writer stores the PNG data at target and deletes the mime
        // data it was handed.
        if (way.startsWith("window") || way.startsWith("export") || way == "clipboard") {
            RecordingMessages messages;
            const ProcessValues values = loadProcessValues(m_bin, messages);
            WindowServices services;
            services.saveDialog = [&](const SaveDialogRequest&) {
                return SaveDialogAnswer{target, 1};
            };
            services.clipboardWriter = [&](QMimeData* data) {
                write(target, data->data("image/png"));
                delete data;
                return true;
            };
            ExportChoice choice;
            choice.scale = 2;
            if (way.contains("svg"))
                choice.format = ExportChoice::Format::Svg;
            services.exportDialog = [=](QWidget*, const ExportChoice&, const QString&) {
                return choice;
            };
            SignatureDocument document(scanCatalog(values.appDir), values);
            MainWindow w(values, document, messages, m_fonts, services);
            const WindowParts p(w);
            p.chineseName->setText("张三");
            // A name starting with window clicks the save button, clipboard triggers copyAction,
            // and every other window way triggers exportAction.
            if (way.startsWith("window"))
                QTest::mouseClick(p.saveButton, Qt::LeftButton);
            else if (way == "clipboard")
                w.findChild<QAction*>("copyAction")->trigger();
            else
                w.findChild<QAction*>("exportAction")->trigger();
            // Success means no warning was recorded; warnings then informations are joined so
            // checks can search both.
            return {messages.warnings.isEmpty(),
                    (messages.warnings + messages.informations).join('\n')};
        }
        // file is used only by the batch branch, which passes the target's folder as --out-dir and
        // its suffix as --format. The data rows give the name the batch is expected to produce for
        // its one line.
        const QFileInfo file(target);
        RenderResult r;
        // render -o fixes the style 楷体, while the gallery way writes its sheet straight to target.
        if (way.startsWith("render")) {
            r = runRenderer(m_program, {"--style", "楷体", "--cn", "张三", "-o", target});
        } else if (way.startsWith("gallery")) {
            r = runRenderer(m_program, {"--cn", "张三", "--gallery", target});
        } else {
            const QString lines = m_home.filePath("lines.txt");
            write(lines, "张三\n");
            r = runRenderer(m_program, {"--batch", lines, "--out-dir", file.absolutePath(),
                                        "--format", file.suffix()});
        }
        // Renderer success is exit status 0, and its error text becomes said.
        return {r.status == 0, r.err};
    }

  private slots:
    // With HOME and the XDG folders in the temporary home, the remembered export choice and save
    // folder stay out of the user's settings and are shared only among this run's tests.
    void initTestCase() {
        m_bin = qEnvironmentVariable("MOQIAN_BIN_DIR") + "/";
        m_program = m_bin + "moqian-render";
        // A home of its own: the export choice and the save folder are remembered there.
        qputenv("HOME", m_home.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", m_home.filePath(".config").toUtf8());
        qputenv("XDG_CACHE_HOME", m_home.filePath(".cache").toUtf8());
    }

    // Each way is tried twice: on a 16k disk where the new picture cannot fit, and on a 64m one
    // where it can.
    void fullDiskKeepsTheOldFile_data() {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("room");
        const QList<std::pair<const char*, const char*>> ways{
            {"window save", "sig.bmp"},    {"export", "sig.png"},        {"export svg", "sig.svg"},
            {"render -o", "sig.png"},      {"render -o svg", "sig.svg"}, {"batch", "0001-张三.png"},
            {"batch svg", "0001-张三.svg"}};
        for (const auto& [way, name] : ways) {
            QTest::addRow("%s, disk full", way) << way << name << false;
            QTest::addRow("%s, room", way) << way << name << true;
        }
    }
    void fullDiskKeepsTheOldFile() {
        QFETCH(QString, way);
        QFETCH(QString, name);
        QFETCH(bool, room);
        QTemporaryDir dir;
        const QString folder = dir.filePath("disk");
        QVERIFY(QDir().mkpath(folder));
        // Declared after dir, so it is unmounted before the temporary folder is removed.
        const SmallDisk disk(folder, room ? "64m" : "16k");
        if (!disk.mounted()) {
            // The continuous-integration machine runs as root and must run this.
            if (qEnvironmentVariable("CI") == "true")
                QFAIL("cannot mount a small tmpfs, which root can do here");
            QSKIP("cannot mount a small tmpfs here (needs root in a machine that allows mounts)");
        }
        const QString target = folder + "/" + name;
        write(target, "precious");
        // Half of what is left, so that the new picture cannot fit beside the old one.
        write(folder + "/filler", QByteArray(4096, 'f'));

        const Attempt attempt = writeTheWay(way, target);
        const QByteArray after = read(target);
        // Hidden files are listed too, so a temporary file left behind by a write makes the
        // comparison fail. The list comes sorted by name, hence expected is sorted.
        const QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        QVERIFY2(attempt.ok == room, qPrintable(attempt.said));
        QStringList expected{"filler", name};
        expected.sort();
        QCOMPARE(files, expected);
        // On a full disk the old bytes must survive and the reason must appear in the way's
        // language. With room, the file must have the format that every way shares.
        if (!room) {
            QCOMPARE(after, QByteArray("precious"));
            const bool window = way.startsWith("window") || way.startsWith("export");
            const QString reason = window ? QStringLiteral("磁盘已满") : "the disk is full";
            QVERIFY2(attempt.said.contains(reason), qPrintable(attempt.said));
        } else {
            QCOMPARE(formatDetails(after), name.endsWith(".svg")   ? "SVG"
                                           : name.endsWith(".bmp") ? "BMP 24-bit"
                                                                   : "PNG 8-bit RGB");
        }
    }

    // Each way says why in its own words: the window in Chinese, moqian-render in English. %1 is
    // the file.
    void causesAreSaid_data() {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("nameIsFolder");
        QTest::addColumn<QString>("said");
        QTest::newRow("window save, folder missing")
            << "window save"
            << "gone/sig.bmp" << false << "保存失败！\r\n%1\r\n文件夹不存在。";
        QTest::newRow("window save, a folder of that name")
            << "window save"
            << "sig.bmp" << true << "保存失败！\r\n%1\r\n这个名字是一个文件夹。";
        QTest::newRow("export svg, folder missing")
            << "export svg"
            << "gone/sig.svg" << false << "无法保存 %1：文件夹不存在。";
        QTest::newRow("render -o, folder missing")
            << "render -o"
            << "gone/sig.png" << false << "cannot write %1: the folder does not exist\n";
        QTest::newRow("batch, a folder of that name")
            << "batch"
            << "0001-张三.png" << true << "%2:1: cannot write %1: a folder has that name\n";
    }
    void causesAreSaid() {
        QFETCH(QString, way);
        QFETCH(QString, name);
        QFETCH(bool, nameIsFolder);
        QFETCH(QString, said);
        QTemporaryDir dir;
        const QString target = dir.filePath(name);
        if (nameIsFolder)
            QVERIFY(QDir().mkpath(target));
        const Attempt attempt = writeTheWay(way, target);
        QVERIFY(!attempt.ok);
        // The whole text is compared, so both the cause and the layout are fixed, including the
        // window's CRLF separators.
        QCOMPARE(attempt.said, said.arg(target, m_home.filePath("lines.txt")));
    }

    // Root writes anywhere, so this runs again as nobody.
    void noPermissionIsSaid() {
        MOQIAN_RERUN_UNPRIVILEGED("noPermissionIsSaid")
        QTemporaryDir dir;
        const QString target = dir.filePath("sig.png");
        write(target, "precious");
        // Read and execute only: the old file stays readable, but no file can be created or
        // replaced in the folder.
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
        const Attempt window = writeTheWay("window save", target);
        const Attempt renderer = writeTheWay("render -o", target);
        // Write permission is restored before any comparison, so a failing check still leaves a
        // folder that QTemporaryDir can remove.
        QVERIFY(QFile::setPermissions(dir.path(),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QCOMPARE(window.said, "保存失败！\r\n" + target + "\r\n没有权限。");
        QCOMPARE(renderer.said, "cannot write " + target + ": no permission\n");
        QCOMPARE(read(target), QByteArray("precious"));
    }

    // Whichever way a picture is written, a BMP has 24 bits a pixel, a JPEG quality 95 and a PNG
    // 8 bits a sample.
    void sameFormatEverywhere_data() {
        // The clipboard PNG keeps an alpha channel while file PNGs are RGB, and the gallery row
        // uses the .jpeg suffix.
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("details");
        QTest::newRow("window save bmp") << "window save"
                                         << "sig.bmp"
                                         << "BMP 24-bit";
        QTest::newRow("window save jpg") << "window save"
                                         << "sig.jpg"
                                         << "JPEG quality 95";
        QTest::newRow("window save png") << "window save"
                                         << "sig.png"
                                         << "PNG 8-bit RGB";
        QTest::newRow("export png") << "export"
                                    << "sig.png"
                                    << "PNG 8-bit RGB";
        QTest::newRow("clipboard png") << "clipboard"
                                       << "clip.png"
                                       << "PNG 8-bit RGBA";
        QTest::newRow("render -o bmp") << "render -o"
                                       << "sig.bmp"
                                       << "BMP 24-bit";
        QTest::newRow("render -o jpg") << "render -o"
                                       << "sig.jpg"
                                       << "JPEG quality 95";
        QTest::newRow("render -o png") << "render -o"
                                       << "sig.png"
                                       << "PNG 8-bit RGB";
        QTest::newRow("gallery bmp") << "gallery"
                                     << "sheet.bmp"
                                     << "BMP 24-bit";
        QTest::newRow("gallery jpg") << "gallery"
                                     << "sheet.jpeg"
                                     << "JPEG quality 95";
        QTest::newRow("batch png") << "batch"
                                   << "0001-张三.png"
                                   << "PNG 8-bit RGB";
    }
    void sameFormatEverywhere() {
        QFETCH(QString, way);
        QFETCH(QString, name);
        QFETCH(QString, details);
        QTemporaryDir dir;
        const QString target = dir.filePath(name);
        const Attempt attempt = writeTheWay(way, target);
        QVERIFY2(attempt.ok, qPrintable(attempt.said));
        QCOMPARE(formatDetails(read(target)), details);
    }
};

// QTEST_MAIN creates the QApplication that MainWindow needs.
QTEST_MAIN(TestWriteFailure)
#include "test_writefailure.moc"
