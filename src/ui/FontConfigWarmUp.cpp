#include "ui/FontConfigWarmUp.h"

#ifdef MOQIAN_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace moqian {

FontConfigWarmUp::FontConfigWarmUp() {
#ifdef MOQIAN_HAVE_FONTCONFIG
    // Fontconfig publishes its default configuration atomically, whichever thread asks first,
    // so Qt's font database later takes this one instead of parsing and loading it again.
    m_thread = std::thread([] { FcInit(); });
#endif
}

FontConfigWarmUp::~FontConfigWarmUp() {
    wait();
}

void FontConfigWarmUp::wait() {
    if (m_thread.joinable())
        m_thread.join();
}

} // namespace moqian
