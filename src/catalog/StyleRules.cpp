#include "catalog/StyleRules.h"

#include "app/SizeText.h"
#include "render/FaceNames.h"

namespace moqian {

StyleRule styleRuleFor(const QString& styleName) {
    if (styleName.contains(kEnglishStyleMark))
        return {72, 0};
    if (styleName == QStringLiteral("毛体"))
        return {72, 0};
    if (styleName == kSealStyle)
        return {48, 0x0000C0};
    if (styleName == kSealIntaglioStyle)
        return {48, 0xFFFFFF};
    return {72, 0};
}

QString cappedSizeText(const QString& sizeText, int sizeCap) {
    return sizeValue(sizeText) > sizeCap ? QString::number(sizeCap) : sizeText;
}

} // namespace moqian
