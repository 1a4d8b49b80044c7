#include "RecordingMessages.h"
#include "app/Rounding.h"
#include "render/FaceNames.h"
#include "ui/CanvasView.h"
#include "ui/DragHandle.h"
#include "ui/HotArea.h"
#include "ui/MainWindow.h"
#include "ui/Skin.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

using namespace moqian;

class TestMainWindow : public QObject {
    Q_OBJECT
    ProcessValues m_values;
    RecordingMessages m_messages;

  private slots:
    void initTestCase() { m_values = Main(qEnvironmentVariable("MOQIAN_BIN_DIR"), m_messages); }

    void startsWithTheDefaults() {
        MainWindow w(m_values, m_messages);
        QCOMPARE(w.cboFont->currentText(), QStringLiteral("公文签"));
        QCOMPARE(w.cboImg->currentIndex(), 1);
        QCOMPARE(w.cboSize->currentText(), QStringLiteral("72"));
        QCOMPARE(w.cboSize->count(), 19);
        QCOMPARE(w.lblColorPreview->color(), QColor(Qt::black));
        QVERIFY(!w.IsLoading);
        QVERIFY(m_messages.warnings.isEmpty());
    }

    void typingANameDrawsIt() {
        MainWindow w(m_values, m_messages);
        const QImage before = w.canvas().image();
        w.txtCN->setText(QStringLiteral("张三"));
        QVERIFY(w.canvas().image() != before);
        // Emptying the box keeps the last drawing.
        const QImage drawn = w.canvas().image();
        w.txtCN->clear();
        QCOMPARE(w.canvas().image(), drawn);
    }

    void noDrawingWhileLoading() {
        MainWindow w(m_values, m_messages);
        w.txtCN->setText(QStringLiteral("张三"));
        const QImage drawn = w.canvas().image();
        w.IsLoading = true;
        w.cboFont->setCurrentIndex(w.cboFont->findText(QStringLiteral("楷体")));
        w.RefreshSignature();
        QCOMPARE(w.canvas().image(), drawn);
    }

    void choosingASealStyleAppliesItsRule() {
        MainWindow w(m_values, m_messages);
        w.cboFont->setCurrentIndex(w.cboFont->findText(kSealStyle));
        w.cboFontClick();
        QCOMPARE(w.cboSize->currentText(), QStringLiteral("48"));
        QCOMPARE(w.lblColorPreview->color(), QColor(192, 0, 0));
    }

    void dragMovesTheSignature() {
        MainWindow w(m_values, m_messages);
        w.cboFont->setCurrentIndex(w.cboFont->findText(QStringLiteral("楷体")));
        w.cboFontClick();
        w.txtCN->setText(QStringLiteral("张三"));
        const float left = w.imgMove->leftTwips();
        const float top = w.imgMove->topTwips();
        w.imgMoveMouseDown(1, 150, 150);
        QVERIFY(w.imgMove->borderVisible());
        w.imgMoveMouseMove(1, 450, 300);
        QCOMPARE(w.imgMove->leftTwips(), left + 300);
        QCOMPARE(w.imgMove->topTwips(), top + 150);
        w.imgMoveMouseMove(2, 900, 900); // right button: nothing moves
        QCOMPARE(w.imgMove->leftTwips(), left + 300);
        w.imgMoveMouseUp();
        QVERIFY(!w.imgMove->borderVisible());
    }

    void fixedLayout() {
        MainWindow w(m_values, m_messages);
        QCOMPARE(w.size(), QSize(719, 459));
        QCOMPARE(w.minimumSize(), w.maximumSize());
        QVERIFY(!(w.windowFlags() & Qt::WindowMaximizeButtonHint));
        QCOMPARE(w.picMain->geometry(), QRect(39, 153, 388, 261));
        QCOMPARE(w.txtCN->geometry(), QRect(96, 109, 97, 19));
        QCOMPARE(w.cboFont->geometry(), QRect(552, 101, 108, 24));
        QVERIFY(w.cboSize->isEditable());
        QVERIFY(!w.cboFont->isEditable() && !w.cboImg->isEditable());
        // The one tooltip is the drag handle's.
        for (QWidget* child : w.findChildren<QWidget*>())
            if (child != w.imgMove)
                QVERIFY2(child->toolTip().isEmpty(), qPrintable(child->objectName()));
        QCOMPARE(w.imgMove->toolTip(), QStringLiteral("按住文字可以拖动到你想要的位置哦"));
        for (QWidget* area :
             {static_cast<QWidget*>(w.imgMove), static_cast<QWidget*>(w.imgSave),
              static_cast<QWidget*>(w.imgPrint), static_cast<QWidget*>(w.imgLogo),
              static_cast<QWidget*>(w.imgHelp), static_cast<QWidget*>(w.imgUrlMore)})
            QCOMPARE(area->cursor().shape(), Qt::PointingHandCursor);
    }

    void tabOrderFromTheNameBox() {
        MainWindow w(m_values, m_messages);
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.txtCN->setFocus();
        const QList<QWidget*> expected{w.txtEN, w.picMain, w.cboFont, w.cboImg, w.cboSize, w.txtCN};
        for (QWidget* next : expected) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* focused = QApplication::focusWidget();
            // The editable size box's own line edit stands for the box.
            if (focused && focused->parentWidget() == w.cboSize)
                focused = w.cboSize;
            QCOMPARE(focused, next);
        }
    }

    void colourDialogOkAndCancel() {
        MainWindow w(m_values, m_messages);
        QColor offered;
        w.colorDialog = [&](QWidget*, const QColor& initial) {
            offered = initial;
            return ColorDialogAnswer{1, QColor(0, 0, 200)};
        };
        w.lblColorPreviewClick();
        QCOMPARE(offered, QColor(Qt::black));
        QCOMPARE(w.ColorDialogResult, QStringLiteral("1"));
        QCOMPARE(w.lblColorPreview->color(), QColor(0, 0, 200));
        // Cancel keeps the colour yet still redraws at the default place.
        w.txtCN->setText(QStringLiteral("张三"));
        const float left = w.imgMove->leftTwips();
        w.imgMoveMouseDown(1, 0, 0);
        w.imgMoveMouseMove(1, 600, 0);
        w.imgMoveMouseUp();
        // A dragged signature is drawn at whole twips; a centred one may sit on a half.
        QCOMPARE(w.imgMove->leftTwips(), float(roundHalfEven(left + 600)));
        w.colorDialog = [](QWidget*, const QColor&) { return ColorDialogAnswer{0, Qt::green}; };
        w.lblColorPreviewClick();
        QCOMPARE(w.ColorDialogResult, QStringLiteral("0"));
        QCOMPARE(w.lblColorPreview->color(), QColor(0, 0, 200));
        QCOMPARE(w.imgMove->leftTwips(), left);
    }

    void dialogCentring() {
        QCOMPARE(centredOn(QRect(0, 0, 1024, 768), QSize(301, 201)), QPoint(361, 283));
        QCOMPARE(centredOn(QRect(1920, 0, 1280, 1024), QSize(500, 400)), QPoint(2310, 312));
    }

    void sealDragShowsNoBorder() {
        MainWindow w(m_values, m_messages);
        w.cboFont->setCurrentIndex(w.cboFont->findText(kSealIntaglioStyle));
        w.cboFontClick();
        w.txtCN->setText(QStringLiteral("张三"));
        w.imgMoveMouseDown(1, 30, 40);
        QVERIFY(!w.imgMove->borderVisible());
        QCOMPARE(w.DragStartX, 30.0f);
        QCOMPARE(w.DragStartY, 40.0f);
        w.imgMoveMouseDown(3, 99, 99); // left and right together: nothing is stored
        QCOMPARE(w.DragStartX, 30.0f);
    }

    void typedSizeDrawsOnEnterOnly() {
        MainWindow w(m_values, m_messages);
        w.cboFont->setCurrentIndex(w.cboFont->findText(QStringLiteral("楷体")));
        w.cboFontClick();
        w.txtCN->setText(QStringLiteral("张三"));
        const float height = w.imgMove->heightTwips();
        w.cboSize->setCurrentText(QStringLiteral("36"));
        QCOMPARE(w.imgMove->heightTwips(), height);
        w.cboSizeKeyDown(Qt::Key_A);
        QCOMPARE(w.imgMove->heightTwips(), height);
        w.cboSizeKeyDown(Qt::Key_Return);
        QVERIFY(w.imgMove->heightTwips() < height * 0.6);
    }

    void choosingABackgroundShowsIt() {
        MainWindow w(m_values, m_messages);
        const QImage before = w.canvas().image();
        w.cboImg->setCurrentIndex(0);
        w.cboImgClick();
        QVERIFY(w.canvas().image() != before);
    }

    // The skin leaves white fields under the name boxes and the canvas, at any pixel density.
    void skinFieldsAtEveryDensity_data() {
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("1x") << 1.0;
        QTest::newRow("2x") << 2.0;
    }
    void skinFieldsAtEveryDensity() {
        QFETCH(qreal, ratio);
        const QPixmap skin = paintSkin(ratio);
        QCOMPARE(skin.deviceIndependentSize(), QSizeF(720, 460));
        QCOMPARE(skin.size(), QSize(720, 460) * ratio);
        const QImage image = skin.toImage();
        for (const QPoint at : {QPoint(92, 105), QPoint(199, 132), QPoint(296, 105),
                                QPoint(424, 132), QPoint(40, 154), QPoint(425, 412)})
            QCOMPARE(image.pixelColor(at * ratio), QColor(Qt::white));
        QVERIFY(image.pixelColor(QPoint(10, 10) * ratio).lightness() < 80);
    }
};

QTEST_MAIN(TestMainWindow)
#include "test_mainwindow.moc"
