#include "ui/WindowLayout.h"

#include <QApplication>
#include <QWidget>

// Beside the start-up race for reference: an empty fixed-size window as large as 墨签's, doing
// nothing else.
int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("moqian-bare-window"));
    window.setFixedSize(moqian::layout::kWindow);
    window.show();
    return app.exec();
}
