#pragma once

#include <QString>

namespace moqian {

// How a picture is exported: its resolution, its ground and its file type.
struct ExportChoice {
    enum class Resolution { Scale, Dpi };
    enum class Format { Png, Svg };
    Resolution resolution = Resolution::Scale;
    double scale = 2;
    int dpi = 300;
    bool transparent = false;
    Format format = Format::Png;
    bool operator==(const ExportChoice&) const = default;
};

// Pixels per canvas pixel that the choice asks for.
double exportScale(const ExportChoice& choice);

// Why the choice cannot be exported (a scale outside 0–16, more than 100 megapixels); empty when
// it can.
QString exportProblem(const ExportChoice& choice);

// The last choice, kept across runs; the defaults the first time.
ExportChoice loadExportChoice();
void rememberExportChoice(const ExportChoice& choice);

} // namespace moqian
