#pragma once

#include <QString>

namespace moqian {

inline const QString kSealStyle = QStringLiteral("篆印体");
inline const QString kSealIntaglioStyle = QStringLiteral("篆印体-阴文");
inline const QString kEnglishStyleMark = QStringLiteral("英文签");

// A font location whose last four characters are ".dat" in any letter case is one font file.
bool isSingleFileLocation(const QString& fontLocation);

// display(face).dat → face; without "(" the whole location up to its first ")".
QString singleFileFaceName(const QString& fontLocation);

// …/abc2.dat → abc2: the file name up to its first ".".
QString pieceFaceName(const QString& fontFile);

bool isSealStyle(const QString& styleText);

} // namespace moqian
