/*
 * Splits text into code points, each a valid surrogate pair or a single UTF-16 unit. count and mid
 * are built on that split, so a character outside the BMP counts once and is never cut in half.
 */
#include "app/CodePoints.h"

namespace moqian::codepoints {

QStringList split(const QString& text) {
    QStringList result;
    for (qsizetype i = 0; i < text.size();) {
        // A high surrogate takes the next unit only when that unit is a low surrogate, so a lone
        // surrogate of either kind becomes an element of its own.
        const qsizetype len =
            (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
                ? 2
                : 1;
        result.append(text.mid(i, len));
        i += len;
    }
    return result;
}

qsizetype count(const QString& text) {
    return split(text).size();
}

QString mid(const QString& text, qsizetype first, qsizetype length) {
    const QStringList all = split(text);
    if (first < 0 || first >= all.size() || length == 0)
        return {};
    // A negative length, or one past the end, stops at the last code point: mid("abc", 1, 5) gives
    // "bc".
    const qsizetype end = (length < 0 || first + length > all.size()) ? all.size() : first + length;
    QString result;
    for (qsizetype i = first; i < end; ++i)
        result += all.at(i);
    return result;
}

} // namespace moqian::codepoints
