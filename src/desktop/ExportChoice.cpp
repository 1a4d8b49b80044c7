/*
 * Turns an export choice into a scale, checks it against the picture limits, and keeps it across
 * runs in a user-scope INI file under the group "export". exportScale feeds exportProblem. The
 * loader and the saver use the same keys, so each value rememberExportChoice writes is read back
 * into the same field by loadExportChoice.
 */
#include "desktop/ExportChoice.h"

#include "app/Units.h"
#include "catalog/Catalog.h"
#include "render/Picture.h"

#include <QSettings>
#include <cmath>

namespace moqian {

namespace {

// Every call opens the same user-scope INI store. QSettings cannot be copied, so returning it here
// relies on C++17's guaranteed elision of the temporary.
QSettings settings() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("moqian"),
                     QStringLiteral("moqian"));
}

} // namespace

QString needsPenStyle(const QString& what, const Catalog& catalog) {
    QStringList pens;
    // Pen styles are listed in catalogue order: with two named A and B the text ends in (A、B), and
    // with none the parenthesis is left off.
    for (const Style& style : catalog.styles)
        if (style.kind == StyleKind::Pen)
            pens << style.name;
    if (pens.isEmpty())
        return QStringLiteral("%1需要笔写款式").arg(what);
    return QStringLiteral("%1需要笔写款式（%2）").arg(what, pens.join(QStringLiteral("、")));
}

double exportScale(const ExportChoice& choice) {
    return choice.resolution == ExportChoice::Resolution::Dpi ? scaleForDpi(choice.dpi)
                                                              : choice.scale;
}

QString exportProblem(const ExportChoice& choice) {
    const double scale = exportScale(choice);
    // Only the scale mode is held to the upper bound. The negated comparisons also catch a NaN
    // scale.
    if (choice.resolution == ExportChoice::Resolution::Scale &&
        !(scale > 0 && scale <= kMaxPictureScale))
        return QStringLiteral("放大倍数须大于 0 且不超过 16，现在是 %1。").arg(scale);
    // In dpi mode only a scale that is not above zero is refused here; a large dpi is left to the
    // pixel check below.
    if (!(scale > 0))
        return QStringLiteral("分辨率须大于 0 dpi，现在是 %1。").arg(choice.dpi);
    const QSize size = pictureSize({scale, choice.transparent});
    const double pixels = double(size.width()) * size.height();
    // Every frame of a GIF is a picture of that size.
    const bool pixelFormat =
        choice.format == ExportChoice::Format::Png || choice.format == ExportChoice::Format::Gif;
    if (pixelFormat && pixels > double(kMaxPicturePixels))
        return QStringLiteral("图片太大：%1 dpi 约有 %2 百万像素，最多 100 百万像素。")
            .arg(choice.dpi)
            .arg(pixels / 1e6, 0, 'f', 0);
    return {};
}

ExportChoice loadExportChoice() {
    QSettings s = settings();
    ExportChoice choice;
    s.beginGroup(QStringLiteral("export"));
    // Any stored value other than "dpi", or none, leaves the scale mode. An unknown or missing
    // format string likewise leaves PNG.
    if (s.value(QStringLiteral("resolution")).toString() == QStringLiteral("dpi"))
        choice.resolution = ExportChoice::Resolution::Dpi;
    choice.scale = s.value(QStringLiteral("scale"), choice.scale).toDouble();
    choice.dpi = s.value(QStringLiteral("dpi"), choice.dpi).toInt();
    choice.transparent = s.value(QStringLiteral("transparent"), false).toBool();
    const QString format = s.value(QStringLiteral("format")).toString();
    if (format == QStringLiteral("svg"))
        choice.format = ExportChoice::Format::Svg;
    else if (format == QStringLiteral("gif"))
        choice.format = ExportChoice::Format::Gif;
    else if (format == QStringLiteral("animated-svg"))
        choice.format = ExportChoice::Format::AnimatedSvg;
    return choice;
}

void rememberExportChoice(const ExportChoice& choice) {
    QSettings s = settings();
    s.beginGroup(QStringLiteral("export"));
    s.setValue(QStringLiteral("resolution"),
               choice.resolution == ExportChoice::Resolution::Dpi ? "dpi" : "scale");
    s.setValue(QStringLiteral("scale"), choice.scale);
    s.setValue(QStringLiteral("dpi"), choice.dpi);
    s.setValue(QStringLiteral("transparent"), choice.transparent);
    // Indexed by the enum's value, so this table must follow the order Png, Svg, Gif, AnimatedSvg.
    static const char* const kFormats[] = {"png", "svg", "gif", "animated-svg"};
    s.setValue(QStringLiteral("format"), QString::fromLatin1(kFormats[int(choice.format)]));
}

} // namespace moqian
