#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

namespace moqian {

// Makes a font file usable by face name for the span of one measurement or drawing.
class FontService {
  public:
    virtual ~FontService() = default;
    virtual void RegisterFontFile(const QString& path) = 0;
    virtual void UnregisterFontFile(const QString& path) = 0;
    // The family to select for a face derived from the file's name: that face when the file
    // provides it, otherwise the family the file does provide, so a user's own font renamed to
    // .dat still draws in its own face instead of a silent substitute.
    virtual QString familyFor(const QString& path, const QString& faceName) const = 0;
};

// Qt application fonts: private to this process, nothing is installed system-wide.
//
// Removing an application font makes Qt rebuild its whole font database, which would cost
// milliseconds on every pointer move of a drag. So a file stays loaded after its last
// unregistration (a few at most, least recently used first out) and is loaded again only when it
// changed or vanished on disk: a deleted file then draws in the substitute face, as before.
// Faces are selected by family name, so a file is never kept beside another loaded file that
// declares one of its families: loading it unloads that other file, and each drawing gets the
// glyphs of the file it asked for.
class QtFontService final : public FontService {
  public:
    explicit QtFontService(int keptFiles = 12) : m_keptFiles(keptFiles) {}
    ~QtFontService() override;

    void RegisterFontFile(const QString& path) override;
    void UnregisterFontFile(const QString& path) override;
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
        int registrations = 0;
        quint64 lastUse = 0;
    };

    static FileStamp stampOf(const QString& path);
    void unload(const QString& path);
    void unloadOthersSharingFamilies(const QString& path, const QStringList& families);
    void evictIdle();

    QHash<QString, Loaded> m_loaded;
    int m_keptFiles = 12;
    quint64 m_useCounter = 0;
};

// The plain way: add on registration, remove on unregistration. Kept as the measured baseline.
class UncachedFontService final : public FontService {
  public:
    void RegisterFontFile(const QString& path) override;
    void UnregisterFontFile(const QString& path) override;
    QString familyFor(const QString& path, const QString& faceName) const override;

  private:
    struct Loaded {
        int id = -1;
        QStringList families;
    };
    QHash<QString, Loaded> m_loaded;
};

} // namespace moqian
