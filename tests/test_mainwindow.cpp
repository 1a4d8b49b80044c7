#include "RecordingMessages.h"
#include "WindowParts.h"
#include "app/Rounding.h"
#include "catalog/Catalog.h"
#include "catalog/FileNames.h"
#include "document/SignatureDocument.h"
#include "ui/CanvasView.h"
#include "ui/DragHandle.h"
#include "ui/HotArea.h"
#include "ui/MainWindow.h"
#include "ui/SizeBox.h"
#include "ui/Skin.h"

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDatabase>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <QTimer>

using namespace moqian;

class TestMainWindow : public QObject {
    Q_OBJECT
    // The process's one font library, as `main` makes it.
    FontLibrary m_fonts;
    ProcessValues m_values;
    RecordingMessages m_messages;

  private slots:
    void initTestCase() {
        m_values = loadProcessValues(qEnvironmentVariable("MOQIAN_BIN_DIR"), m_messages);
    }

    void startsWithTheDefaults() {
        SignatureDocument document(scanCatalog(m_values.appDir), m_values);
        MainWindow w(m_values, document, m_messages, m_fonts);
        const WindowParts p(w);
        QCOMPARE(p.styleBox->currentText(), QStringLiteral("公文签"));
        QCOMPARE(p.backgroundBox->currentIndex(), 1);
        QCOMPARE(p.sizeBox->currentText(), QStringLiteral("72"));
        QCOMPARE(p.sizeBox->count(), 19);
        QCOMPARE(p.inkSwatch->color(), QColor(Qt::black));
        QVERIFY(m_messages.warnings.isEmpty());
    }

    // Once the window is on the screen it loads the chosen style's fonts, so the first name typed
    // does not wait for them.
    void fontsAreLoadedBeforeTheFirstName() {
        const int families = int(QFontDatabase::families().size());
        SignatureDocument document(scanCatalog(m_values.appDir), m_values);
        MainWindow w(m_values, document, m_messages, m_fonts);
        QCOMPARE(int(QFontDatabase::families().size()), families);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTRY_VERIFY(QFontDatabase::families().size() > families);
    }

    void typingANameDrawsIt() {
        SignatureDocument document(scanCatalog(m_values.appDir), m_values);
        MainWindow w(m_values, document, m_messages, m_fonts);
        const WindowParts p(w);
        const QImage before = w.canvas().image();
        p.chineseName->setText(QStringLiteral("张三"));
        QVERIFY(w.canvas().image() != before);
        // Emptying the box keeps the last drawing.
        const QImage drawn = w.canvas().image();
        p.chineseName->clear();
        QCOMPARE(w.canvas().image(), drawn);
    }

    // With only the Chinese name typed an English style draws it in pinyin, which the 英文 box
    // shows as its placeholder; a typed English name wins, and emptying the box gives way again.
    void englishStyleDrawsThePinyinName() {
        SignatureDocument document(scanCatalog(m_values.appDir), m_values);
        MainWindow w(m_values, document, m_messages, m_fonts);
        const WindowParts p(w);
        p.chooseStyle(QStringLiteral("英文签"));
        const QImage blank = w.canvas().image();
        p.chineseName->setText(QStringLiteral("张三丰"));
        QCOMPARE(p.latinName->placeholderText(), QStringLiteral("Zhang Sanfeng"));
        const QImage pinyin = w.canvas().image();
        QVERIFY(pinyin != blank);
        p.latinName->setText(QStringLiteral("Smith"));
        QVERIFY(w.canvas().image() != pinyin);
        p.latinName->setText(QStringLiteral("Zhang Sanfeng"));
        QCOMPARE(w.canvas().image(), pinyin);
        p.latinName->setText(QStringLiteral("Smith"));
        p.latinName->clear();
        QCOMPARE(w.canvas().image(), pinyin);
        p.chineseName->setText(QStringLiteral("欧阳娜娜"));
        QCOMPARE(p.latinName->placeholderText(), QStringLiteral("Ouyang Nana"));
    }

    // Building the window draws once, with the defaults; an unchanged choice draws nothing anew.
    void drawsOnlyWhatChanged() {
        SignatureDocument document(scanCatalog(m_values.appDir), m_values);
        MainWindow w(m_values, document, m_messages, m_fonts);
        const WindowParts p(w);
        int drawings = 0;
        connect(&w.document(), &SignatureDocument::changed, [&] { ++drawings; });
        p.chineseName->setText(QStringLiteral("张三"));
        QCOMPARE(drawings, 1);
        WindowParts::choose(p.styleBox, p.styleBox->currentIndex());
        WindowParts::choose(p.backgroundBox, p.backgroundBox->currentIndex());
        QCOMPARE(drawings, 1);
        p.chooseStyle(QStringLiteral("楷体"));
        QCOMPARE(drawings, 2);
    }

    void choosingASealStyleAppliesItsRule() {
        SignatureDocument document(scanCatalog(m_values.appDir), m_values);
        MainWindow w(m_values, document, m_messages, m_fonts);
        const WindowParts p(w);
        p.chooseStyle(kSealStyle);
        QCOMPARE(p.sizeBox->currentText(), QStringLiteral("48"));
        QCOMPARE(p.inkSwatch->color(), QColor(192, 0, 0));
    }

    void dragMovesTheSignature() {
        SignatureDocument document(scanCatalog(m_values.appDir), m_values);
        MainWindow w(m_values, document, m_messages, m_fonts);
        const WindowParts p(w);
        p.chooseStyle(QStringLiteral("楷体"));
        p.chineseName->setText(QStringLiteral("张三"));
        const float left = p.dragHandle->rectTwips().left();
        const float top = p.dragHandle->rectTwips().top();
        p.pressHandle(150, 150);
        QVERIFY(p.dragHandle->borderVisible());
        p.dragHandleTo(450, 300);
        QCOMPARE(p.dragHandle->rectTwips().left(), left + 300);
        QCOMPARE(p.dragHandle->rectTwips().top(), top + 150);
        p.dragHandleTo(900, 900, Qt::RightButton); // right button: nothing moves
        QCOMPARE(p.dragHandle->rectTwips().left(), left + 300);
        p.releaseHandle();
        QVERIFY(!p.dragHandle->borderVisible());
    }

    // A drag is honoured wherever it ends: at the canvas's top or left edge (−1 twips included)
    // and beyond it; the text never jumps back to its default place.
    void dragToTheEdgeIsHonoured_data() {
        QTest::addColumn<QString>("style");
        QTest::addColumn<int>("left"); // where the handle's left should end, in twips
        QTest::addColumn<int>("top");
        QTest::newRow("top edge, three fonts") << "公文签" << 0 << -1;
        QTest::newRow("left edge, three fonts") << "公文签" << -1 << 300;
        QTest::newRow("corner, one font") << "楷体" << -1 << -1;
        QTest::newRow("beyond, seal") << QString(kSealStyle) << -900 << -600;
    }
    void dragToTheEdgeIsHonoured() {
        QFETCH(QString, style);
        QFETCH(int, left);
        QFETCH(int, top);
        SignatureDocument document(scanCatalog(m_values.appDir), m_values);
        MainWindow w(m_values, document, m_messages, m_fonts);
        const WindowParts p(w);
        p.chooseStyle(style);
        p.chineseName->setText(QStringLiteral("张三"));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        DragHandle* handle = p.dragHandle;
        // Pointer positions in the handle's pixels; a move may end between pixels.
        const QPointF grab(5, 5);
        const QPointF by((left - handle->rectTwips().left()) / 15.0,
                         (top - handle->rectTwips().top()) / 15.0);
        auto send = [&](QEvent::Type type, QPointF local, Qt::MouseButtons buttons) {
            QMouseEvent event(type, local, handle->mapToGlobal(local), Qt::LeftButton, buttons,
                              Qt::NoModifier);
            QApplication::sendEvent(handle, &event);
        };
        send(QEvent::MouseButtonPress, grab, Qt::LeftButton);
        send(QEvent::MouseMove, grab + by, Qt::LeftButton);
        QCOMPARE(qRound(handle->rectTwips().left()), left);
        QCOMPARE(qRound(handle->rectTwips().top()), top);
        // A further small move goes on from there.
        send(QEvent::MouseMove, grab + QPointF(1, 1), Qt::LeftButton);
        QCOMPARE(qRound(handle->rectTwips().left()), left + 15);
        QCOMPARE(qRound(handle->rectTwips().top()), top + 15);
        send(QEvent::MouseButtonRelease, grab + QPointF(1, 1), Qt::NoButton);
    }

    // A fixed window whose controls each have their own place inside it, the canvas showing the
    // whole 388 × 261 picture that is saved and printed.
    void fixedLayout() {
        SignatureDocument document(scanCatalog(m_values.appDir), m_values);
        MainWindow w(m_values, document, m_messages, m_fonts);
        const WindowParts p(w);
        QCOMPARE(w.size(), QSize(719, 459));
        QCOMPARE(w.minimumSize(), w.maximumSize());
        QVERIFY(!(w.windowFlags() & Qt::WindowMaximizeButtonHint));
        QCOMPARE(p.canvasView->size(), w.canvas().image().size());
        const QList<QWidget*> controls{p.styleBox,    p.backgroundBox, p.sizeBox,    p.chineseName,
                                       p.latinName,   p.inkSwatch,     p.canvasView, p.saveButton,
                                       p.printButton, p.aboutLink,     p.helpLink,   p.moreLink};
        for (QWidget* control : controls) {
            QVERIFY2(w.rect().contains(control->geometry()), qPrintable(control->objectName()));
            for (QWidget* other : controls)
                QVERIFY2(control == other || !control->geometry().intersects(other->geometry()),
                         qPrintable(control->objectName() + " / " + other->objectName()));
        }
        QVERIFY(p.sizeBox->isEditable());
        QVERIFY(!p.styleBox->isEditable() && !p.backgroundBox->isEditable());
        // The one tooltip is the drag handle's.
        for (QWidget* child : w.findChildren<QWidget*>())
            if (child != p.dragHandle)
                QVERIFY2(child->toolTip().isEmpty(), qPrintable(child->objectName()));
        QCOMPARE(p.dragHandle->toolTip(), QStringLiteral("按住文字可以拖动到你想要的位置哦"));
        for (QWidget* area :
             {static_cast<QWidget*>(p.dragHandle), static_cast<QWidget*>(p.saveButton),
              static_cast<QWidget*>(p.printButton), static_cast<QWidget*>(p.aboutLink),
              static_cast<QWidget*>(p.helpLink), static_cast<QWidget*>(p.moreLink)})
            QCOMPARE(area->cursor().shape(), Qt::PointingHandCursor);
    }

    void tabOrderFromTheNameBox() {
        SignatureDocument document(scanCatalog(m_values.appDir), m_values);
        MainWindow w(m_values, document, m_messages, m_fonts);
        const WindowParts p(w);
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // A new window waits for a name.
        QCOMPARE(QApplication::focusWidget(), p.chineseName);
        // Every control in reading order, the two link areas last, and round again.
        const QList<QWidget*> expected{p.latinName, p.canvasView, p.styleBox,   p.backgroundBox,
                                       p.inkSwatch, p.sizeBox,    p.saveButton, p.printButton,
                                       p.moreLink,  p.helpLink,   p.chineseName};
        for (QWidget* next : expected) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* focused = QApplication::focusWidget();
            // The editable size box's own line edit stands for the box.
            if (focused && focused->parentWidget() == p.sizeBox)
                focused = p.sizeBox;
            QCOMPARE(focused, next);
        }
    }

    void colourDialogOkAndCancel() {
        QColor offered;
        ColorDialogAnswer answer{1, QColor(0, 0, 200)};
        WindowServices services;
        services.colorDialog = [&](QWidget*, const QColor& initial) {
            offered = initial;
            return answer;
        };
        SignatureDocument document(scanCatalog(m_values.appDir), m_values);
        MainWindow w(m_values, document, m_messages, m_fonts, services);
        const WindowParts p(w);
        QTest::mouseClick(p.inkSwatch, Qt::LeftButton);
        QCOMPARE(offered, QColor(Qt::black));
        QCOMPARE(p.inkSwatch->color(), QColor(0, 0, 200));
        // Cancel keeps the colour yet still redraws at the default place.
        p.chineseName->setText(QStringLiteral("张三"));
        const float left = p.dragHandle->rectTwips().left();
        p.pressHandle(0, 0);
        p.dragHandleTo(600, 0);
        p.releaseHandle();
        // A dragged signature is drawn at whole twips; a centred one may sit on a half.
        QCOMPARE(p.dragHandle->rectTwips().left(), float(roundHalfEven(left + 600)));
        answer = {0, Qt::green};
        QTest::mouseClick(p.inkSwatch, Qt::LeftButton);
        QCOMPARE(p.inkSwatch->color(), QColor(0, 0, 200));
        QCOMPARE(p.dragHandle->rectTwips().left(), left);
    }

    // The swatch opens the real colour dialog in the middle of the screen, on the current ink;
    // closing it leaves the ink as it was.
    void colourDialogOpensCentredOnTheInk() {
        SignatureDocument document(scanCatalog(m_values.appDir), m_values);
        MainWindow w(m_values, document, m_messages, m_fonts);
        const WindowParts p(w);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QPoint centre;
        QColor offered;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            centre = dialog->frameGeometry().center();
            offered = dialog->currentColor();
            dialog->reject();
        });
        QTest::mouseClick(p.inkSwatch, Qt::LeftButton);
        // Within a few pixels: a frame's halves may differ by one, and rounding adds one more.
        const QPoint off = centre - w.screen()->geometry().center();
        QVERIFY2(qAbs(off.x()) <= 3 && qAbs(off.y()) <= 3,
                 qPrintable(QStringLiteral("%1,%2 off the centre").arg(off.x()).arg(off.y())));
        QCOMPARE(offered, QColor(Qt::black));
        QCOMPARE(p.inkSwatch->color(), QColor(Qt::black));
    }

    void sealDragShowsNoBorder() {
        SignatureDocument document(scanCatalog(m_values.appDir), m_values);
        MainWindow w(m_values, document, m_messages, m_fonts);
        const WindowParts p(w);
        p.chooseStyle(kSealIntaglioStyle);
        p.chineseName->setText(QStringLiteral("张三"));
        p.pressHandle(30, 45);
        QVERIFY(!p.dragHandle->borderVisible());
        // Left and right together: no new grab point is taken, the drag goes on from (30, 45).
        p.pointer(QEvent::MouseButtonPress, Qt::RightButton, Qt::LeftButton | Qt::RightButton, 90,
                  90);
        const QRectF before = p.dragHandle->rectTwips();
        p.dragHandleTo(30 + 150, 45);
        QCOMPARE(p.dragHandle->rectTwips().left(), before.left() + 150);
    }

    void typedSizeDrawsOnEnterOnly() {
        SignatureDocument document(scanCatalog(m_values.appDir), m_values);
        MainWindow w(m_values, document, m_messages, m_fonts);
        const WindowParts p(w);
        p.chooseStyle(QStringLiteral("楷体"));
        p.chineseName->setText(QStringLiteral("张三"));
        const float height = p.dragHandle->rectTwips().height();
        p.sizeBox->setCurrentText(QStringLiteral("36"));
        QCOMPARE(p.dragHandle->rectTwips().height(), height);
        QTest::keyClick(p.sizeBox->lineEdit(), Qt::Key_Left);
        QCOMPARE(p.dragHandle->rectTwips().height(), height);
        QTest::keyClick(p.sizeBox->lineEdit(), Qt::Key_Return);
        QVERIFY(p.dragHandle->rectTwips().height() < height * 0.6);
    }

    void choosingABackgroundShowsIt() {
        SignatureDocument document(scanCatalog(m_values.appDir), m_values);
        MainWindow w(m_values, document, m_messages, m_fonts);
        const WindowParts p(w);
        const QImage before = w.canvas().image();
        p.backgroundBox->setCurrentIndex(0);
        WindowParts::choose(p.backgroundBox, p.backgroundBox->currentIndex());
        QVERIFY(w.canvas().image() != before);
    }

    // The frameless name boxes and the canvas sit on white fields of the skin, wherever the
    // window places them and at any pixel density; the rest of the skin is dark.
    void skinFieldsAtEveryDensity_data() {
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("1x") << 1.0;
        QTest::newRow("2x") << 2.0;
    }
    void skinFieldsAtEveryDensity() {
        QFETCH(qreal, ratio);
        SignatureDocument document(scanCatalog(m_values.appDir), m_values);
        MainWindow w(m_values, document, m_messages, m_fonts);
        const WindowParts p(w);
        const QPixmap skin = paintSkin(ratio);
        QVERIFY(skin.deviceIndependentSize().width() >= w.width());
        QVERIFY(skin.deviceIndependentSize().height() >= w.height());
        const QImage image = skin.toImage();
        for (const QWidget* field :
             {static_cast<QWidget*>(p.chineseName), static_cast<QWidget*>(p.latinName),
              static_cast<QWidget*>(p.canvasView)}) {
            const QRect r = field->geometry().adjusted(1, 1, -1, -1);
            for (const QPoint at : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()})
                QVERIFY2(image.pixelColor(at * ratio) == QColor(Qt::white),
                         qPrintable(field->objectName()));
        }
        QVERIFY(image.pixelColor(QPoint(10, 10) * ratio).lightness() < 80);
    }
};

QTEST_MAIN(TestMainWindow)
#include "test_mainwindow.moc"
