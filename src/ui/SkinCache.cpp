#include "ui/PictureCache.h"
#include "ui/Skin.h"
#include "ui/SkinParts.h"
#include "ui/WindowLayout.h"

#include <QFontDatabase>

namespace moqian {

namespace {

// Which of the skin's own font families this system has: installing or removing one changes
// the skin's captions, so it changes the key too.
QByteArray skinFontsStamp() {
    QStringList wanted;
    for (const QFont& font : {skin::brushFont(1), skin::textFont(1), skin::plainFont(1)})
        wanted << font.families();
    wanted.removeDuplicates();
    const QStringList installed = QFontDatabase::families();
    QByteArray stamp;
    for (const QString& family : wanted)
        stamp += family.toUtf8() + (installed.contains(family, Qt::CaseInsensitive) ? "+" : "-");
    return stamp;
}

} // namespace

PictureKey skinKey(qreal devicePixelRatio) {
    const qreal dpr = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    return {QStringLiteral("skin"), layout::kSkin, dpr, programStamp() + '|' + skinFontsStamp()};
}

QPixmap skinPicture(qreal devicePixelRatio) {
    const PictureKey key = skinKey(devicePixelRatio);
    const qreal dpr = key.devicePixelRatio;
    return QPixmap::fromImage(cachedPicture(key, [dpr] { return paintSkin(dpr).toImage(); }));
}

} // namespace moqian
