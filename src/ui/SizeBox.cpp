#include "ui/SizeBox.h"

#include "app/SizeText.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace moqian {

SizeBox::SizeBox(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // Inline completion would turn a typed "13" into "130".
    setCompleter(nullptr);
}

QStringList SizeBox::sizes() const {
    QStringList list;
    for (int i = 0; i < count(); ++i)
        list << itemText(i);
    return list;
}

void SizeBox::setSizeText(const QString& text) {
    const int index = findText(text);
    if (index >= 0)
        setCurrentIndex(index);
    else
        setEditText(text);
    // Selected while the user is in the box, so that the next size typed replaces the one the
    // program put there; elsewhere a selection would only show as a highlight.
    if (QLineEdit* edit = lineEdit(); edit && edit->hasFocus())
        edit->selectAll();
}

void SizeBox::keyPressEvent(QKeyEvent* event) {
    const bool step = (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) &&
                      !(event->modifiers() & Qt::AltModifier);
    if (!step) {
        QComboBox::keyPressEvent(event);
        return;
    }
    event->accept();
    const int index =
        int(steppedSizeIndex(sizes(), currentText(), event->key() == Qt::Key_Down ? 1 : -1));
    if (index < 0)
        return;
    setCurrentIndex(index);
    setEditText(itemText(index));
    emit activated(index);
}

} // namespace moqian
