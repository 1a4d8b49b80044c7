/*
 * Draws a signature afresh on a canvas, choosing a path by the style's kind. Pen styles go to the
 * pen renderer. Three-font and English styles measure and draw up to three pieces, each in its own
 * font file. Plain and seal styles use one font file throughout. Each path measures text on the
 * canvas, hands the measures to a layout function that returns boxes and texts, and paints them;
 * then, for every style but a seal, withFontTail gets the result.
 */
#include "render/RenderSignature.h"

#include "app/CodePoints.h"
#include "app/Rounding.h"
#include "render/FallbackFace.h"
#include "render/FontLibrary.h"
#include "render/FontTail.h"
#include "render/Layouts.h"
#include "render/NameSplit.h"
#include "render/pen/PenRender.h"

namespace moqian {

namespace {

// Draws what the layout decided; `fontFor` gives each text's font while its file is in use.
template <typename FontFor>
void paint(const Composition& composition, Canvas& canvas, const QColor& ink, FontFor fontFor) {
    // Operations are painted in the order the layout listed them, so anything listed earlier lies
    // underneath.
    for (const DrawOperation& operation : composition.operations) {
        if (const auto* box = std::get_if<BoxDraw>(&operation)) {
            canvas.drawBox(box->from, box->to, box->color, box->filled);
            continue;
        }
        // What is not a box is drawn as text; fontFor gets the text's font index and calls back
        // with the font while its file is in use.
        const auto& text = std::get<TextDraw>(operation);
        fontFor(text.font, [&](const FontDescription& font) {
            canvas.drawText(text.at, text.text, font, ink);
        });
    }
}

// One font file for the whole drawing: in use from the first measurement to the last glyph.
std::optional<QRectF> renderOneFont(const DrawingInputs& in, const LayoutFrame& frame,
                                    Canvas& canvas, FontRegistry& fonts) {
    const Style& style = *in.style;
    const QString fallback = fallbackFamily(fonts, style);
    const FontFileInUse file(fonts, style.files.value(0));
    // QList::value gives an empty string when the style lists no file or face, rather than reading
    // out of range.
    const FontDescription font{file.family(style.faces.value(0)), in.pointSize, fallback};
    Composition composition;
    if (isSeal(style.kind)) {
        // Only the seal text's first code point is measured, because the seal layout makes every
        // cell that wide.
        const QString seal = sealName(in.chineseName);
        composition = layoutSeal(
            frame, seal, style.kind == StyleKind::SealIntaglio,
            {canvas.textWidth(codepoints::mid(seal, 0, 1), font), canvas.lineHeight(font)});
    } else {
        const QStringList chars = codepoints::split(in.chineseName);
        // The whole name's width serves the layout's centring and handle; each character's own
        // width steps the next one along.
        PlainMetrics metrics{canvas.textWidth(in.chineseName, font), {}, canvas.lineHeight(font)};
        for (const QString& c : chars)
            metrics.charWidths << canvas.textWidth(c, font);
        composition = layoutPlain(frame, chars, metrics);
    }
    // With one font, every text's index maps to the same font, so the index is ignored.
    paint(composition, canvas, in.ink, [&](int, auto draw) { draw(font); });
    // A seal takes no tail, so its handle is returned as laid out.
    if (isSeal(style.kind))
        return composition.handle;
    // Other one-font styles hand the composition to withFontTail, with a way to outline any text
    // in this same font.
    return withFontTail(in, canvas, composition, composition.handle,
                        [&](const TextDraw& draw, const QString& text) {
                            return canvas.textOutline(draw.at, text, font);
                        });
}

// Three font files, each in use only around its own measurement or drawing: never two leases at
// once on one thread, which the font library's waiting relies on not to deadlock.
std::optional<QRectF> renderThreeFonts(const DrawingInputs& in, const LayoutFrame& frame,
                                       Canvas& canvas, FontRegistry& fonts) {
    const Style& style = *in.style;
    Pieces pieces;
    if (style.kind == StyleKind::English) {
        pieces = splitLatinName(in.latinName);
    } else {
        // An empty Chinese name lays out nothing and gives no handle; the English style goes on
        // even with an empty Latin name.
        if (in.chineseName.isEmpty())
            return std::nullopt;
        pieces = splitChineseName(in.chineseName, in.compoundSurnames);
    }
    const std::array<QString, 3> texts{pieces.first, pieces.middle, pieces.last};
    const QString fallback = fallbackFamily(fonts, style);
    // Each call leases piece k's file just for the duration of use. It is also passed to paint as
    // fontFor, so no file stays held across pieces.
    auto withFont = [&](int k, auto use) {
        const FontFileInUse file(fonts, style.files.value(k));
        use(FontDescription{file.family(style.faces.value(k)), in.pointSize, fallback});
    };
    std::array<PieceMetrics, 3> metrics{};
    // Empty pieces keep value-initialised metrics, adding nothing to the layout's total width.
    for (int k = 0; k < 3; ++k)
        if (!texts[k].isEmpty())
            withFont(k, [&](const FontDescription& font) {
                // Widths are rounded to whole twips here, before the layout sums them.
                metrics[k] = {roundHalfEven(canvas.textWidth(texts[k], font)),
                              canvas.lineHeight(font)};
            });
    const Composition composition = layoutThreeFont(frame, texts, metrics);
    paint(composition, canvas, in.ink, withFont);
    return withFontTail(in, canvas, composition, composition.handle,
                        [&](const TextDraw& draw, const QString& text) {
                            // The outline is copied out of the callback, so the lease has ended
                            // before it is returned.
                            QPainterPath outline;
                            withFont(draw.font, [&](const FontDescription& font) {
                                outline = canvas.textOutline(draw.at, text, font);
                            });
                            return outline;
                        });
}

} // namespace

std::optional<QRectF> renderSignature(const DrawingInputs& in, Canvas& canvas,
                                      FontRegistry& fonts) {
    // The background is drawn before the style is checked, so even without a style the canvas is
    // cleared.
    canvas.clear(in.backgroundPath);
    if (!in.style)
        return std::nullopt;
    const LayoutFrame frame{canvas.sizeTwips(), in.at, in.defaultOffsetX, in.defaultOffsetY};
    switch (in.style->kind) {
    // A silent style leaves only the background and gives no handle.
    case StyleKind::Silent:
        return std::nullopt;
    case StyleKind::Pen:
        return renderPen(in, frame, canvas, fonts);
    case StyleKind::ThreeFont:
    case StyleKind::English:
        return renderThreeFonts(in, frame, canvas, fonts);
    case StyleKind::Plain:
    case StyleKind::Seal:
    case StyleKind::SealIntaglio:
        return renderOneFont(in, frame, canvas, fonts);
    }
    // A kind outside the cases listed also gives no handle.
    return std::nullopt;
}

// Pen styles always change. Plain, three-font and English styles change only when the tail is
// neither Auto nor None. Seals and silent styles never change.
bool drawsVariant(const Style& style, TailChoice tail) {
    switch (style.kind) {
    case StyleKind::Pen:
        return true;
    case StyleKind::ThreeFont:
    case StyleKind::English:
    case StyleKind::Plain:
        return tail != TailChoice::Auto && tail != TailChoice::None;
    case StyleKind::Seal:
    case StyleKind::SealIntaglio:
    case StyleKind::Silent:
        break;
    }
    return false;
}

} // namespace moqian
