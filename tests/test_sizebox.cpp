// The size box driven with the keyboard, as a user types into it.
#include "RecordingMessages.h"
#include "WindowParts.h"
#include "catalog/FileNames.h"
#include "document/SignatureDocument.h"
#include "ui/MainWindow.h"
#include "ui/SizeBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

using namespace moqian;

namespace {

void showActive(MainWindow& w) {
    w.show();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
}

// Key presses that carry text, as a keyboard or an input method's commit sends them; QTest's own
// helpers only carry Latin-1.
void typeText(QWidget* target, const QString& text) {
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &release);
    }
}

// Replaces the box's text the way a user does: select all, type, Enter.
void typeSize(MainWindow& w, const QString& text) {
    const WindowParts p(w);
    p.sizeBox->setFocus();
    QLineEdit* edit = p.sizeBox->lineEdit();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    typeText(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

// Picks a style by typing its first character into the focused style list, again until it shows.
void chooseStyleByKey(MainWindow& w, const QString& style) {
    const WindowParts p(w);
    p.styleBox->setFocus();
    for (int i = 0; i < p.styleBox->count() && p.styleBox->currentText() != style; ++i)
        typeText(p.styleBox, style.left(1));
    QCOMPARE(p.styleBox->currentText(), style);
}

} // namespace

class TestSizeBox : public QObject {
    Q_OBJECT
    // The process's one font library, as `main` makes it.
    FontLibrary m_fonts;
    ProcessValues m_values;
    RecordingMessages m_messages;

  private slots:
    void initTestCase() {
        m_values = loadProcessValues(qEnvironmentVariable("MOQIAN_BIN_DIR"), m_messages);
    }

    // Sizes that begin like a longer listed size stay as typed.
    void typedSizeIsDrawnAsTyped_data() {
        QTest::addColumn<QString>("typed");
        for (const char* size : {"1", "2", "3", "4", "13", "14", "16", "17", "19", "7.5"})
            QTest::newRow(size) << QString::fromLatin1(size);
    }
    void typedSizeIsDrawnAsTyped() {
        QFETCH(QString, typed);
        MainWindow w(m_values, m_messages, m_fonts);
        const WindowParts p(w);
        p.chineseName->setText(QStringLiteral("张三"));
        showActive(w);
        typeSize(w, typed);
        QCOMPARE(p.sizeBox->currentText(), typed);
        QCOMPARE(w.document().pointSize(), typed.toDouble());
    }

    // Up and Down step from the size shown, whether it was set at start-up, by a style's cap or
    // typed, and the list's current entry follows.
    void arrowKeysStepFromTheShownSize_data() {
        QTest::addColumn<QString>("style"); // chosen first, empty for none
        QTest::addColumn<QString>("typed"); // typed first, empty for none
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("start, down") << ""
                                     << "" << int(Qt::Key_Down) << "100";
        QTest::newRow("start, up") << ""
                                   << "" << int(Qt::Key_Up) << "48";
        QTest::newRow("capped to 48, down") << kSealStyle << "" << int(Qt::Key_Down) << "72";
        QTest::newRow("capped to 48, up") << kSealStyle << "" << int(Qt::Key_Up) << "36";
        QTest::newRow("typed 13, down") << ""
                                        << "13" << int(Qt::Key_Down) << "22";
        QTest::newRow("typed 13, up") << ""
                                      << "13" << int(Qt::Key_Up) << "12";
        QTest::newRow("typed 72, up") << ""
                                      << "72" << int(Qt::Key_Up) << "48";
        QTest::newRow("largest, down stays") << ""
                                             << "190" << int(Qt::Key_Down) << "190";
    }
    void arrowKeysStepFromTheShownSize() {
        QFETCH(QString, style);
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(QString, expected);
        MainWindow w(m_values, m_messages, m_fonts);
        const WindowParts p(w);
        p.chineseName->setText(QStringLiteral("张三"));
        showActive(w);
        if (!style.isEmpty())
            chooseStyleByKey(w, style);
        if (!typed.isEmpty())
            typeSize(w, typed);
        p.sizeBox->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QCOMPARE(p.sizeBox->currentText(), expected);
        QCOMPARE(p.sizeBox->itemText(p.sizeBox->currentIndex()), expected);
        QCOMPARE(w.document().pointSize(), expected.toDouble());
    }

    // A style's cap holds for the size actually drawn, however the size was written.
    void capHoldsForTheDrawnSize_data() {
        QTest::addColumn<QStringList>("typed"); // each typed and confirmed in turn
        QTest::addColumn<QString>("textAfter");
        QTest::addColumn<double>("drawnAfter");
        QTest::newRow("exponent") << QStringList{"1e3"} << "48" << 48.0;
        QTest::newRow("full-width digits") << QStringList{"１００"} << "48" << 48.0;
        QTest::newRow("blanks inside") << QStringList{" 1 00"} << "48" << 48.0;
        QTest::newRow("too large to draw") << QStringList{"5000"} << "48" << 48.0;
        QTest::newRow("not a size after 100") << QStringList{"100", "abc"} << "abc" << 48.0;
        QTest::newRow("below the cap stays") << QStringList{"3.6e1"} << "3.6e1" << 36.0;
    }
    void capHoldsForTheDrawnSize() {
        QFETCH(QStringList, typed);
        QFETCH(QString, textAfter);
        QFETCH(double, drawnAfter);
        MainWindow w(m_values, m_messages, m_fonts);
        const WindowParts p(w);
        p.chineseName->setText(QStringLiteral("张三"));
        showActive(w);
        for (const QString& text : typed)
            typeSize(w, text);
        chooseStyleByKey(w, kSealStyle);
        QCOMPARE(p.sizeBox->currentText(), textAfter);
        QCOMPARE(w.document().pointSize(), drawnAfter);
    }
};

QTEST_MAIN(TestSizeBox)
#include "test_sizebox.moc"
