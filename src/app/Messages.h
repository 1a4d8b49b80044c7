#pragma once

#include <QString>

namespace moqian {

// Where modal messages go: boxes in the window, stderr in the command-line renderer, a list in
// tests.
class MessageSink {
  public:
    virtual ~MessageSink() = default;
    virtual void warning(const QString& text) = 0;
    virtual void information(const QString& text) = 0;
    // A file the program reads could not be read; each sink says so in its own words.
    virtual void fileUnreadable(const QString& path) = 0;
};

} // namespace moqian
