/*
 * Drives the main window's canvas menu, keyboard shortcuts, clipboard copying and picture export
 * as a user would. It checks the fonts of popups and dialogs, the clipboard data and the files
 * written. One temporary home and its process values are made in initTestCase and shared by every
 * test, and init empties the recorded messages before each test so warning counts start at zero.
 * Most tests swap in fake dialogs, printer or clipboard writer through WindowServices, so the save
 * and export flows run with no person answering. The dialog tests build an ExportDialog alone and
 * reach its controls by object name.
 */
#include "MenuPick.h"
#include "MenuTools.h"
#include "RecordingMessages.h"
#include "WindowParts.h"
#include "catalog/Catalog.h"
#include "desktop/ExportDialog.h"
#include "desktop/MessageBoxes.h"
#include "document/SignatureDocument.h"
#include "ui/MainWindow.h"

#include <QBuffer>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFontInfo>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QPrinter>
#include <QProcess>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

using namespace moqian;

// Registers ExportChoice with the meta-type system, so it can be a QTest data column and be read
// with QFETCH.
Q_DECLARE_METATYPE(ExportChoice)

using namespace menutools;

// The canvas's context menu, the window's shortcuts, copying and the sharp export, driven as a
// user would.
class TestCanvasMenu : public QObject {
    Q_OBJECT
    // The process's one font library, as `main` makes it.
    FontLibrary m_fonts;
    // These values come from useHomeIn over m_dir. The folder lives for the whole run, so each
    // export row writes into its own subfolder of it.
    ProcessValues m_values;
    RecordingMessages m_messages;
    QTemporaryDir m_dir;

    // A window with a name drawn, shown and active so that its shortcuts work.
    void prepare(MainWindow& w) {
        // The window must be shown and active before key clicks, because its shortcuts fire only
        // in the active window.
        WindowParts(w).chineseName->setText(QStringLiteral("张三丰"));
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
    }

  private slots:
    void initTestCase() {
        // The later checks rely on a Pictures folder existing under the temporary home.
        m_values = useHomeIn(m_dir, m_messages);
        QVERIFY(QDir(m_dir.filePath("home/Pictures")).exists());
    }
    void init() { m_messages = {}; }

    // The canvas's menu, a tool tip and the program's dialogs speak in the lists' face, at a size
    // whose strokes stay apart, not in the platform's small default.
    void menusToolTipsAndDialogsUseTheControlFace() {
        // Fonts are collected from five places and each must match the style box's face at 14
        // pixels or more.
        SignatureDocument document(scanCatalog(m_values.appDir), m_values);
        MainWindow w(m_values, document, m_messages, m_fonts);
        prepare(w);
        const WindowParts p(w);
        QList<std::pair<QString, QFont>> seen;

        // The timer is queued before the event is sent. If the menu handler blocks in a nested
        // loop, the timer still fires inside that loop, records the popup's font and closes it.
        QTimer::singleShot(0, [&] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                seen.append({QStringLiteral("canvas menu"), menu->font()});
                menu->close();
            }
        });
        const QPoint at = p.canvasView->rect().center();
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, p.canvasView->mapToGlobal(at));
        QApplication::sendEvent(p.canvasView, &menuEvent);

        // The tool tip is a separate top-level QTipLabel that can appear later, so the test waits
        // for a visible one and keeps the last one found.
        const QPoint over = p.dragHandle->rect().center();
        QHelpEvent tipEvent(QEvent::ToolTip, over, p.dragHandle->mapToGlobal(over));
        QApplication::sendEvent(p.dragHandle, &tipEvent);
        QWidget* tip = nullptr;
        QVERIFY(QTest::qWaitFor([&] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->inherits("QTipLabel") && top->isVisible())
                    tip = top;
            return tip != nullptr;
        }));
        seen.append({QStringLiteral("tool tip"), tip->font()});

        // The dialogs are only built, not shown, which is enough to read the font they carry.
        const ExportDialog exportDialog(scaled(2, false), {}, &w);
        seen.append({QStringLiteral("export dialog"),
                     exportDialog.findChild<QRadioButton*>(QStringLiteral("png"))->font()});
        QMessageBox box(QMessageBox::Information, kAppTitle, QStringLiteral("保存完毕！"),
                        QMessageBox::Ok, &w);
        seen.append({QStringLiteral("message box"), box.font()});
        QFileDialog saveDialog(&w);
        seen.append({QStringLiteral("save dialog"), saveDialog.font()});

        // If the menu never opened, only four fonts were collected and the test stops here.
        QCOMPARE(seen.size(), 5);
        // QFontInfo reports the face and pixel size actually resolved, not the ones asked for.
        const QString face = QFontInfo(p.styleBox->font()).family();
        for (const auto& [what, font] : seen) {
            const QFontInfo shown(font);
            QVERIFY2(shown.family() == face,
                     qPrintable(QStringLiteral("%1: %2, not %3").arg(what, shown.family(), face)));
            // Chinese needs about 14 pixels for its strokes to stay apart.
            QVERIFY2(shown.pixelSize() >= 14,
                     qPrintable(QStringLiteral("%1: %2 px").arg(what).arg(shown.pixelSize())));
        }
    }

    void copyFromTheMenuGivesTheCanvasAndATransparentPng() {
        SignatureDocument document(scanCatalog(m_values.appDir), m_values);
        MainWindow w(m_values, document, m_messages, m_fonts);
        prepare(w);
        QGuiApplication::clipboard()->clear();
        // The full entry list is pinned in order, so any entry added, removed or moved fails here.
        const QStringList offered =
            pickFromContextMenu(WindowParts(w).canvasView, QStringLiteral("复制"));
        QCOMPARE(offered, (QStringList{"复制", "导出高清图片…", "打印练习帖…", "保存练习帖…",
                                       "全部款式预览…", "", "换一种写法", "尾笔", "演示写法"}));
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        QVERIFY(data && data->hasImage());
        // Both sides are converted to RGB32 so only colour is compared, whatever format the
        // clipboard gives back.
        QCOMPARE(qvariant_cast<QImage>(data->imageData()).convertToFormat(QImage::Format_RGB32),
                 w.canvas().image().convertToFormat(QImage::Format_RGB32));
        // The PNG form keeps transparency: corner (0, 0) must have alpha 0 while some pixels are
        // opaque.
        const QImage png = QImage::fromData(data->data("image/png"), "PNG");
        QCOMPARE(png.size(), w.canvas().image().size());
        QCOMPARE(qAlpha(png.pixel(0, 0)), 0);
        QVERIFY(opaquePixels(png) > 0);
        QVERIFY(m_messages.warnings.isEmpty());
    }

    // Ctrl+C copies the signature from anywhere in the window, clicked into or reached with
    // Tab; only a text box with text selected copies that text instead.
    void ctrlCCopiesWhatHasTheFocus_data() {
        // text holds the text expected on the clipboard, or is empty when the picture is expected.
        // Selection matters only for line edits and for the size box's editor.
        QTest::addColumn<QString>("focus");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<QString>("text"); // empty: the picture
        QTest::newRow("姓名") << "chineseNameEdit" << false << "";
        QTest::newRow("姓名, selected") << "chineseNameEdit" << true << "张三丰";
        QTest::newRow("英文, selected") << "latinNameEdit" << true << "Smith";
        QTest::newRow("canvas clicked") << "canvasView" << false << "";
        QTest::newRow("text clicked") << "dragHandle" << false << "";
        QTest::newRow("字大小") << "sizeBox" << false << "";
        QTest::newRow("字大小, selected") << "sizeBox" << true << "72";
        QTest::newRow("款式") << "styleBox" << false << "";
        QTest::newRow("字颜色") << "inkSwatch" << false << "";
    }
    void ctrlCCopiesWhatHasTheFocus() {
        QFETCH(QString, focus);
        QFETCH(bool, selected);
        QFETCH(QString, text);
        SignatureDocument document(scanCatalog(m_values.appDir), m_values);
        MainWindow w(m_values, document, m_messages, m_fonts);
        prepare(w);
        const WindowParts p(w);
        p.latinName->setText(QStringLiteral("Smith"));
        auto* target = w.findChild<QWidget*>(focus);
        QVERIFY(target);
        // Clicking the canvas or the text drawn on it must leave focus on the canvas view. Other
        // targets get focus as if reached with Tab.
        if (target == p.canvasView || target == p.dragHandle) {
            QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
            QCOMPARE(QApplication::focusWidget(), p.canvasView);
        } else {
            target->setFocus(Qt::TabFocusReason);
        }
        // The size box is a combo box, so its selectable text lives in its line edit.
        auto* edit = qobject_cast<QLineEdit*>(target);
        if (target == p.sizeBox)
            edit = p.sizeBox->lineEdit();
        if (edit && selected)
            edit->selectAll();
        else if (edit)
            edit->deselect();
        // Plain text is set first, so a copy that does nothing shows up: "before" must be replaced
        // by the expected text or by a PNG.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        // The key goes to the focused widget, not the window, so the widget's own Ctrl+C meets the
        // window's shortcut.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        QVERIFY(data);
        if (text.isEmpty()) {
            QVERIFY(data->hasFormat("image/png"));
            QCOMPARE(qvariant_cast<QImage>(data->imageData()).convertToFormat(QImage::Format_RGB32),
                     w.canvas().image().convertToFormat(QImage::Format_RGB32));
        } else {
            // A text copy must not carry the picture along with it.
            QCOMPARE(data->text(), text);
            QVERIFY(!data->hasFormat("image/png"));
        }
        QVERIFY(m_messages.warnings.isEmpty());
    }

    // Ctrl+R writes the name another way from anywhere in the window, the boxes keeping their
    // text; the menu's entry does the same.
    void refusedClipboardIsReported() {
        // The injected writer frees the QMimeData it receives and reports failure. A copy from the
        // menu must then record exactly one warning that mentions 剪贴板.
        WindowServices services;
        services.clipboardWriter = [](QMimeData* data) {
            delete data;
            return false;
        };
        SignatureDocument document(scanCatalog(m_values.appDir), m_values);
        MainWindow w(m_values, document, m_messages, m_fonts, services);
        prepare(w);
        pickFromContextMenu(WindowParts(w).canvasView, QStringLiteral("复制"));
        QCOMPARE(m_messages.warnings.size(), 1);
        QVERIFY(m_messages.warnings.first().contains(QStringLiteral("剪贴板")));
    }

    // Ctrl+S must reach the save dialog titled 保存签名图片, and Ctrl+P must send the printer exactly
    // the canvas image.
    void ctrlSAndCtrlPRunTheButtonsFlows() {
        QString asked;
        QImage printed;
        WindowServices services;
        services.saveDialog = [&](const SaveDialogRequest& request) {
            asked = request.title;
            return SaveDialogAnswer{};
        };
        services.printer = [&](const QImage& picture, QSizeF) {
            printed = picture;
            return PrintOutcome{true, 0, {}};
        };
        SignatureDocument document(scanCatalog(m_values.appDir), m_values);
        MainWindow w(m_values, document, m_messages, m_fonts, services);
        prepare(w);
        QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(asked, QStringLiteral("保存签名图片"));
        QTest::keyClick(&w, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(printed, w.canvas().image());
    }

    // Sizes for the same canvas: 2× gives 776 × 522 and 4× gives 1552 × 1044, from 388 × 261. 600
    // dpi gives 2425 × 1631, which is 388 × 6.25 and 261 × 6.25 rounded down, where 6.25 = 600 /
    // 96. For names, "a" gains ".png", "b.PNG" stays as typed, and "c.jpg" gains ".png".
    void exportWritesTheChosenPicture_data() {
        QTest::addColumn<ExportChoice>("choice");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("transparent");
        QTest::newRow("2× transparent") << scaled(2, true) << "a"
                                        << "a.png" << QSize(776, 522) << true;
        QTest::newRow("4× on the background") << scaled(4, false) << "b.PNG"
                                              << "b.PNG" << QSize(1552, 1044) << false;
        QTest::newRow("600 dpi transparent") << atDpi(600, true) << "c.jpg"
                                             << "c.jpg.png" << QSize(2425, 1631) << true;
    }
    void exportWritesTheChosenPicture() {
        QFETCH(ExportChoice, choice);
        QFETCH(QString, typed);
        QFETCH(QString, written);
        QFETCH(QSize, size);
        QFETCH(bool, transparent);
        // A folder per data tag keeps each row's file apart from the others.
        const QString folder = m_dir.filePath(QTest::currentDataTag());
        QVERIFY(QDir().mkpath(folder));
        // The first export takes the row's choice; the next one notes what it is offered.
        int exports = 0;
        ExportChoice offered;
        WindowServices services;
        // The counter makes the first call return the row's choice. Later calls record the choice
        // they start from and return it unchanged.
        services.exportDialog = [&](QWidget*, const ExportChoice& initial, const QString&) {
            if (exports++ == 0)
                return choice;
            offered = initial;
            return initial;
        };
        QString offeredName;
        // A request that already opens in the row's folder gets an empty answer. Only the first
        // request gets a path there.
        services.saveDialog = [&](const SaveDialogRequest& request) {
            offeredName = request.name;
            return SaveDialogAnswer{request.folder == folder ? QString() : folder + "/" + typed};
        };
        SignatureDocument document(scanCatalog(m_values.appDir), m_values);
        MainWindow w(m_values, document, m_messages, m_fonts, services);
        prepare(w);
        pickFromContextMenu(WindowParts(w).canvasView, QStringLiteral("导出高清图片…"));
        QVERIFY2(m_messages.warnings.isEmpty(), qPrintable(m_messages.warnings.join('\n')));
        // The name offered for the file is the Chinese name typed in prepare.
        QCOMPARE(offeredName, QStringLiteral("张三丰"));
        const QImage image(folder + "/" + written, "PNG");
        QCOMPARE(image.size(), size);
        QCOMPARE(qAlpha(image.pixel(0, 0)) == 0, transparent);
        QVERIFY(opaquePixels(image) > 0);

        // The next export opens where this one went and starts from this choice.
        pickFromContextMenu(WindowParts(w).canvasView, QStringLiteral("导出高清图片…"));
        // The second export must start from the first one's choice. Exactly one information
        // message is recorded across both exports.
        QCOMPARE(offered, choice);
        QCOMPARE(m_messages.informations.size(), 1);
    }

    // SVG holds the signature as outlines, so it opens anywhere without the fonts.
    void exportWritesAnSvg() {
        // "矢量" is typed without an extension and must be written as 矢量.svg, with outlines as
        // <path> and no <text>.
        const QString folder = m_dir.filePath("svg");
        QVERIFY(QDir().mkpath(folder));
        ExportChoice svg;
        svg.format = ExportChoice::Format::Svg;
        WindowServices services;
        services.exportDialog = [&](QWidget*, const ExportChoice&, const QString&) { return svg; };
        services.saveDialog = [&](const SaveDialogRequest&) {
            return SaveDialogAnswer{folder + "/矢量"};
        };
        SignatureDocument document(scanCatalog(m_values.appDir), m_values);
        MainWindow w(m_values, document, m_messages, m_fonts, services);
        prepare(w);
        pickFromContextMenu(WindowParts(w).canvasView, QStringLiteral("导出高清图片…"));
        QVERIFY2(m_messages.warnings.isEmpty(), qPrintable(m_messages.warnings.join('\n')));
        QFile file(folder + "/矢量.svg");
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        QVERIFY(text.contains("<svg") && text.contains("<path"));
        QVERIFY(!text.contains("<text"));
    }

    // Scales 0, -2 and 17 are refused with 放大倍数 in the warning. 600 dpi gives 2425 × 1631, about 4
    // megapixels, so 4000 dpi, 6.67 times that per side, comes to about 176 megapixels.
    void unusableChoicesWriteNothing_data() {
        QTest::addColumn<ExportChoice>("choice");
        QTest::addColumn<QString>("reason");
        QTest::newRow("scale 0") << scaled(0, false) << "放大倍数";
        QTest::newRow("negative scale") << scaled(-2, true) << "放大倍数";
        QTest::newRow("scale 17") << scaled(17, false) << "放大倍数";
        QTest::newRow("over 100 megapixels") << atDpi(4000, false) << "百万像素";
    }
    void unusableChoicesWriteNothing() {
        QFETCH(ExportChoice, choice);
        QFETCH(QString, reason);
        const QString folder = m_dir.filePath(QTest::currentDataTag());
        QVERIFY(QDir().mkpath(folder));
        WindowServices services;
        services.exportDialog = [&](QWidget*, const ExportChoice&, const QString&) {
            return choice;
        };
        services.saveDialog = [&](const SaveDialogRequest&) {
            return SaveDialogAnswer{folder + "/x"};
        };
        SignatureDocument document(scanCatalog(m_values.appDir), m_values);
        MainWindow w(m_values, document, m_messages, m_fonts, services);
        prepare(w);
        pickFromContextMenu(WindowParts(w).canvasView, QStringLiteral("导出高清图片…"));
        QCOMPARE(m_messages.warnings.size(), 1);
        QVERIFY2(m_messages.warnings.first().contains(reason), qPrintable(m_messages.warnings[0]));
        // A refused choice must leave the target folder empty, with nothing partly written.
        QVERIFY(QDir(folder).isEmpty());
    }

    // The dialog's controls say what is exported, and it opens on the last choice.
    void exportDialogControls() {
        // The dialog opens on the given choice, and choice() returns it unchanged before any
        // control is touched.
        ExportDialog dialog(scaled(4, true));
        QCOMPARE(dialog.choice(), scaled(4, true));
        dialog.findChild<QRadioButton*>("byDpi")->click();
        auto* dpi = dialog.findChild<QSpinBox*>("dpiBox");
        dpi->selectAll();
        QTest::keyClicks(dpi, "600");
        dialog.findChild<QRadioButton*>("withBackground")->click();
        dialog.findChild<QRadioButton*>("svg")->click();
        ExportChoice expected = atDpi(600, false);
        // Switching to dpi and SVG keeps the earlier scale of 4 in the choice.
        expected.scale = 4;
        expected.format = ExportChoice::Format::Svg;
        QCOMPARE(dialog.choice(), expected);
        dialog.findChild<QRadioButton*>("png")->click();
        // After switching back to PNG, the note shows 600 dpi's pixel size, the same 2425 × 1631
        // as the export row.
        QCOMPARE(dialog.findChild<QLabel*>("sizeNote")->text(), QStringLiteral("2425 × 1631 像素"));
    }

    // With SVG chosen the size controls do nothing, so they are off and the note says why; PNG
    // gives them back as they were.
    void exportDialogSvgHasNoSize_data() {
        // Each row starts the dialog in one size mode, so that returning to PNG can be checked to
        // restore that mode's controls.
        QTest::addColumn<bool>("byDpi");
        QTest::newRow("by scale") << false;
        QTest::newRow("by dpi") << true;
    }
    void exportDialogSvgHasNoSize() {
        QFETCH(bool, byDpi);
        ExportDialog dialog(byDpi ? atDpi(300, false) : scaled(2, false));
        QVERIFY(!dialog.windowTitle().isEmpty());
        QCOMPARE(dialog.findChild<QLabel*>("heading")->text(), dialog.windowTitle());
        // The order is fixed: byScale, byDpi, scaleBox, dpiBox. The checks below use indexes 2 and
        // 3 for the scale box and the dpi box.
        const QList<QWidget*> sizeControls{
            dialog.findChild<QRadioButton*>("byScale"), dialog.findChild<QRadioButton*>("byDpi"),
            dialog.findChild<QComboBox*>("scaleBox"), dialog.findChild<QSpinBox*>("dpiBox")};
        dialog.findChild<QRadioButton*>("svg")->click();
        for (QWidget* control : sizeControls)
            QVERIFY2(!control->isEnabled(), qPrintable(control->objectName()));
        QVERIFY(dialog.findChild<QLabel*>("sizeNote")->text().contains(QStringLiteral("轮廓")));
        dialog.findChild<QRadioButton*>("png")->click();
        // Back on PNG, only the box for the starting mode is enabled, while both mode buttons are.
        QCOMPARE(sizeControls[2]->isEnabled(), !byDpi);
        QCOMPARE(sizeControls[3]->isEnabled(), byDpi);
        QVERIFY(sizeControls[0]->isEnabled() && sizeControls[1]->isEnabled());
    }
};

// QTEST_MAIN supplies main and the application object. The moc file after it carries the Q_OBJECT
// code for this class declared in a .cpp file.
QTEST_MAIN(TestCanvasMenu)
#include "test_canvasmenu.moc"
