/*
 * Baselines that redo their work on every call: fonts are added to and removed from Qt's
 * application font database per file, and each clear builds a new canvas before every call is
 * passed on to it.
 */
#include "Baselines.h"

#include "app/Units.h"

#include <QFontDatabase>

namespace moqian::bench {

QStringList UncachedFontRegistry::registerFile(const QString& path) {
    const int id = QFontDatabase::addApplicationFont(path);
    // A failed load stores -1, so a later unregisterFile for that path removes nothing.
    m_loaded.insert(path, id);
    return id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
}

void UncachedFontRegistry::unregisterFile(const QString& path) {
    const int id = m_loaded.take(path);
    if (id >= 0)
        QFontDatabase::removeApplicationFont(id);
}

void ReloadingCanvas::clear(const QString& backgroundPath) {
    // emplace destroys the previous canvas, so nothing decoded for the last drawing carries over.
    m_canvas.emplace(kCanvasPixels);
    m_canvas->clear(backgroundPath);
}

} // namespace moqian::bench
