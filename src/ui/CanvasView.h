#pragma once

#include <QWidget>

namespace moqian {

class ImageCanvas;

// Shows a canvas's persistent image, drawn for a screen of a given pixel density; repainting
// never draws anew.
class CanvasView : public QWidget {
    Q_OBJECT
  public:
    explicit CanvasView(QWidget* parent = nullptr);

    // The canvas stays the view's until another one is shown; its image has `ratio` device
    // pixels per logical pixel.
    void showCanvas(const ImageCanvas& canvas, qreal ratio);
    qreal shownRatio() const { return m_ratio; }

  signals:
    // The view now sits on a screen whose pixel density is not the one its canvas was drawn for.
    void densityChanged();

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void checkDensity();

    const ImageCanvas* m_canvas = nullptr;
    qreal m_ratio = 1;
};

} // namespace moqian
