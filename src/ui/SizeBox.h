#pragma once

#include <QComboBox>

namespace moqian {

// The editable size list. What the user types stays as typed (no inline completion), the list's
// current entry follows the text set from code, and Up and Down step to the next smaller or larger
// listed size from whatever the box shows.
class SizeBox : public QComboBox {
    Q_OBJECT
  public:
    explicit SizeBox(QWidget* parent = nullptr);

    // Shows the text, selected, choosing the list entry that reads the same when there is one.
    void setSizeText(const QString& text);

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    QStringList sizes() const;
};

} // namespace moqian
