#include "app/CodePoints.h"
#include "app/FontService.h"
#include "app/Rounding.h"
#include "render/Layouts.h"

namespace moqian {

void drawPlainLayout(const LayoutContext& ctx) {
    Canvas& canvas = ctx.canvas;
    const QString name = ctx.in.txtCN;
    const QStringList chars = codepoints::split(name);
    const qsizetype n = chars.size();

    qint32 x = ctx.at.x ? *ctx.at.x : 0;
    qint32 y = ctx.at.y ? *ctx.at.y : 0;
    if (!ctx.at.x)
        x = roundHalfEven((canvas.scaleWidth() - canvas.textWidth(name)) / 2 -
                          ctx.in.DefaultOffsetX);
    if (!ctx.at.y)
        y = roundHalfEven((canvas.scaleHeight() - canvas.textHeight(name)) / 2 -
                          ctx.in.DefaultOffsetY);
    canvas.setCurrentPosition(x, y);
    const QPointF at = canvas.currentPosition();
    ctx.overlay.moveOverlay(at.x(), at.y(),
                            canvas.textWidth(name) - double(PlainOverlap) * double(n - 1),
                            canvas.textHeight(name));

    canvas.print(n > 0 ? chars.at(0) : QString());
    for (qsizetype i = 1; i < n; ++i) {
        x = roundHalfEven(canvas.textWidth(chars.at(i - 1)) + x - PlainOverlap);
        canvas.setCurrentPosition(x, y);
        canvas.print(chars.at(i));
    }
    ctx.fonts.UnregisterFontFile(ctx.in.fontLocation);
}

} // namespace moqian
