/*
 * Maps a style's kind to its size cap and ink colour, and applies a cap to a size text.
 */
#include "catalog/StyleRules.h"

#include "app/SizeText.h"

namespace moqian {

StyleRule styleRuleFor(StyleKind kind) {
    switch (kind) {
    case StyleKind::Seal:
        return {48, QColor(192, 0, 0)};
    case StyleKind::SealIntaglio:
        return {48, QColor(Qt::white)};
    case StyleKind::ThreeFont:
    case StyleKind::English:
    case StyleKind::Plain:
    case StyleKind::Pen:
    case StyleKind::Silent:
        break;
    }
    return {72, QColor(Qt::black)};
}

QString cappedSizeText(const QString& sizeText, int sizeCap) {
    // E.g. with cap 48, "72" becomes "48" and "36" stays; "abc" also stays, because its leading
    // number is 0.
    return sizeValue(sizeText) > sizeCap ? QString::number(sizeCap) : sizeText;
}

} // namespace moqian
