#pragma once

#include "app/Messages.h"

class QWidget;

namespace moqian {

// The program's title, which captions every message box that gives none of its own.
inline const QString kAppTitle = QStringLiteral("墨签");

// Modal boxes captioned with the program's title.
class BoxMessages final : public MessageSink {
  public:
    explicit BoxMessages(QWidget* parent = nullptr) : m_parent(parent) {}
    void setParent(QWidget* parent) { m_parent = parent; }
    void warning(const QString& text) override;
    void information(const QString& text) override;
    void fileUnreadable(const QString& path) override;

  private:
    QWidget* m_parent = nullptr;
};

} // namespace moqian
