#include "ui/ControlFonts.h"

#include <QApplication>
#include <QStringList>

namespace moqian {

namespace {

// 宋体 on Windows, where the window was drawn for; WenQuanYi Micro Hei elsewhere.
QFont controlFace(qreal pointSize) {
    QFont font;
    font.setFamilies(
        {QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("WenQuanYi Micro Hei")});
    font.setPointSizeF(pointSize);
    return font;
}

} // namespace

QFont listFont() {
    return controlFace(12);
}

QFont nameBoxFont() {
    QFont font;
    font.setFamilies({QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"),
                      QStringLiteral("DejaVu Sans Mono"), QStringLiteral("WenQuanYi Micro Hei")});
    font.setPointSizeF(14.25);
    return font;
}

QFont menuFont() {
    // 10.5 pt is the Chinese 五号, 14 pixels at 96 dpi: small text whose strokes stay apart.
    return controlFace(10.5);
}

void useMenuFontEverywhere() {
    // Without a class name this also drops the fonts the platform set for QMenu and QTipLabel.
    QApplication::setFont(menuFont());
}

} // namespace moqian
