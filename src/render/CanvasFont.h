#pragma once

#include "render/Canvas.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainterPath>
#include <QTransform>

namespace moqian {

// The QFont every canvas draws a FontDescription with, so a picture and a vector drawing share
// glyphs. Built anew for every call: a kept QFont could hold glyphs of a font file unloaded since.
inline QFont qFontFor(const FontDescription& description) {
    QFont font;
    font.setStyleStrategy(QFont::PreferAntialias);
    // Light hinting keeps fractional advances everywhere; Windows' default full hinting would
    // round each advance to a whole pixel and stretch a name by up to a pixel.
    font.setHintingPreference(QFont::PreferVerticalHinting);
    // Qt tries the families in order for each character, then its own fallback faces.
    font.setFamilies(description.fallback.isEmpty()
                         ? QStringList{description.family}
                         : QStringList{description.family, description.fallback});
    font.setPointSizeF(description.pointSize);
    return font;
}

// The outline of the text drawn with the top-left of its cell at `topLeftTwips`, in twips, with
// the font resolved for the device so that the outline is the drawn glyphs'.
inline QPainterPath glyphOutline(QPointF topLeftTwips, const QString& text,
                                 const FontDescription& description, QPaintDevice* device,
                                 double twipsPerPixel) {
    QPainterPath path;
    if (text.isEmpty())
        return path;
    const QFont font(qFontFor(description), device);
    const QPointF at = topLeftTwips / twipsPerPixel;
    path.addText(QPointF(at.x(), at.y() + QFontMetricsF(font, device).ascent()), font, text);
    return QTransform::fromScale(twipsPerPixel, twipsPerPixel).map(path);
}

} // namespace moqian
