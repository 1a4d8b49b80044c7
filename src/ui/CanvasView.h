#pragma once

#include <QWidget>

namespace moqian {

class ImageCanvas;

// picMain: shows the canvas's persistent image; repainting never draws anew.
class CanvasView : public QWidget {
    Q_OBJECT
  public:
    CanvasView(const ImageCanvas& canvas, QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    const ImageCanvas& m_canvas;
};

} // namespace moqian
