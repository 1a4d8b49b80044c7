#pragma once

#include <QPoint>
#include <QRectF>
#include <QWidget>

namespace moqian {

// The invisible handle over the drawn text, inside the canvas view. Its rectangle is kept in
// twips as single floats; the widget sits at the nearest pixels. Dragging it with the left button
// says where the text should go.
class DragHandle : public QWidget {
    Q_OBJECT
  public:
    explicit DragHandle(QWidget* parent);

    // Where the drawing put the text.
    void setRectTwips(const QRectF& rect);
    QRectF rectTwips() const { return QRectF(m_left, m_top, m_width, m_height); }
    void setBorderVisible(bool visible);
    bool borderVisible() const { return m_border; }
    // Moves the handle from its whole-twip top-left corner and says so as a drag does.
    void nudge(QPoint byTwips);

  signals:
    void dragStarted();
    // The handle's new top-left corner, in whole twips.
    void dragged(QPoint topLeftTwips);
    void dragFinished();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void place();

    float m_left = 120;
    float m_top = 1560;
    float m_width = 615;
    float m_height = 375;
    // Where the pointer went down, in twips from the handle's top-left corner.
    float m_grabX = 0;
    float m_grabY = 0;
    bool m_border = false;
};

} // namespace moqian
