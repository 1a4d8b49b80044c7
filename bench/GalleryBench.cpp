#include "GalleryBench.h"

#include "BenchFixtures.h"
#include "TimedApplication.h"
#include "ui/GalleryModel.h"
#include "ui/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <vector>

namespace moqian::bench {

namespace {

QListView* openGallery(MainWindow& window) {
    window.findChild<QAction*>("galleryAction")->trigger();
    return QApplication::activeModalWidget() ? nullptr
                                             : window.findChild<QListView*>("galleryView");
}

// Every thumbnail the grid shows without scrolling has been drawn for the current names.
bool firstScreenDrawn(const QListView& view) {
    const QAbstractItemModel* model = view.model();
    const QRect shown = view.viewport()->rect();
    int visible = 0;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        if (!view.visualRect(index).intersects(shown))
            continue;
        ++visible;
        if (!model->data(index, GalleryModel::DrawnRole).toBool())
            return false;
    }
    return visible > 0;
}

// Opening the gallery on the sample styles until its first screen is filled, the dialog's own
// construction and showing included. The first opening in a process loads every style's fonts.
void registerFirstScreen() {
    static NoMessages messages;
    auto window = std::make_shared<std::unique_ptr<MainWindow>>();
    perCall(benchmark::RegisterBenchmark(
                "Gallery/sample/first_screen",
                [window](benchmark::State& st) {
                    if (!*window) {
                        *window =
                            std::make_unique<MainWindow>(samples().values, messages, benchFonts());
                        (*window)->findChild<QLineEdit*>("chineseNameEdit")->setText("张三丰");
                        (*window)->show();
                        // The window's own first frame is not the gallery's.
                        if (!QTest::qWaitForWindowExposed(window->get()))
                            st.SkipWithError("the window was never shown");
                    }
                    static int opening = 0;
                    QElapsedTimer clock;
                    for (auto _ : st) {
                        clock.start();
                        QListView* view = openGallery(**window);
                        view->window()->show();
                        while (!firstScreenDrawn(*view))
                            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
                        if (opening++ == 0)
                            st.counters["first_opening_ms"] = double(clock.nsecsElapsed()) / 1e6;
                        st.PauseTiming();
                        view->window()->close(); // deletes itself; the next opening is anew
                        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                        st.ResumeTiming();
                    }
                }),
            20);
}

// The window, with a thousand styles beside the samples and the gallery open on them.
struct TypingScene {
    QTemporaryDir dir;
    ProcessValues values;
    std::unique_ptr<MainWindow> window;
    QListView* gallery = nullptr;
    QLineEdit* nameBox = nullptr;

    TypingScene() {
        static NoMessages messages;
        values = loadProcessValues(makeLargeCatalogue(dir.path(), 1000), messages);
        window = std::make_unique<MainWindow>(values, messages, benchFonts());
        window->show();
        gallery = openGallery(*window);
        gallery->window()->show();
        // Opening the gallery is timed on its own.
        if (!QTest::qWaitForWindowExposed(gallery->window()))
            qWarning("the gallery was never shown");
        nameBox = window->findChild<QLineEdit*>("chineseNameEdit");
        nameBox->setFocus();
    }
};

// A name typed a key every 120 ms, then rubbed out again, nine times, while the gallery of a
// thousand styles keeps drawing anew for it: how long the window's thread is ever busy with one
// event. The first run also loads the style's fonts, as the first name typed after start-up does.
void registerTyping() {
    auto scene = std::make_shared<std::unique_ptr<TypingScene>>();
    perCall(benchmark::RegisterBenchmark(
                "Gallery/1000_styles/typing",
                [scene](benchmark::State& st) {
                    if (!*scene)
                        *scene = std::make_unique<TypingScene>();
                    TypingScene& s = **scene;
                    const QString name = QStringLiteral("欧阳修张三丰李四");
                    auto* app = static_cast<TimedApplication*>(QCoreApplication::instance());
                    for (auto _ : st) {
                        double longestKey = 0;
                        app->startRecording();
                        int keys = 0;
                        QTimer typist;
                        QObject::connect(&typist, &QTimer::timeout, [&] {
                            const bool typing = keys < name.size();
                            QKeyEvent press(
                                QEvent::KeyPress, typing ? Qt::Key_unknown : Qt::Key_Backspace,
                                Qt::NoModifier, typing ? QString(name.at(keys)) : QString());
                            QElapsedTimer key;
                            key.start();
                            QApplication::sendEvent(s.nameBox, &press);
                            longestKey = std::max(longestKey, double(key.nsecsElapsed()) / 1e6);
                            ++keys;
                        });
                        typist.start(120);
                        while (keys < 2 * name.size())
                            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
                        typist.stop();
                        const std::vector<TimedApplication::Span> spans = app->stopRecording();
                        double longest = 0;
                        double longestCpu = 0;
                        for (const TimedApplication::Span& span : spans) {
                            longest = std::max(longest, span.wallMs);
                            longestCpu = std::max(longestCpu, span.cpuMs);
                        }
                        st.counters["events"] = double(spans.size());
                        st.counters["longest_ms"] = longest;
                        st.counters["longest_cpu_ms"] = longestCpu;
                        st.counters["over_16ms"] =
                            double(std::count_if(spans.begin(), spans.end(), [](const auto& span) {
                                return span.wallMs > 16;
                            }));
                        st.counters["longest_key_ms"] = longestKey;
                        st.counters["styles"] = double(s.gallery->model()->rowCount());
                    }
                }),
            9)
        // A stall the program makes shows in every run, the best one too; one the machine makes
        // (see Machine/) hits a run here and there.
        ->ComputeStatistics("best", [](const std::vector<double>& runs) {
            return runs.empty() ? 0 : *std::min_element(runs.begin(), runs.end());
        });
}

// The machine itself: a fixed 0.75 ms of arithmetic, repeated for two seconds. On a shared or
// virtual machine some repetitions take tens of milliseconds of the thread's own time, because
// the processor was taken away in the middle; any event of the window may be hit the same way.
void registerMachineJitter() {
    benchmark::RegisterBenchmark(
        "Machine/fixed_work_0.75ms",
        [](benchmark::State& st) {
            for (auto _ : st) {
                std::vector<double> units;
                QElapsedTimer all;
                all.start();
                volatile double sum = 0;
                while (all.elapsed() < 2000) {
                    QElapsedTimer unit;
                    unit.start();
                    for (int k = 0; k < 300000; ++k)
                        sum = sum + k * 0.5;
                    units.push_back(double(unit.nsecsElapsed()) / 1e6);
                }
                std::sort(units.begin(), units.end());
                st.counters["units"] = double(units.size());
                st.counters["median_ms"] = units[units.size() / 2];
                st.counters["longest_ms"] = units.back();
                st.counters["over_16ms"] = double(
                    std::count_if(units.begin(), units.end(), [](double ms) { return ms > 16; }));
            }
        })
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
}

} // namespace

void registerGallery() {
    registerFirstScreen();
    registerTyping();
    registerMachineJitter();
}

} // namespace moqian::bench
