#include "app/CodePoints.h"
#include "app/FontService.h"
#include "app/Rounding.h"
#include "render/FaceNames.h"
#include "render/Layouts.h"
#include "render/NameSplit.h"

namespace moqian {

void drawSealLayout(const LayoutContext& ctx) {
    Canvas& canvas = ctx.canvas;
    const QString seal = sealName(ctx.in.txtCN);
    const QString first = codepoints::mid(seal, 0, 1);
    const double cw = canvas.textWidth(first);
    const double ch = canvas.textHeight(first);

    qint32 x = ctx.at.x ? *ctx.at.x : 0;
    qint32 y = ctx.at.y ? *ctx.at.y : 0;
    if (!ctx.at.x)
        x = roundHalfEven((canvas.scaleWidth() - 2 * cw) / 2 - ctx.in.DefaultOffsetX -
                          SealExtraOffsetX);
    if (!ctx.at.y)
        y = roundHalfEven((canvas.scaleHeight() - canvas.textHeight(seal)) / 2 -
                          ctx.in.DefaultOffsetY - SealExtraOffsetY);

    const QPoint p0(x, y);
    const QPoint p1(roundHalfEven(x + cw), y);
    const QPoint p2(x, roundHalfEven(y + ch));
    const QPoint p3(p1.x(), p2.y());
    const std::array<QString, 4> cells = sealCells(seal);

    ctx.overlay.moveOverlay(p0.x(), p0.y(), 2 * cw, 2 * ch);

    canvas.setDrawMode(kCopyPenMode);
    const bool intaglio = ctx.in.styleText == kSealIntaglioStyle;
    canvas.drawBox(QPointF(p0.x() - SealFrameMarginLeft, p0.y() - SealFrameMarginTop),
                   QPointF(p3.x() + cw, p3.y() + ch), SealFrameColor, intaglio);

    const std::array<QPoint, 4> corners{p0, p1, p2, p3};
    for (size_t i = 0; i < corners.size(); ++i) {
        if (cells[i].isEmpty())
            continue;
        canvas.setCurrentPosition(corners[i].x(), corners[i].y());
        canvas.print(cells[i]);
    }
    ctx.fonts.UnregisterFontFile(ctx.in.fontLocation);
}

} // namespace moqian
