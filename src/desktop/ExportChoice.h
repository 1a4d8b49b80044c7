#pragma once

#include <QString>

namespace moqian {

struct Catalog;

// How a picture is exported: its resolution, its ground and its file type; a GIF or an SVG may
// also show the signature being written (动画).
struct ExportChoice {
    enum class Resolution { Scale, Dpi };
    enum class Format { Png, Svg, Gif, AnimatedSvg };
    Resolution resolution = Resolution::Scale;
    double scale = 2;
    int dpi = 300;
    bool transparent = false;
    Format format = Format::Png;
    bool operator==(const ExportChoice&) const = default;
};

inline bool isAnimation(ExportChoice::Format format) {
    return format == ExportChoice::Format::Gif || format == ExportChoice::Format::AnimatedSvg;
}
inline bool isVector(ExportChoice::Format format) {
    return format == ExportChoice::Format::Svg || format == ExportChoice::Format::AnimatedSvg;
}

// Why `what` cannot be had with a font style: it needs one of the catalogue's pen styles.
QString needsPenStyle(const QString& what, const Catalog& catalog);

// Pixels per canvas pixel that the choice asks for.
double exportScale(const ExportChoice& choice);

// Why the choice cannot be exported (a scale outside 0–16, more than 100 megapixels); empty when
// it can.
QString exportProblem(const ExportChoice& choice);

// The last choice, kept across runs; the defaults the first time.
ExportChoice loadExportChoice();
void rememberExportChoice(const ExportChoice& choice);

} // namespace moqian
