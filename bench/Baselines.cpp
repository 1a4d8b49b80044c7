#include "Baselines.h"

#include "app/Units.h"

#include <QFontDatabase>

namespace moqian::bench {

void UncachedFontRegistry::registerFile(const QString& path) {
    Loaded entry;
    entry.id = QFontDatabase::addApplicationFont(path);
    if (entry.id >= 0)
        entry.families = QFontDatabase::applicationFontFamilies(entry.id);
    m_loaded.insert(path, entry);
}

void UncachedFontRegistry::unregisterFile(const QString& path) {
    const auto it = m_loaded.find(path);
    if (it != m_loaded.end() && it->id >= 0)
        QFontDatabase::removeApplicationFont(it->id);
}

QString UncachedFontRegistry::familyFor(const QString& path, const QString& faceName) const {
    const auto it = m_loaded.constFind(path);
    return pickFamily(it == m_loaded.constEnd() ? QStringList{} : it->families, faceName);
}

void ReloadingCanvas::clear(const QString& backgroundPath) {
    m_canvas.emplace(kCanvasPixels);
    m_canvas->clear(backgroundPath);
}

} // namespace moqian::bench
