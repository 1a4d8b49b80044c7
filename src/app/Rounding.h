#pragma once

#include <QtGlobal>

namespace moqian {

// Positions become integers nearest-first with halves to the even neighbour; qRound would push
// halves away from zero and shift every other drawing by a twip.
qint32 roundHalfEven(double value);

} // namespace moqian
