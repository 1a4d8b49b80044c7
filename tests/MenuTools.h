#pragma once

#include "desktop/ExportDialog.h"

#include <QImage>
#include <QProcess>
#include <QString>

// Export choices and PDF checks shared by the tests of the canvas's menu.
namespace menutools {

inline moqian::ExportChoice scaled(double scale, bool transparent) {
    moqian::ExportChoice choice;
    choice.scale = scale;
    choice.transparent = transparent;
    return choice;
}

inline moqian::ExportChoice atDpi(int dpi, bool transparent) {
    moqian::ExportChoice choice;
    choice.resolution = moqian::ExportChoice::Resolution::Dpi;
    choice.dpi = dpi;
    choice.transparent = transparent;
    return choice;
}

// What pdfinfo says of a PDF: its page count and page size lines.
inline QString pdfInfo(const QString& path) {
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {path});
    if (!info.waitForFinished(60000) || info.exitStatus() != QProcess::NormalExit ||
        info.exitCode() != 0)
        return {};
    return QString::fromUtf8(info.readAllStandardOutput()).simplified();
}

inline int opaquePixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) == 255;
    return count;
}

} // namespace menutools
