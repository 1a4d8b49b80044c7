#pragma once

#include "catalog/PenDescription.h"
#include "catalog/Style.h"
#include "render/DrawingInputs.h"
#include "render/pen/PenWriter.h"
#include "render/pen/StrokeData.h"

#include <QString>
#include <memory>

// Pen styles built by hand around the built stroke data and substitute face, so the writer is
// tested apart from the catalogue.
inline QString builtFile(const QString& relative) {
    return qEnvironmentVariable("MOQIAN_BIN_DIR") + QLatin1Char('/') + relative;
}

inline moqian::Style penStyle(const QString& name, const QString& description) {
    moqian::Style style(name, moqian::StyleKind::Pen,
                        {builtFile(QStringLiteral("fonts/电脑字/楷体(MQ Kai).dat"))},
                        {QStringLiteral("MQ Kai")});
    style.pen = moqian::parsePenDescription(description);
    style.strokeFile = builtFile(QStringLiteral("data/strokes.dat"));
    return style;
}

// A joined running hand, a neat pen and a brush on the characters' own outlines.
inline moqian::Style joinedHand() {
    return penStyle(QStringLiteral("joined"),
                    QStringLiteral("width = 0.048\nnib_ratio = 0.5\nhairline = 0.25\n"
                                   "join_within = 9\njoin_between = 0.9\nslant = 15\nrise = 0.08\n"
                                   "compress = 0.8\nsurname_scale = 1.35\nsmoothing = 0.03\n"
                                   "jitter = 0.02\nspacing = 0.02\n"));
}
inline moqian::Style neatPen() {
    return penStyle(QStringLiteral("neat"), QStringLiteral("tail = sweep\n"));
}
inline moqian::Style outlineBrush() {
    return penStyle(QStringLiteral("brush"),
                    QStringLiteral("width = 0.05\nnib_ratio = 0.6\nhairline = 0.3\n"
                                   "join_within = 0.3\nsmoothing = 0.006\njitter = 0\n"
                                   "spacing = 0.07\ntail_scale = 1.2\nbody = outline\n"));
}

inline std::shared_ptr<const moqian::StrokeData> builtStrokes() {
    return moqian::sharedStrokeData(builtFile(QStringLiteral("data/strokes.dat")));
}

// The name as the style's pen writes it, substitutes 0.6 of a character wide.
inline moqian::PenGeometry write(const QString& name, const moqian::Style& style, int variant = 0,
                                 moqian::TailChoice tail = moqian::TailChoice::Auto) {
    const moqian::PenRequest request{name, 1, style.name, variant, tail};
    return moqian::writeName(request, style.pen, *builtStrokes(),
                             [](const QString&) { return 0.6; });
}

inline moqian::DrawingInputs inputsFor(const moqian::Style& style, const QString& name) {
    moqian::DrawingInputs in;
    in.style = style;
    in.chineseName = name;
    in.pointSize = 60;
    return in;
}
