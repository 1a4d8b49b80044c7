/*
 * Drives the pen animation on a CanvasView. play() builds the frames from the drawing, shows the
 * first one, and starts a 16 ms timer and an application-wide event filter. Each tick asks the
 * frames for the picture at the clock's elapsed time and repaints only the changed rectangle.
 * stop() undoes the timer, the filter and the frame in the view; it runs when the frames finish,
 * on a key or click, on a new play() and on destruction.
 */
#include "ui/CanvasPlayback.h"

#include "render/animation/PenFrames.h"
#include "ui/CanvasView.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>

namespace moqian {

namespace {

// A frame for every refresh of a 60 Hz screen.
constexpr int kFrameMilliseconds = 16;

} // namespace

double steadySeconds() {
    // A function-local static, started on the first call, so every caller's seconds count from the
    // same moment.
    static const QElapsedTimer started = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return double(started.nsecsElapsed()) / 1e9;
}

CanvasPlayback::CanvasPlayback(CanvasView* view, PlaybackClock clock)
    : m_view(view), m_clock(std::move(clock)) {
    m_timer.setInterval(kFrameMilliseconds);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &CanvasPlayback::showNextFrame);
}

CanvasPlayback::~CanvasPlayback() {
    stop();
}

bool CanvasPlayback::play(const DrawingInputs& inputs, FontRegistry& fonts, const QImage& still) {
    stop();
    if (!m_view)
        return false;
    std::optional<PenAnimation> animation =
        PenAnimation::make(inputs, fonts, {m_view->shownRatio(), false}, still);
    if (!animation)
        return false;
    m_frames = std::make_unique<PenFrames>(std::move(*animation));
    m_start = m_clock();
    // The whole first frame counts as changed; a new frame pointer makes the view repaint fully
    // anyway.
    m_lastChange = m_frames->image().rect();
    m_view->showFrame(&m_frames->image());
    QCoreApplication::instance()->installEventFilter(this);
    m_timer.start();
    return true;
}

void CanvasPlayback::stop() {
    // Null frames alone mean "not playing", so a second stop() does nothing.
    if (!m_frames)
        return;
    m_timer.stop();
    QCoreApplication::instance()->removeEventFilter(this);
    if (m_view)
        m_view->showFrame(nullptr);
    m_frames.reset();
}

void CanvasPlayback::showNextFrame() {
    if (!m_frames || !m_view)
        return;
    m_lastChange = m_frames->advanceTo(m_clock() - m_start);
    // The finished signature is the canvas's own picture.
    if (m_frames->finished()) {
        stop();
        return;
    }
    m_view->showFrame(&m_frames->image(), m_lastChange);
}

bool CanvasPlayback::eventFilter(QObject* watched, QEvent* event) {
    // The key or click still goes where it was going: typing, dragging and the menus work as
    // always, on the finished signature.
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (watched->isWidgetType())
            stop();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace moqian
