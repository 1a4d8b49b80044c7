#include "render/pen/PenInk.h"

namespace moqian {

void addRunInk(QPainterPath& ink, const PenRun& run, const Nib& nib) {
    (void)nib;
    for (const PenSample& sample : run)
        ink.addEllipse(sample.at, sample.width / 2, sample.width / 2);
}

} // namespace moqian
