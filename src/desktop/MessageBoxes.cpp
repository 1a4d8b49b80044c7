/*
 * Shows messages as modal Qt boxes over the given parent, captioned with the program title. Every
 * unreadable file gets one fixed warning, whatever its path.
 */
#include "desktop/MessageBoxes.h"

#include <QMessageBox>

namespace moqian {

void BoxMessages::warning(const QString& text) {
    QMessageBox::warning(m_parent, kAppTitle, text);
}

void BoxMessages::information(const QString& text) {
    QMessageBox::information(m_parent, kAppTitle, text);
}

void BoxMessages::fileUnreadable(const QString&) {
    warning(QStringLiteral("不存在该文件或该文件不能访问！"));
}

} // namespace moqian
