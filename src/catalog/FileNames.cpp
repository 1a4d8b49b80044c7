/*
 * Splits the program's file names into their shown parts, each function cutting at the first or
 * last "(", ")", ".", "-" or "/".
 */
#include "catalog/FileNames.h"

namespace moqian {

namespace {

// The text before the first `c`, or all of it.
QString before(const QString& text, QChar c) {
    const qsizetype at = text.indexOf(c);
    return at < 0 ? text : text.left(at);
}

// The text after the last (or first) `c`, or all of it.
QString afterLast(const QString& text, QChar c) {
    // lastIndexOf gives -1 when c is absent, so mid(0) keeps the whole text; afterFirst relies on
    // the same.
    return text.mid(text.lastIndexOf(c) + 1);
}
QString afterFirst(const QString& text, QChar c) {
    return text.mid(text.indexOf(c) + 1);
}

} // namespace

bool isFontFileName(const QString& name) {
    return name.right(4).compare(QLatin1String(".dat"), Qt::CaseInsensitive) == 0;
}

QString computerFontDisplayName(const QString& fileName) {
    // The last "(" wins, so "a(b)(c).dat" shows as "a(b)". Without "(" the cut falls at the last
    // "."; a name with neither shows whole.
    qsizetype cut = fileName.lastIndexOf(QLatin1Char('('));
    if (cut < 0)
        cut = fileName.lastIndexOf(QLatin1Char('.'));
    return cut < 0 ? fileName : fileName.left(cut);
}

QString computerFontFaceName(const QString& fileName) {
    return before(afterLast(fileName, QLatin1Char('(')), QLatin1Char(')'));
}

QString fallbackKind(const QString& fileName) {
    QString kind = computerFontDisplayName(fileName);
    if (kind.endsWith(QStringLiteral("体")))
        kind.chop(1);
    return kind;
}

QString pieceFaceName(const QString& fontFile) {
    return before(afterLast(fontFile, QLatin1Char('/')), QLatin1Char('.'));
}

QString backgroundListText(const QString& fileName) {
    return before(afterFirst(fileName, QLatin1Char('-')), QLatin1Char('.'));
}

} // namespace moqian
