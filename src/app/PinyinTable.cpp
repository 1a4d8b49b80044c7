/*
 * Maps each hanzi to its pinyin reading, parsed on the first lookup from a file or from given
 * UTF-8 text. Copies share one Data through shared_ptr, and call_once runs the parse once even
 * when lookups come from several threads.
 */
#include "app/PinyinTable.h"

#include <QFile>
#include <QHash>
#include <mutex>

namespace moqian {

struct PinyinTable::Data {
    QString path;
    QByteArray text;
    std::once_flag loaded;
    QHash<char32_t, QString> readings;

    void load() {
        if (!path.isEmpty()) {
            QFile file(path);
            if (file.open(QIODevice::ReadOnly))
                text = file.readAll();
        }
        for (const QByteArray& line : text.split('\n')) {
            const qsizetype space = line.indexOf(' ');
            // A line with no space, or one starting with a space, is skipped; "hao 好号" maps both 好
            // and 号 to "hao".
            if (space <= 0)
                continue;
            // One string per reading, shared by every character that takes it.
            const QString reading = QString::fromUtf8(line.left(space)).trimmed();
            for (const char32_t c : QString::fromUtf8(line.mid(space + 1)).trimmed().toUcs4())
                readings.insert(c, reading);
        }
        // Only the readings are kept once parsed; the raw text is dropped.
        text.clear();
    }
};

PinyinTable::PinyinTable() : m_data(std::make_shared<Data>()) {}

PinyinTable::PinyinTable(const QString& path) : PinyinTable() {
    m_data->path = path;
}

PinyinTable PinyinTable::fromText(const QByteArray& utf8) {
    PinyinTable table;
    table.m_data->text = utf8;
    return table;
}

QString PinyinTable::reading(char32_t hanzi) const {
    std::call_once(m_data->loaded, [this] { m_data->load(); });
    // A character with no reading, or any character when the file could not be opened, gives an
    // empty string.
    return m_data->readings.value(hanzi);
}

} // namespace moqian
