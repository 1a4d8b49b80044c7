#pragma once

#include <QFont>

namespace moqian {

// The fonts of the window's own controls, over the skin: the three lists and the two name boxes.
QFont listFont();
QFont nameBoxFont();

} // namespace moqian
