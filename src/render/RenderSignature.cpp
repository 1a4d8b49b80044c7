#include "render/RenderSignature.h"

#include "app/FontService.h"
#include "render/FaceNames.h"
#include "render/Layouts.h"

namespace moqian {

void RenderSignature(const TextPlacement& at, const RenderInputs& inputs, Canvas& canvas,
                     Overlay& overlay, FontService& fonts) {
    if (inputs.IsLoading)
        return;
    canvas.clear();
    canvas.setBackgroundPicture(inputs.backgroundPath);
    canvas.setFontName(QStringLiteral("Courier New"));
    canvas.setFontSize(inputs.sizeText);
    canvas.setInkColor(inputs.inkColor);
    canvas.setTransparentText(true);
    // An empty style list leaves nothing to draw with: the background alone is shown.
    if (!inputs.hasStyle)
        return;

    const LayoutContext ctx{inputs, canvas, overlay, fonts, at};
    if (!isSingleFileLocation(inputs.fontLocation)) {
        drawThreeFontLayout(ctx);
        return;
    }
    fonts.RegisterFontFile(inputs.fontLocation);
    canvas.setFontName(
        fonts.familyFor(inputs.fontLocation, singleFileFaceName(inputs.fontLocation)));
    if (isSealStyle(inputs.styleText))
        drawSealLayout(ctx);
    else
        drawPlainLayout(ctx);
}

} // namespace moqian
