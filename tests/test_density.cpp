#include "OffscreenScreens.h"
#include "RecordingMessages.h"
#include "WindowParts.h"
#include "catalog/Catalog.h"
#include "document/SignatureDocument.h"
#include "render/FontLibrary.h"
#include "render/Picture.h"
#include "ui/MainWindow.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

using namespace moqian;

namespace {

using offscreen::kRatios;
using offscreen::screenAt;

// The canvas's device pixels as the screen shows them.
QImage shownCanvas(const WindowParts& p) {
    QImage shown = p.canvasView->grab().toImage().convertToFormat(QImage::Format_RGB32);
    shown.setDevicePixelRatio(1);
    return shown;
}

QImage drawnAt(const MainWindow& w, FontRegistry& fonts, qreal ratio, bool transparent = false) {
    QImage image = renderPicture(w.document().drawingInputs(), fonts, {ratio, transparent});
    return transparent ? image : image.convertToFormat(QImage::Format_RGB32);
}

// The middle of the ink in a transparent drawing, in logical pixels.
QPointF inkCentre(const QImage& drawing, qreal ratio) {
    QRect box;
    for (int y = 0; y < drawing.height(); ++y)
        for (int x = 0; x < drawing.width(); ++x)
            if (qAlpha(drawing.pixel(x, y)) > 128)
                box |= QRect(x, y, 1, 1);
    return QRectF(box).center() / ratio;
}

} // namespace

// The canvas on screens of every pixel density: drawn at the density, as sharp as the skin, while
// what is saved and printed stays the 1× picture.
class TestDensity : public QObject {
    Q_OBJECT
    // The process's one font library, as `main` makes it.
    FontLibrary m_fonts;
    ProcessValues m_values;
    RecordingMessages m_messages;

    void showOn(MainWindow& w, qreal ratio) {
        w.setScreen(screenAt(ratio));
        w.move(w.screen()->geometry().topLeft() + QPoint(20, 20));
        WindowParts(w).chineseName->setText(QStringLiteral("张三丰"));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
    }

  private slots:
    void initTestCase() {
        m_values = loadProcessValues(qEnvironmentVariable("MOQIAN_BIN_DIR"), m_messages);
        for (const qreal ratio : kRatios)
            QVERIFY2(screenAt(ratio), qPrintable(QString::number(ratio)));
    }

    void ratios_data() {
        QTest::addColumn<qreal>("ratio");
        for (const qreal ratio : kRatios)
            QTest::addRow("%gx", ratio) << ratio;
    }

    // The screen shows the drawing rasterised at its density, device pixel for device pixel.
    void canvasIsDrawnAtTheScreensDensity_data() { ratios_data(); }
    void canvasIsDrawnAtTheScreensDensity() {
        QFETCH(qreal, ratio);
        SignatureDocument document(scanCatalog(m_values.appDir), m_values);
        MainWindow w(m_values, document, m_messages, m_fonts);
        showOn(w, ratio);
        const WindowParts p(w);
        QCOMPARE(w.devicePixelRatioF(), ratio);
        const QImage shown = shownCanvas(p);
        QCOMPARE(shown.size(), pictureSize({ratio}));
        QCOMPARE(shown, drawnAt(w, m_fonts, ratio));
        // Saving and printing still read the 1× picture.
        QCOMPARE(w.canvas().image().size(), QSize(388, 261));
        QCOMPARE(w.canvas().image().convertToFormat(QImage::Format_RGB32), drawnAt(w, m_fonts, 1));
    }

    // The 1× picture follows every change even while the screen shows another density.
    void savedPictureFollowsChangesAtEveryDensity_data() { ratios_data(); }
    void savedPictureFollowsChangesAtEveryDensity() {
        QFETCH(qreal, ratio);
        SignatureDocument document(scanCatalog(m_values.appDir), m_values);
        MainWindow w(m_values, document, m_messages, m_fonts);
        showOn(w, ratio);
        const WindowParts p(w);
        const QImage before = w.canvas().image().copy();
        p.chooseStyle(QStringLiteral("楷体"));
        p.pressHandle(30, 30);
        p.dragHandleTo(330, 180);
        p.releaseHandle();
        QVERIFY(w.canvas().image() != before);
        QCOMPARE(w.canvas().image().convertToFormat(QImage::Format_RGB32), drawnAt(w, m_fonts, 1));
        QCOMPARE(shownCanvas(p), drawnAt(w, m_fonts, ratio));
    }

    // Moving the window to a screen of another density draws the canvas anew for it.
    void movingToAnotherScreenRedraws() {
        SignatureDocument document(scanCatalog(m_values.appDir), m_values);
        MainWindow w(m_values, document, m_messages, m_fonts);
        showOn(w, 1.0);
        const WindowParts p(w);
        for (const qreal ratio : {2.0, 1.5, 1.0}) {
            w.setScreen(screenAt(ratio));
            QTRY_COMPARE(p.canvasView->shownRatio(), ratio);
            QCOMPARE(shownCanvas(p), drawnAt(w, m_fonts, ratio));
        }
    }

    // Where the ink is, the pointer finds the handle, and a drag moves the text by the twips the
    // pointer moved, to the edges too.
    void dragAndHitTestAtEveryDensity_data() {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<QPointF>("by");     // logical pixels
        QTest::addColumn<QPoint>("leftTop"); // twips the handle ends at, from the origin
        for (const qreal ratio : kRatios) {
            QTest::addRow("%gx, to -1,-1", ratio) << ratio << QPointF() << QPoint(-1, -1);
            QTest::addRow("%gx, by a third of a pixel", ratio)
                << ratio << QPointF(1 / 3.0, 2 / 3.0) << QPoint();
        }
    }
    void dragAndHitTestAtEveryDensity() {
        QFETCH(qreal, ratio);
        QFETCH(QPointF, by);
        QFETCH(QPoint, leftTop);
        SignatureDocument document(scanCatalog(m_values.appDir), m_values);
        MainWindow w(m_values, document, m_messages, m_fonts);
        showOn(w, ratio);
        const WindowParts p(w);
        const QPointF ink = inkCentre(drawnAt(w, m_fonts, ratio, true), ratio);
        QCOMPARE(p.canvasView->childAt(ink.toPoint()), p.dragHandle);

        const QRectF start = p.dragHandle->rectTwips();
        const QPointF grab = ink - p.dragHandle->pos();
        const QPointF move = by.isNull() ? (QPointF(leftTop) - start.topLeft()) / 15.0 : by;
        auto send = [&](QEvent::Type type, QPointF local, Qt::MouseButtons buttons) {
            QMouseEvent event(type, local, p.dragHandle->mapToGlobal(local), Qt::LeftButton,
                              buttons, Qt::NoModifier);
            QApplication::sendEvent(p.dragHandle, &event);
        };
        send(QEvent::MouseButtonPress, grab, Qt::LeftButton);
        send(QEvent::MouseMove, grab + move, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, grab + move, Qt::NoButton);
        const QPointF expected = start.topLeft() + move * 15.0;
        QCOMPARE(qRound(p.dragHandle->rectTwips().left()), qRound(expected.x()));
        QCOMPARE(qRound(p.dragHandle->rectTwips().top()), qRound(expected.y()));
        // The text is drawn where the handle went, on the screen and in the saved picture.
        QCOMPARE(shownCanvas(p), drawnAt(w, m_fonts, ratio));
        QCOMPARE(w.canvas().image().convertToFormat(QImage::Format_RGB32), drawnAt(w, m_fonts, 1));
    }
};

int main(int argc, char* argv[]) {
    QTemporaryDir dir;
    qputenv("QT_QPA_PLATFORM", offscreen::platformWithDensities(dir.path()));
    QApplication app(argc, argv);
    TestDensity test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_density.moc"
