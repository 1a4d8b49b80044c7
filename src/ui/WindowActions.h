#pragma once

class QAction;
class QActionGroup;
class QWidget;

namespace moqian {

class SignatureDocument;

// The canvas's context menu and the window's keyboard shortcuts.
struct WindowActions {
    QAction* copy = nullptr;          // 复制, Ctrl+C
    QAction* exportPicture = nullptr; // 导出高清图片…
    QAction* printPractice = nullptr; // 打印练习帖…
    QAction* savePractice = nullptr;  // 保存练习帖…
    QAction* gallery = nullptr;       // 全部款式预览…
    QAction* nextVariant = nullptr;   // 换一种写法, Ctrl+R
    QActionGroup* tails = nullptr;    // 尾笔's exclusive items, each holding its TailChoice
    QAction* play = nullptr;          // 演示写法, F5: only for pen styles
    QAction* save = nullptr;          // Ctrl+S, the save button's flow
    QAction* print = nullptr;         // Ctrl+P, the print button's flow
};

// All but the last two make the canvas's context menu; all work by their shortcuts anywhere in
// the window, where only a text box with text selected keeps Ctrl+C for that text.
WindowActions createWindowActions(QWidget* window, QWidget* canvas);

// 换一种写法 and 尾笔 act on the document, and 尾笔's check mark follows the document's tail;
// 换一种写法 is open only where a variant changes the drawing and 演示写法 to pen styles only,
// each one's tool tip saying why otherwise.
void bindWritingActions(const WindowActions& actions, SignatureDocument& document);

} // namespace moqian
