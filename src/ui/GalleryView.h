#pragma once

#include <QListView>
#include <QMargins>
#include <QRect>
#include <QSize>

namespace moqian {

// The measures of one tile of the gallery, in logical pixels: the thumbnail with room for its
// frame around it and the style's name under it. Every tile is the same and so is every gap.
struct GalleryTiles {
    QSize thumbnail{200, 100};
    int padding = 6; // around the thumbnail, for the frames that mark it
    int nameHeight = 24;
    int gap = 12; // between two tiles, and from the tiles to the edges

    QSize tile() const {
        return {thumbnail.width() + 2 * padding, padding + thumbnail.height() + nameHeight};
    }
    QSize cell() const { return tile() + QSize(gap, gap); }
    QRect thumbnailIn(const QRect& tile) const {
        return {tile.topLeft() + QPoint(padding, padding), thumbnail};
    }
    QRect nameIn(const QRect& tile) const {
        return {tile.left(), tile.top() + padding + thumbnail.height(), tile.width(), nameHeight};
    }
};

// Where whole columns of tiles go in an area: as many as fit with a gap at each side, centred,
// with the scroll bar beside them when the rows are taller than the area.
struct GridPlacement {
    int columns = 1;
    QMargins margins; // around the list's viewport
    bool scrollBar = false;
    bool operator==(const GridPlacement&) const = default;
};
GridPlacement placeGrid(QSize area, const GalleryTiles& tiles, int count, int scrollBarWidth);

// The gallery's grid of tiles: equal tiles and gaps, centred, reflowed a whole column at a time.
class GalleryView : public QListView {
    Q_OBJECT
  public:
    explicit GalleryView(const GalleryTiles& tiles, QWidget* parent = nullptr);

    const GalleryTiles& tiles() const { return m_tiles; }
    int columns() const { return m_placement.columns; }
    // The view's size that shows the given columns and rows whole.
    QSize sizeFor(int columns, int rows) const;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void place();

    GalleryTiles m_tiles;
    GridPlacement m_placement;
};

} // namespace moqian
