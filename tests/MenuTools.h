#pragma once

#include "app/Messages.h"
#include "app/ProcessValues.h"
#include "desktop/ExportDialog.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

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

// A private home with a Pictures folder, as a user's; gives the built program's process values.
inline moqian::ProcessValues useHomeIn(const QTemporaryDir& dir, moqian::MessageSink& messages) {
    QDir().mkpath(dir.filePath("home/Pictures"));
    qputenv("HOME", dir.filePath("home").toUtf8());
    qputenv("XDG_CONFIG_HOME", dir.filePath("home/.config").toUtf8());
    return moqian::loadProcessValues(qEnvironmentVariable("MOQIAN_BIN_DIR"), messages);
}

} // namespace menutools
