#include "ApplicationFonts.h"
#include "MenuPick.h"
#include "RecordingMessages.h"
#include "WindowParts.h"
#include "catalog/Catalog.h"
#include "catalog/FileNames.h"
#include "document/SignatureDocument.h"
#include "ui/GalleryModel.h"
#include "ui/GalleryView.h"
#include "ui/MainWindow.h"

#include <QDir>
#include <QFontDatabase>
#include <QInputMethodEvent>
#include <QListView>
#include <QMutex>
#include <QPointer>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <optional>

using namespace moqian;

namespace {

// Waits long enough for a slow machine; tests never judge speed.
constexpr int kPatience = 60000;

// Records the threads the thumbnails are drawn on, and what names they draw.
struct PainterLog {
    QMutex mutex;
    QSet<QThread*> threads;
    int calls = 0;

    ThumbnailPainter painter(bool drawForReal) {
        return [this, drawForReal](const DrawingInputs& inputs, FontRegistry& fonts,
                                   const ThumbnailSize& size) {
            {
                QMutexLocker lock(&mutex);
                threads << QThread::currentThread();
                ++calls;
            }
            QImage image = drawForReal ? paintThumbnail(inputs, fonts, size)
                                       : QImage(8, 8, QImage::Format_ARGB32);
            image.setText("name", inputs.chineseName + "|" + inputs.latinName);
            image.setText("writing",
                          QString::number(inputs.variant) + "|" + tailChoiceName(inputs.tail));
            return image;
        };
    }
};

// The window as `main` opens it, shown, its thumbnails drawn through a log.
struct LoggedWindow {
    PainterLog log;
    SignatureDocument document;
    MainWindow window;

    LoggedWindow(const ProcessValues& values, MessageSink& messages, FontLibrary& fonts,
                 bool drawForReal)
        : document(scanCatalog(values.appDir), values),
          window(values, document, messages, fonts, drawingThrough(log, drawForReal)) {
        window.show();
    }

  private:
    static WindowServices drawingThrough(PainterLog& log, bool drawForReal) {
        WindowServices services;
        services.thumbnailPainter = log.painter(drawForReal);
        return services;
    }
};

} // namespace

// The gallery of every style, opened from the canvas's context menu and used with the mouse.
class TestGallery : public QObject {
    Q_OBJECT
    // The font library as `main` makes it, one per test, so that each starts with none loaded.
    std::optional<FontLibrary> m_fonts;
    ProcessValues m_values;
    RecordingMessages m_messages;

    static QListView* openGallery(MainWindow& w) {
        pickFromContextMenu(WindowParts(w).canvasView, QStringLiteral("全部款式预览…"));
        auto* view = w.findChild<QListView*>("galleryView");
        return view && QTest::qWaitForWindowExposed(view->window()) ? view : nullptr;
    }

    static bool allDrawn(const QAbstractItemModel* model) {
        for (int row = 0; row < model->rowCount(); ++row)
            if (!model->index(row, 0).data(GalleryModel::DrawnRole).toBool())
                return false;
        return true;
    }

    // What the painter noted on each thumbnail under the key: "name" or "writing".
    static QStringList drawnTexts(const QAbstractItemModel* model, const QString& key) {
        QStringList texts;
        for (int row = 0; row < model->rowCount(); ++row)
            texts << qvariant_cast<QImage>(model->index(row, 0).data(Qt::DecorationRole)).text(key);
        return texts;
    }
    static QStringList drawnNames(const QAbstractItemModel* model) {
        return drawnTexts(model, QStringLiteral("name"));
    }

    // Chinese comes in through the input method, one committed character at a time.
    static void typeByInputMethod(QWidget* box, const QString& text) {
        for (const QChar c : text) {
            QInputMethodEvent event;
            event.setCommitString(c);
            QApplication::sendEvent(box, &event);
        }
    }

    static void clickRow(QListView* view, int row) {
        const QModelIndex index = view->model()->index(row, 0);
        view->scrollTo(index);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
    }

    // A program folder with the sample backgrounds and two styles of the user's own whose faces
    // have the same names (mqs1 to mqs3): one of wide boxes, one of slim boxes.
    static bool makeSameNamedStyles(const QString& root) {
        const QString samples = qEnvironmentVariable("MOQIAN_BIN_DIR") + "/";
        const QString tool = qEnvironmentVariable("MOQIAN_SOURCE_DIR") + "/tools/make-test-font.py";
        for (const char* part : {"images", "data"})
            if (QProcess::execute("cp", {"-r", samples + QString::fromLatin1(part), root}) != 0)
                return false;
        for (const QString& style : {kWide, kSlim}) {
            const QString folder = root + "/fonts/" + style;
            QDir().mkpath(folder);
            for (int k = 1; k <= 3; ++k) {
                const QString face = QStringLiteral("mqs%1").arg(k);
                QStringList args{tool, folder + "/" + face + ".dat", "--family", face};
                if (style == kSlim)
                    args << "--slim";
                if (QProcess::execute("/usr/bin/python3", args) != 0)
                    return false;
            }
        }
        return true;
    }

    static QImage thumbnailAt(const QAbstractItemModel* model, int row) {
        return qvariant_cast<QImage>(model->index(row, 0).data(Qt::DecorationRole))
            .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }

    inline static const QString kWide = QStringLiteral("测试宽");
    inline static const QString kSlim = QStringLiteral("测试窄");

  private slots:
    void initTestCase() {
        m_values = loadProcessValues(qEnvironmentVariable("MOQIAN_BIN_DIR"), m_messages);
    }
    void init() { m_fonts.emplace(); }
    void cleanup() { m_fonts.reset(); }

    // With the gallery open and drawing, the window and the gallery draw two styles whose faces
    // share names each with its own glyphs, as each draws alone.
    void sameNamedStylesKeepTheirGlyphsWithTheGalleryOpen() {
        QTemporaryDir dir;
        QVERIFY(makeSameNamedStyles(dir.path()));
        ProcessValues values = m_values;
        values.appDir = dir.path() + "/";
        SignatureDocument document(scanCatalog(values.appDir), values);
        MainWindow w(values, document, m_messages, *m_fonts);
        w.show();
        const WindowParts p(w);
        const QStringList names{QStringLiteral("张三李"), QStringLiteral("李四王")};
        // Each drawn alone, before the gallery opens.
        QHash<QString, QImage> alone;
        for (const QString& name : names)
            for (const QString& style : {kWide, kSlim}) {
                p.chineseName->setText(name);
                p.chooseStyle(style);
                alone[name + style] = w.canvas().image();
            }
        QVERIFY(alone[names[0] + kWide] != alone[names[0] + kSlim]);
        const int wideRow = p.styleBox->findText(kWide);
        const int slimRow = p.styleBox->findText(kSlim);
        QHash<int, QImage> thumbnailAlone;
        for (const int row : {wideRow, slimRow})
            thumbnailAlone[row] =
                paintThumbnail(thumbnailInputs(w.document().drawingInputs(),
                                               w.document().catalog().styles.at(row)),
                               *m_fonts, {GalleryTiles().thumbnail, 1.0})
                    .convertToFormat(QImage::Format_ARGB32_Premultiplied);

        QListView* view = openGallery(w);
        QVERIFY(view);
        // Each new name draws every thumbnail again on the gallery's thread while the window
        // draws the other style on its own.
        for (int round = 0; round < 12; ++round) {
            const QString name = names[round % 2];
            const QString style = round % 3 ? kWide : kSlim;
            p.chineseName->setText(name);
            p.chooseStyle(style);
            QCOMPARE(w.canvas().image(), alone[name + style]);
            QCoreApplication::processEvents();
        }
        p.chineseName->setText(names[0]);
        QTRY_VERIFY_WITH_TIMEOUT(allDrawn(view->model()), kPatience);
        for (const int row : {wideRow, slimRow})
            QCOMPARE(thumbnailAt(view->model(), row), thumbnailAlone[row]);
        for (const QString& style : {kSlim, kWide}) {
            p.chooseStyle(style);
            QCOMPARE(w.canvas().image(), alone[names[0] + style]);
        }
    }

    // Closing the gallery gives back every font file only it used, in the library and in Qt;
    // the window's style stays loaded.
    void closingTheGalleryReleasesWhatOnlyItUsed() {
        SignatureDocument document(scanCatalog(m_values.appDir), m_values);
        MainWindow w(m_values, document, m_messages, *m_fonts);
        w.show();
        const WindowParts p(w);
        p.chineseName->setText(QStringLiteral("张三丰"));
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The window's own fonts, the warm-up after its first frame included, and the fallback
        // faces, which stay for the program's life whoever asked for them first.
        QCoreApplication::processEvents();
        for (const Style& style : document.catalog().styles)
            if (!style.fallbackFile.isEmpty())
                m_fonts->keepFile(style.fallbackFile);
        const QStringList before = m_fonts->loadedFiles();
        const int qtFontsBefore = liveApplicationFonts();
        QListView* view = openGallery(w);
        QVERIFY(view);
        QTRY_VERIFY_WITH_TIMEOUT(allDrawn(view->model()), kPatience);
        QVERIFY(m_fonts->loadedFileCount() > before.size());
        QVERIFY(liveApplicationFonts() > qtFontsBefore);
        const QPointer<QWidget> gallery = view->window();
        gallery->close();
        QTRY_VERIFY(gallery.isNull());
        QCOMPARE(m_fonts->loadedFiles(), before);
        QCOMPARE(liveApplicationFonts(), qtFontsBefore);
        int databaseChanges = 0;
        const auto counting =
            connect(qApp, &QGuiApplication::fontDatabaseChanged, [&] { ++databaseChanges; });
        p.chineseName->setText(QStringLiteral("李四"));
        disconnect(counting);
        QCOMPARE(databaseChanges, 0);
    }

    // A style whose font went away says so in its thumbnail; the others still draw and choose.
    void missingFontIsNamedInItsThumbnail() {
        QTemporaryDir dir;
        const QString samples = qEnvironmentVariable("MOQIAN_BIN_DIR") + "/";
        for (const char* part : {"fonts", "images", "data"})
            QVERIFY(QProcess::execute(
                        "cp", {"-r", samples + QString::fromLatin1(part), dir.path()}) == 0);
        // The folder still names the style; its middle font is gone.
        const QString file = dir.path() + "/fonts/公文签/gwq2.dat";
        QVERIFY(QFile::remove(file));
        ProcessValues values = m_values;
        values.appDir = dir.path() + "/";
        SignatureDocument document(scanCatalog(values.appDir), values);
        MainWindow w(values, document, m_messages, *m_fonts);
        w.show();
        const WindowParts p(w);
        const int gone = p.styleBox->findText(QStringLiteral("公文签"));
        QVERIFY(w.document().catalog().styles.at(gone).files.contains(file));
        QListView* view = openGallery(w);
        QVERIFY(view);
        QTRY_VERIFY_WITH_TIMEOUT(allDrawn(view->model()), kPatience);
        const QModelIndex missing = view->model()->index(gone, 0);
        QVERIFY(
            missing.data(GalleryModel::NoteRole).toString().contains(QStringLiteral("缺少字体")));
        QVERIFY(missing.data(Qt::ToolTipRole).toString().contains(QFileInfo(file).fileName()));
        const int other = p.styleBox->findText(QStringLiteral("楷体"));
        QVERIFY(view->model()->index(other, 0).data(GalleryModel::NoteRole).toString().isEmpty());
        clickRow(view, other);
        QCOMPARE(p.styleBox->currentText(), QStringLiteral("楷体"));
    }

    // Every style arrives as a picture, each drawn on a worker thread, never on the window's.
    void everyStyleArrivesFromAWorker() {
        LoggedWindow logged(m_values, m_messages, *m_fonts, true);
        MainWindow& w = logged.window;
        PainterLog& log = logged.log;
        WindowParts(w).chineseName->setText(QStringLiteral("张三丰"));
        QListView* view = openGallery(w);
        QVERIFY(view);
        QCOMPARE(view->model()->rowCount(), WindowParts(w).styleBox->count());
        QTRY_VERIFY_WITH_TIMEOUT(allDrawn(view->model()), kPatience);
        for (int row = 0; row < view->model()->rowCount(); ++row) {
            const QModelIndex index = view->model()->index(row, 0);
            QCOMPARE(index.data(Qt::DisplayRole).toString(),
                     WindowParts(w).styleBox->itemText(row));
            const QImage tile = qvariant_cast<QImage>(index.data(Qt::DecorationRole));
            QVERIFY(!tile.isNull());
            QVERIFY(index.data(GalleryModel::NoteRole).toString().isEmpty());
            // A pen style's tile holds the written name, not the bare paper.
            const QString style = index.data(Qt::DisplayRole).toString();
            if (QStringList{"连笔签", "商务签", "毛笔签"}.contains(style)) {
                qint64 ink = 0;
                for (int y = 0; y < tile.height(); ++y)
                    for (int x = 0; x < tile.width(); ++x)
                        ink += qGray(tile.pixel(x, y)) < 80;
                QVERIFY2(ink * 100 > qint64(tile.width()) * tile.height(),
                         qPrintable(style + ": " + QString::number(ink)));
            }
        }
        QMutexLocker lock(&log.mutex);
        QVERIFY(!log.threads.isEmpty());
        QVERIFY(!log.threads.contains(QThread::currentThread()));
    }

    // A click goes the style box's way: the box shows the style, its size cap and ink apply.
    void clickChoosesTheStyle() {
        SignatureDocument document(scanCatalog(m_values.appDir), m_values);
        MainWindow w(m_values, document, m_messages, *m_fonts);
        w.show();
        const WindowParts p(w);
        p.chineseName->setText(QStringLiteral("张三"));
        QListView* view = openGallery(w);
        QVERIFY(view);
        const int seal = p.styleBox->findText(kSealStyle);
        clickRow(view, seal);
        QCOMPARE(p.styleBox->currentText(), kSealStyle);
        QCOMPARE(p.sizeBox->currentText(), QStringLiteral("48"));
        QCOMPARE(p.inkSwatch->color(), QColor(192, 0, 0));
        QCOMPARE(w.document().styleIndex(), seal);
        // And the style box's choice shows in the gallery.
        WindowParts::choose(p.styleBox, 0);
        QCOMPARE(view->currentIndex().row(), 0);
    }

    // With only the Chinese name typed, the English styles show it in pinyin, not a sample.
    void englishThumbnailsSpellTheChineseName() {
        LoggedWindow logged(m_values, m_messages, *m_fonts, false);
        MainWindow& w = logged.window;
        const WindowParts p(w);
        QListView* view = openGallery(w);
        QVERIFY(view);
        p.chineseName->setText(QStringLiteral("张三丰"));
        QTRY_VERIFY_WITH_TIMEOUT(allDrawn(view->model()), kPatience);
        for (const QString& name : drawnNames(view->model()))
            QCOMPARE(name, QStringLiteral("张三丰|Zhang Sanfeng"));
    }

    // Every tile writes the way the window does, and a new way of writing or tail chosen while
    // the gallery is open draws them all again with it.
    void tilesFollowTheWayOfWriting() {
        LoggedWindow logged(m_values, m_messages, *m_fonts, false);
        MainWindow& w = logged.window;
        const WindowParts p(w);
        p.chineseName->setText(QStringLiteral("张三丰"));
        QListView* view = openGallery(w);
        QVERIFY(view);
        QTRY_VERIFY_WITH_TIMEOUT(allDrawn(view->model()), kPatience);
        const int styles = view->model()->rowCount();
        QCOMPARE(drawnTexts(view->model(), "writing"), QStringList(styles, "0|auto"));
        // The tail first: the first style, a font style, has another way only for its tail.
        pickFromContextSubmenu(p.canvasView, QStringLiteral("尾笔"), QStringLiteral("横扫"));
        pickFromContextMenu(p.canvasView, QStringLiteral("换一种写法"));
        QTRY_COMPARE_WITH_TIMEOUT(drawnTexts(view->model(), "writing"),
                                  QStringList(styles, "1|sweep"), kPatience);
    }

    // Typing while the gallery is open draws every style again with the final name, whatever
    // was on its way for the names typed before.
    void typingDrawsEveryStyleAgain() {
        LoggedWindow logged(m_values, m_messages, *m_fonts, false);
        MainWindow& w = logged.window;
        PainterLog& log = logged.log;
        const WindowParts p(w);
        QListView* view = openGallery(w);
        QVERIFY(view);
        QTRY_VERIFY_WITH_TIMEOUT(allDrawn(view->model()), kPatience);
        const QStringList sample = drawnNames(view->model());
        QVERIFY(!sample.first().startsWith('|')); // a sample name until one is typed
        p.chineseName->setFocus();
        typeByInputMethod(p.chineseName, QStringLiteral("欧阳修"));
        QTest::keyClicks(p.latinName, QStringLiteral("Ouyang"));
        QTRY_VERIFY_WITH_TIMEOUT(allDrawn(view->model()), kPatience);
        for (const QString& name : drawnNames(view->model()))
            QCOMPARE(name, QStringLiteral("欧阳修|Ouyang"));
        // A drag changes nothing the thumbnails show, so nothing is drawn again.
        const int calls = log.calls;
        p.pressHandle(10, 10);
        p.dragHandleTo(400, 300);
        p.releaseHandle();
        QCoreApplication::processEvents();
        QVERIFY(allDrawn(view->model()));
        QCOMPARE(drawnNames(view->model()).first(), QStringLiteral("欧阳修|Ouyang"));
        QMutexLocker lock(&log.mutex);
        QCOMPARE(log.calls, calls);
    }
};

QTEST_MAIN(TestGallery)
#include "test_gallery.moc"
