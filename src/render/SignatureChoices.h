#pragma once

#include "render/Canvas.h"
#include "render/RenderInputs.h"

#include <QSize>
#include <QString>

namespace moqian {

struct Catalog;
struct ProcessValues;

// The canvas's inner drawing area in pixels (5820 × 3915 twips at 96 dpi).
inline constexpr QSize kCanvasPixels{388, 261};

// What the option controls hold at one moment.
struct SignatureChoices {
    int styleIndex = -1;
    int backgroundIndex = -1;
    QString sizeText = QStringLiteral("72");
    BgrColor inkColor = 0;
    QString txtCN;
    QString txtEN;
};

// The choices right after start-up: 公文签, the second background, size 72, black ink.
SignatureChoices startupChoices(const Catalog& catalog);

// Choosing a style caps the size and sets the style's ink colour.
void chooseStyle(SignatureChoices& choices, const Catalog& catalog, int styleIndex);

RenderInputs renderInputsFor(const SignatureChoices& choices, const Catalog& catalog,
                             const ProcessValues& values);

} // namespace moqian
