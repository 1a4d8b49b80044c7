#pragma once

#include "ui/GalleryRenderer.h"

#include <QAbstractListModel>
#include <QStringList>

namespace moqian {

// Every style's name with its latest thumbnail; a thumbnail stays shown, marked stale, until its
// new drawing arrives.
class GalleryModel : public QAbstractListModel {
    Q_OBJECT
  public:
    enum Role { NoteRole = Qt::UserRole + 1, DrawnRole, InUseRole };

    explicit GalleryModel(QStringList styleNames, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    void markAllStale();
    // The style the window draws with now, marked in its tile.
    void setInUseRow(int row);
    int inUseRow() const { return m_inUse; }
    void fileThumbnails(const QList<Thumbnail>& batch);
    int drawnCount() const { return m_drawn; }

  private:
    struct Entry {
        QString name;
        QImage image;
        QString note;
        bool drawn = false;
    };
    QList<Entry> m_entries;
    int m_drawn = 0;
    int m_inUse = -1;
};

} // namespace moqian
