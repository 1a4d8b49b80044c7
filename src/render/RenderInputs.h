#pragma once

#include "render/Canvas.h"

#include <QString>
#include <optional>

namespace moqian {

// Where a drawing puts the text, in twips: each coordinate is the layout's default place or a given
// value. A dragged position is always given, whatever its value (−1 and below included).
struct TextPlacement {
    std::optional<qint32> x;
    std::optional<qint32> y;

    static TextPlacement atDefault() { return {}; }
    static TextPlacement at(qint32 left, qint32 top) { return {left, top}; }
};

// Everything one drawing reads from the window's controls and the process-wide values.
struct RenderInputs {
    bool IsLoading = false;
    QString backgroundPath; // BackgroundTable at the selected background; empty when none
    QString sizeText;       // text of cboSize
    BgrColor inkColor = 0;  // background colour of lblColorPreview
    bool hasStyle = false;  // whether cboFont has any entry to draw with
    QString styleName;      // list text at cboFont's selected position
    QString styleText;      // current text of cboFont
    QString fontLocation;   // FontTable at cboFont's selected position
    QString ComputerFontList;
    QString txtCN;
    QString txtEN;
    QString CompoundSurnames;
    qint32 DefaultOffsetX = 250;
    qint32 DefaultOffsetY = 500;
};

} // namespace moqian
