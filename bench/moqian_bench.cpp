/*
 * Entry point of the benchmark program. main chooses an offscreen Qt platform with screens of
 * several densities unless another platform is set, creates the TimedApplication and installs one
 * FontLibrary for all cases. It then registers every group and runs the ones chosen on the command
 * line. Each scenario's drawing is timed three ways: with the shared fonts (full), with every font
 * preloaded (floor), and with fonts and picture reloaded on each drawing (naive). Further groups
 * time a drag move, window start-up and memory growth, alongside the export, density, gallery, pen
 * and playback groups. The closures own windows and fonts, so they are cleared before the
 * application is destroyed.
 */
#include "BenchFixtures.h"

#include "Baselines.h"
#include "DensityBench.h"
#include "ExportBench.h"
#include "GalleryBench.h"
#include "OffscreenScreens.h"
#include "OpenWindow.h"
#include "PenBench.h"
#include "PlaybackBench.h"
#include "TimedApplication.h"
#include "app/Units.h"
#include "render/RenderSignature.h"
#include "ui/DragHandle.h"
#include "ui/MainWindow.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>

using namespace moqian;
using namespace moqian::bench;

namespace {

// Naive cases use a third of this, 300 / 3 = 100 repetitions, because each drawing does much more
// work.
constexpr int kRenderRepetitions = 300;

// The full drawing as the window makes it: real fonts, real canvas, picture from disk.
void registerFull(const Scenario& s) {
    // The canvas is made once at registration, and every copy of the closure shares it through the
    // pointer.
    auto canvas = std::make_shared<ImageCanvas>(kCanvasPixels);
    // The case name joins group, scenario label and form, as in "Render/<label>/full".
    perCall(benchmark::RegisterBenchmark((std::string("Render/") + s.label + "/full").c_str(),
                                         [s, canvas](benchmark::State& st) {
                                             const DrawingInputs in = inputsFor(s);
                                             for (auto _ : st)
                                                 renderSignature(in, *canvas, benchFonts());
                                         }),
            kRenderRepetitions);
}

// The same drawing with every font already loaded: only painting and the picture's stamp.
void registerFloor(const Scenario& s) {
    auto canvas = std::make_shared<ImageCanvas>(kCanvasPixels);
    auto fonts = std::make_shared<PreloadedFonts>();
    perCall(benchmark::RegisterBenchmark((std::string("Render/") + s.label + "/floor").c_str(),
                                         [s, canvas, fonts](benchmark::State& st) {
                                             const DrawingInputs in = inputsFor(s);
                                             for (auto _ : st)
                                                 renderSignature(in, *canvas, *fonts);
                                         }),
            kRenderRepetitions);
}

// Fonts added and removed around every use and the picture decoded on every drawing.
void registerNaive(const Scenario& s) {
    auto canvas = std::make_shared<ReloadingCanvas>();
    perCall(benchmark::RegisterBenchmark((std::string("Render/") + s.label + "/naive").c_str(),
                                         [s, canvas](benchmark::State& st) {
                                             // The registry is built once per run, outside the
                                             // timed loop.
                                             UncachedFontRegistry fonts;
                                             const DrawingInputs in = inputsFor(s);
                                             for (auto _ : st)
                                                 renderSignature(in, *canvas, fonts);
                                         }),
            kRenderRepetitions / 3);
}

// One pointer move of a drag through the real handle, in the scenario's style.
void registerDrag(const Scenario& s) {
    static NoMessages messages;
    auto window = std::make_shared<std::unique_ptr<OpenWindow>>();
    perCall(
        benchmark::RegisterBenchmark(
            (std::string("Drag/") + s.label + "/move").c_str(),
            [window, s](benchmark::State& st) {
                // The window is built on first use only: the scenario's style is chosen by its
                // place in the catalogue's style names, and the Chinese name is filled in.
                auto* handle = [&] {
                    if (!*window) {
                        *window = std::make_unique<OpenWindow>(samples().values, messages);
                        (*window)->document.chooseStyle(
                            int(samples().catalog.styleNames().indexOf(s.style)));
                        (*window)->window.findChild<QLineEdit*>("chineseNameEdit")->setText(s.cn);
                    }
                    return (*window)->window.findChild<DragHandle*>("dragHandle");
                }();
                auto send = [handle](QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
                    QMouseEvent event(type, at, handle->mapToGlobal(at), Qt::LeftButton, buttons,
                                      Qt::NoModifier);
                    QApplication::sendEvent(handle, &event);
                };
                // The press is sent once and marked in the handle's "pressed" property. Later runs
                // therefore continue the same drag, and only thread 0 sends it.
                if (st.thread_index() == 0 && !handle->property("pressed").toBool()) {
                    send(QEvent::MouseButtonPress, QPointF(7, 7), Qt::LeftButton);
                    handle->setProperty("pressed", true);
                }
                static int step = 0;
                for (auto _ : st) {
                    ++step;
                    // The x coordinate alternates, 8 when step is odd and 6 when even, so every
                    // move shifts the pointer by 2 pixels. The static step keeps the alternation
                    // going across runs.
                    send(QEvent::MouseMove, QPointF(step % 2 ? 8 : 6, 7), Qt::LeftButton);
                }
            }),
        200);
}

// From creating the window (its load handler) to the first drawing.
void registerStartup(const char* name, int extraStyles) {
    // The temporary directory holds the generated large catalogue and lives as long as the closure
    // copies.
    auto dir = std::make_shared<QTemporaryDir>();
    auto values = std::make_shared<ProcessValues>();
    perCall(benchmark::RegisterBenchmark(
                name,
                [dir, values, extraStyles](benchmark::State& st) {
                    static NoMessages messages;
                    // Process values are loaded on the first run only; an empty appDir marks them
                    // as not yet loaded.
                    if (values->appDir.isEmpty())
                        *values = loadProcessValues(
                            extraStyles ? makeLargeCatalogue(dir->path(), extraStyles)
                                        : samples().values.appDir,
                            messages);
                    for (auto _ : st) {
                        // Each iteration scans the catalogue, builds a document and constructs the
                        // whole window. DoNotOptimize on the canvas bits keeps the first drawing's
                        // result alive.
                        SignatureDocument document(scanCatalog(values->appDir), *values);
                        MainWindow window(*values, document, messages, benchFonts());
                        benchmark::DoNotOptimize(window.canvas().image().constBits());
                    }
                }),
            20);
}

// Resident size before and after ten thousand drawings of the three-font style.
void registerMemory() {
    benchmark::RegisterBenchmark("Memory/three_font/10000_redraws",
                                 [](benchmark::State& st) {
                                     FontLibrary& fonts = benchFonts();
                                     ImageCanvas canvas(kCanvasPixels);
                                     const DrawingInputs in = inputsFor(scenarios()[1]);
                                     // A hundred warm-up drawings come before the first reading,
                                     // so filling caches is not counted as growth.
                                     for (int i = 0; i < 100; ++i)
                                         renderSignature(in, canvas, fonts);
                                     const long before = residentKilobytes();
                                     for (auto _ : st)
                                         for (int i = 0; i < 10000; ++i)
                                             renderSignature(in, canvas, fonts);
                                     const long after = residentKilobytes();
                                     // Kilobytes are divided by 1024, so 51200 KB reads as 50 MB.
                                     st.counters["rss_before_MB"] = before / 1024.0;
                                     st.counters["rss_after_MB"] = after / 1024.0;
                                     st.counters["growth_MB"] = (after - before) / 1024.0;
                                 })
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char* argv[]) {
    // Headless by default, with screens of every density for the density rows.
    QTemporaryDir screens;
    // The offscreen platform with densities replaces only an unset or plain "offscreen" platform,
    // and any other choice is left as it is.
    if (const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
        platform.isEmpty() || platform == "offscreen")
        qputenv("QT_QPA_PLATFORM", offscreen::platformWithDensities(screens.path()));
    // Qt sees only the program name, which leaves every flag for benchmark::Initialize.
    int qtArgc = 1;
    TimedApplication app(qtArgc, argv);
    FontLibrary fonts;
    setBenchFonts(&fonts);
    for (const Scenario& s : scenarios()) {
        registerFull(s);
        registerFloor(s);
    }
    for (const Scenario& s : scenarios())
        registerNaive(s);
    // The drag is timed in two scenarios, the second and the fifth.
    registerDrag(scenarios()[1]);
    registerDrag(scenarios()[4]);
    registerStartup("Startup/sample/first_drawing", 0);
    registerStartup("Startup/1000_styles/first_drawing", 1000);
    registerMemory();
    registerExport();
    registerDensity();
    registerGallery();
    registerPen();
    registerPlayback();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The registered benchmarks own windows and fonts, which must go before the application does.
    benchmark::ClearRegisteredBenchmarks();
    return 0;
}
