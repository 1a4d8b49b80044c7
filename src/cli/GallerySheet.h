#pragma once

#include <QString>

namespace moqian {

class FontLibrary;
struct ProcessValues;
struct RenderRequest;

// --gallery FILE: one sheet with the name drawn in every style, each under its style's name.
int renderGallery(const RenderRequest& request, const ProcessValues& values, FontLibrary& fonts,
                  QString& stderrText);

} // namespace moqian
