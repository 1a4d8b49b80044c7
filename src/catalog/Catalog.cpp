/*
 * Scans the program's folders into the style and background lists. Each folder under fonts/
 * becomes a three-font or pen style, and each file in the computer-font folder becomes a one-font
 * style. Every style then gets a fallback face from data/fallback/ by the kind its name contains.
 * listEntries gives every listing one order, and each list is cut to kMaxListEntries.
 */
#include "catalog/Catalog.h"

#include "app/CodePoints.h"
#include "catalog/FileNames.h"

#include <QDir>
#include <QStringDecoder>
#include <algorithm>
#include <optional>

namespace moqian {

namespace {

Style folderStyle(const QString& name, const QString& folder, const QStringList& computerFonts) {
    // An empty folder gives the bare folder as prefix, so the three paths end in "1.dat", "2.dat"
    // and "3.dat" inside it, whether those files exist or not.
    const QStringList files = listEntries(folder, false);
    // The three files share the first file's three-character prefix.
    const QString prefix =
        folder + (files.isEmpty() ? QString() : codepoints::mid(files.first(), 0, 3));
    Style style{name, StyleKind::ThreeFont, {}, {}};
    for (const char* piece : {"1.dat", "2.dat", "3.dat"}) {
        style.files << prefix + QLatin1String(piece);
        style.faces << pieceFaceName(style.files.last());
    }
    // The English mark is checked first, so a folder carrying both the mark and a computer font's
    // name is English.
    if (name.contains(kEnglishStyleMark))
        style.kind = StyleKind::English;
    else if (computerFonts.contains(name))
        style.kind = StyleKind::Silent;
    return style;
}

// A pen file is a few lines; anything bigger is some other file under that name.
constexpr qint64 kMaxPenFileBytes = 64 * 1024;

// Exactly "pen.txt", readable or not; the listing checks the name's case where the file system
// ignores it, and runs only where such a file is there.
bool holdsPenFile(const QString& folder) {
    return QFileInfo(folder + kPenFileName).isFile() &&
           QDir(folder)
               .entryList({kPenFileName}, QDir::Files, QDir::Unsorted)
               .contains(kPenFileName);
}

std::optional<PenDescription> readPenFile(const QString& path) {
    QFile file(path);
    // A file that cannot be opened or is over 64 KiB gives no pen description, and so no pen
    // style.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxPenFileBytes)
        return std::nullopt;
    // Read one byte more than allowed, so a file that grew since its size was asked is refused.
    const QByteArray bytes = file.read(kMaxPenFileBytes + 1);
    if (file.error() != QFileDevice::NoError || bytes.size() > kMaxPenFileBytes)
        return std::nullopt;
    // The decoder drops the byte-order mark an editor may put first, which would hide a key.
    QStringDecoder utf8(QStringDecoder::Utf8);
    return parsePenDescription(utf8.decode(bytes));
}

// A folder's pen style, writing from `strokeFile`; nothing when its pen file cannot be read.
std::optional<Style> penStyle(const QString& name, const QString& folder,
                              const QString& strokeFile) {
    const std::optional<PenDescription> pen = readPenFile(folder + kPenFileName);
    if (!pen)
        return std::nullopt;
    Style style{name, StyleKind::Pen, {}, {}};
    style.pen = *pen;
    style.strokeFile = strokeFile;
    if (!pen->substituteFile.isEmpty()) {
        // A pen file written on Windows may separate folders with backslashes.
        const QString relative =
            QString(pen->substituteFile).replace(QLatin1Char('\\'), QLatin1Char('/'));
        // The substitute path is taken relative to the style's folder, and cleanPath folds "../"
        // steps, so "..\common\x.dat" becomes fonts/common/x.dat.
        const QString file = QDir::cleanPath(QDir(folder).filePath(relative));
        style.files << file;
        style.faces << computerFontFaceName(QFileInfo(file).fileName());
    }
    return style;
}

Style computerFontStyle(const QString& fileName, const QString& folder) {
    const QString name = computerFontDisplayName(fileName);
    Style style{name, StyleKind::Plain, {folder + fileName}, {computerFontFaceName(fileName)}};
    // A file not ending in .dat is listed but draws nothing. The seal kinds are matched on the
    // display name, so "篆印体(X).dat" is a seal.
    if (!isFontFileName(fileName))
        style.kind = StyleKind::Silent;
    else if (name == kSealStyle)
        style.kind = StyleKind::Seal;
    else if (name == kSealIntaglioStyle)
        style.kind = StyleKind::SealIntaglio;
    return style;
}

} // namespace

// Returns the first file whose kind the style's name contains, in listing order; the default-kind
// file is only remembered while the loop goes on. Empty kinds are skipped, because every name
// contains the empty string. E.g. for style "宋体行书" with 楷体(A).dat then 宋体(B).dat, 楷 is remembered
// but 宋 wins.
QString fallbackFileFor(const QString& styleName, const QStringList& files) {
    QString byDefault;
    for (const QString& file : files) {
        const QString kind = fallbackKind(file);
        if (kind.isEmpty())
            continue;
        if (styleName.contains(kind))
            return file;
        if (byDefault.isEmpty() && kind == kDefaultFallbackKind)
            byDefault = file;
    }
    return byDefault;
}

QStringList Catalog::styleNames() const {
    QStringList names;
    for (const Style& style : styles)
        names << style.name;
    return names;
}

QStringList Catalog::backgroundNames() const {
    QStringList names;
    for (const Background& background : backgrounds)
        names << background.name;
    return names;
}

QStringList listEntries(const QString& folder, bool foldersOnly) {
    const QDir::Filters filters =
        (foldersOnly ? QDir::Dirs : QDir::Files) | QDir::NoDotAndDotDot | QDir::Readable;
    QStringList names = QDir(folder).entryList(filters, QDir::Unsorted);
    // Case-folded text first and exact text second gives a total order, so "a.dat" and "A.dat"
    // sort the same way on every platform.
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int folded = QString::compare(a.toCaseFolded(), b.toCaseFolded(), Qt::CaseSensitive);
        return folded != 0 ? folded < 0 : QString::compare(a, b, Qt::CaseSensitive) < 0;
    });
    return names;
}

QStringList sizeList() {
    // Twelve fixed sizes, then 100 to 190 in steps of 15, which adds seven more for nineteen in
    // all.
    QStringList sizes = QStringLiteral("8,9,10,11,12,22,24,26,28,36,48,72").split(QLatin1Char(','));
    for (int size = 100; size <= 200; size += 15)
        sizes << QString::number(size);
    return sizes;
}

Catalog scanCatalog(const QString& appDir) {
    Catalog catalog;
    const QString fontsDir = appDir + QStringLiteral("fonts/");
    const QString computerDir = fontsDir + kComputerFontFolder + QLatin1Char('/');

    QStringList folders = listEntries(fontsDir, true);
    folders.removeAll(kComputerFontFolder);
    folders = folders.mid(0, kMaxListEntries);
    // Folders and computer fonts share one cap, and the fonts fill only what the folders left:
    // 1000 folders leave room for one font.
    const QStringList fontFiles =
        listEntries(computerDir, false).mid(0, kMaxListEntries - folders.size());
    QStringList computerFonts;
    for (const QString& file : fontFiles)
        computerFonts << computerFontDisplayName(file);

    const QString strokeFile = appDir + kStrokeFile;
    // Without the stroke file no pen style is offered, and a folder holding a pen file is then
    // dropped rather than shown as a three-font style.
    const bool strokes = QFileInfo(strokeFile).isFile();
    for (const QString& name : folders) {
        const QString folder = fontsDir + name + QLatin1Char('/');
        if (!holdsPenFile(folder)) {
            catalog.styles << folderStyle(name, folder, computerFonts);
            continue;
        }
        // A pen style that cannot write, without its strokes or its pen file, is not offered.
        if (std::optional<Style> pen = strokes ? penStyle(name, folder, strokeFile) : std::nullopt)
            catalog.styles << *pen;
    }
    for (const QString& file : fontFiles)
        catalog.styles << computerFontStyle(file, computerDir);

    const QString fallbackDir = appDir + kFallbackFolder;
    QStringList fallbacks = listEntries(fallbackDir, false).mid(0, kMaxListEntries);
    // Only .dat files can be fallbacks; the cap is applied before this filter.
    fallbacks.removeIf([](const QString& file) { return !isFontFileName(file); });
    for (Style& style : catalog.styles)
        if (const QString file = fallbackFileFor(style.name, fallbacks); !file.isEmpty()) {
            style.fallbackFile = fallbackDir + file;
            style.fallbackFace = computerFontFaceName(file);
        }

    const QString imagesDir = appDir + QStringLiteral("images/");
    for (const QString& file : listEntries(imagesDir, false).mid(0, kMaxListEntries))
        catalog.backgrounds << Background{backgroundListText(file), imagesDir + file};
    return catalog;
}

Defaults defaultsFor(const Catalog& catalog) {
    Defaults defaults;
    if (!catalog.styles.isEmpty())
        defaults.styleIndex = std::max<int>(0, int(catalog.styleNames().indexOf(kDefaultStyle)));
    // With no backgrounds this is min(1, -1) = -1; with one background it is 0; with more it is 1.
    defaults.backgroundIndex = std::min<int>(1, int(catalog.backgrounds.size()) - 1);
    return defaults;
}

} // namespace moqian
