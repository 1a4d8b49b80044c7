#pragma once

class QKeyEvent;

namespace moqian {

// Lets assistive technology see the painted click areas and the colour swatch as the buttons and
// links they are, and press them. Called by those widgets; installs once.
void installAccessibleControls();

// Enter, Return or Space alone (the keypad's Enter too): the keys that press a focused control.
bool isPressKey(const QKeyEvent* event);

} // namespace moqian
