#pragma once

#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QString>

// Screens of several pixel densities side by side on the offscreen platform, for the tests and
// benchmarks that put a window on each.
namespace offscreen {

// 1, 1.5 and 2 device pixels per logical pixel.
inline constexpr qreal kRatios[] = {1.0, 1.5, 2.0};

// The platform to set in QT_QPA_PLATFORM before the application starts, with the screens
// described in a file written into `folder`; plain offscreen when the file cannot be written.
inline QByteArray platformWithDensities(const QString& folder) {
    QByteArray screens;
    int x = 0;
    for (const qreal ratio : kRatios) {
        screens += QStringLiteral(R"({"name": "%1x", "x": %2, "y": 0, "width": 1600,
            "height": 1000, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": %1},)")
                       .arg(ratio)
                       .arg(x)
                       .toUtf8();
        x += 1600;
    }
    screens.chop(1);
    const QString path = folder + QStringLiteral("/screens.json");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return "offscreen";
    file.write(R"({"synchronousWindowSystemEvents": true, "screens": [)" + screens + "]}");
    return "offscreen:configfile=" + path.toUtf8();
}

inline QScreen* screenAt(qreal ratio) {
    for (QScreen* screen : QGuiApplication::screens())
        if (qFuzzyCompare(screen->devicePixelRatio(), ratio))
            return screen;
    return nullptr;
}

} // namespace offscreen
