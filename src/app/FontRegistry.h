#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

namespace moqian {

// Makes font files usable by family name while something measures or draws with them.
class FontRegistry {
  public:
    virtual ~FontRegistry() = default;
    virtual void registerFile(const QString& path) = 0;
    virtual void unregisterFile(const QString& path) = 0;
    // The family to select for a face named after the file: that face when the file provides
    // it, otherwise the family the file does provide, so a user's own font renamed to .dat still
    // draws in its own face instead of a silent substitute.
    virtual QString familyFor(const QString& path, const QString& faceName) const = 0;
};

// One font file registered for the lifetime of this object.
class FontFileInUse {
  public:
    FontFileInUse(FontRegistry& registry, QString path)
        : m_registry(registry), m_path(std::move(path)) {
        m_registry.registerFile(m_path);
    }
    ~FontFileInUse() { m_registry.unregisterFile(m_path); }
    FontFileInUse(const FontFileInUse&) = delete;
    FontFileInUse& operator=(const FontFileInUse&) = delete;

    QString family(const QString& faceName) const { return m_registry.familyFor(m_path, faceName); }

  private:
    FontRegistry& m_registry;
    QString m_path;
};

// Qt application fonts: private to this process, nothing is installed system-wide.
//
// Removing an application font makes Qt rebuild its whole font database, which would cost
// milliseconds on every pointer move of a drag. So a file stays loaded after its last
// unregistration (a few at most, least recently used first out) and is loaded again only when it
// changed or vanished on disk: a deleted file then draws in the substitute face, as before.
// Faces are selected by family name, so a file is never kept beside another loaded file that
// declares one of its families: loading it unloads that other file, and each drawing gets the
// glyphs of the file it asked for. Links to one file, and copies of the same bytes (one font
// collection serving several pieces of a style), are loaded once and share it.
class QtFontRegistry final : public FontRegistry {
  public:
    explicit QtFontRegistry(int keptFiles = 12) : m_keptFiles(keptFiles) {}
    ~QtFontRegistry() override;
    QtFontRegistry(const QtFontRegistry&) = delete;
    QtFontRegistry& operator=(const QtFontRegistry&) = delete;

    void registerFile(const QString& path) override;
    void unregisterFile(const QString& path) override;
    QString familyFor(const QString& path, const QString& faceName) const override;

    int loadedFileCount() const { return int(m_loaded.size()); }

  private:
    struct FileStamp {
        bool exists = false;
        qint64 size = -1;
        QDateTime modified;
        bool operator==(const FileStamp&) const = default;
    };
    struct Loaded {
        int id = -1;
        QStringList families;
        FileStamp stamp;
        QByteArray digest; // of the file's bytes, once a file of the same length comes along
        int registrations = 0;
        quint64 lastUse = 0;
    };
    // A file with the same bytes as a loaded one, as it looked when that was found.
    struct SameAs {
        QString loaded;
        FileStamp stamp;
    };

    static FileStamp stampOf(const QString& path);
    // The file's digest while it still looks as it did when loaded; empty once it changed.
    static QByteArray digestOfUnchanged(const QString& path, const FileStamp& stamp);
    // The loaded entry a path stands for: its real file, or the loaded file with the same bytes.
    QString keyFor(const QString& path) const;
    void unload(const QString& path);
    void unloadOthersSharingFamilies(const QString& path, const QStringList& families);
    void evictIdle();

    QHash<QString, Loaded> m_loaded;
    QHash<QString, SameAs> m_sameAs;
    int m_keptFiles = 12;
    quint64 m_useCounter = 0;
};

// The family to select among those a file declares for the face its name promises.
QString pickFamily(const QStringList& families, const QString& faceName);

} // namespace moqian
