#include "app/FontService.h"
#include "app/Rounding.h"
#include "render/FaceNames.h"
#include "render/Layouts.h"
#include "render/NameSplit.h"

#include <array>

namespace moqian {

namespace {

enum class StyleKind { Chinese, English, None };

StyleKind kindOf(const RenderInputs& in) {
    if (in.styleName.contains(kEnglishStyleMark))
        return StyleKind::English;
    if (!in.ComputerFontList.contains(QLatin1Char(',') + in.styleName + QLatin1Char(',')))
        return StyleKind::Chinese;
    return StyleKind::None;
}

// Selects the piece's face with its file registered only for the span of `use`.
template <typename Use> void withFace(const LayoutContext& ctx, const QString& file, Use use) {
    ctx.fonts.RegisterFontFile(file);
    ctx.canvas.setFontName(ctx.fonts.familyFor(file, pieceFaceName(file)));
    use();
    ctx.fonts.UnregisterFontFile(file);
}

} // namespace

void drawThreeFontLayout(const LayoutContext& ctx) {
    Canvas& canvas = ctx.canvas;
    const QString& location = ctx.in.fontLocation;
    const std::array<QString, 3> files{location + QStringLiteral("1.dat"),
                                       location + QStringLiteral("2.dat"),
                                       location + QStringLiteral("3.dat")};

    Pieces pieces;
    switch (kindOf(ctx.in)) {
    case StyleKind::None:
        return;
    case StyleKind::Chinese:
        if (ctx.in.txtCN.isEmpty())
            return;
        pieces = splitChineseName(ctx.in.txtCN, ctx.in.CompoundSurnames);
        break;
    case StyleKind::English:
        pieces = splitLatinName(ctx.in.txtEN);
        break;
    }
    const std::array<QString, 3> texts{pieces.S1, pieces.S2, pieces.S3};

    std::array<qint32, 3> widths{0, 0, 0};
    for (size_t k = 0; k < 3; ++k) {
        if (texts[k].isEmpty())
            continue;
        withFace(ctx, files[k], [&] { widths[k] = roundHalfEven(canvas.textWidth(texts[k])); });
    }

    const qint32 total = widths[0] + widths[1] + widths[2];
    const double left0 = (canvas.scaleWidth() - total) / 2 - ctx.in.DefaultOffsetX;
    double advance = 0;
    for (size_t k = 0; k < 3; ++k) {
        if (!texts[k].isEmpty()) {
            // Each piece is centred by its own height, measured in the face selected just before.
            const double px = (ctx.at.x ? double(*ctx.at.x) : left0) + advance;
            const double py = ctx.at.y ? double(*ctx.at.y)
                                       : (canvas.scaleHeight() - canvas.textHeight(texts[k])) / 2 -
                                             ctx.in.DefaultOffsetY;
            canvas.setCurrentPosition(px, py);
            if (k == 0) {
                const QPointF at = canvas.currentPosition();
                ctx.overlay.moveOverlay(at.x(), at.y(), total, canvas.textHeight(texts[0]));
            }
            withFace(ctx, files[k], [&] { canvas.print(texts[k]); });
        }
        advance += widths[k];
    }
}

} // namespace moqian
