#include "app/InkColor.h"

#include <algorithm>

namespace moqian {

std::optional<QColor> parseInkColor(const QString& text) {
    if (text.size() != 7 || text.front() != u'#')
        return std::nullopt;
    bool ok = false;
    // toUInt would take a sign or blanks; only the six digits themselves are checked here.
    const QStringView digits = QStringView(text).mid(1);
    const bool allHex = std::all_of(digits.begin(), digits.end(), [](QChar c) {
        return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
    });
    const uint rgb = allHex ? digits.toUInt(&ok, 16) : 0;
    if (!ok)
        return std::nullopt;
    return QColor::fromRgb(QRgb(0xff000000u | rgb));
}

} // namespace moqian
