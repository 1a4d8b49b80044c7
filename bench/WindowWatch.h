#pragma once

#include <QString>
#include <optional>

struct _XDisplay;

namespace moqian::bench {

// How long one start of a program took, from just before exec, in milliseconds.
struct StartTimes {
    double mapped = 0;  // its first top-level window was mapped
    double painted = 0; // that window's content was first drawn over its whole area
};

// Starts programs on an X display and watches the server for their first window; one at a time.
class WindowWatch {
  public:
    explicit WindowWatch(const char* displayName = nullptr);
    ~WindowWatch();
    WindowWatch(const WindowWatch&) = delete;
    WindowWatch& operator=(const WindowWatch&) = delete;

    bool isOpen() const { return m_display != nullptr; }
    // Runs the program until its first window is drawn in full, then ends it. When framePath is
    // given, the window as first drawn is also written there (a PPM).
    std::optional<StartTimes> time(const QString& program, const QString& framePath = {});

  private:
    _XDisplay* m_display = nullptr;
    int m_damageEvent = 0;
};

} // namespace moqian::bench
