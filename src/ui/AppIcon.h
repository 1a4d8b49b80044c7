#pragma once

#include <QIcon>

namespace moqian {

// The program's icon: a red quill on teal, at 16 to 256 pixels.
QIcon appIcon();

} // namespace moqian
