#pragma once

#include <QWidget>

namespace moqian {

// A transparent click area laid over button or link artwork of the skin: a hand pointer, no look
// of its own but a focus ring. Enter and Space press it, as a click does; assistive technology
// sees a button or, once marked as one, a link.
class HotArea : public QWidget {
    Q_OBJECT
  public:
    explicit HotArea(QWidget* parent = nullptr);

    void setLink(bool link) { m_link = link; }
    bool isLink() const { return m_link; }

  signals:
    void clicked();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    bool m_pressed = false;
    bool m_link = false;
};

} // namespace moqian
