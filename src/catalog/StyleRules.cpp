#include "catalog/StyleRules.h"

#include "app/SizeText.h"
#include "catalog/FileNames.h"

namespace moqian {

StyleRule styleRuleFor(const QString& styleName) {
    if (styleName == kSealStyle)
        return {48, QColor(192, 0, 0)};
    if (styleName == kSealIntaglioStyle)
        return {48, QColor(Qt::white)};
    return {72, QColor(Qt::black)};
}

QString cappedSizeText(const QString& sizeText, int sizeCap) {
    return sizeValue(sizeText) > sizeCap ? QString::number(sizeCap) : sizeText;
}

} // namespace moqian
