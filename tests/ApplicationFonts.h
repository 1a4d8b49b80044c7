#pragma once

#include <QFontDatabase>
#include <QStringList>

// Application fonts Qt holds now, whoever added them.
inline int liveApplicationFonts() {
    // Qt forgets its fonts' families when its database changes, until it is read again.
    QFontDatabase::families();
    int live = 0;
    for (int id = 0; id < 1000; ++id)
        live += !QFontDatabase::applicationFontFamilies(id).isEmpty();
    return live;
}
