/*
 * A start-up yardstick program. main loads the process values from the executable's folder, scans
 * the catalogue and builds a fixed-size window of ordinary Qt widgets at the layout's rectangles.
 * The captions use the skin's fonts, and the window is then shown and the event loop runs. place
 * sets a widget's geometry and returns it for chaining, while caption and button also set a font.
 * Every widget is created with the window or the canvas label as its parent, so Qt deletes them
 * with the window.
 */
#include "app/ProcessValues.h"
#include "catalog/Catalog.h"
#include "desktop/MessageBoxes.h"
#include "ui/ControlFonts.h"
#include "ui/SkinParts.h"
#include "ui/WindowLayout.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QWidget>

// The fair yardstick for start-up: 墨签's window as plain Qt widgets. The same thirteen controls
// at the same places, filled from the same scan of the program folder, with the same Chinese
// captions in the same fonts; no skin, no canvas drawing, no document.
using namespace moqian;

namespace {

// As a template, place returns the concrete widget type, so callers can go on calling that type's
// own methods.
template <typename Widget> Widget* place(Widget* widget, const QRect& rect) {
    widget->setGeometry(rect);
    return widget;
}

QLabel* caption(QWidget* window, const QString& text, const QFont& font, const QRect& rect) {
    auto* label = place(new QLabel(text, window), rect);
    label->setFont(font);
    return label;
}

QPushButton* button(QWidget* window, const QString& text, const QFont& font, const QRect& rect) {
    auto* pushButton = place(new QPushButton(text, window), rect);
    pushButton->setFont(font);
    return pushButton;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    BoxMessages messages;
    const ProcessValues values = loadProcessValues(executableFolder(), messages);
    const Catalog catalog = scanCatalog(values.appDir);

    QWidget window;
    window.setWindowTitle(QStringLiteral("墨签 — 艺术签名设计"));
    window.setFixedSize(layout::kWindow);

    // The captions the skin paints, in the skin's fonts.
    caption(&window, QStringLiteral("艺术签名设计"), skin::textFont(19), QRect(150, 44, 240, 24));
    caption(&window, QStringLiteral("姓名"), skin::textFont(16), QRect(39, 107, 44, 24));
    caption(&window, QStringLiteral("英文"), skin::textFont(16), QRect(250, 107, 42, 24));
    caption(&window, QStringLiteral("签名设置"), skin::textFont(19), QRect(520, 52, 120, 28));
    const QStringList rows{QStringLiteral("款式"), QStringLiteral("背景"), QStringLiteral("字颜色"),
                           QStringLiteral("字大小")};
    const QRect boxes[] = {layout::kStyleBox, layout::kBackgroundBox, layout::kInkSwatch,
                           layout::kSizeBox};
    // Each row caption sits 55 px left of its control; for example, kStyleBox.translated(-55, 0)
    // gives the caption of 款式.
    for (int row = 0; row < rows.size(); ++row)
        caption(&window, rows[row], skin::textFont(15), boxes[row].translated(-55, 0));
    caption(&window, QStringLiteral("提示：在画布上按住签名，可拖动到满意的位置"),
            skin::textFont(13), QRect(51, 424, 380, 20));

    // The thirteen controls.
    for (const QRect& rect : {layout::kChineseName, layout::kLatinName}) {
        auto* nameBox = place(new QLineEdit(&window), rect);
        nameBox->setFrame(false);
        nameBox->setFont(nameBoxFont());
    }
    auto* canvas = place(new QLabel(&window), layout::kCanvas);
    canvas->setAutoFillBackground(true);
    canvas->setPalette(QPalette(Qt::white));
    // The handle is a child of the canvas label, so its rectangle counts from the canvas's corner,
    // not the window's.
    auto* handle = place(new QLabel(canvas), QRect(16, 16, 120, 60));
    handle->setToolTip(QStringLiteral("按住文字可以拖动到你想要的位置哦"));
    auto* styleBox = place(new QComboBox(&window), layout::kStyleBox);
    styleBox->addItems(catalog.styleNames());
    auto* backgroundBox = place(new QComboBox(&window), layout::kBackgroundBox);
    backgroundBox->addItems(catalog.backgroundNames());
    // qMin(1, count − 1) picks the second background when there are two or more, the first when
    // there is one, and −1 (no selection) when the list is empty.
    backgroundBox->setCurrentIndex(qMin(1, backgroundBox->count() - 1));
    auto* sizeBox = place(new QComboBox(&window), layout::kSizeBox);
    // The size box is made editable before its text is set, so a current text like "72" also works
    // when it is not in the list.
    sizeBox->setEditable(true);
    sizeBox->addItems(sizeList());
    sizeBox->setCurrentText(QStringLiteral("72"));
    for (QComboBox* box : {styleBox, backgroundBox, sizeBox})
        box->setFont(listFont());
    auto* inkSwatch = place(new QPushButton(&window), layout::kInkSwatch);
    inkSwatch->setAutoFillBackground(true);
    inkSwatch->setPalette(QPalette(Qt::black));
    button(&window, QStringLiteral("保存\n签名"), skin::textFont(13), layout::kSaveButton);
    button(&window, QStringLiteral("打印\n签名"), skin::textFont(16), layout::kPrintButton);
    button(&window, QStringLiteral("墨签"), skin::brushFont(46), QRect(40, 40, 100, 49))
        ->setFlat(true);
    button(&window, QStringLiteral("关于墨签\n更多款式 ›"), skin::textFont(11), layout::kAboutLink)
        ->setFlat(true);
    button(&window, QStringLiteral("?\n使用帮助"), skin::textFont(14), layout::kHelpLink)
        ->setFlat(true);

    messages.setParent(&window);
    // All widgets are placed before show, so the first paint already covers every control.
    window.show();
    return app.exec();
}
