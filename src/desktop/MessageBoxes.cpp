#include "desktop/MessageBoxes.h"

#include <QMessageBox>

namespace moqian {

void BoxMessages::warning(const QString& text) {
    QMessageBox::warning(m_parent, kAppTitle, text);
}

void BoxMessages::information(const QString& text) {
    QMessageBox::information(m_parent, kAppTitle, text);
}

} // namespace moqian
