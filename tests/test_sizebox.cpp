// The size box driven with the keyboard, as a user types into it.
#include "RecordingMessages.h"
#include "WindowParts.h"
#include "catalog/Catalog.h"
#include "catalog/FileNames.h"
#include "document/SignatureDocument.h"
#include "ui/MainWindow.h"
#include "ui/SizeBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <memory>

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
        SignatureDocument document(scanCatalog(m_values.appDir), m_values);
        MainWindow w(m_values, document, m_messages, m_fonts);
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
        SignatureDocument document(scanCatalog(m_values.appDir), m_values);
        MainWindow w(m_values, document, m_messages, m_fonts);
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

    // After an unusable size and Enter the box shows the size in use again, selected, so the next
    // typing replaces it; the canvas and the box agree.
    void unusableSizeShowsTheSizeInUse_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("abc") << "72"
                             << "abc"
                             << "72";
        QTest::newRow("minus five") << "36"
                                    << "-5"
                                    << "36";
        QTest::newRow("zero") << "13"
                              << "0"
                              << "13";
        QTest::newRow("empty") << "100"
                               << ""
                               << "100";
    }
    void unusableSizeShowsTheSizeInUse() {
        QFETCH(QString, before);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        SignatureDocument document(scanCatalog(m_values.appDir), m_values);
        MainWindow w(m_values, document, m_messages, m_fonts);
        const WindowParts p(w);
        p.chineseName->setText(QStringLiteral("张三"));
        showActive(w);
        typeSize(w, before);
        typeSize(w, typed);
        QCOMPARE(p.sizeBox->currentText(), shown);
        QCOMPARE(w.document().pointSize(), shown.toDouble());
        QCOMPARE(p.sizeBox->lineEdit()->selectedText(), shown);
        typeText(p.sizeBox->lineEdit(), QStringLiteral("24"));
        QCOMPARE(p.sizeBox->currentText(), QStringLiteral("24"));
    }

    // Closing the window while the size box holds a typed, unconfirmed size draws nothing more.
    void closingWithATypedSize() {
        SignatureDocument document(scanCatalog(m_values.appDir), m_values);
        auto w = std::make_unique<MainWindow>(m_values, document, m_messages, m_fonts);
        const WindowParts p(*w);
        p.chineseName->setText(QStringLiteral("张三"));
        showActive(*w);
        p.sizeBox->setFocus();
        QTest::keyClick(p.sizeBox->lineEdit(), Qt::Key_A, Qt::ControlModifier);
        typeText(p.sizeBox->lineEdit(), QStringLiteral("24"));
        QSignalSpy changed(&document, &SignatureDocument::changed);
        w.reset();
        // The dying box confirmed nothing to the document either.
        QCOMPARE(changed.count(), 0);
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
        QTest::newRow("not a size after 100") << QStringList{"100", "abc"} << "48" << 48.0;
        QTest::newRow("below the cap stays") << QStringList{"3.6e1"} << "3.6e1" << 36.0;
    }
    void capHoldsForTheDrawnSize() {
        QFETCH(QStringList, typed);
        QFETCH(QString, textAfter);
        QFETCH(double, drawnAfter);
        SignatureDocument document(scanCatalog(m_values.appDir), m_values);
        MainWindow w(m_values, document, m_messages, m_fonts);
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
