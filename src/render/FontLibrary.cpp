/*
 * Implements the process-wide font library: leases make files loaded into Qt's application-font
 * database usable, and keep adds files for the library's whole life. The database changes under
 * m_mutex only while m_leases is zero; a lease that must change it sleeps on m_changed, counted in
 * m_waiting, so new leases of ready files yield to it. Loaded entries are keyed by real path;
 * m_sameAs maps byte-identical copies to them and m_resolved caches each asked path's last stamp
 * and entry, and unload purges both. Users whose changes belong to the application's thread queue
 * paths in m_requests, served there by serveRequests.
 */
#include "render/FontLibrary.h"

#include "render/FontDatabase.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <algorithm>

#ifdef Q_OS_LINUX
#include <sys/stat.h>
#endif

namespace moqian {

// An empty list gives back faceName unchanged; a file whose families do not include faceName gives
// its first family.
QString pickFamily(const QStringList& families, const QString& faceName) {
    if (families.isEmpty() || families.contains(faceName))
        return faceName;
    return families.first();
}

// m_appThread only receives the queued calls of postServing, and moving it makes them run on the
// application's thread; with no application object it stays on the constructing thread.
FontLibrary::FontLibrary(int keptFiles) : m_keptFiles(keptFiles) {
    if (QCoreApplication::instance())
        m_appThread.moveToThread(QCoreApplication::instance()->thread());
}

// Removes from the process-wide database every face this library added: leased entries that Qt
// accepted and kept files.
FontLibrary::~FontLibrary() {
    for (auto it = m_loaded.cbegin(); it != m_loaded.cend(); ++it)
        if (it->id >= 0)
            removeFontFromDatabase(it->id);
    for (const int id : m_keptIds)
        removeFontFromDatabase(id);
}

// A missing path or one that is not a regular file gives the default stamp with exists false; the
// time is in nanoseconds on Linux and milliseconds elsewhere, so stamps are only compared with
// each other.
FontLibrary::FileStamp FontLibrary::stampOf(const QString& path) {
#ifdef Q_OS_LINUX
    // One call; QFileInfo::lastModified also looks up the time zone, on every lease.
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return {};
    return {true, qint64(info.st_size),
            qint64(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec};
#else
    const QFileInfo info(path);
    if (!info.isFile())
        return {};
    return {true, info.size(), info.lastModified().toMSecsSinceEpoch()};
#endif
}

// The stamp is checked first so a file rewritten since it was loaded gets an empty digest, which
// never equals a fresh SHA-1.
QByteArray FontLibrary::digestOfUnchanged(const QString& path, const FileStamp& stamp) {
    QFile file(path);
    if (stampOf(path) != stamp || !file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1);
}

// A path that cannot be resolved, such as a vanished file, keeps itself as its key.
QString FontLibrary::realPath(const QString& path) {
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? path : canonical;
}

// A copy in m_sameAs stands for its loaded twin only while that twin is still loaded and the
// copy's stamp is unchanged; otherwise the real path is the key.
QString FontLibrary::keyFor(const QString& path) const {
    const QString real = realPath(path);
    const auto same = m_sameAs.constFind(real);
    if (same != m_sameAs.constEnd() && m_loaded.contains(same->loaded) &&
        same->stamp == stampOf(real))
        return same->loaded;
    return real;
}

QHash<QString, FontLibrary::Loaded>::iterator FontLibrary::readyEntry(const QString& path,
                                                                      const FileStamp& stamp) {
    // A path in use shares its lease's file, whatever happened on disk since.
    if (const auto held = m_held.constFind(path); held != m_held.cend())
        return m_loaded.find(held->key);
    // Unchanged since it was last leased: the same entry, with no further look at the disk.
    if (const auto known = m_resolved.constFind(path);
        known != m_resolved.cend() && known->stamp == stamp)
        return m_loaded.find(known->key);
    // Only this fresh lookup reaches the disk: the entry counts as ready only when the loaded
    // file's own stamp still matches, and that answer is then cached for the path.
    const QString key = keyFor(path);
    const auto entry = m_loaded.find(key);
    if (entry == m_loaded.end() || entry->stamp != stampOf(key))
        return m_loaded.end();
    m_resolved.insert(path, {key, stamp});
    return entry;
}

// Loops under the lock until the entry is ready with no database change waiting, or until this
// thread may load it itself because no lease is held anywhere; a load for an application-thread
// user is queued instead and the loop sleeps until it is served.
QStringList FontLibrary::lease(const QString& path, UserId user, bool changesOnAppThread) {
    if (leasesHeldOnThisThread() != 0)
        qFatal("FontLibrary: a thread asked for the font file %s while it holds another; a thread "
               "holds one font file at a time, or it could wait for itself for ever",
               qUtf8Printable(path));
    // On the application's thread itself this is false, so that thread loads directly like any
    // other user.
    const bool askAppThread = changesOnAppThread && !onAppThread();
    // Outside the lock, so that threads drawing side by side never wait for each other's disk.
    FileStamp stamp = stampOf(path);
    QMutexLocker lock(&m_mutex);
    QHash<QString, Loaded>::iterator entry;
    bool changedDatabase = false;
    for (;;) {
        // The application's event loop is blocked while it waits here, so it serves the queued
        // loads itself whenever no lease is held.
        if (!m_requests.isEmpty() && m_leases == 0 && onAppThread())
            serveRequests();
        entry = readyEntry(path, stamp);
        const bool ready = entry != m_loaded.end();
        // A ready file still waits while m_waiting is non-zero, so a pending load gets the moment
        // m_leases reaches zero.
        if (ready && m_waiting == 0)
            break;
        // Holding the lock with no lease anywhere is the only state in which the database may
        // change.
        if (!ready && m_leases == 0 && !askAppThread) {
            entry = load(path);
            m_resolved.insert(path, {entry.key(), stamp});
            changedDatabase = true;
            break;
        }
        if (!ready && askAppThread) {
            m_requests.insert(path);
            postServing();
            m_changed.wakeAll(); // the application's thread may be waiting here already
        }
        // A waiting change of the database goes first, so that it is not put off for ever.
        if (!ready)
            ++m_waiting;
        // Woken by a lease ending, a load, served requests or a kept file; every wake re-checks
        // from the top.
        m_changed.wait(&m_mutex);
        if (!ready)
            --m_waiting;
        stamp = stampOf(path); // the file may have changed meanwhile
    }
    // Counts rise on the entry, the library and the asked path: unregisterFile finds the entry by
    // path alone, so m_held must keep mapping it to this key whatever changes on disk.
    ++entry->leases;
    ++m_leases;
    entry->users.insert(user);
    entry->lastUse = ++m_useCounter;
    Held& held = m_held[path];
    held.key = entry.key();
    ++held.leases;
    const QStringList families = entry->families;
    // Only after a load: idle files are evicted and waiters are woken, so those wanting the same
    // file find it ready.
    if (changedDatabase) {
        evictIdle();
        m_changed.wakeAll();
    }
    lock.unlock();
    // Raised outside the lock; forgetStaleFaces then drops this thread's face cache if the
    // database changed since it last looked.
    ++leasesHeldOnThisThread();
    forgetStaleFaces();
    return families;
}

// An unknown path is ignored, and the thread's count falls only for a known one, matching the rise
// in lease. When the last lease anywhere ends, queued requests are posted and every waiter woken,
// as the database may now change.
void FontLibrary::unregisterFile(const QString& path) {
    QMutexLocker lock(&m_mutex);
    const auto held = m_held.find(path);
    if (held == m_held.end())
        return;
    const auto entry = m_loaded.find(held->key);
    if (entry != m_loaded.end())
        --entry->leases;
    if (--held->leases == 0)
        m_held.erase(held);
    --leasesHeldOnThisThread();
    if (--m_leases == 0) {
        if (!m_requests.isEmpty())
            postServing();
        m_changed.wakeAll();
    }
}

// The fast path comes before the fatal check, so a path kept before answers even while this thread
// holds a lease; the lock is dropped around realPath so the disk lookup blocks no one.
QStringList FontLibrary::keep(const QString& path, bool changesOnAppThread) {
    QMutexLocker lock(&m_mutex);
    // Asked on every drawing: the path as given answers without resolving it on the disk.
    if (const auto known = m_keptPaths.constFind(path); known != m_keptPaths.cend())
        return *known;
    lock.unlock();
    if (leasesHeldOnThisThread() != 0)
        qFatal("FontLibrary: a thread kept the font file %s while it holds another; it would "
               "wait for itself for ever",
               qUtf8Printable(path));
    const QString key = realPath(path);
    lock.relock();
    for (;;) {
        if (const auto kept = m_kept.constFind(key); kept != m_kept.cend()) {
            m_keptPaths.insert(path, *kept);
            return *kept;
        }
        // From another thread, an application-thread user gets an empty list for a file not yet
        // kept, rather than changing the database here.
        if (changesOnAppThread && !onAppThread())
            return {};
        // Keeping changes the database, so, like a load, it waits until no lease is held, counted
        // in m_waiting so new leases yield.
        if (m_leases == 0)
            break;
        // Waiting first, as a load does, so that new leases let the database change.
        ++m_waiting;
        m_changed.wait(&m_mutex);
        --m_waiting;
    }
    // From its bytes, as every file of the library: a file that vanishes later (a folder of
    // samples removed) must not leave Qt a face it can no longer open.
    QFile file(key);
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    // Empty or unreadable bytes never reach Qt; the file is still recorded with no families, so
    // later calls answer from m_kept without trying again.
    const int id = bytes.isEmpty() ? -1 : addFontToDatabase(bytes);
    const QStringList families =
        id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
    if (id >= 0)
        m_keptIds << id;
    m_kept.insert(key, families);
    m_keptPaths.insert(path, families);
    m_changed.wakeAll();
    return families;
}

// Runs with the lock held and no lease anywhere; std::exchange takes the whole set and leaves
// m_requests empty. A path is loaded only when it has no entry or its file changed on disk.
void FontLibrary::serveRequests() {
    for (const QString& path : std::exchange(m_requests, {})) {
        const QString key = keyFor(path);
        const auto entry = m_loaded.constFind(key);
        if (entry == m_loaded.cend() || entry->stamp != stampOf(key))
            load(path);
    }
    evictIdle();
    m_changed.wakeAll();
}

// m_servingPosted keeps at most one queued call pending; that call clears it under the lock and
// serves only if no lease is held by then, otherwise the last unregisterFile posts again.
void FontLibrary::postServing() {
    if (m_servingPosted)
        return;
    m_servingPosted = true;
    QMetaObject::invokeMethod(
        &m_appThread,
        [this] {
            const QMutexLocker lock(&m_mutex);
            m_servingPosted = false;
            if (!m_requests.isEmpty() && m_leases == 0)
                serveRequests();
        },
        Qt::QueuedConnection);
}

// Serves on every wake while blocked, so a worker the application's thread waits for can still get
// its queued loads.
void FontLibrary::serveChangesUntil(const std::atomic_bool& done) {
    QMutexLocker lock(&m_mutex);
    while (!done) {
        if (!m_requests.isEmpty() && m_leases == 0)
            serveRequests();
        m_changed.wait(&m_mutex);
    }
}

// Set under the lock, so the wake cannot fall between serveChangesUntil's check of done and its
// wait.
void FontLibrary::signalDone(std::atomic_bool& done) {
    const QMutexLocker lock(&m_mutex);
    done = true;
    m_changed.wakeAll();
}

// Needs the lock held and no lease anywhere; an entry already under the key is stale to the caller
// and is dropped first.
QHash<QString, FontLibrary::Loaded>::iterator FontLibrary::load(const QString& path) {
    const QString key = realPath(path);
    const FileStamp stamp = stampOf(key);
    if (m_loaded.contains(key))
        unload(key); // changed or vanished on disk
    Loaded entry;
    entry.stamp = stamp;
    QFile file(key);
    // A missing file reads as no bytes, skips the copy search and Qt, and is stored with id -1 and
    // no families.
    const QByteArray bytes =
        stamp.exists && file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    // Only a loaded file of the same length can hold the same bytes, so most files are never
    // hashed: hashing costs about ten milliseconds per large font.
    for (auto other = m_loaded.begin(); other != m_loaded.end() && !bytes.isEmpty(); ++other) {
        if (!other->stamp.exists || other->stamp.size != stamp.size)
            continue;
        if (entry.digest.isEmpty())
            entry.digest = QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
        if (other->digest.isEmpty())
            other->digest = digestOfUnchanged(other.key(), other->stamp);
        if (other->digest == entry.digest) {
            m_sameAs.insert(key, {other.key(), stamp});
            return other;
        }
    }
    // Qt may refuse the bytes, leaving id -1 and no families; the entry is inserted anyway, so the
    // path reads as ready until its stamp changes.
    if (!bytes.isEmpty())
        entry.id = addFontToDatabase(bytes);
    if (entry.id >= 0)
        entry.families = QFontDatabase::applicationFontFamilies(entry.id);
    // Runs before the insert, so no other loaded file keeps declaring a family this one provides;
    // names compare case-insensitively.
    unloadOthersSharingFamilies(key, entry.families);
    return m_loaded.insert(key, entry);
}

// Also forgets every m_sameAs copy and m_resolved path pointing at the key, so neither can lead to
// the erased entry.
void FontLibrary::unload(const QString& key) {
    const auto it = m_loaded.find(key);
    if (it == m_loaded.end())
        return;
    if (it->id >= 0)
        removeFontFromDatabase(it->id);
    m_loaded.erase(it);
    for (auto same = m_sameAs.begin(); same != m_sameAs.end();)
        same = same->loaded == key ? m_sameAs.erase(same) : std::next(same);
    for (auto known = m_resolved.begin(); known != m_resolved.end();)
        known = known->key == key ? m_resolved.erase(known) : std::next(known);
}

void FontLibrary::unloadOthersSharingFamilies(const QString& key, const QStringList& families) {
    QStringList clashing;
    for (auto it = m_loaded.cbegin(); it != m_loaded.cend(); ++it) {
        if (it.key() == key)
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

// Repeats until at most m_keptFiles entries are used by the library alone, each round unloading
// the least recently used unleased one; when all such entries are leased it stops above the bound.
// Example: bound 12 with 14 idle library-only entries unloads the two with the lowest lastUse.
void FontLibrary::evictIdle() {
    // Only the library's own few are bounded: a user keeps what it loaded while it lives.
    auto keptOnlyByLibrary = [](const Loaded& entry) {
        return entry.users.size() == 1 && entry.users.contains(kLibraryUser);
    };
    for (;;) {
        qsizetype kept = 0;
        QString oldest;
        // Starts at the maximum so any idle entry is older; oldest stays null when none is idle.
        quint64 oldestUse = ~quint64(0);
        for (auto it = m_loaded.cbegin(); it != m_loaded.cend(); ++it) {
            if (!keptOnlyByLibrary(*it))
                continue;
            ++kept;
            if (it->leases == 0 && it->lastUse < oldestUse)
                oldest = it.key(), oldestUse = it->lastUse;
        }
        if (kept <= m_keptFiles || oldest.isNull())
            return;
        unload(oldest);
    }
}

// Ids start after kLibraryUser, which is 0, so no user shares the library's id.
FontLibrary::UserId FontLibrary::newUser() {
    QMutexLocker lock(&m_mutex);
    return ++m_lastUser;
}

// Drops the user from every entry; only when some entry is left with no user at all does it wait,
// counted in m_waiting, for every lease to end. It then unloads every entry with no user and no
// lease, including any others emptied meanwhile.
void FontLibrary::endUser(UserId user) {
    QMutexLocker lock(&m_mutex);
    bool unused = false;
    for (Loaded& entry : m_loaded)
        unused |= entry.users.remove(user) && entry.users.isEmpty();
    if (!unused)
        return;
    ++m_waiting;
    while (m_leases > 0)
        m_changed.wait(&m_mutex);
    --m_waiting;
    // Others may have used the files while this waited.
    QStringList gone;
    for (auto it = m_loaded.cbegin(); it != m_loaded.cend(); ++it)
        if (it->users.isEmpty() && it->leases == 0)
            gone << it.key();
    for (const QString& key : gone)
        unload(key);
    m_changed.wakeAll();
}

int FontLibrary::loadedFileCount() const {
    QMutexLocker lock(&m_mutex);
    return int(m_loaded.size());
}

// The keys are real paths, sorted so the list's order does not depend on the hash.
QStringList FontLibrary::loadedFiles() const {
    QMutexLocker lock(&m_mutex);
    QStringList files = m_loaded.keys();
    std::sort(files.begin(), files.end());
    return files;
}

int FontLibrary::waitingLeases() const {
    QMutexLocker lock(&m_mutex);
    return m_waiting;
}

} // namespace moqian
