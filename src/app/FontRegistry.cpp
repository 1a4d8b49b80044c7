/*
 * QtFontRegistry keeps Qt application fonts loaded per file, keyed in m_loaded by canonical path.
 * registerFile maps a path to its key through keyFor and reloads a changed file once nobody holds
 * it. A new file either shares a loaded entry with the same bytes, recorded in m_sameAs, or is
 * added to Qt after unloading idle files that declare one of its families. unregisterFile only
 * lowers the count, and evictIdle drops the least recently used idle entries beyond m_keptFiles.
 */
#include "app/FontRegistry.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>

namespace moqian {

// An empty list gives the requested face back; with families {"Foo", "Bar"} and face "Baz" the
// result is "Foo".
QString pickFamily(const QStringList& families, const QString& faceName) {
    if (families.isEmpty() || families.contains(faceName))
        return faceName;
    return families.first();
}

QtFontRegistry::~QtFontRegistry() {
    for (auto it = m_loaded.cbegin(); it != m_loaded.cend(); ++it)
        if (it->id >= 0)
            QFontDatabase::removeApplicationFont(it->id);
}

// A missing path or a directory gets the default stamp (exists false, size -1), so two vanished
// files compare equal.
QtFontRegistry::FileStamp QtFontRegistry::stampOf(const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile())
        return {};
    return {true, info.size(), info.lastModified()};
}

// The stamp is checked first, so a file changed since it was loaded is not hashed: its bytes no
// longer describe the loaded font.
QByteArray QtFontRegistry::digestOfUnchanged(const QString& path, const FileStamp& stamp) {
    QFile file(path);
    if (stampOf(path) != stamp || !file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1);
}

QString QtFontRegistry::keyFor(const QString& path) const {
    const QString canonical = QFileInfo(path).canonicalFilePath();
    const QString real = canonical.isEmpty() ? path : canonical;
    // A redirect to a shared entry holds only while that entry is loaded and the path looks as it
    // did when the match was found; otherwise the real path stands for itself.
    const auto same = m_sameAs.constFind(real);
    if (same != m_sameAs.constEnd() && m_loaded.contains(same->loaded) &&
        same->stamp == stampOf(real))
        return same->loaded;
    return real;
}

void QtFontRegistry::unload(const QString& path) {
    const auto it = m_loaded.find(path);
    if (it == m_loaded.end())
        return;
    if (it->id >= 0)
        QFontDatabase::removeApplicationFont(it->id);
    m_loaded.erase(it);
}

void QtFontRegistry::unloadOthersSharingFamilies(const QString& path, const QStringList& families) {
    QStringList clashing;
    for (auto it = m_loaded.cbegin(); it != m_loaded.cend(); ++it) {
        // Registered entries are skipped, so a file in use keeps its families; family names
        // compare case-insensitively.
        if (it.key() == path || it->registrations > 0)
            continue;
        for (const QString& family : families)
            if (it->families.contains(family, Qt::CaseInsensitive)) {
                clashing << it.key();
                break;
            }
    }
    for (const QString& other : clashing)
        unload(other);
}

void QtFontRegistry::evictIdle() {
    while (m_loaded.size() > m_keptFiles) {
        QString oldest;
        quint64 oldestUse = ~quint64(0);
        for (auto it = m_loaded.cbegin(); it != m_loaded.cend(); ++it)
            if (it->registrations == 0 && it->lastUse < oldestUse)
                oldest = it.key(), oldestUse = it->lastUse;
        // When every remaining entry is registered, nothing is evicted and more than m_keptFiles
        // entries stay loaded.
        if (oldest.isNull())
            return;
        unload(oldest);
    }
}

void QtFontRegistry::registerFile(const QString& path) {
    QString key = keyFor(path);
    const FileStamp stamp = stampOf(key);
    auto it = m_loaded.find(key);
    // A changed file held by a registration keeps its old load until it is idle at a later
    // registration.
    if (it != m_loaded.end() && it->stamp != stamp && it->registrations == 0) {
        unload(key);
        it = m_loaded.end();
    }
    if (it == m_loaded.end()) {
        Loaded entry;
        entry.stamp = stamp;
        QFile file(key);
        const QByteArray bytes =
            stamp.exists && file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        // Only a loaded file of the same length can hold the same bytes, so most files are never
        // hashed: hashing costs about ten milliseconds per large font.
        for (auto other = m_loaded.begin(); other != m_loaded.end() && !bytes.isEmpty(); ++other) {
            // Only files of equal length are hashed, and each digest is computed at most once and
            // then kept on its entry.
            if (!other->stamp.exists || other->stamp.size != stamp.size)
                continue;
            if (entry.digest.isEmpty())
                entry.digest = QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
            if (other->digest.isEmpty())
                other->digest = digestOfUnchanged(other.key(), other->stamp);
            if (other->digest == entry.digest) {
                // The path now stands for the matched entry, which takes this registration; no
                // second copy is added to Qt.
                m_sameAs.insert(key, {other.key(), stamp});
                key = other.key();
                it = other;
                break;
            }
        }
        if (it == m_loaded.end()) {
            // A missing or unreadable file still gets an entry, with id -1 and no families.
            if (!bytes.isEmpty())
                entry.id = QFontDatabase::addApplicationFontFromData(bytes);
            if (entry.id >= 0)
                entry.families = QFontDatabase::applicationFontFamilies(entry.id);
            unloadOthersSharingFamilies(key, entry.families);
            it = m_loaded.insert(key, entry);
        }
    }
    // Every registration bumps the count and the use order, shared or reused entries included;
    // evicting afterwards spares this entry because it is registered.
    ++it->registrations;
    it->lastUse = ++m_useCounter;
    evictIdle();
}

void QtFontRegistry::unregisterFile(const QString& path) {
    // Unregistering never unloads; an entry at zero only becomes eligible for eviction or a clash.
    const auto it = m_loaded.find(keyFor(path));
    if (it != m_loaded.end() && it->registrations > 0)
        --it->registrations;
}

QString QtFontRegistry::familyFor(const QString& path, const QString& faceName) const {
    const auto it = m_loaded.constFind(keyFor(path));
    return pickFamily(it == m_loaded.constEnd() ? QStringList{} : it->families, faceName);
}

} // namespace moqian
