/*
 * Resolves a style's fallback face to a family by keeping its file in the registry, then choosing
 * among the families that file declares.
 */
#include "render/FallbackFace.h"

#include "catalog/Style.h"
#include "render/FontLibrary.h"

namespace moqian {

QString fallbackFamily(FontRegistry& fonts, const Style& style) {
    if (style.fallbackFile.isEmpty())
        return {};
    const QStringList families = fonts.keepFile(style.fallbackFile);
    return families.isEmpty() ? QString() : pickFamily(families, style.fallbackFace);
}

} // namespace moqian
