#include "catalog/FileNames.h"

namespace moqian {

bool isFontFileName(const QString& name) {
    return name.right(4).compare(QLatin1String(".dat"), Qt::CaseInsensitive) == 0;
}

QString computerFontDisplayName(const QString& fileName) {
    qsizetype cut = fileName.lastIndexOf(QLatin1Char('('));
    if (cut < 0)
        cut = fileName.lastIndexOf(QLatin1Char('.'));
    return cut < 0 ? fileName : fileName.left(cut);
}

QString computerFontFaceName(const QString& fileName) {
    const qsizetype open = fileName.lastIndexOf(QLatin1Char('('));
    QString face = open < 0 ? fileName : fileName.mid(open + 1);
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

QString backgroundListText(const QString& fileName) {
    const qsizetype dash = fileName.indexOf(QLatin1Char('-'));
    QString text = dash < 0 ? fileName : fileName.mid(dash + 1);
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        text.truncate(dot);
    return text;
}

} // namespace moqian
