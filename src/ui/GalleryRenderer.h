#pragma once

#include "catalog/Style.h"
#include "render/DrawingInputs.h"
#include "render/FontLibrary.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QSize>
#include <atomic>
#include <functional>
#include <memory>

namespace moqian {

// One style's drawing in the gallery, or why there is none.
struct Thumbnail {
    int row = -1;
    QImage image;
    QString note; // e.g. a missing font file; empty when the style drew normally
};

// A thumbnail's place in a tile, in logical pixels, and the device pixels per logical pixel of the
// screen it is shown on.
struct ThumbnailSize {
    QSize logical;
    qreal ratio = 1;
    QSize pixels() const;
    bool operator==(const ThumbnailSize&) const = default;
};

// Draws one thumbnail; called on the gallery's worker thread with the gallery's fonts. Tests put
// their own in its place.
using ThumbnailPainter = std::function<QImage(const DrawingInputs& inputs, FontRegistry& fonts,
                                              const ThumbnailSize& size)>;

// The name's ink alone, on a transparent ground, enlarged to fill the thumbnail but for a small
// margin: the whole canvas shrunk to a tile leaves the name too small to judge its style.
QImage paintThumbnail(const DrawingInputs& inputs, FontRegistry& fonts, const ThumbnailSize& size);

// What choosing the style would draw: the current names and size under the style's rule.
DrawingInputs thumbnailInputs(const DrawingInputs& current, const Style& style);

// The styles a gallery shows, shared with its thread; they never change once listed.
using GalleryStyles = std::shared_ptr<const QList<Style>>;

// Draws thumbnails on the gallery thread, in order, and hands them back in small batches, so the
// window's thread only files them. A new request drops what is left of the previous one. Every
// style's fonts stay loaded while it lives, so a new name redraws without loading them again;
// those only it used are unloaded when it goes.
class GalleryRenderer : public QObject {
    Q_OBJECT
  public:
    GalleryRenderer(ThumbnailPainter painter, FontLibrary& fonts, QObject* parent = nullptr);
    ~GalleryRenderer() override;

    // Every style's thumbnail of what is drawn now; the thread works out each style's inputs, so
    // a keystroke costs the window's thread the same with fifteen styles or a thousand.
    void render(const DrawingInputs& current, const GalleryStyles& styles,
                const ThumbnailSize& size);

  signals:
    void thumbnailsDrawn(const QList<Thumbnail>& batch);

  private:
    void accept(int generation, const QList<Thumbnail>& batch);

    ThumbnailPainter m_painter;
    FontUser m_fonts;
    std::shared_ptr<std::atomic_int> m_generation = std::make_shared<std::atomic_int>(0);
};

} // namespace moqian
