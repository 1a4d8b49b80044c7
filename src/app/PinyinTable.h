#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

namespace moqian {

// The common toneless reading of each hanzi in data/pinyin.dat ("zhang 张章…" lines). The file
// is read on the first lookup, never at start-up; copies share one table, and the first thread
// to look a character up loads it for all.
class PinyinTable {
  public:
    // A table with no readings.
    PinyinTable();
    // Reads `path` when first asked; an unreadable file gives no readings.
    explicit PinyinTable(const QString& path);
    static PinyinTable fromText(const QByteArray& utf8);

    // Lower case, "lü" with its dots; empty when the table has none for the character.
    QString reading(char32_t hanzi) const;

  private:
    struct Data;
    std::shared_ptr<Data> m_data;
};

} // namespace moqian
