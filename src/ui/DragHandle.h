#pragma once

#include "render/Canvas.h"

#include <QWidget>

namespace moqian {

// imgMove: the invisible handle over the drawn text. Its geometry is kept in twips as single
// floats; the widget sits at the nearest pixels.
class DragHandle : public QWidget, public Overlay {
    Q_OBJECT
  public:
    explicit DragHandle(QWidget* parent, double twipsPerPixel);

    void moveOverlay(double left, double top, double width, double height) override;
    void setLeftTop(float left, float top);
    float leftTwips() const { return m_left; }
    float topTwips() const { return m_top; }
    float widthTwips() const { return m_width; }
    float heightTwips() const { return m_height; }
    void setBorderVisible(bool visible);
    bool borderVisible() const { return m_border; }

  signals:
    // Buttons as 1 = left, 2 = right, 4 = middle, summed; X and Y in twips from the handle's
    // top-left corner.
    void mouseDown(int button, float x, float y);
    void mouseMove(int buttons, float x, float y);
    void mouseUp(int button, float x, float y);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void place();

    double m_twipsPerPixel = 15.0;
    float m_left = 120;
    float m_top = 1560;
    float m_width = 615;
    float m_height = 375;
    bool m_border = false;
};

} // namespace moqian
