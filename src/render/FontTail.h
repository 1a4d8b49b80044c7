#pragma once

#include "app/CodePoints.h"
#include "render/Canvas.h"
#include "render/Composition.h"
#include "render/DrawingInputs.h"

#include <QPainterPath>
#include <QRectF>
#include <optional>

namespace moqian {

// A font style's tail, leaving the last character's ink; gives the tail's box in twips.
std::optional<QRectF> renderFontTail(const DrawingInputs& inputs, Canvas& canvas,
                                     const QPainterPath& lastGlyph, const QRectF& nameInk);

// A font style's tail, when one is chosen: it leaves the last character's ink, and the handle
// grows to hold it. `outlineOf` gives a text's glyph outlines in twips, its font in use.
template <typename OutlineOf>
std::optional<QRectF> withFontTail(const DrawingInputs& in, Canvas& canvas,
                                   const Composition& composition, std::optional<QRectF> handle,
                                   OutlineOf outlineOf) {
    if (!handle || in.tail == TailChoice::Auto || in.tail == TailChoice::None)
        return handle;
    QRectF nameInk;
    const TextDraw* lastText = nullptr;
    QPainterPath lastOutline;
    for (const DrawOperation& operation : composition.operations) {
        const auto* text = std::get_if<TextDraw>(&operation);
        if (!text || text->text.isEmpty())
            continue;
        const QPainterPath outline = outlineOf(*text, text->text);
        nameInk =
            nameInk.isNull() ? outline.boundingRect() : nameInk.united(outline.boundingRect());
        lastText = text;
        lastOutline = outline;
    }
    if (!lastText)
        return handle;
    // The last character's ink ends where its text's does.
    QPainterPath lastGlyph = lastOutline;
    if (const QStringList chars = codepoints::split(lastText->text); chars.size() > 1) {
        const QPainterPath last = outlineOf(*lastText, chars.back());
        lastGlyph =
            last.translated(lastOutline.boundingRect().right() - last.boundingRect().right(), 0);
    }
    if (const auto tail = renderFontTail(in, canvas, lastGlyph, nameInk))
        handle = handle->united(*tail);
    return handle;
}

} // namespace moqian
