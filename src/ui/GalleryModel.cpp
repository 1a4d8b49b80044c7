#include "ui/GalleryModel.h"

#include <algorithm>
#include <utility>

namespace moqian {

GalleryModel::GalleryModel(QStringList styleNames, QObject* parent) : QAbstractListModel(parent) {
    for (QString& name : styleNames)
        m_entries.append({std::move(name), {}, {}, false});
}

int GalleryModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant GalleryModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_entries.size())
        return {};
    const Entry& entry = m_entries.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return entry.name;
    case Qt::DecorationRole:
        return entry.image.isNull() ? QVariant() : QVariant(entry.image);
    case Qt::ToolTipRole:
        if (!entry.drawn)
            return QStringLiteral("%1：正在绘制…").arg(entry.name);
        return entry.note.isEmpty() ? QStringLiteral("%1：点一下选用此款式").arg(entry.name)
                                    : QStringLiteral("%1：%2").arg(entry.name, entry.note);
    case NoteRole:
        return entry.note;
    case DrawnRole:
        return entry.drawn;
    case InUseRole:
        return index.row() == m_inUse;
    default:
        return {};
    }
}

void GalleryModel::markAllStale() {
    for (Entry& entry : m_entries)
        entry.drawn = false;
    m_drawn = 0;
    // No signal: the roles this changes are read when asked for (a tool tip, the drawn flag) and
    // never shown from a copy, while a signal over every row makes an icon grid measure every
    // cell again: 15 ms per keystroke with a thousand styles. The new thumbnails signal.
}

void GalleryModel::setInUseRow(int row) {
    if (row == m_inUse)
        return;
    const int before = std::exchange(m_inUse, row);
    for (const int changed : {before, row})
        if (changed >= 0 && changed < m_entries.size())
            emit dataChanged(index(changed), index(changed), {InUseRole});
}

void GalleryModel::fileThumbnails(const QList<Thumbnail>& batch) {
    int first = int(m_entries.size());
    int last = -1;
    for (const Thumbnail& thumbnail : batch) {
        if (thumbnail.row < 0 || thumbnail.row >= m_entries.size())
            continue;
        Entry& entry = m_entries[thumbnail.row];
        m_drawn += entry.drawn ? 0 : 1;
        entry.image = thumbnail.image;
        entry.note = thumbnail.note;
        entry.drawn = true;
        first = std::min(first, thumbnail.row);
        last = std::max(last, thumbnail.row);
    }
    if (last >= first)
        emit dataChanged(index(first), index(last));
}

} // namespace moqian
