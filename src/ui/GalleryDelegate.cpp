/*
 * Paints gallery tiles laid out by GalleryTiles and builds the paper they lie on. paint() layers,
 * in order: the lit frame, the paper or white, the clipped centred thumbnail, the in-use frame,
 * and a name line whose tag and name are centred together. paperFor() scales a background picture
 * to cover a thumbnail's device pixels.
 */
#include "ui/GalleryDelegate.h"

#include "ui/GalleryModel.h"
#include "ui/SkinParts.h"

#include <QImageReader>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace moqian {

namespace {

// Ivory at low alpha, so a lit tile only tints the ground under it.
const QColor kLit(255, 240, 215, 38);

} // namespace

GalleryDelegate::GalleryDelegate(const GalleryTiles& tiles, QObject* parent)
    : QAbstractItemDelegate(parent), m_tiles(tiles) {}

QSize GalleryDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
    return m_tiles.tile();
}

void GalleryDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    const QRect tile = option.rect;
    const QRect thumbnail = m_tiles.thumbnailIn(tile);
    const bool lit = option.state & (QStyle::State_Selected | QStyle::State_MouseOver);
    const bool inUse = index.data(GalleryModel::InUseRole).toBool();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (lit) {
        painter->setPen(QPen(skin::kGold, 1));
        painter->setBrush(kLit);
        // Half-pixel insets put the 1-pixel antialiased pen on whole pixels inside the tile.
        painter->drawRoundedRect(QRectF(tile).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    }
    if (m_paper.isNull())
        painter->fillRect(thumbnail, Qt::white);
    else
        painter->drawImage(thumbnail.topLeft(), m_paper);
    const QImage image = qvariant_cast<QImage>(index.data(Qt::DecorationRole));
    if (!image.isNull()) {
        // The logical size centres a high-density image correctly; clipping keeps a larger one
        // inside the thumbnail.
        const QSizeF size = image.deviceIndependentSize();
        painter->setClipRect(thumbnail);
        painter->drawImage(
            QRectF(QRectF(thumbnail).center() - QPointF(size.width(), size.height()) / 2, size),
            image);
        painter->setClipping(false);
    }
    if (inUse) {
        painter->setPen(QPen(skin::kCinnabar, 3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter->setBrush(Qt::NoBrush);
        // The 3-pixel pen is centred 1.5 pixels out, so the frame lies just outside the thumbnail.
        painter->drawRect(QRectF(thumbnail).adjusted(-1.5, -1.5, 1.5, 1.5));
    }
    // The name, after a cinnabar tag on the style in use; below the thumbnail, clear of the ink.
    const QRect line = m_tiles.nameIn(tile).adjusted(4, 0, -4, 0);
    const QString tag = QStringLiteral("当前");
    QFont tagFont = option.font;
    // Three pixels under the name, never below 9. A point-sized font reports -1 here, which also
    // gives 9.
    tagFont.setPixelSize(std::max(9, option.font.pixelSize() - 3));
    const QSize tagSize(QFontMetrics(tagFont).horizontalAdvance(tag) + 8,
                        QFontMetrics(tagFont).height() + 2);
    const int tagRoom = inUse ? tagSize.width() + 6 : 0;
    const QString name = option.fontMetrics.elidedText(index.data(Qt::DisplayRole).toString(),
                                                       Qt::ElideRight, line.width() - tagRoom);
    const int nameWidth = option.fontMetrics.horizontalAdvance(name);
    // For example, a 120-pixel line, a 40-pixel name and a 36-pixel tag room give left =
    // line.left() + 22.
    const int left = line.left() + (line.width() - nameWidth - tagRoom) / 2;
    if (inUse) {
        const QRect tagBox(QPoint(left, line.center().y() - tagSize.height() / 2 + 1), tagSize);
        painter->setPen(Qt::NoPen);
        painter->setBrush(skin::kCinnabar);
        painter->drawRoundedRect(tagBox, 2, 2);
        painter->setFont(tagFont);
        painter->setPen(skin::kIvory);
        painter->drawText(tagBox, Qt::AlignCenter, tag);
    }
    painter->setFont(option.font);
    painter->setPen(inUse || lit ? skin::kGold : skin::kIvory);
    painter->drawText(QRect(left + tagRoom, line.top(), nameWidth + 1, line.height()),
                      Qt::AlignVCenter | Qt::AlignLeft, name);
    painter->restore();
}

QImage paperFor(const QString& backgroundPath, QSize logical, qreal ratio) {
    if (backgroundPath.isEmpty())
        return {};
    QImageReader reader(backgroundPath);
    reader.setAutoTransform(false);
    const QImage picture = reader.read();
    if (picture.isNull())
        return {};
    const QSize pixels(int(std::lround(logical.width() * ratio)),
                       int(std::lround(logical.height() * ratio)));
    QImage paper = picture.scaled(pixels, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    // Expanding makes one side fit and the other overhang, and the copy cuts the overhang evenly.
    // For example, 300 by 200 cut to 200 by 200 keeps columns 50 to 249.
    paper = paper.copy(
        QRect(QPoint((paper.width() - pixels.width()) / 2, (paper.height() - pixels.height()) / 2),
              pixels));
    paper.setDevicePixelRatio(ratio);
    return paper;
}

} // namespace moqian
