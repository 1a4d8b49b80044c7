#pragma once

#include "catalog/Style.h"

#include <QColor>
#include <QString>

namespace moqian {

// What choosing a style does to the size and the ink colour.
struct StyleRule {
    int sizeCap = 72;
    QColor ink = Qt::black;
};

// The rule follows the kind the scan decided, so a seal is recognised in one place: the scan.
StyleRule styleRuleFor(StyleKind kind);

// The size text after the style's cap: a text whose size is above the cap becomes the cap; a text
// that is no usable size is compared by its leading number.
QString cappedSizeText(const QString& sizeText, int sizeCap);

} // namespace moqian
