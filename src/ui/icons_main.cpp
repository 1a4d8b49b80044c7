// Writes the program's icon as PNG files for the desktop's menu: moqian-<size>.png.
#include "ui/AppIcon.h"

#include <QDir>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char* argv[]) {
    // Without a display the icons can still be painted; a platform the caller set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The arguments are counted after QGuiApplication has taken out the ones Qt handles itself.
    if (argc != 2) {
        std::fprintf(stderr, "usage: moqian-icons OUTDIR\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out);
    const QIcon icon = moqian::appIcon();
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        const QString path = QStringLiteral("%1/moqian-%2.png").arg(out).arg(size);
        // The first file that cannot be written ends the run with 1, and the sizes written before
        // it stay on disk.
        if (!icon.pixmap(QSize(size, size)).save(path))
            return 1;
    }
    return 0;
}
