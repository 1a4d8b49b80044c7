#pragma once

#include <thread>

namespace moqian {

// Reads the system's font configuration on a second thread while the application object
// connects to the display, so the first control that measures text finds it ready.
class FontConfigWarmUp {
  public:
    FontConfigWarmUp();
    ~FontConfigWarmUp();
    FontConfigWarmUp(const FontConfigWarmUp&) = delete;
    FontConfigWarmUp& operator=(const FontConfigWarmUp&) = delete;

    // Waits until the configuration is read; a no-op where the system has no fontconfig.
    void wait();

  private:
    std::thread m_thread;
};

} // namespace moqian
