/*
 * QtFontService counts registrations per path: the first adds the file to Qt's application fonts
 * and records its families, and the last removes it.
 */
#include "app/FontService.h"

#include <QFontDatabase>

namespace moqian {

void QtFontService::RegisterFontFile(const QString& path) {
    Loaded& entry = m_loaded[path];
    // Later registrations only raise the count; a failed add is counted too, with id -1 and no
    // families.
    if (entry.registrations++ > 0)
        return;
    entry.id = QFontDatabase::addApplicationFont(path);
    entry.families =
        entry.id >= 0 ? QFontDatabase::applicationFontFamilies(entry.id) : QStringList{};
}

void QtFontService::UnregisterFontFile(const QString& path) {
    auto it = m_loaded.find(path);
    if (it == m_loaded.end())
        return;
    if (--it->registrations > 0)
        return;
    if (it->id >= 0)
        QFontDatabase::removeApplicationFont(it->id);
    m_loaded.erase(it);
}

QString QtFontService::familyFor(const QString& path, const QString& faceName) const {
    const auto it = m_loaded.constFind(path);
    // An unregistered path, or one whose add failed, gives the requested face back.
    if (it == m_loaded.constEnd() || it->families.isEmpty() || it->families.contains(faceName))
        return faceName;
    return it->families.first();
}

} // namespace moqian
