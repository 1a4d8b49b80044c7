#pragma once

#include "ui/GalleryView.h"

#include <QAbstractItemDelegate>
#include <QImage>

namespace moqian {

// Paints one tile: the thumbnail on paper, the style's name under it; the style in use framed in
// cinnabar with a tag, the one the keys or the pointer are on lit up.
class GalleryDelegate : public QAbstractItemDelegate {
    Q_OBJECT
  public:
    explicit GalleryDelegate(const GalleryTiles& tiles, QObject* parent = nullptr);

    // What every thumbnail lies on: the background picture, already at the thumbnail's device
    // pixels; white when null.
    void setPaper(const QImage& paper) { m_paper = paper; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  private:
    GalleryTiles m_tiles;
    QImage m_paper;
};

// The background picture scaled to cover a thumbnail, cut to it round the middle; null when the
// file cannot be read.
QImage paperFor(const QString& backgroundPath, QSize logical, qreal ratio);

} // namespace moqian
