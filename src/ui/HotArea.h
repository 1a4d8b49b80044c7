#pragma once

#include <QWidget>

namespace moqian {

// A transparent click area laid over button or link artwork of the skin: a hand pointer, no look
// of its own.
class HotArea : public QWidget {
    Q_OBJECT
  public:
    explicit HotArea(QWidget* parent = nullptr);

  signals:
    void clicked();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    bool m_pressed = false;
};

} // namespace moqian
