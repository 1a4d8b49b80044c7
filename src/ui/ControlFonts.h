#pragma once

#include <QFont>

namespace moqian {

// The fonts of the window's own controls, over the skin: the three lists and the two name boxes.
QFont listFont();
QFont nameBoxFont();

// The lists' face at a size Chinese reads well in small text: for menus, tool tips and dialogs.
QFont menuFont();

// Makes menuFont() the application's font, in place of any the platform gives menus or tool tips,
// so that every menu, tool tip and dialog of the program speaks in the controls' face.
void useMenuFontEverywhere();

} // namespace moqian
