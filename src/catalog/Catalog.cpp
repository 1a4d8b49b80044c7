#include "catalog/Catalog.h"

#include "app/CodePoints.h"

#include <QDir>
#include <algorithm>

namespace moqian {

QStringList listEntries(const QString& folder, bool foldersOnly) {
    const QDir::Filters filters =
        (foldersOnly ? QDir::Dirs : QDir::Files) | QDir::NoDotAndDotDot | QDir::Readable;
    QStringList names = QDir(folder).entryList(filters, QDir::Unsorted);
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int folded = QString::compare(a.toCaseFolded(), b.toCaseFolded(), Qt::CaseSensitive);
        return folded != 0 ? folded < 0 : QString::compare(a, b, Qt::CaseSensitive) < 0;
    });
    return names;
}

QString backgroundListText(const QString& fileName) {
    const qsizetype dash = fileName.indexOf(QLatin1Char('-'));
    QString text = dash < 0 ? fileName : fileName.mid(dash + 1);
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        text.truncate(dot);
    return text;
}

QString computerFontDisplayName(const QString& fileName) {
    qsizetype cut = fileName.lastIndexOf(QLatin1Char('('));
    if (cut < 0)
        cut = fileName.lastIndexOf(QLatin1Char('.'));
    return cut < 0 ? fileName : fileName.left(cut);
}

QStringList sizeList() {
    QStringList sizes = QStringLiteral("8,9,10,11,12,22,24,26,28,36,48,72").split(QLatin1Char(','));
    for (int size = 100; size <= 200; size += 15)
        sizes << QString::number(size);
    return sizes;
}

Catalog scanCatalog(const QString& appDir) {
    Catalog catalog;
    const QString fontsDir = appDir + QStringLiteral("fonts/");
    int i = 0;
    for (const QString& name : listEntries(fontsDir, true)) {
        if (name == kComputerFontFolder)
            continue;
        if (i >= kTableSlots)
            break;
        const QString folder = fontsDir + name + QLatin1Char('/');
        const QStringList files = listEntries(folder, false);
        const QString prefix = files.isEmpty() ? QString() : codepoints::mid(files.first(), 0, 3);
        catalog.FontTable[i++] = folder + prefix;
        catalog.styleNames << name;
    }
    const QString computerDir = fontsDir + kComputerFontFolder + QLatin1Char('/');
    for (const QString& file : listEntries(computerDir, false)) {
        if (i >= kTableSlots)
            break;
        const QString display = computerFontDisplayName(file);
        catalog.FontTable[i++] = computerDir + file;
        catalog.styleNames << display;
        catalog.ComputerFontList += display + QLatin1Char(',');
    }
    const QString imagesDir = appDir + QStringLiteral("images/");
    int k = 0;
    for (const QString& file : listEntries(imagesDir, false)) {
        if (k >= kTableSlots)
            break;
        catalog.BackgroundTable[k++] = imagesDir + file;
        catalog.backgroundNames << backgroundListText(file);
    }
    return catalog;
}

Defaults defaultsFor(const Catalog& catalog) {
    Defaults defaults;
    if (!catalog.styleNames.isEmpty())
        defaults.styleIndex = std::max<int>(0, int(catalog.styleNames.indexOf(kDefaultStyle)));
    defaults.backgroundIndex = std::min<int>(1, int(catalog.backgroundNames.size()) - 1);
    return defaults;
}

} // namespace moqian
