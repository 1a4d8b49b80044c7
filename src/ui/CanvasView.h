#pragma once

#include <QWidget>

namespace moqian {

class ImageCanvas;

// Shows a canvas's persistent image, drawn for a screen of a given pixel density; repainting
// never draws anew. A click or Tab gives it the focus, which it shows with a frame over the
// picture (on the screen only); the arrow keys then ask to move the signature.
class CanvasView : public QWidget {
    Q_OBJECT
  public:
    explicit CanvasView(QWidget* parent = nullptr);

    // The canvas stays the view's until another one is shown; its image has `ratio` device
    // pixels per logical pixel.
    void showCanvas(const ImageCanvas& canvas, qreal ratio);
    qreal shownRatio() const { return m_ratio; }
    // Shows a frame of the signature being written in the canvas's place, at the canvas's
    // density, until it is given nothing; `changed` (device pixels) is all that is painted anew.
    void showFrame(const QImage* frame, const QRect& changed = {});
    bool showsFrame() const { return m_frame != nullptr; }

  signals:
    // The view now sits on a screen whose pixel density is not the one its canvas was drawn for.
    void densityChanged();
    // An arrow key: the signature should move by this many twips (a pixel, ten with Shift).
    void nudged(QPoint byTwips);

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void checkDensity();

    const ImageCanvas* m_canvas = nullptr;
    const QImage* m_frame = nullptr;
    qreal m_ratio = 1;
};

} // namespace moqian
