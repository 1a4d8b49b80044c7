#pragma once

#include <QWidget>

namespace moqian {

class ImageCanvas;

// Shows the canvas's persistent image; repainting never draws anew.
class CanvasView : public QWidget {
    Q_OBJECT
  public:
    explicit CanvasView(const ImageCanvas& canvas, QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    const ImageCanvas& m_canvas;
};

} // namespace moqian
