#include "RecordingMessages.h"
#include "render/FaceNames.h"
#include "ui/CanvasView.h"
#include "ui/DragHandle.h"
#include "ui/HotArea.h"
#include "ui/MainWindow.h"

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
};

QTEST_MAIN(TestMainWindow)
#include "test_mainwindow.moc"
