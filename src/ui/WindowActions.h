#pragma once

class QAction;
class QWidget;

namespace moqian {

// The canvas's context menu and the window's keyboard shortcuts.
struct WindowActions {
    QAction* copy = nullptr;          // 复制, Ctrl+C
    QAction* exportPicture = nullptr; // 导出高清图片…
    QAction* gallery = nullptr;       // 全部款式预览…
    QAction* save = nullptr;          // Ctrl+S, the save button's flow
    QAction* print = nullptr;         // Ctrl+P, the print button's flow
};

// The first three make the canvas's context menu; all work by their shortcuts anywhere in the
// window, where only a text box with text selected keeps Ctrl+C for that text.
WindowActions createWindowActions(QWidget* window, QWidget* canvas);

} // namespace moqian
