#pragma once

#include "catalog/PenDescription.h"
#include "catalog/Style.h"

#include <QString>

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
