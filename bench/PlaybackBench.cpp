/*
 * Registers one benchmark per screen density. Each benchmark plays the signature once per
 * iteration in a real window and reports the cost of each frame as counters. The window is built
 * on the first run and kept in a shared holder that the lambda captures, so all three repetitions
 * use the same window. While the playback runs, TimedApplication records one span per top-level
 * event. The spans are then cut into frames, each starting at a timer event, and their wall and
 * processor times are summarised.
 */
#include "PlaybackBench.h"

#include "BenchFixtures.h"
#include "OffscreenScreens.h"
#include "OpenWindow.h"
#include "TimedApplication.h"
#include "ui/CanvasView.h"

#include <QAction>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace moqian::bench {

namespace {

// One whole playback of 张三丰 in 连笔签 on a screen of the given density, at the window's own
// pace: each frame is the timer's event and the painting that follows it, up to the next one.
void registerRatio(double ratio) {
    // Static, so the windows of both densities use one instance and it lasts for the whole
    // program.
    static NoMessages messages;
    // Copies of the closure all reach the one window through this shared holder, and it stays
    // empty until the first run fills it.
    auto window = std::make_shared<std::unique_ptr<OpenWindow>>();
    // With ratio 2 the name becomes "Playback/joined_hand/frame_2x", because QString::number(2)
    // gives "2".
    const std::string name =
        "Playback/joined_hand/frame_" + QString::number(ratio).toStdString() + "x";
    // Iterations(1) makes each repetition a single whole playback, and Repetitions(3) gives three
    // such readings.
    benchmark::RegisterBenchmark(
        name.c_str(),
        [window, ratio](benchmark::State& st) {
            if (!*window) {
                *window = std::make_unique<OpenWindow>(samples().values, messages);
                OpenWindow& w = **window;
                QScreen* screen = offscreen::screenAt(ratio);
                if (!screen) {
                    // SkipWithError before the timing loop makes the benchmark report this message
                    // instead of timings.
                    st.SkipWithError("no screen of that density");
                    return;
                }
                w.window.setScreen(screen);
                w.window.move(screen->geometry().topLeft() + QPoint(20, 20));
                w.document.chooseStyle(
                    int(samples().catalog.styleNames().indexOf(QStringLiteral("连笔签"))));
                w.window.findChild<QLineEdit*>("chineseNameEdit")->setText("张三丰");
                w.window.show();
                if (!QTest::qWaitForWindowExposed(&w.window))
                    st.SkipWithError("the window was never shown");
                w.window.grab(); // its first paint draws the canvas at the screen's density
                // The window's first painting of its own on the screen is not a frame.
                w.window.repaint();
                // Events left queued by showing and repainting are handled here, before recording
                // starts.
                QCoreApplication::processEvents();
            }
            OpenWindow& w = **window;
            auto* play = w.window.findChild<QAction*>("playAction");
            auto* view = w.window.findChild<CanvasView*>("canvasView");
            auto* app = static_cast<TimedApplication*>(QCoreApplication::instance());
            for (auto _ : st) {
                QElapsedTimer start;
                start.start();
                play->trigger();
                // startMs is the time the trigger call itself takes, and it is measured before
                // recording begins.
                const double startMs = double(start.nsecsElapsed()) / 1e6;
                app->startRecording();
                // The loop blocks until events arrive instead of spinning, and it ends once the
                // view no longer shows a frame.
                while (view->showsFrame())
                    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
                const std::vector<TimedApplication::Span> spans = app->stopRecording();
                std::vector<double> frames;
                std::vector<double> cpu;
                for (const TimedApplication::Span& span : spans) {
                    // Each timer event opens a new frame, and spans before the first timer form a
                    // frame of their own. For example, Paint, Timer, Paint, Timer gives three
                    // frames: [Paint], [Timer, Paint] and [Timer].
                    if (span.type == QEvent::Timer || frames.empty()) {
                        frames.push_back(0);
                        cpu.push_back(0);
                    }
                    frames.back() += span.wallMs;
                    cpu.back() += span.cpuMs;
                }
                // Where the longest frame fell: the first and the last paint the whole canvas.
                const auto longest = std::max_element(cpu.begin(), cpu.end());
                // The position is taken before the sort below destroys the order. If the longest
                // of 10 frames is the tenth, longest_at is 9 / 10 = 0.9.
                st.counters["longest_at"] =
                    cpu.empty() ? 0 : double(longest - cpu.begin()) / double(cpu.size());
                std::sort(frames.begin(), frames.end());
                std::sort(cpu.begin(), cpu.end());
                // With an even count this takes the upper middle: for 4 frames that is index 2.
                st.counters["median_cpu_ms"] = cpu.empty() ? 0 : cpu[cpu.size() / 2];
                st.counters["max_cpu_ms"] = cpu.empty() ? 0 : cpu.back();
                st.counters["frames"] = double(frames.size());
                st.counters["median_ms"] = frames.empty() ? 0 : frames[frames.size() / 2];
                st.counters["max_ms"] = frames.empty() ? 0 : frames.back();
                // over_2ms counts frames whose wall time, not processor time, exceeds 2 ms.
                st.counters["over_2ms"] = double(
                    std::count_if(frames.begin(), frames.end(), [](double ms) { return ms > 2; }));
                st.counters["start_ms"] = startMs;
                st.counters["ratio"] = w.window.devicePixelRatioF();
            }
        })
        ->Iterations(1)
        ->Repetitions(3)
        ->Unit(benchmark::kMillisecond);
}

} // namespace

void registerPlayback() {
    registerRatio(1);
    registerRatio(2);
}

} // namespace moqian::bench
