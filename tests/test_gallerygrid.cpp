#include "MenuPick.h"
#include "OffscreenScreens.h"
#include "RecordingMessages.h"
#include "WindowParts.h"
#include "catalog/Catalog.h"
#include "document/SignatureDocument.h"
#include "render/FontLibrary.h"
#include "ui/GalleryDelegate.h"
#include "ui/GalleryModel.h"
#include "ui/GalleryView.h"
#include "ui/MainWindow.h"
#include "ui/SkinParts.h"

#include <QPointer>
#include <QScrollBar>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

using namespace moqian;

namespace {

using offscreen::screenAt;

// Waits long enough for a slow machine; tests never judge speed.
constexpr int kPatience = 60000;

GalleryView* openGallery(MainWindow& w) {
    pickFromContextMenu(WindowParts(w).canvasView, QStringLiteral("全部款式预览…"));
    auto* view = w.findChild<GalleryView*>("galleryView");
    return view && QTest::qWaitForWindowExposed(view->window()) ? view : nullptr;
}

bool allDrawn(const QAbstractItemModel* model) {
    for (int row = 0; row < model->rowCount(); ++row)
        if (!model->index(row, 0).data(GalleryModel::DrawnRole).toBool())
            return false;
    return true;
}

QImage thumbnailAt(const QAbstractItemModel* model, int row) {
    return qvariant_cast<QImage>(model->index(row, 0).data(Qt::DecorationRole));
}

// The box of the pixels that carry ink (more than a quarter opaque), in device pixels.
QRect inkBox(const QImage& thumbnail) {
    const QImage image = thumbnail.convertToFormat(QImage::Format_ARGB32);
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(line[x]) > 64)
                box |= QRect(x, y, 1, 1);
    }
    return box;
}

// The tiles as the view places them, in the view's own coordinates (frame and margins included).
QList<QRect> tileRects(const QListView* view) {
    QList<QRect> rects;
    const QPoint offset = view->viewport()->geometry().topLeft();
    for (int row = 0; row < view->model()->rowCount(); ++row)
        rects << view->visualRect(view->model()->index(row, 0)).translated(offset);
    return rects;
}

// Where the room for the tiles ends: at the scroll bar when there is one, in the view's
// coordinates.
int scrollBarLeft(const QListView* view) {
    const QScrollBar* bar = view->verticalScrollBar();
    return bar->isVisible() ? bar->mapTo(view, QPoint()).x() : view->width() - view->frameWidth();
}

// The grid's columns, or why the tiles do not form a regular grid centred in the room beside the
// scroll bar with equal gaps everywhere.
struct Grid {
    int columns = 0;
    int gap = 0;
    QString fault;
};

Grid measureGrid(const QListView* view) {
    Grid grid;
    const QList<QRect> rects = tileRects(view);
    if (rects.isEmpty() || !rects.first().isValid())
        return {0, 0, "no tiles laid out"};
    const QSize size = rects.first().size();
    QList<int> lefts;
    for (const QRect& rect : rects) {
        if (rect.size() != size)
            return {0, 0, "tiles of different sizes"};
        if (rect.top() == rects.first().top())
            lefts << rect.left();
    }
    grid.columns = int(lefts.size());
    // One column has its gaps between rows only.
    grid.gap = grid.columns > 1   ? lefts[1] - lefts[0] - size.width()
               : rects.size() > 1 ? rects[1].top() - rects[0].bottom() - 1
                                  : -1;
    for (int k = 1; k < lefts.size(); ++k)
        if (lefts[k] - lefts[k - 1] - size.width() != grid.gap)
            return {0, 0, "unequal gaps across"};
    for (int i = 0; i < rects.size(); ++i) {
        const int column = i % grid.columns;
        const int row = i / grid.columns;
        if (rects[i].left() != lefts[column])
            return {0, 0, QStringLiteral("tile %1 is out of its column").arg(i)};
        if (row > 0 && rects[i].top() - rects[i - grid.columns].bottom() - 1 != grid.gap)
            return {0, 0, QStringLiteral("tile %1 is not a gap below the one above").arg(i)};
    }
    const int roomRight = scrollBarLeft(view);
    const int leftGap = lefts.first() - view->frameWidth();
    const int rightGap = roomRight - (lefts.last() + size.width());
    if (rightGap < grid.gap || leftGap < grid.gap)
        return {0, 0,
                QStringLiteral("the grid reaches the edges (%1, %2)").arg(leftGap).arg(rightGap)};
    if (std::abs(leftGap - rightGap) > 1)
        return {0, 0, QStringLiteral("not centred: %1 left, %2 right").arg(leftGap).arg(rightGap)};
    // Whole columns: one more would not fit with a gap at either side.
    if (leftGap + rightGap >= size.width() + 3 * grid.gap)
        return {0, 0, QStringLiteral("room for another column left empty")};
    return grid;
}

} // namespace

// The gallery's grid: regular tiles, drawn at the screen's density, the name's ink filling each
// thumbnail, the style in use marked, and used with the keys.
class TestGalleryGrid : public QObject {
    Q_OBJECT
    std::optional<FontLibrary> m_fonts;
    ProcessValues m_values;
    RecordingMessages m_messages;
    std::optional<SignatureDocument> m_document;
    std::optional<MainWindow> m_window;

    MainWindow& window(qreal ratio) {
        m_document.emplace(scanCatalog(m_values.appDir), m_values);
        m_window.emplace(m_values, *m_document, m_messages, *m_fonts);
        m_window->setScreen(screenAt(ratio));
        m_window->move(m_window->screen()->geometry().topLeft() + QPoint(40, 40));
        m_window->show();
        return *m_window;
    }

  private slots:
    void initTestCase() {
        m_values = loadProcessValues(qEnvironmentVariable("MOQIAN_BIN_DIR"), m_messages);
        QVERIFY(screenAt(1.0) && screenAt(2.0));
    }
    void init() { m_fonts.emplace(); }
    void cleanup() {
        m_window.reset();
        m_document.reset();
        m_fonts.reset();
    }

    void ratios_data() {
        QTest::addColumn<qreal>("ratio");
        QTest::addRow("1x") << 1.0;
        QTest::addRow("2x") << 2.0;
    }

    // Equal tiles and gaps, in columns, centred in the room beside the scroll bar; narrowing or
    // widening the dialog by a tile moves whole columns.
    void tilesFormARegularCentredGrid_data() { ratios_data(); }
    void tilesFormARegularCentredGrid() {
        QFETCH(qreal, ratio);
        MainWindow& w = window(ratio);
        GalleryView* view = openGallery(w);
        QVERIFY(view);
        QWidget* gallery = view->window();
        QCOMPARE(gallery->devicePixelRatioF(), ratio);
        QTRY_VERIFY2(measureGrid(view).fault.isEmpty(), qPrintable(measureGrid(view).fault));
        const Grid opened = measureGrid(view);
        QVERIFY(opened.columns >= 2);
        QVERIFY(opened.gap > 0);
        const int rows = (view->model()->rowCount() + opened.columns - 1) / opened.columns;
        QVERIFY(rows >= 2);
        // The scroll bar never covers a tile, scrolled to the end too.
        QVERIFY(view->verticalScrollBar()->isVisible());
        view->scrollToBottom();
        QVERIFY(measureGrid(view).fault.isEmpty());
        QVERIFY(view->viewport()->geometry().contains(tileRects(view).last()));
        view->scrollToTop();
        const int step = view->gridSize().width();
        gallery->resize(gallery->width() + 2 * step, gallery->height());
        for (const int by : {-step, -step / 2, step, step + step / 3, 1, -1}) {
            const int columnsBefore = measureGrid(view).columns;
            gallery->resize(gallery->width() + by, gallery->height());
            QTRY_VERIFY2(
                measureGrid(view).fault.isEmpty(),
                qPrintable(
                    QStringLiteral("resized by %1: %2").arg(by).arg(measureGrid(view).fault)));
            const int columns = measureGrid(view).columns;
            QVERIFY2(std::abs(columns - columnsBefore) <= (std::abs(by) + step - 1) / step,
                     qPrintable(QString::number(by)));
            QCOMPARE(measureGrid(view).gap, opened.gap);
        }
        // A tile narrower goes one column down, a tile wider one up.
        const int now = measureGrid(view).columns;
        gallery->resize(gallery->width() - step, gallery->height());
        QTRY_COMPARE(measureGrid(view).columns, now - 1);
        gallery->resize(gallery->width() + 2 * step, gallery->height());
        QTRY_COMPARE(measureGrid(view).columns, now + 1);
    }

    // Thumbnails have the screen's device pixels, and are drawn again when the dialog goes to a
    // screen of another density.
    void thumbnailsFollowTheScreensDensity() {
        MainWindow& w = window(1.0);
        WindowParts(w).chineseName->setText(QStringLiteral("张三丰"));
        GalleryView* view = openGallery(w);
        QVERIFY(view);
        QWidget* gallery = view->window();
        const QSize logical = view->tiles().thumbnail;
        for (const qreal ratio : {1.0, 2.0, 1.0}) {
            gallery->setScreen(screenAt(ratio));
            gallery->move(gallery->screen()->geometry().topLeft() + QPoint(30, 30));
            QTRY_COMPARE(gallery->devicePixelRatioF(), ratio);
            QTRY_VERIFY_WITH_TIMEOUT(allDrawn(view->model()) &&
                                         thumbnailAt(view->model(), 0).devicePixelRatio() == ratio,
                                     kPatience);
            for (int row = 0; row < view->model()->rowCount(); ++row) {
                const QImage thumbnail = thumbnailAt(view->model(), row);
                QCOMPARE(thumbnail.size(), logical * ratio);
                QCOMPARE(thumbnail.devicePixelRatio(), ratio);
            }
        }
    }

    // The name's ink fills most of every thumbnail, in the middle, a short name too.
    void inkFillsTheThumbnail_data() {
        QTest::addColumn<QString>("chinese");
        QTest::addColumn<qreal>("ratio");
        QTest::addRow("two characters at 1x") << QStringLiteral("李四") << 1.0;
        QTest::addRow("three characters at 2x") << QStringLiteral("张三丰") << 2.0;
    }
    void inkFillsTheThumbnail() {
        QFETCH(QString, chinese);
        QFETCH(qreal, ratio);
        MainWindow& w = window(ratio);
        const WindowParts p(w);
        p.chineseName->setText(chinese);
        // The smallest size: on the canvas the name covers a small part of it.
        p.sizeBox->setCurrentIndex(0);
        emit p.sizeBox->activated(0);
        GalleryView* view = openGallery(w);
        QVERIFY(view);
        QTRY_VERIFY_WITH_TIMEOUT(allDrawn(view->model()) &&
                                     thumbnailAt(view->model(), 0).devicePixelRatio() == ratio,
                                 kPatience);
        for (int row = 0; row < view->model()->rowCount(); ++row) {
            const QString style = view->model()->index(row, 0).data().toString();
            const QImage thumbnail = thumbnailAt(view->model(), row);
            const QRect ink = inkBox(thumbnail);
            QVERIFY2(!ink.isEmpty(), qPrintable(style));
            QVERIFY2(ink.width() >= 0.6 * thumbnail.width() ||
                         ink.height() >= 0.6 * thumbnail.height(),
                     qPrintable(QStringLiteral("%1: ink %2 × %3 of %4 × %5")
                                    .arg(style)
                                    .arg(ink.width())
                                    .arg(ink.height())
                                    .arg(thumbnail.width())
                                    .arg(thumbnail.height())));
            // In the middle, and inside the thumbnail with a margin.
            const int across = ink.left() - (thumbnail.width() - 1 - ink.right());
            const int down = ink.top() - (thumbnail.height() - 1 - ink.bottom());
            QVERIFY2(std::abs(across) <= 2 * ratio && std::abs(down) <= 2 * ratio,
                     qPrintable(QStringLiteral("%1: off the middle by %2, %3")
                                    .arg(style)
                                    .arg(across)
                                    .arg(down)));
            QVERIFY2(ink.left() > 0 && ink.top() > 0 && ink.right() < thumbnail.width() - 1 &&
                         ink.bottom() < thumbnail.height() - 1,
                     qPrintable(style));
        }
    }

    // The style the window draws with is framed in its tile, and the frame follows a new choice.
    void styleInUseIsMarked() {
        MainWindow& w = window(1.0);
        const WindowParts p(w);
        GalleryView* view = openGallery(w);
        QVERIFY(view);
        const QAbstractItemModel* model = view->model();
        auto framed = [&](int row) {
            const QImage shown = view->viewport()->grab().toImage();
            const QRect thumbnail =
                view->tiles().thumbnailIn(view->visualRect(model->index(row, 0)));
            return shown.pixelColor(thumbnail.left() - 2, thumbnail.center().y()) ==
                   skin::kCinnabar;
        };
        for (const int chosen : {0, 5}) {
            WindowParts::choose(p.styleBox, chosen);
            view->scrollToTop();
            for (int row = 0; row < 8; ++row) {
                QCOMPARE(model->index(row, 0).data(GalleryModel::InUseRole).toBool(),
                         row == chosen);
                QCOMPARE(framed(row), row == chosen);
            }
        }
    }

    // Every thumbnail lies on the background the window draws on, and follows a new choice.
    void tilesLieOnTheChosenBackground() {
        MainWindow& w = window(1.0);
        const WindowParts p(w);
        QVERIFY(p.backgroundBox->count() >= 2);
        GalleryView* view = openGallery(w);
        QVERIFY(view);
        QSet<QRgb> papers;
        for (const int background : {1, 0}) {
            WindowParts::choose(p.backgroundBox, background);
            const QImage paper =
                paperFor(w.document().drawingInputs().backgroundPath, view->tiles().thumbnail, 1.0);
            // A corner of the thumbnail, where no ink reaches.
            const QPoint corner(3, 3);
            const QRgb expected = paper.isNull() ? qRgb(255, 255, 255) : paper.pixel(corner);
            papers << expected;
            const QImage shown = view->viewport()->grab().toImage();
            for (const int row : {0, 1, 2}) {
                const QRect thumbnail =
                    view->tiles().thumbnailIn(view->visualRect(view->model()->index(row, 0)));
                QCOMPARE(shown.pixel(thumbnail.topLeft() + corner), expected);
            }
        }
        QCOMPARE(papers.size(), 2);
    }

    // The arrows move between the tiles, Enter chooses the one reached as a click does, Esc
    // closes the gallery.
    void keysMoveChooseAndClose() {
        MainWindow& w = window(1.0);
        const WindowParts p(w);
        GalleryView* view = openGallery(w);
        QVERIFY(view);
        const QPointer<QWidget> gallery = view->window();
        QVERIFY(QTest::qWaitForWindowActive(gallery));
        QCOMPARE(gallery->focusWidget(), view);
        QTRY_VERIFY(measureGrid(view).fault.isEmpty());
        const int columns = measureGrid(view).columns;
        QCOMPARE(view->currentIndex().row(), 0);
        auto key = [&](Qt::Key k) { QTest::keyClick(gallery->focusWidget(), k); };
        key(Qt::Key_Right);
        key(Qt::Key_Down);
        QCOMPARE(view->currentIndex().row(), 1 + columns);
        QCOMPARE(p.styleBox->currentIndex(), 0); // moving chooses nothing
        key(Qt::Key_Return);
        QCOMPARE(p.styleBox->currentIndex(), 1 + columns);
        QCOMPARE(w.document().styleIndex(), 1 + columns);
        QVERIFY(view->model()->index(1 + columns, 0).data(GalleryModel::InUseRole).toBool());
        key(Qt::Key_Up);
        key(Qt::Key_Left);
        QCOMPARE(view->currentIndex().row(), 0);
        key(Qt::Key_Enter);
        QCOMPARE(p.styleBox->currentIndex(), 0);
        QVERIFY(gallery->isVisible());
        key(Qt::Key_Escape);
        QTRY_VERIFY(gallery.isNull() || !gallery->isVisible());
    }
};

int main(int argc, char* argv[]) {
    QTemporaryDir dir;
    qputenv("QT_QPA_PLATFORM", offscreen::platformWithDensities(dir.path()));
    QApplication app(argc, argv);
    TestGalleryGrid test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_gallerygrid.moc"
