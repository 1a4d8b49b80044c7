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

// The colour swatch: its background colour is the ink colour.
class ColorSwatch : public QWidget {
    Q_OBJECT
  public:
    explicit ColorSwatch(QWidget* parent = nullptr);
    void setColor(const QColor& color);
    QColor color() const { return m_color; }

  signals:
    void clicked();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    QColor m_color{192, 0, 0};
};

} // namespace moqian
