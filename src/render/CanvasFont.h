#pragma once

#include "render/Canvas.h"

#include <QFont>

namespace moqian {

// The QFont every canvas draws a FontDescription with, so a picture and a vector drawing share
// glyphs. Built anew for every call: a kept QFont could hold glyphs of a font file unloaded since.
inline QFont qFontFor(const FontDescription& description) {
    QFont font;
    font.setStyleStrategy(QFont::PreferAntialias);
    // Light hinting keeps fractional advances everywhere; Windows' default full hinting would
    // round each advance to a whole pixel and stretch a name by up to a pixel.
    font.setHintingPreference(QFont::PreferVerticalHinting);
    font.setFamilies({description.family});
    font.setPointSizeF(description.pointSize);
    return font;
}

} // namespace moqian
