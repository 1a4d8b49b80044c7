#pragma once

#include <QString>

namespace moqian {

// The program's title, which captions every message box that gives none of its own.
inline const QString kAppTitle = QStringLiteral("墨签");

// Where modal messages go: boxes in the window, stderr in the command-line renderer, a list in
// tests.
class MessageSink {
  public:
    virtual ~MessageSink() = default;
    virtual void warning(const QString& text) = 0;
    virtual void information(const QString& text) = 0;
};

} // namespace moqian
