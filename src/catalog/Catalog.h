#pragma once

#include "render/Canvas.h"

#include <QString>
#include <QStringList>
#include <array>

namespace moqian {

inline constexpr int kTableSlots = 1001;
inline const QString kComputerFontFolder = QStringLiteral("电脑字");
inline const QString kDefaultStyle = QStringLiteral("公文签");

// What the folders beside the program offer, scanned once at start-up.
struct Catalog {
    std::array<QString, kTableSlots> FontTable;       // index = position in cboFont
    QStringList styleNames;                           // cboFont's list texts
    QString ComputerFontList = QStringLiteral(",");   // ",A,B," for computer fonts A and B
    std::array<QString, kTableSlots> BackgroundTable; // index = position in cboImg
    QStringList backgroundNames;                      // cboImg's list texts
};

// The choices the window starts with.
struct Defaults {
    int styleIndex = -1;      // 公文签, else the first style; -1 without any
    int backgroundIndex = -1; // the second picture, else the last one; -1 without any
    QString sizeText = QStringLiteral("72");
    BgrColor inkColor = 0;
};

// Folder entries in one order on every platform: case-insensitive by code unit, then exact.
QStringList listEntries(const QString& folder, bool foldersOnly);

Catalog scanCatalog(const QString& appDir);
Defaults defaultsFor(const Catalog& catalog);

// 3-wood.jpg → wood; 12-a.b.png → a; a-b-c.bmp → b-c; plain.jpg → plain.
QString backgroundListText(const QString& fileName);
// 行书(XYZ).dat → 行书; a name without "(" shows without its extension.
QString computerFontDisplayName(const QString& fileName);
// The nineteen sizes offered in cboSize, smallest first.
QStringList sizeList();

} // namespace moqian
