#pragma once

#include <QColor>
#include <QWidget>

namespace moqian {

// The colour swatch: its background colour is the ink colour. A click, Enter or Space asks for
// another colour.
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
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    QColor m_color{192, 0, 0};
};

} // namespace moqian
