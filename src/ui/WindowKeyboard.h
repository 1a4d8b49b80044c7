#pragma once

class QComboBox;
class QLineEdit;
class QWidget;

namespace moqian {

class HotArea;

// The window's controls, in reading order, as the keyboard and assistive technology meet them.
struct KeyboardControls {
    QLineEdit* chineseName = nullptr;
    QLineEdit* latinName = nullptr;
    QWidget* canvas = nullptr;
    QComboBox* style = nullptr;
    QComboBox* background = nullptr;
    QWidget* inkSwatch = nullptr;
    QComboBox* size = nullptr;
    HotArea* save = nullptr;
    HotArea* print = nullptr;
    HotArea* about = nullptr; // 关于墨签 · 更多款式
    HotArea* help = nullptr;  // 使用帮助
    HotArea* banner = nullptr; // the logo: the same page as 关于墨签, so left out of the Tab chain
};

// Chains the controls for Tab in reading order, gives each its Chinese accessible name and
// description, and lets the window's Ctrl+C copy the signature from a text box that has no text
// selected (a line edit otherwise keeps Ctrl+C for itself, selection or not).
void setUpKeyboard(QWidget* window, const KeyboardControls& controls);

} // namespace moqian
