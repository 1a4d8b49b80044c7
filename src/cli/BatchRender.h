#pragma once

#include "cli/BatchLines.h"
#include "render/Picture.h"

#include <QList>
#include <QString>
#include <optional>

namespace moqian {

class FontLibrary;
struct ProcessValues;
struct RenderRequest;

// What a batch writes of each line: the still picture, or the signature being written.
enum class BatchOutput { Png, Svg, Gif, AnimatedSvg };
// The output --format names (png, svg, gif, svg-animated); nothing for others.
std::optional<BatchOutput> batchOutputFor(const QString& format);

// Draws every item into `outDir` on up to `threads` threads (every core when 0); gives the items
// that could not be written. The fonts are loaded once, before the threads start, and those only
// the batch used are unloaded after it.
QList<BatchError> renderBatch(const QList<BatchItem>& items, const QString& outDir,
                              const PictureOptions& options, BatchOutput output, FontLibrary& fonts,
                              int threads = 0);

// --batch FILE --out-dir DIR: every line drawn, every bad line reported; status 1 when any failed.
int runBatch(const RenderRequest& request, const ProcessValues& values, FontLibrary& fonts,
             QString& stdoutText, QString& stderrText);

} // namespace moqian
