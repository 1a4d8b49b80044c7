#include "ui/GalleryView.h"

#include <QScrollBar>
#include <algorithm>

namespace moqian {

GridPlacement placeGrid(QSize area, const GalleryTiles& tiles, int count, int scrollBarWidth) {
    const QSize cell = tiles.cell();
    const int gap = tiles.gap;
    auto columnsIn = [&](int width) { return std::max(1, (width - gap) / cell.width()); };
    GridPlacement placement;
    int width = area.width();
    placement.columns = columnsIn(width);
    const int rows = (count + placement.columns - 1) / placement.columns;
    if (gap + rows * cell.height() > area.height()) {
        placement.scrollBar = true;
        width -= scrollBarWidth;
        placement.columns = columnsIn(width);
    }
    // Each tile sits in the middle of its cell, half a gap in from either side.
    const int spare = std::max(0, width - placement.columns * cell.width());
    const int left = spare / 2;
    // The list starts a new row when a cell would reach its viewport's last pixel.
    const int right = std::max(0, spare - left - 1);
    placement.margins = QMargins(left, gap, right, 0);
    return placement;
}

GalleryView::GalleryView(const GalleryTiles& tiles, QWidget* parent)
    : QListView(parent), m_tiles(tiles) {
    setViewMode(QListView::IconMode);
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setSpacing(0);
    setUniformItemSizes(true);
    setGridSize(m_tiles.cell());
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // A thousand styles are laid out a hundred at a time, between other events.
    setLayoutMode(QListView::Batched);
}

QSize GalleryView::sizeFor(int columns, int rows) const {
    const QSize cell = m_tiles.cell();
    const int frame = 2 * frameWidth();
    return {columns * cell.width() + m_tiles.gap + verticalScrollBar()->sizeHint().width() + frame,
            rows * cell.height() + m_tiles.gap + frame};
}

void GalleryView::resizeEvent(QResizeEvent* event) {
    place();
    QListView::resizeEvent(event);
}

void GalleryView::place() {
    // From the view's own size, never the viewport's, which the placement itself changes.
    const QSize area = size() - 2 * QSize(frameWidth(), frameWidth());
    const int count = model() ? model()->rowCount() : 0;
    const GridPlacement placement =
        placeGrid(area, m_tiles, count, verticalScrollBar()->sizeHint().width());
    if (placement == m_placement && viewportMargins() == placement.margins)
        return;
    m_placement = placement;
    setVerticalScrollBarPolicy(placement.scrollBar ? Qt::ScrollBarAlwaysOn
                                                   : Qt::ScrollBarAlwaysOff);
    setViewportMargins(placement.margins);
}

} // namespace moqian
