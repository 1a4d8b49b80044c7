#include "ApplicationFonts.h"
#include "RenderProcess.h"
#include "app/Units.h"
#include "catalog/FileNames.h"
#include "render/FontLibrary.h"
#include "render/ImageCanvas.h"
#include "render/RenderSignature.h"

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <atomic>
#include <memory>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#endif

using namespace moqian;

namespace {

QString real(const QString& path) {
    return QFileInfo(path).canonicalFilePath();
}

std::unique_ptr<QThread> startThread(std::function<void()> work) {
    std::unique_ptr<QThread> thread(QThread::create(std::move(work)));
    thread->start();
    return thread;
}

// Run as a child of this test: takes a lease on each file, the second while holding the first.
const QString kTwoLeasesArgument = QStringLiteral("--two-leases-on-one-thread");

int takeTwoLeases(const QString& first, const QString& second) {
#ifdef Q_OS_UNIX
    const rlimit noCore{0, 0}; // the end asked for leaves no core file behind
    setrlimit(RLIMIT_CORE, &noCore);
#endif
    FontLibrary fonts;
    const FontFileInUse held(fonts, first);
    const FontFileInUse again(fonts, second);
    return 0;
}

} // namespace

// The process's one font library, shared by threads that draw side by side.
class TestFontLibrary : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // Two three-font styles whose faces have the same names (mqs1 to mqs3): wide and slim boxes.
    DrawingInputs m_wide;
    DrawingInputs m_slim;

    bool makeStyle(const QString& name, bool slim, DrawingInputs& inputs) {
        const QString tool = qEnvironmentVariable("MOQIAN_SOURCE_DIR") + "/tools/make-test-font.py";
        const QString folder = m_dir.filePath(name);
        QDir().mkpath(folder);
        inputs.style = Style{name, StyleKind::ThreeFont, {}, {}};
        for (int k = 1; k <= 3; ++k) {
            const QString face = QStringLiteral("mqs%1").arg(k);
            QStringList args{tool, folder + "/" + face + ".dat", "--family", face};
            if (slim)
                args << "--slim";
            if (QProcess::execute("/usr/bin/python3", args) != 0)
                return false;
            inputs.style->files << folder + "/" + face + ".dat";
            inputs.style->faces << pieceFaceName(inputs.style->files.last());
        }
        inputs.chineseName = QStringLiteral("张三李");
        inputs.pointSize = 72;
        return true;
    }

    static QImage draw(const DrawingInputs& in, FontRegistry& fonts) {
        ImageCanvas canvas(kCanvasPixels);
        renderSignature(in, canvas, fonts);
        return canvas.image();
    }

  private slots:
    void initTestCase() {
        QVERIFY(makeStyle("宽", false, m_wide));
        QVERIFY(makeStyle("窄", true, m_slim));
    }

    // Two threads drawing styles whose faces share names, each in turn, get each style's own
    // glyphs every time, whichever thread loaded its files.
    void sameNamedFacesFromTwoThreadsNeverMix() {
        FontLibrary fonts;
        const QImage wideAlone = draw(m_wide, fonts);
        const QImage slimAlone = draw(m_slim, fonts);
        QVERIFY(wideAlone != slimAlone);
        std::atomic_int mixed{0};
        auto drawInTurn = [&](bool wideFirst) {
            return [&, wideFirst] {
                ImageCanvas canvas(kCanvasPixels);
                for (int round = 0; round < 30; ++round) {
                    const bool wide = (round % 2 == 0) == wideFirst;
                    renderSignature(wide ? m_wide : m_slim, canvas, fonts);
                    mixed += canvas.image() != (wide ? wideAlone : slimAlone);
                }
            };
        };
        auto first = startThread(drawInTurn(true));
        auto second = startThread(drawInTurn(false));
        QVERIFY(first->wait() && second->wait());
        QCOMPARE(mixed.load(), 0);
        // And this thread, which drew both before, has not kept the faces it found then.
        QCOMPARE(draw(m_wide, fonts), wideAlone);
        QCOMPARE(draw(m_slim, fonts), slimAlone);
    }

    // A file waits while another file declaring its family is in use; a file of another family,
    // already loaded, does not.
    void aLeaseWaitsOnlyForItsFamily() {
        FontLibrary fonts;
        const QString wide1 = real(m_wide.style->files[0]);
        const QString wide2 = real(m_wide.style->files[1]);
        const QString slim1 = real(m_slim.style->files[0]);
        { const FontFileInUse loaded(fonts, wide2); }
        auto held = std::make_unique<FontFileInUse>(fonts, wide1);
        std::atomic_bool otherFamilyLeased{false};
        auto other = startThread([&] {
            const FontFileInUse inUse(fonts, wide2);
            otherFamilyLeased = true;
        });
        QVERIFY(other->wait());
        QVERIFY(otherFamilyLeased);

        std::atomic_bool sameFamilyLeased{false};
        auto same = startThread([&] {
            const FontFileInUse inUse(fonts, slim1);
            sameFamilyLeased = true;
        });
        QTRY_COMPARE(fonts.waitingLeases(), 1);
        QVERIFY(!sameFamilyLeased);
        QVERIFY(fonts.loadedFiles().contains(wide1));
        QVERIFY(!fonts.loadedFiles().contains(slim1));
        held.reset();
        QVERIFY(same->wait());
        QVERIFY(sameFamilyLeased);
        QVERIFY(fonts.loadedFiles().contains(slim1));
        QVERIFY(!fonts.loadedFiles().contains(wide1));
    }

    // A user keeps every file it loaded while it lives, beyond the library's few, and when it
    // ends gives back to Qt what only it used.
    void aUserReleasesWhatOnlyItUsed() {
        const int before = liveApplicationFonts();
        FontLibrary fonts(1);
        const QString shared = m_wide.style->files[0];
        { const FontFileInUse byLibrary(fonts, shared); }
        {
            FontUser gallery(fonts);
            for (const QString& file : m_wide.style->files) {
                const FontFileInUse inUse(gallery, file);
            }
            { const FontFileInUse inUse(fonts, m_slim.style->files[2]); }
            QCOMPARE(fonts.loadedFileCount(), 3);
            QCOMPARE(liveApplicationFonts(), before + 3);
            // Loading the slim third face unloaded the wide one, which declares the same family.
            QVERIFY(!fonts.loadedFiles().contains(real(m_wide.style->files[2])));
            const FontFileInUse again(gallery, m_wide.style->files[1]);
            QCOMPARE(again.family("mqs2"), QStringLiteral("mqs2"));
        }
        // The library's own file stays, and the slim one it loaded; the user's second face goes.
        QStringList kept{real(shared), real(m_slim.style->files[2])};
        kept.sort();
        QCOMPARE(fonts.loadedFiles(), kept);
        QCOMPARE(liveApplicationFonts(), before + 2);
    }

    // A path leased before is known by its size and time on disk: pointed at another file, it
    // leases that file's faces.
    void aLinkPointedElsewhereLeasesTheNewFile() {
        FontLibrary fonts;
        const QString link = m_dir.filePath("链接.dat");
        QVERIFY(QFile::link(m_wide.style->files[0], link));
        QCOMPARE(FontFileInUse(fonts, link).family("?"), QStringLiteral("mqs1"));
        QCOMPARE(FontFileInUse(fonts, link).family("?"), QStringLiteral("mqs1"));
        QVERIFY(QFile::remove(link));
        QVERIFY(QFile::link(m_wide.style->files[1], link));
        QCOMPARE(FontFileInUse(fonts, link).family("?"), QStringLiteral("mqs2"));
        QVERIFY(QFile::remove(link));
        QCOMPARE(FontFileInUse(fonts, link).family("?"), QStringLiteral("?"));
    }

    // A second lease on a thread would wait for the first, its own, for ever when it needs its
    // file loaded: the program ends with a message instead, in every build.
    void aSecondLeaseOnOneThreadEndsTheProgram_data() {
        QTest::addColumn<int>("second");
        QTest::newRow("another file, to be loaded") << 1;
        QTest::newRow("the same file, loaded") << 0;
    }
    void aSecondLeaseOnOneThreadEndsTheProgram() {
        QFETCH(int, second);
        const RenderResult child =
            runRenderer(QCoreApplication::applicationFilePath(),
                        {kTwoLeasesArgument, m_wide.style->files[0], m_wide.style->files[second]});
        QVERIFY2(child.status != 0, qPrintable(child.err));
        QVERIFY2(child.err.contains("while it holds another"), qPrintable(child.err));
        QVERIFY2(child.err.contains(m_wide.style->files[second]), qPrintable(child.err));
    }
};

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    if (const QStringList args = app.arguments(); args.value(1) == kTwoLeasesArgument)
        return takeTwoLeases(args.value(2), args.value(3));
    TestFontLibrary test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_fontlibrary.moc"
