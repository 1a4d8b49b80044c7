/*
 * Derives face names from font locations and file names by plain string cuts, with no disk access,
 * and tells the two seal style texts apart from all others.
 */
#include "render/FaceNames.h"

namespace moqian {

bool isSingleFileLocation(const QString& fontLocation) {
    return fontLocation.right(4).compare(QLatin1String(".dat"), Qt::CaseInsensitive) == 0;
}

QString singleFileFaceName(const QString& fontLocation) {
    // The last "(" is used, so in display(face).dat the cut starts at "face).dat" before it is
    // trimmed at its ")".
    const qsizetype open = fontLocation.lastIndexOf(QLatin1Char('('));
    QString face = open < 0 ? fontLocation : fontLocation.mid(open + 1);
    const qsizetype close = face.indexOf(QLatin1Char(')'));
    if (close >= 0)
        face.truncate(close);
    return face;
}

QString pieceFaceName(const QString& fontFile) {
    QString name = fontFile.mid(fontFile.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
    return name;
}

bool isSealStyle(const QString& styleText) {
    return styleText == kSealStyle || styleText == kSealIntaglioStyle;
}

} // namespace moqian
