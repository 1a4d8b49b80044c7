#pragma once

#include <QString>

namespace moqian {

// How the files beside the program name what they hold; the one place these formats are read.

inline const QString kSealStyle = QStringLiteral("篆印体");
inline const QString kSealIntaglioStyle = QStringLiteral("篆印体-阴文");
inline const QString kEnglishStyleMark = QStringLiteral("英文签");
// A style folder holding this file (exactly this name) writes the name with a pen.
inline const QString kPenFileName = QStringLiteral("pen.txt");
// The strokes the pen styles write with, relative to the program's folder.
inline const QString kStrokeFile = QStringLiteral("data/strokes.dat");
// The fallback faces, relative to the program's folder: <kind>体(<face>).dat, each drawing the
// hanzi a style's fonts lack in a face of its kind (楷, 宋, 黑, …).
inline const QString kFallbackFolder = QStringLiteral("data/fallback/");
// The kind of fallback a style gets whose name names no kind of the folder.
inline const QString kDefaultFallbackKind = QStringLiteral("楷");

// A name whose last four characters are ".dat" in any letter case is one font file.
bool isFontFileName(const QString& name);

// 行书(XYZ).dat → 行书; a name without "(" shows without its extension.
QString computerFontDisplayName(const QString& fileName);

// display(face).dat → face; without "(" the whole name up to its first ")".
QString computerFontFaceName(const QString& fileName);

// 宋体(MQ Song Plus).dat → 宋: the display name without a closing 体.
QString fallbackKind(const QString& fileName);

// …/abc2.dat → abc2: the file name up to its first ".".
QString pieceFaceName(const QString& fontFile);

// 3-wood.jpg → wood; 12-a.b.png → a; a-b-c.bmp → b-c; plain.jpg → plain.
QString backgroundListText(const QString& fileName);

} // namespace moqian
