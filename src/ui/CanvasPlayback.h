#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <functional>
#include <memory>

namespace moqian {

class CanvasView;
class FontRegistry;
class PenFrames;
struct DrawingInputs;

// Seconds from some fixed moment; tests give their own to drive the playback's time.
using PlaybackClock = std::function<double()>;
double steadySeconds();

// The signature written before the user's eyes in the canvas view's place, at the pen's pace.
// It ends by itself once the signature is finished, on any key or click in the program, or on
// stop(); the view then shows its canvas again.
class CanvasPlayback : public QObject {
    Q_OBJECT
  public:
    CanvasPlayback(CanvasView* view, PlaybackClock clock);
    ~CanvasPlayback() override;

    // Plays the drawing at the view's density from its first frame; false, and nothing shown,
    // when it is not a name written by a pen. `still` is the finished picture the view shows.
    bool play(const DrawingInputs& inputs, FontRegistry& fonts, const QImage& still);
    void stop();
    bool isPlaying() const { return m_frames != nullptr; }
    // The last frame shown, for the benchmark: the device pixels it painted anew.
    const QRect& lastChange() const { return m_lastChange; }
    // Shows the frame for the clock's time now; the timer calls it.
    void showNextFrame();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QPointer<CanvasView> m_view;
    PlaybackClock m_clock;
    QTimer m_timer;
    std::unique_ptr<PenFrames> m_frames;
    double m_start = 0;
    QRect m_lastChange;
};

} // namespace moqian
