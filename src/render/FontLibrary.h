#pragma once

#include <QHash>
#include <QMutex>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWaitCondition>
#include <atomic>

namespace moqian {

// Makes font files usable by family name while something measures or draws with them.
class FontRegistry {
  public:
    virtual ~FontRegistry() = default;
    // Makes the file usable until the matching unregisterFile; gives the families it declares
    // (none when it cannot be read).
    virtual QStringList registerFile(const QString& path) = 0;
    virtual void unregisterFile(const QString& path) = 0;
    // Makes the file usable for the rest of the process beside any lease (a fallback face that a
    // drawing names after its own font), loading it once; gives the families it declares, none
    // when this registry keeps no files or the file cannot be read. Never while this thread holds
    // a lease.
    virtual QStringList keepFile(const QString& path) {
        Q_UNUSED(path);
        return {};
    }
};

// The family to select for a face named after the file: that face when the file provides it,
// otherwise the family the file does provide, so a user's own font renamed to .dat still draws in
// its own face instead of a silent substitute.
QString pickFamily(const QStringList& families, const QString& faceName);

// One font file in use for the lifetime of this object: a lease.
class FontFileInUse {
  public:
    FontFileInUse(FontRegistry& registry, QString path)
        : m_registry(registry), m_path(std::move(path)),
          m_families(m_registry.registerFile(m_path)) {}
    ~FontFileInUse() { m_registry.unregisterFile(m_path); }
    FontFileInUse(const FontFileInUse&) = delete;
    FontFileInUse& operator=(const FontFileInUse&) = delete;

    QString family(const QString& faceName) const { return pickFamily(m_families, faceName); }

  private:
    FontRegistry& m_registry;
    QString m_path;
    QStringList m_families;
};

// The process's font files, as Qt application fonts (private to the process, nothing installed
// system-wide), shared by every thread that draws. Qt's font database is one per process and
// selects faces by family name, so this is one object per program, made in `main`.
//
// - At most one loaded file declares a family: loading a file unloads any other that declares one
//   of its families, so each drawing gets the glyphs of the file it asked for.
// - Qt's database changes (a file added or removed) only while no lease is held anywhere: Qt
//   rebuilds the whole database then, and a file's families are known only once it is added. So
//   a lease that needs a file loaded waits until the leases in use end, and new leases wait for
//   it; leases on loaded files run side by side on every thread.
// - A thread holds at most one lease at a time (every drawing uses one file after the other), so
//   no lease waits while holding another and waiting cannot deadlock. A second lease on a thread
//   ends the program with a message, in every build, rather than wait for itself for ever.
// - A lease on a path leased before looks at the disk once (the path's size and modification
//   time): the path's real file and copies are worked out again only when that changed, as they
//   cost a dozen file-system calls, on each of the six leases of every redraw and drag move.
// - Removing a file rebuilds Qt's database, which would cost milliseconds on every pointer move of
//   a drag. So a file stays loaded after its last lease (a few at most, least recently used first
//   out) and is loaded again only when it changed or vanished on disk. Links to one file, and
//   copies of the same bytes (one collection serving several pieces of a style), load once.
// - Qt caches faces by family per thread, so a thread forgets its cache at its next lease once the
//   database changed: a family loaded anew from another file never draws with the old glyphs.
// - A user may ask for its changes to be made on the application's thread (the gallery): Qt's
//   font matching there, for the widgets' own text, must not meet a change made on another thread.
//   That thread makes them from its event loop and whenever it waits in the library, so it must
//   wait for such a user's thread only through serveChangesUntil.
class FontLibrary final : public FontRegistry {
  public:
    explicit FontLibrary(int keptFiles = 12);
    ~FontLibrary() override;
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    QStringList registerFile(const QString& path) override { return lease(path, kLibraryUser); }
    void unregisterFile(const QString& path) override;
    QStringList keepFile(const QString& path) override { return keep(path, false); }

    int loadedFileCount() const;
    QStringList loadedFiles() const; // sorted, as loaded (real files)
    int waitingLeases() const;       // leases waiting for the database to change

    // On the application's thread: waits until signalDone(done), making meanwhile the changes
    // asked for on its behalf, so that a thread waiting for one of them can be waited for.
    void serveChangesUntil(const std::atomic_bool& done);
    void signalDone(std::atomic_bool& done);

  private:
    friend class FontUser;
    using UserId = quint64;
    static constexpr UserId kLibraryUser = 0;

    struct FileStamp {
        bool exists = false;
        qint64 size = -1;
        qint64 modified = 0; // in the finest unit the system gives
        bool operator==(const FileStamp&) const = default;
    };
    struct Loaded {
        int id = -1;
        QStringList families;
        FileStamp stamp;
        QByteArray digest; // of the file's bytes, once a file of the same length comes along
        int leases = 0;
        quint64 lastUse = 0;
        QSet<UserId> users;
    };
    // A file with the same bytes as a loaded one, as it looked when that was found.
    struct SameAs {
        QString loaded;
        FileStamp stamp;
    };
    // The loaded entry a path was last found to stand for, and the path's stamp then.
    struct Resolved {
        QString key;
        FileStamp stamp;
    };
    struct Held {
        QString key;
        int leases = 0;
    };

    static FileStamp stampOf(const QString& path);
    // The file's digest while it still looks as it did when loaded; empty once it changed.
    static QByteArray digestOfUnchanged(const QString& path, const FileStamp& stamp);

    static QString realPath(const QString& path);
    QStringList lease(const QString& path, UserId user, bool changesOnAppThread = false);
    // Adds a file to Qt's database for the library's life, once no lease is held anywhere. A user
    // whose changes belong to the application's thread gets, from another thread, only what that
    // thread kept already.
    QStringList keep(const QString& path, bool changesOnAppThread);
    // The changes asked for on the application's thread; with no lease held.
    void serveRequests();
    void postServing();
    // The loaded entry a path stands for: its real file, or the loaded file with the same bytes.
    QString keyFor(const QString& path) const;
    // The loaded entry for a path whose stamp is `stamp`, when the file is ready to lease.
    QHash<QString, Loaded>::iterator readyEntry(const QString& path, const FileStamp& stamp);
    // The loaded entry for the path, loading it; only while no lease is held.
    QHash<QString, Loaded>::iterator load(const QString& path);
    void unload(const QString& key);
    void unloadOthersSharingFamilies(const QString& key, const QStringList& families);
    void evictIdle();
    UserId newUser();
    void endUser(UserId user);

    mutable QMutex m_mutex;
    QWaitCondition m_changed;
    QHash<QString, Loaded> m_loaded;
    QHash<QString, SameAs> m_sameAs;
    QHash<QString, Resolved> m_resolved; // by the path the leases asked for
    QHash<QString, Held> m_held;         // by the path the leases asked for
    int m_leases = 0;
    int m_waiting = 0; // leases waiting to change the database
    int m_keptFiles = 12;
    quint64 m_useCounter = 0;
    UserId m_lastUser = kLibraryUser;
    QHash<QString, QStringList> m_kept;      // files kept for the library's life: their families
    QHash<QString, QStringList> m_keptPaths; // the same, by the paths they were asked by
    QList<int> m_keptIds;
    QSet<QString> m_requests; // files to load on the application's thread
    bool m_servingPosted = false;
    QObject m_appThread; // receives the serving of requests
};

// One user of the library with a life of its own, such as the gallery or a batch: every file it
// loads stays loaded while it lives (beyond the library's few), and when it ends the files that
// only it used are unloaded.
class FontUser final : public FontRegistry {
  public:
    enum class Changes { OnAnyThread, OnApplicationThread };
    explicit FontUser(FontLibrary& library, Changes changes = Changes::OnAnyThread)
        : m_library(library), m_id(library.newUser()),
          m_onAppThread(changes == Changes::OnApplicationThread) {}
    ~FontUser() override { m_library.endUser(m_id); }
    FontUser(const FontUser&) = delete;
    FontUser& operator=(const FontUser&) = delete;

    QStringList registerFile(const QString& path) override {
        return m_library.lease(path, m_id, m_onAppThread);
    }
    void unregisterFile(const QString& path) override { m_library.unregisterFile(path); }
    QStringList keepFile(const QString& path) override {
        return m_library.keep(path, m_onAppThread);
    }
    FontLibrary& library() { return m_library; }

  private:
    FontLibrary& m_library;
    FontLibrary::UserId m_id;
    bool m_onAppThread = false;
};

} // namespace moqian
