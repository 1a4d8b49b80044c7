#pragma once

#include "catalog/Style.h"

#include <QColor>
#include <QString>
#include <QStringList>

namespace moqian {

// Each list holds at most this many entries; further folders and files are not offered.
inline constexpr int kMaxListEntries = 1001;
inline const QString kComputerFontFolder = QStringLiteral("电脑字");
inline const QString kDefaultStyle = QStringLiteral("公文签");

// What the folders beside the program offer, scanned once at start-up.
struct Catalog {
    QList<Style> styles;           // style folders first, then the computer fonts
    QList<Background> backgrounds; // in folder order

    QStringList styleNames() const;
    QStringList backgroundNames() const;
};

// The choices the window starts with.
struct Defaults {
    int styleIndex = -1;      // 公文签, else the first style; -1 without any
    int backgroundIndex = -1; // the second picture, else the last one; -1 without any
    QString sizeText = QStringLiteral("72");
    QColor ink = Qt::black;
};

// Folder entries in one order on every platform: case-insensitive by code unit, then exact.
QStringList listEntries(const QString& folder, bool foldersOnly);

Catalog scanCatalog(const QString& appDir);

// The fallback face file (of `files`, the fallback folder's font files in listing order) for a
// style: the first whose kind the style's name contains (宋体 → 宋体(…).dat), else the default
// kind's (楷), else none.
QString fallbackFileFor(const QString& styleName, const QStringList& files);
Defaults defaultsFor(const Catalog& catalog);

// The nineteen sizes offered in the size list, smallest first.
QStringList sizeList();

} // namespace moqian
