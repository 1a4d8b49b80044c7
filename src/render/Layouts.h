#pragma once

#include "render/Composition.h"
#include "render/DrawingInputs.h"

#include <QSizeF>
#include <QStringList>
#include <array>

namespace moqian {

inline constexpr qint32 kPlainOverlap = 200;
inline constexpr qint32 kSealExtraOffsetX = 500;
inline constexpr qint32 kSealExtraOffsetY = 400;
inline constexpr qint32 kSealFrameMarginLeft = 100;
inline constexpr qint32 kSealFrameMarginTop = 60;
inline const QColor kSealFrameColor{192, 0, 0};

// What every layout knows of the drawing besides its measurements.
struct LayoutFrame {
    QSizeF canvas; // in twips
    TextPlacement at;
    qint32 defaultOffsetX = 250;
    qint32 defaultOffsetY = 500;
};

// The name character by character in one font, each character stepping back by kPlainOverlap.
struct PlainMetrics {
    double nameWidth = 0;
    QList<double> charWidths; // one per code point of the name
    double lineHeight = 0;
};
Composition layoutPlain(const LayoutFrame& frame, const QStringList& chars,
                        const PlainMetrics& metrics);

// Four cells of the first character's size in a frame, the name completed to a seal.
struct SealMetrics {
    double cellWidth = 0; // the seal's first character
    double lineHeight = 0;
};
Composition layoutSeal(const LayoutFrame& frame, const QString& sealText, bool intaglio,
                       const SealMetrics& metrics);

// Three pieces side by side, each in its own font. A piece's default height is read in the font
// chosen just before it: the previous piece's, and the last measured one's for the first piece.
struct PieceMetrics {
    qint32 width = 0;
    double lineHeight = 0;
};
Composition layoutThreeFont(const LayoutFrame& frame, const std::array<QString, 3>& pieces,
                            const std::array<PieceMetrics, 3>& metrics);

} // namespace moqian
