#include "ui/ControlFonts.h"

#include <QStringList>

namespace moqian {

QFont listFont() {
    QFont font;
    font.setFamilies(
        {QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("WenQuanYi Micro Hei")});
    font.setPointSizeF(12);
    return font;
}

QFont nameBoxFont() {
    QFont font;
    font.setFamilies({QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"),
                      QStringLiteral("DejaVu Sans Mono"), QStringLiteral("WenQuanYi Micro Hei")});
    font.setPointSizeF(14.25);
    return font;
}

} // namespace moqian
