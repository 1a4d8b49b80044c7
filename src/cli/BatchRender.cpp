/*
 * Draws a whole batch. runBatch reads the batch file, checks the background and format, plans the
 * lines with planBatch and makes the output folder. It then hands the usable items to renderBatch
 * and reports every bad line in line order. renderBatch prepares the fonts once and spreads the
 * items over worker threads, which claim items through a shared atomic counter. drawItem writes
 * one item as a PNG, a still SVG or an animation. Failures come back per item and are merged with
 * the planning errors, and together they decide the exit status.
 */
#include "cli/BatchRender.h"

#include "app/ProcessValues.h"
#include "catalog/Catalog.h"
#include "cli/AnimatedRender.h"
#include "cli/OutputFile.h"
#include "cli/RenderCommand.h"
#include "cli/SingleRender.h"
#include "render/FontLibrary.h"
#include "render/ImageCanvas.h"
#include "render/RenderSignature.h"
#include "render/SvgPicture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

namespace moqian {

namespace {

// GIFs written side by side take at most about this much memory together.
constexpr qint64 kBatchGifMemory = qint64(1) << 30;

// Each thread passes its own canvas. It is created on the thread's first PNG item and reused for
// the rest, so a thread holds at most one raster image.
std::optional<QString> drawItem(const BatchItem& item, const QString& outDir,
                                const PictureOptions& options, BatchOutput output,
                                FontRegistry& fonts, std::optional<ImageCanvas>& canvas) {
    const QString path = QDir(outDir).filePath(item.fileName);
    // A link left in the folder would carry the write elsewhere.
    if (QFileInfo(path).isSymLink() && !QFile::remove(path))
        return QStringLiteral("cannot replace the link %1").arg(path);
    if (const std::optional<QString> problem = strokesProblemOf(item.inputs))
        return problem;
    if (output == BatchOutput::Gif || output == BatchOutput::AnimatedSvg) {
        const AnimationOutcome outcome = writeAnimation(
            item.inputs, path, output == BatchOutput::Gif ? AnimationType::Gif : AnimationType::Svg,
            options, fonts);
        return animationFailureText(outcome, item.inputs, path);
    }
    WriteResult written;
    // Still SVGs are written as vectors. renderSvg receives whether the ground is opaque.
    if (output == BatchOutput::Svg) {
        written = writeSvg(renderSvg(item.inputs, fonts, !options.transparent), path);
    } else {
        if (!canvas)
            canvas.emplace(pictureSize(options), 96.0 * options.scale,
                           options.transparent ? ImageCanvas::Ground::Transparent
                                               : ImageCanvas::Ground::Opaque);
        renderSignature(item.inputs, *canvas, fonts);
        written = writePicture(canvas->image(), path, PictureFormat::Png);
    }
    if (!written.ok())
        return cannotWrite(path, written);
    return std::nullopt;
}

} // namespace

std::optional<BatchOutput> batchOutputFor(const QString& format) {
    if (format == QLatin1String("png"))
        return BatchOutput::Png;
    if (format == QLatin1String("svg"))
        return BatchOutput::Svg;
    if (format == QLatin1String("gif"))
        return BatchOutput::Gif;
    if (format == QLatin1String("svg-animated"))
        return BatchOutput::AnimatedSvg;
    return std::nullopt;
}

QList<BatchError> renderBatch(const QList<BatchItem>& items, const QString& outDir,
                              const PictureOptions& options, BatchOutput output,
                              FontLibrary& library, int threads) {
    // Only font files present on disk are collected, and the set drops files that several styles
    // share.
    QSet<QString> files;
    for (const BatchItem& item : items)
        if (item.inputs.style)
            for (const QString& file : item.inputs.style->files)
                if (QFileInfo(file).isFile())
                    files.insert(file);
    // Loaded before the threads start, so that they only draw side by side; files that declare
    // the same family take turns, each loaded again when its turn comes.
    FontUser fonts(library);
    for (const QString& file : files) {
        const FontFileInUse preload(fonts, file);
    }
    // Each style's fallback font is kept through fonts.keepFile before any thread starts.
    for (const BatchItem& item : items)
        if (item.inputs.style && !item.inputs.style->fallbackFile.isEmpty())
            fonts.keepFile(item.inputs.style->fallbackFile);
    if (threads <= 0)
        threads = QThread::idealThreadCount();
    // Each GIF in progress takes gifMemory(options) bytes, so the thread count is capped to fit
    // kBatchGifMemory. With 1 GiB and 300 MiB per GIF, that is at most 3 threads, and never fewer
    // than 1.
    if (output == BatchOutput::Gif)
        threads =
            std::min<qint64>(threads, std::max<qint64>(1, kBatchGifMemory / gifMemory(options)));
    // There are never more threads than items. With no items, one thread runs the loop zero times.
    threads = std::clamp(threads, 1, std::max(1, int(items.size())));

    // The list is sized up front, so each thread writes only the slots whose indexes it claimed
    // and the list needs no lock.
    QList<std::optional<QString>> outcomes(items.size());
    std::atomic<qsizetype> next{0};
    auto work = [&] {
        std::optional<ImageCanvas> canvas;
        // next++ hands out each index exactly once across all threads. A thread stops as soon as
        // its claimed index passes the last item.
        for (qsizetype i = next++; i < items.size(); i = next++)
            outcomes[i] = drawItem(items[i], outDir, options, output, fonts, canvas);
    };
    // A single thread runs the work on the calling thread, without starting a worker.
    if (threads == 1) {
        work();
    } else {
        std::vector<std::thread> workers;
        for (int t = 0; t < threads; ++t)
            workers.emplace_back(work);
        for (std::thread& worker : workers)
            worker.join();
    }
    // Collected in item order once every worker has joined.
    QList<BatchError> errors;
    for (qsizetype i = 0; i < items.size(); ++i)
        if (outcomes[i])
            errors.append({items[i].line, *outcomes[i]});
    return errors;
}

int runBatch(const RenderRequest& request, const ProcessValues& values, FontLibrary& fonts,
             QString& stdoutText, QString& stderrText) {
    QFile file(request.batch);
    if (!file.open(QIODevice::ReadOnly)) {
        stderrText += QStringLiteral("cannot read %1: %2\n").arg(request.batch, file.errorString());
        return kExitUsage;
    }
    const QByteArray content = file.readAll();
    const Catalog catalog = scanCatalog(values.appDir);
    // Negative positions were already refused while the arguments were read, so only the upper
    // bound is checked here.
    if (request.background && *request.background >= catalog.backgrounds.size()) {
        stderrText += QStringLiteral("no background at position %1\n").arg(*request.background);
        return kExitUsage;
    }
    // The arguments were checked: the format is known.
    const BatchOutput output = batchOutputFor(request.batchFormat).value_or(BatchOutput::Png);
    // Still and animated SVG both end in .svg.
    const QString extension = output == BatchOutput::Png   ? QStringLiteral("png")
                              : output == BatchOutput::Gif ? QStringLiteral("gif")
                                                           : QStringLiteral("svg");
    BatchPlan plan = planBatch(content, catalog, values, request.background, extension,
                               {request.variant, request.tail});
    if (plan.lines == 0) {
        stderrText += QStringLiteral("%1 holds no lines to draw\n").arg(request.batch);
        return kExitUsage;
    }
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(request.outDir)) {
        stderrText += QStringLiteral("cannot make the folder %1\n").arg(request.outDir);
        return kExitUsage;
    }
    plan.errors += renderBatch(plan.items, request.outDir, {request.scale, request.transparent},
                               output, fonts);
    // Planning errors come first in the list and drawing errors after, so sorting puts them in
    // file order. Each line has at most one error, since only lines that planned cleanly are
    // drawn.
    std::sort(plan.errors.begin(), plan.errors.end(),
              [](const BatchError& a, const BatchError& b) { return a.line < b.line; });
    for (const BatchError& error : plan.errors)
        stderrText +=
            QStringLiteral("%1:%2: %3\n").arg(request.batch).arg(error.line).arg(error.reason);
    // Bad lines from planning and from drawing are both subtracted, so 10 lines with 2 errors
    // print "8 of 10 lines drawn".
    stdoutText += QStringLiteral("%1 of %2 lines drawn into %3\n")
                      .arg(plan.lines - plan.errors.size())
                      .arg(plan.lines)
                      .arg(QDir(request.outDir).absolutePath());
    return plan.errors.isEmpty() ? kExitDone : kExitFailed;
}

} // namespace moqian
