#pragma once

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
class QtFontService final : public FontService {
  public:
    void RegisterFontFile(const QString& path) override;
    void UnregisterFontFile(const QString& path) override;
    QString familyFor(const QString& path, const QString& faceName) const override;

  private:
    struct Loaded {
        int id = -1;
        QStringList families;
        int registrations = 0;
    };
    QHash<QString, Loaded> m_loaded;
};

} // namespace moqian
