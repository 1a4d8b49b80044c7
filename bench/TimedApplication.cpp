/*
 * Times events for the benchmarks: while a recording runs, notify measures each event delivered on
 * the application's thread at the outermost level. startRecording clears the spans and begins
 * recording, and stopRecording hands the spans over and leaves the list empty.
 */
#include "TimedApplication.h"

#include <QElapsedTimer>
#include <QThread>
#include <ctime>

namespace moqian::bench {

namespace {

double threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    // For example, 1 s and 500000 ns give 1000.5 ms.
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

} // namespace

bool TimedApplication::notify(QObject* receiver, QEvent* event) {
    // m_depth > 0 lets nested events straight through, so their time falls inside the span of the
    // enclosing event.
    if (!m_recording || m_depth > 0 || QThread::currentThread() != thread())
        return QApplication::notify(receiver, event);
    const int type = event->type(); // the event may be gone once handled
    QElapsedTimer wall;
    wall.start();
    const double cpuBefore = threadCpuMs();
    ++m_depth;
    const bool handled = QApplication::notify(receiver, event);
    --m_depth;
    m_spans.push_back({double(wall.nsecsElapsed()) / 1e6, threadCpuMs() - cpuBefore, type});
    return handled;
}

void TimedApplication::startRecording() {
    m_spans.clear();
    m_recording = true;
}

std::vector<TimedApplication::Span> TimedApplication::stopRecording() {
    m_recording = false;
    return std::exchange(m_spans, {});
}

} // namespace moqian::bench
