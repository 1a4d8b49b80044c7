/*
 * Registers two benchmarks for each device-pixel ratio in kRatios: a redraw of the three_font
 * scenario onto a canvas sized for that density, and a drag measured through a real window placed
 * on the offscreen screen of that ratio. Both go through perCall, so each repetition times one
 * call. The window is built on the first repetition and kept in a shared holder, so later
 * repetitions reuse it.
 */
#include "DensityBench.h"

#include "BenchFixtures.h"
#include "OffscreenScreens.h"
#include "OpenWindow.h"
#include "render/Picture.h"
#include "render/RenderSignature.h"
#include "ui/DragHandle.h"
#include "ui/MainWindow.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <benchmark/benchmark.h>
#include <memory>

namespace moqian::bench {

namespace {

using offscreen::kRatios;
using offscreen::screenAt;

std::string label(const char* what, double ratio) {
    // Ratio 2 gives Density/three_font/redraw_2x, and 1.5 gives redraw_1.5x, since QString::number
    // drops trailing zeros.
    return std::string("Density/three_font/") + what + "_" + QString::number(ratio).toStdString() +
           "x";
}

void registerRedraw(double ratio) {
    // The shared_ptr keeps the canvas alive in each copy of the lambda across repetitions; its
    // resolution is 96 per unit of ratio, so 192 at 2×.
    auto canvas = std::make_shared<ImageCanvas>(pictureSize({ratio}), 96.0 * ratio);
    perCall(benchmark::RegisterBenchmark(label("redraw", ratio).c_str(),
                                         [canvas](benchmark::State& st) {
                                             const DrawingInputs in = inputsFor(scenarios()[1]);
                                             for (auto _ : st)
                                                 renderSignature(in, *canvas, benchFonts());
                                         }),
            300);
}

// Through the window's handler, which draws the canvas at the density of the screen it is on.
void registerDrag(double ratio) {
    static NoMessages messages;
    // A shared holder of an initially empty unique_ptr lets every copy of the lambda see the
    // window once it has been built.
    auto window = std::make_shared<std::unique_ptr<OpenWindow>>();
    perCall(
        benchmark::RegisterBenchmark(
            label("drag_move", ratio).c_str(),
            [window, ratio](benchmark::State& st) {
                if (!*window) {
                    *window = std::make_unique<OpenWindow>(samples().values, messages);
                    QScreen* screen = screenAt(ratio);
                    (*window)->window.setScreen(screen);
                    (*window)->window.move(screen->geometry().topLeft() + QPoint(20, 20));
                    (*window)->window.findChild<QLineEdit*>("chineseNameEdit")->setText("张三丰");
                    (*window)->window.show();
                    if (!QTest::qWaitForWindowExposed(&(*window)->window))
                        st.SkipWithError("the window was never shown");
                    (*window)
                        ->window.grab(); // its first paint draws the canvas at the screen's density
                }
                auto* handle = (*window)->window.findChild<DragHandle*>("dragHandle");
                auto send = [handle](QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
                    QMouseEvent event(type, at, handle->mapToGlobal(at), Qt::LeftButton, buttons,
                                      Qt::NoModifier);
                    QApplication::sendEvent(handle, &event);
                };
                // The press happens before timing, so each timed iteration is a move within an
                // ongoing drag; x alternates between 8 and 6 around the press point, moving the
                // handle back and forth.
                send(QEvent::MouseButtonPress, QPointF(7, 7), Qt::LeftButton);
                int step = 0;
                for (auto _ : st)
                    send(QEvent::MouseMove, QPointF(++step % 2 ? 8 : 6, 7), Qt::LeftButton);
                send(QEvent::MouseButtonRelease, QPointF(7, 7), Qt::NoButton);
                // Reports the ratio the window actually ended up with, which shows whether it was
                // placed on the intended screen.
                st.counters["ratio"] = (*window)->window.devicePixelRatioF();
            }),
        200);
}

} // namespace

void registerDensity() {
    for (const double ratio : kRatios)
        registerRedraw(ratio);
    for (const double ratio : kRatios)
        registerDrag(ratio);
}

} // namespace moqian::bench
