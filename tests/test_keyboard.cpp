/*
 * Drives the main window by keyboard and through Qt's accessibility layer, without a mouse
 * wherever the window allows it. Each test builds a SignatureDocument from the scanned catalog and
 * a MainWindow over it, then reaches its controls through WindowParts, by object name where a row
 * names one. Where a key or press must show an outcome, WindowServices gets lambdas that record a
 * word instead of opening the colour, save or print dialog, and PageRecorder catches the file
 * pages the window hands to QDesktopServices. The process values, fonts and recorded messages are
 * made once and shared by every test.
 */
#include "RecordingMessages.h"
#include "WindowParts.h"
#include "app/Rounding.h"
#include "catalog/Catalog.h"
#include "document/SignatureDocument.h"
#include "render/FontLibrary.h"
#include "render/Picture.h"
#include "ui/MainWindow.h"

#include <QAccessible>
#include <QDesktopServices>
#include <QTest>
#include <QUrl>

using namespace moqian;

namespace {

// Receives the pages the window asks the desktop to open.
class PageRecorder : public QObject {
    Q_OBJECT
  public:
    // Each URL handed to `open`, in the order the window asked for them.
    QList<QUrl> opened;
  public slots:
    // Must stay a slot named `open`: setUrlHandler is given this name as a string and calls it by
    // name.
    void open(const QUrl& url) { opened << url; }
};

// Searches only the twelve controls listed here, in that order, and returns the first whose object
// name equals `name`.
QWidget* control(const WindowParts& p, const QString& name) {
    for (QWidget* widget : std::initializer_list<QWidget*>{
             p.chineseName, p.latinName, p.canvasView, p.styleBox, p.backgroundBox, p.inkSwatch,
             p.sizeBox, p.saveButton, p.printButton, p.moreLink, p.helpLink, p.aboutLink})
        if (widget->objectName() == name)
            return widget;
    // No listed control has that object name.
    return nullptr;
}

// What a screen reader says a control is: its name, or for a list the label that points at it.
QString spokenName(QAccessibleInterface* face) {
    // Only the first label relation is used when several exist; a control with none is named by
    // its own text.
    const auto labels = face->relations(QAccessible::Label);
    return labels.isEmpty() ? face->text(QAccessible::Name)
                            : labels.first().first->text(QAccessible::Name);
}

} // namespace

// The window without a mouse: Tab, the keys of each control and what assistive technology sees.
class TestKeyboard : public QObject {
    Q_OBJECT
    // The process's one font library, as `main` makes it.
    FontLibrary m_fonts;
    ProcessValues m_values;
    RecordingMessages m_messages;

    // Key clicks and focus checks need the window to be the active one, so this waits until the
    // window system has activated it.
    static void showActive(MainWindow& w) {
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
    }

  private slots:
    void initTestCase() {
        // MOQIAN_BIN_DIR locates the built program; anything reported while loading goes to
        // m_messages.
        m_values = loadProcessValues(qEnvironmentVariable("MOQIAN_BIN_DIR"), m_messages);
    }

    void accessibleNames_data() {
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("name");
        // Held as an int so it compares with `int(face->role())` in the test.
        QTest::addColumn<int>("role");
        const int text = QAccessible::EditableText;
        const int list = QAccessible::ComboBox;
        const int button = QAccessible::Button;
        const int link = QAccessible::Link;
        QTest::newRow("姓名") << "chineseNameEdit"
                              << "姓名" << text;
        QTest::newRow("英文") << "latinNameEdit"
                              << "英文" << text;
        // The canvas is a client area, not a text, list or button, and its spoken name differs
        // from its object name.
        QTest::newRow("canvas") << "canvasView"
                                << "签名画布" << int(QAccessible::Client);
        QTest::newRow("款式") << "styleBox"
                              << "款式" << list;
        QTest::newRow("背景") << "backgroundBox"
                              << "背景" << list;
        QTest::newRow("字颜色") << "inkSwatch"
                                << "字颜色" << button;
        QTest::newRow("字大小") << "sizeBox"
                                << "字大小" << list;
        QTest::newRow("保存签名") << "saveButton"
                                  << "保存签名" << button;
        QTest::newRow("打印签名") << "printButton"
                                  << "打印签名" << button;
        QTest::newRow("关于墨签") << "moreLink"
                                  << "关于墨签" << link;
        QTest::newRow("使用帮助") << "helpLink"
                                  << "使用帮助" << link;
        // The logo's object is aboutLink, but it is spoken as 墨签.
        QTest::newRow("logo") << "aboutLink"
                              << "墨签" << link;
    }
    void accessibleNames() {
        QFETCH(QString, object);
        QFETCH(QString, name);
        QFETCH(int, role);
        SignatureDocument document(scanCatalog(m_values.appDir), m_values);
        MainWindow w(m_values, document, m_messages, m_fonts);
        QWidget* widget = control(WindowParts(w), object);
        QVERIFY(widget);
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
        QVERIFY(face && face->isValid());
        // Checks the name as read through the label relation and, below, the widget's own
        // accessible name, so both must carry the same words.
        QCOMPARE(spokenName(face), name);
        QCOMPARE(widget->accessibleName(), name);
        QCOMPARE(int(face->role()), role);
        const QString description = face->text(QAccessible::Description);
        // The description must be at least four characters long and start at or above U+4E00,
        // where the CJK Unified Ideographs begin, so a Latin or empty description fails.
        QVERIFY2(description.size() >= 4 && description.at(0).unicode() >= 0x4e00,
                 qPrintable(description));
        // Everything but the logo, which opens the same page as 关于墨签, is reached with Tab.
        QCOMPARE(face->state().focusable, object != QLatin1String("aboutLink"));
    }

    // A closed window takes its controls out of what assistive technology can reach; a control
    // left behind would answer for whatever widget is made at its address next.
    void closedWindowLeavesNoAccessibleControl() {
        // Filled inside the block so the window and document are destroyed at its closing brace,
        // before any id is looked up.
        QList<QAccessible::Id> ids;
        {
            SignatureDocument document(scanCatalog(m_values.appDir), m_values);
            MainWindow w(m_values, document, m_messages, m_fonts);
            const WindowParts p(w);
            for (QWidget* widget :
                 {static_cast<QWidget*>(p.saveButton), static_cast<QWidget*>(p.chineseName),
                  static_cast<QWidget*>(p.styleBox)})
                ids << QAccessible::uniqueId(QAccessible::queryAccessibleInterface(widget));
        }
        // A null interface for each id shows the control was unregistered when its widget went
        // away.
        for (QAccessible::Id id : ids)
            QVERIFY(!QAccessible::accessibleInterface(id));
    }

    // Enter and Space on a focused link, button or the swatch, and the press action of
    // assistive technology, do what a click does.
    void pressKeysAct_data() {
        QTest::addColumn<QString>("object");
        QTest::addColumn<int>("key"); // 0: the accessible press action
        QTest::addColumn<QString>("outcome");
        // Three ways to press for each of five controls: fifteen rows.
        for (const auto& [key, label] :
             {std::pair{int(Qt::Key_Return), "Enter"}, std::pair{int(Qt::Key_Space), "Space"},
              std::pair{0, "press action"}}) {
            // Row names read, for example, "保存签名 by Space".
            const QByteArray suffix = QByteArray(" by ") + label;
            // For links the outcome is the page's path relative to appDir, as the test strips it
            // from the opened URL.
            QTest::newRow("关于墨签" + suffix) << "moreLink" << key << "pages/index.html";
            QTest::newRow("使用帮助" + suffix) << "helpLink" << key << "pages/help.html";
            QTest::newRow("字颜色" + suffix) << "inkSwatch" << key << "colour";
            QTest::newRow("保存签名" + suffix) << "saveButton" << key << "save";
            QTest::newRow("打印签名" + suffix) << "printButton" << key << "print";
        }
    }
    void pressKeysAct() {
        QFETCH(QString, object);
        QFETCH(int, key);
        QFETCH(QString, outcome);
        QStringList happened;
        // Every lambda captures `happened` by reference and records one word; the colour answer
        // hands back the unchanged ink.
        WindowServices services;
        services.colorDialog = [&](QWidget*, const QColor& ink) {
            happened << "colour";
            return ColorDialogAnswer{0, ink};
        };
        services.saveDialog = [&](const SaveDialogRequest&) {
            happened << "save";
            return SaveDialogAnswer{};
        };
        services.printer = [&](const QImage&, QSizeF) {
            happened << "print";
            return PrintOutcome{true, 0, {}};
        };
        PageRecorder pages;
        // File URLs the window opens go to pages.open instead of the desktop.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &pages, "open");
        SignatureDocument document(scanCatalog(m_values.appDir), m_values);
        MainWindow w(m_values, document, m_messages, m_fonts, services);
        showActive(w);
        QWidget* widget = control(WindowParts(w), object);
        // TabFocusReason makes the focus look as if it arrived by Tab.
        widget->setFocus(Qt::TabFocusReason);
        QVERIFY(widget->hasFocus());
        if (key)
            QTest::keyClick(widget, Qt::Key(key));
        else
            QAccessible::queryAccessibleInterface(widget)->actionInterface()->doAction(
                QAccessibleActionInterface::pressAction());
        // Removed before `pages` goes out of scope, so the handler never points at a destroyed
        // object.
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        for (const QUrl& page : pages.opened)
            happened << page.toLocalFile().mid(m_values.appDir.size());
        // Exactly one outcome: a key that both opened a page and a dialog, or acted twice, fails.
        QCOMPARE(happened, QStringList{outcome});
    }

    // With the canvas focused the arrow keys move the signature as a drag does: a pixel (15
    // twips), ten with Shift, from wherever it stands, off the canvas included.
    void arrowKeysMoveTheSignature_data() {
        QTest::addColumn<bool>("fromOrigin"); // else from the default place
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("shift");
        QTest::addColumn<QPoint>("by");
        // 15 twips is one pixel, so Shift gives 150.
        QTest::newRow("right") << false << int(Qt::Key_Right) << false << QPoint(15, 0);
        QTest::newRow("down") << false << int(Qt::Key_Down) << false << QPoint(0, 15);
        QTest::newRow("shift left") << false << int(Qt::Key_Left) << true << QPoint(-150, 0);
        QTest::newRow("shift up") << false << int(Qt::Key_Up) << true << QPoint(0, -150);
        // From the origin {0, 0}, Left gives {-15, 0}: the move is not clamped to the canvas.
        QTest::newRow("left off the edge") << true << int(Qt::Key_Left) << false << QPoint(-15, 0);
        QTest::newRow("shift up off the edge")
            << true << int(Qt::Key_Up) << true << QPoint(0, -150);
    }
    void arrowKeysMoveTheSignature() {
        QFETCH(bool, fromOrigin);
        QFETCH(int, key);
        QFETCH(bool, shift);
        QFETCH(QPoint, by);
        SignatureDocument document(scanCatalog(m_values.appDir), m_values);
        MainWindow w(m_values, document, m_messages, m_fonts);
        const WindowParts p(w);
        p.chineseName->setText(QStringLiteral("张三丰"));
        if (fromOrigin)
            document.moveTextTo({0, 0});
        showActive(w);
        // A click near the corner focuses the canvas without landing on the text.
        QTest::mouseClick(p.canvasView, Qt::LeftButton, {}, QPoint(3, 3));
        QCOMPARE(QApplication::focusWidget(), p.canvasView);
        const QRectF before = p.dragHandle->rectTwips();
        // The handle's rect is in fractional twips; it is rounded half to even before the step, so
        // a left of 1234.5 gives 1234 and Right gives 1249.
        const QPoint to = QPoint(roundHalfEven(before.left()), roundHalfEven(before.top())) + by;
        QTest::keyClick(p.canvasView, Qt::Key(key), shift ? Qt::ShiftModifier : Qt::NoModifier);
        // The document must hold an absolute position, not its default placement.
        QCOMPARE(document.placement(), TextPlacement::at(to.x(), to.y()));
        QCOMPARE(p.dragHandle->rectTwips().topLeft(), QPointF(to));
        QCOMPARE(p.dragHandle->rectTwips().size(), before.size());
        // The canvas must have redrawn: its image equals a fresh render of the moved document.
        QCOMPARE(w.canvas().image(), renderPicture(document.drawingInputs(), m_fonts, {}));
        QCOMPARE(QApplication::focusWidget(), p.canvasView);
    }

    // A click on the canvas, or on the signature itself, gives the canvas the focus, which shows
    // as a gold frame on the screen and never in the picture that is saved, printed or copied.
    void focusedCanvasShowsAFrameOnTheScreenOnly_data() {
        QTest::addColumn<bool>("onTheText");
        QTest::newRow("paper") << false;
        QTest::newRow("text") << true;
    }
    void focusedCanvasShowsAFrameOnTheScreenOnly() {
        QFETCH(bool, onTheText);
        QList<QImage> printed;
        WindowServices services;
        services.printer = [&](const QImage& picture, QSizeF) {
            printed << picture;
            return PrintOutcome{true, 0, {}};
        };
        SignatureDocument document(scanCatalog(m_values.appDir), m_values);
        MainWindow w(m_values, document, m_messages, m_fonts, services);
        const WindowParts p(w);
        p.chineseName->setText(QStringLiteral("张三丰"));
        showActive(w);
        // A pixel one column in from the left at mid-height, where the focus frame is drawn.
        const QPoint edge(1, p.canvasView->height() / 2);
        const QColor paper = p.canvasView->grab().toImage().pixelColor(edge);
        // Printed before the canvas has focus, as the reference picture.
        QTest::keyClick(&w, Qt::Key_P, Qt::ControlModifier);
        if (onTheText)
            QTest::mouseClick(p.dragHandle, Qt::LeftButton, {}, p.dragHandle->rect().center());
        else
            QTest::mouseClick(p.canvasView, Qt::LeftButton, {}, QPoint(3, 3));
        QCOMPARE(QApplication::focusWidget(), p.canvasView);
        const QImage shown = p.canvasView->grab().toImage();
        QVERIFY(shown.pixelColor(edge) != paper);
        // The frame's hue lies within 10 of the gold QColor(200, 164, 98).
        QVERIFY(qAbs(shown.pixelColor(edge).hue() - QColor(200, 164, 98).hue()) < 10);
        QTest::keyClick(&w, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(printed.size(), 2);
        // Printing with the canvas focused gives the same picture, so the frame never reaches the
        // printout.
        QCOMPARE(printed[1], printed[0]);
        p.chineseName->setFocus();
        // With focus elsewhere the edge pixel is the paper's colour again.
        QCOMPARE(p.canvasView->grab().toImage().pixelColor(edge), paper);
    }
};

QTEST_MAIN(TestKeyboard)
#include "test_keyboard.moc"
