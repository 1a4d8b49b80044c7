/*
 * Registers the export benchmarks: a 600-dpi transparent picture timed as drawing, PNG encoding
 * (against Qt's own writer) and both together, an SVG drawing, drawing and encoding at several
 * scales, pen animations as GIF and animated SVG, practice sheets written as PDF, and batch
 * throughput. Each benchmark builds its inputs inside its lambda, outside the timed loop, from the
 * shared scenarios and the font library captured at registration. Most go through perCall, so one
 * call is timed per repetition; the batch sets its own wall-clock options.
 */
#include "ExportBench.h"

#include "BenchFixtures.h"
#include "cli/BatchRender.h"
#include "document/GifWriter.h"
#include "document/PngEncoder.h"
#include "render/animation/AnimatedSvg.h"
#include "render/animation/PenAnimation.h"
#include "document/PracticeSheetFile.h"
#include "render/Picture.h"
#include "render/SvgPicture.h"

#include <QBuffer>
#include <QImageWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace moqian::bench {

namespace {

// Index 1 of scenarios() is the three_font entry.
const Scenario& threeFont() {
    return scenarios()[1];
}

// Qt's own PNG writer at its fastest level, the baseline of the program's encoder.
QByteArray encodePngWithQt(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    writer.setQuality(80); // zlib level 1: (100 - quality) * 9 / 91
    writer.write(image);
    return bytes;
}

// The 600-dpi transparent picture of the three-font style: drawing, encoding, both.
void registerSharpPicture() {
    FontLibrary* fonts = &benchFonts();
    // The second option is the transparent ground, as in the batch's {1, transparent}.
    const PictureOptions sharp{scaleForDpi(600), true};
    perCall(benchmark::RegisterBenchmark("Export/600dpi_transparent/draw",
                                         [fonts, sharp](benchmark::State& st) {
                                             const DrawingInputs in = inputsFor(threeFont());
                                             for (auto _ : st)
                                                 benchmark::DoNotOptimize(
                                                     renderPicture(in, *fonts, sharp));
                                         }),
            30);
    perCall(benchmark::RegisterBenchmark("Export/600dpi_transparent/encode_png",
                                         [fonts, sharp](benchmark::State& st) {
                                             // The picture is drawn once outside the loop, so only
                                             // encoding is timed.
                                             const QImage image = renderPicture(
                                                 inputsFor(threeFont()), *fonts, sharp);
                                             for (auto _ : st)
                                                 benchmark::DoNotOptimize(encodePng(image));
                                         }),
            30);
    // The same image through Qt's writer, so the program's encoder can be compared with it
    // directly.
    perCall(benchmark::RegisterBenchmark("Export/600dpi_transparent/encode_png_qt_writer",
                                         [fonts, sharp](benchmark::State& st) {
                                             const QImage image = renderPicture(
                                                 inputsFor(threeFont()), *fonts, sharp);
                                             for (auto _ : st)
                                                 benchmark::DoNotOptimize(encodePngWithQt(image));
                                         }),
            30);
    // Drawing and encoding are both inside the loop, so this time covers the whole export.
    perCall(benchmark::RegisterBenchmark("Export/600dpi_transparent/draw_and_encode",
                                         [fonts, sharp](benchmark::State& st) {
                                             const DrawingInputs in = inputsFor(threeFont());
                                             for (auto _ : st)
                                                 benchmark::DoNotOptimize(
                                                     encodePng(renderPicture(in, *fonts, sharp)));
                                         }),
            30);
    perCall(benchmark::RegisterBenchmark("Export/svg/draw",
                                         [fonts](benchmark::State& st) {
                                             const DrawingInputs in = inputsFor(threeFont());
                                             for (auto _ : st)
                                                 benchmark::DoNotOptimize(
                                                     renderSvg(in, *fonts, false));
                                         }),
            30);
}

// Drawing and encoding at each scale, with the cost per megapixel beside it.
void registerScales() {
    FontLibrary* fonts = &benchFonts();
    // Each scale doubles the previous one, so the pixel count grows about fourfold per step.
    for (const int scale : {1, 2, 4, 8, 16}) {
        const std::string name = "Export/scale_" + std::to_string(scale) + "/draw_and_encode";
        perCall(benchmark::RegisterBenchmark(
                    name.c_str(),
                    [fonts, scale](benchmark::State& st) {
                        const DrawingInputs in = inputsFor(threeFont());
                        const PictureOptions options{double(scale), true};
                        for (auto _ : st)
                            benchmark::DoNotOptimize(encodePng(renderPicture(in, *fonts, options)));
                        const QSize size = pictureSize(options);
                        // Dividing the time by this gives the cost per megapixel; a 2000×1000
                        // picture reports 2.0.
                        st.counters["megapixels"] = size.width() * size.height() / 1e6;
                    }),
                scale >= 8 ? 5 : 20);
    }
}

// Signatures per second through the batch path, 1× PNG, on two threads, written to disk: on the
// window's first background and on a transparent ground.
void registerBatch(const char* name, bool transparent) {
    benchmark::RegisterBenchmark(
        name,
        [transparent](benchmark::State& st) {
            QList<BatchItem> items;
            // The 400 items cycle through plain, three_font and english: i = 5 uses scenarios()[2]
            // and writes 6.png, since item numbers start at 1.
            for (int i = 0; i < 400; ++i) {
                const Scenario& s = scenarios()[i % 3];
                items.append({i + 1, inputsFor(s), QStringLiteral("%1.png").arg(i + 1)});
            }
            for (auto _ : st) {
                // A fresh temporary folder for each iteration, removed when it goes out of scope,
                // so written files never pile up between runs.
                QTemporaryDir dir;
                benchmark::DoNotOptimize(renderBatch(items, dir.path(), {1, transparent},
                                                     BatchOutput::Png, benchFonts(), 2));
            }
            // kIsRate divides by the elapsed time: with one iteration, 400 signatures in 2 s
            // report 200 per second.
            st.counters["signatures_per_s"] = benchmark::Counter(
                double(items.size()) * double(st.iterations()), benchmark::Counter::kIsRate);
        })
        ->Iterations(1)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
}

// The three-character name written by a pen, on the window's first background: the stroke data
// and a book face of the sample data, as the catalogue's pen styles use them.
DrawingInputs penInputs() {
    // Starting from the three_font inputs keeps its names, size and background; only the style is
    // replaced.
    DrawingInputs in = inputsFor(threeFont());
    const QString appDir = samples().values.appDir;
    Style pen(QStringLiteral("钢笔"), StyleKind::Pen,
              {appDir + QStringLiteral("/fonts/电脑字/楷体(MQ Kai).dat")},
              {QStringLiteral("MQ Kai")});
    pen.strokeFile = appDir + QStringLiteral("/data/strokes.dat");
    in.style = pen;
    return in;
}

// The signature being written: a looping GIF at 1× (frames drawn and encoded) and the animated
// SVG, each with its size in bytes.
void registerAnimation() {
    FontLibrary* fonts = &benchFonts();
    perCall(benchmark::RegisterBenchmark(
                "Animate/gif_1x/draw_and_encode",
                [fonts](benchmark::State& st) {
                    const DrawingInputs in = penInputs();
                    qint64 bytes = 0;
                    qsizetype frames = 0;
                    for (auto _ : st) {
                        QByteArray gif;
                        QBuffer buffer(&gif);
                        buffer.open(QIODevice::WriteOnly);
                        GifSummary summary;
                        // If no animation can be made, nothing is written and bytes and frames
                        // report 0.
                        if (const auto animation = PenAnimation::make(in, *fonts, {1, false}))
                            encodeAnimatedGif(*animation, buffer, &summary);
                        // Only the last iteration's size and frame count are reported.
                        bytes = gif.size();
                        frames = summary.delays.size();
                    }
                    st.counters["bytes"] = double(bytes);
                    st.counters["frames"] = double(frames);
                }),
            10);
    perCall(benchmark::RegisterBenchmark("Animate/svg/draw",
                                         [fonts](benchmark::State& st) {
                                             const DrawingInputs in = penInputs();
                                             qint64 bytes = 0;
                                             for (auto _ : st) {
                                                 const auto svg =
                                                     renderAnimatedSvg(in, *fonts, true);
                                                 // A missing SVG reports 0 bytes.
                                                 bytes = svg ? svg->document.size() : 0;
                                             }
                                             st.counters["bytes"] = double(bytes);
                                         }),
            30);
}

// A practice sheet written to disk as the window's 保存练习帖… writes it: the page drawn, made a
// PDF and saved. The pen style's written name comes from its cache, as after the window drew it.
void registerPracticeSheet() {
    FontLibrary* fonts = &benchFonts();
    // This scenario is not in scenarios(); it is static so the pointer the lambda captures
    // outlives registration.
    static const Scenario kPen{"pen", QStringLiteral("连笔签"), QStringLiteral("张三丰"), {}};
    // threeFont() refers to an element of the static scenario list, so its address stays valid for
    // the lambda as well.
    for (const Scenario* s : {&kPen, &threeFont()}) {
        const std::string name = std::string("Export/practice_sheet/") + s->label + "/write";
        perCall(benchmark::RegisterBenchmark(name.c_str(),
                                             [fonts, s](benchmark::State& st) {
                                                 const DrawingInputs in = inputsFor(*s);
                                                 // The folder lives for one repetition; each
                                                 // iteration writes over the same path.
                                                 QTemporaryDir dir;
                                                 const QString path = dir.filePath("sheet.pdf");
                                                 for (auto _ : st)
                                                     benchmark::DoNotOptimize(
                                                         writePracticeSheet(in, *fonts, path));
                                             }),
                20);
    }
}

} // namespace

void registerExport() {
    registerSharpPicture();
    registerScales();
    registerAnimation();
    registerPracticeSheet();
    // Batches are registered last, so they are reported after the other exports.
    registerBatch("Batch/1x_png/2_threads", false);
    registerBatch("Batch/1x_png_transparent/2_threads", true);
}

} // namespace moqian::bench
