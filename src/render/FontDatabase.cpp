#include "render/FontDatabase.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontDatabase>
#include <QThread>
#include <atomic>

namespace moqian {

namespace {

// Counts the changes of Qt's font database made by any library: the database is one per process.
std::atomic<quint64> s_databaseChanges{1};
// The count a thread's cached faces were found at, and the leases the thread holds.
thread_local quint64 t_facesFoundAt = 0;
thread_local int t_leasesHeld = 0;

// Qt clears only part of the changing thread's own cache, so every thread forgets at its next
// lease.
void countChange() {
    ++s_databaseChanges;
}

} // namespace

int addFontToDatabase(const QByteArray& bytes) {
    countChange();
    return QFontDatabase::addApplicationFontFromData(bytes);
}

void removeFontFromDatabase(int id) {
    countChange();
    QFontDatabase::removeApplicationFont(id);
}

// Qt keeps the faces it found for a family per thread and clears only the changing thread's
// cache; another thread would draw a family loaded anew with the glyphs it found before. No
// public call clears one thread's cache: QFontDatabase's do so only while changing the database,
// for the changing thread. QFont::cleanup, declared in QFont's public header, drops just that.
void forgetStaleFaces() {
    const quint64 now = s_databaseChanges.load();
    if (t_facesFoundAt != now) {
        QFont::cleanup();
        t_facesFoundAt = now;
    }
}

bool onAppThread() {
    return QCoreApplication::instance() &&
           QThread::currentThread() == QCoreApplication::instance()->thread();
}

int& leasesHeldOnThisThread() {
    return t_leasesHeld;
}

} // namespace moqian
