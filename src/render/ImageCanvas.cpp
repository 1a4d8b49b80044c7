#include "render/ImageCanvas.h"

#include "app/SizeText.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QImageReader>
#include <QPainter>
#include <cmath>

namespace moqian {

QColor toQColor(BgrColor color) {
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

BgrColor toBgr(const QColor& color) {
    return BgrColor(color.red()) | (BgrColor(color.green()) << 8) | (BgrColor(color.blue()) << 16);
}

ImageCanvas::ImageCanvas(QSize pixels, int logicalDpi)
    : m_image(pixels, QImage::Format_RGB32), m_twipsPerPixel(1440.0 / logicalDpi) {
    const int dotsPerMeter = int(std::lround(logicalDpi / 0.0254));
    m_image.setDotsPerMeterX(dotsPerMeter);
    m_image.setDotsPerMeterY(dotsPerMeter);
    m_font.setPointSizeF(9);
    m_font.setStyleStrategy(QFont::PreferAntialias);
    // Light hinting keeps fractional advances everywhere; Windows' default full hinting would
    // round each advance to a whole pixel and stretch a name by up to a pixel.
    m_font.setHintingPreference(QFont::PreferVerticalHinting);
    clear();
}

void ImageCanvas::clear() {
    m_image.fill(Qt::white);
    if (m_picture.isNull())
        return;
    QPainter painter(&m_image);
    painter.drawImage(QPoint(0, 0), m_picture);
}

void ImageCanvas::setBackgroundPicture(const QString& path) {
    const QFileInfo info(path);
    const bool isFile = !path.isEmpty() && info.isFile();
    const qint64 size = isFile ? info.size() : -1;
    const QDateTime modified = isFile ? info.lastModified() : QDateTime();
    if (!m_pictureCaching || path != m_picturePath || size != m_pictureSize ||
        modified != m_pictureModified) {
        m_picture = QImage();
        if (isFile) {
            QImageReader reader(path);
            reader.setAutoTransform(false);
            m_picture = reader.read();
            // Pictures are shown pixel for pixel, whatever resolution their file claims.
            m_picture.setDevicePixelRatio(1.0);
        }
        m_picturePath = path;
        m_pictureSize = size;
        m_pictureModified = modified;
    }
    clear();
}

void ImageCanvas::setFontName(const QString& family) {
    m_font.setFamilies({family});
}

void ImageCanvas::setFontSize(const QString& sizeText) {
    if (const auto size = parseFontSize(sizeText))
        m_font.setPointSizeF(*size);
}

void ImageCanvas::setInkColor(BgrColor color) {
    m_ink = toQColor(color);
}

void ImageCanvas::setTransparentText(bool transparent) {
    m_transparent = transparent;
}

double ImageCanvas::textWidth(const QString& text) {
    return QFontMetricsF(m_font, &m_image).horizontalAdvance(text) * m_twipsPerPixel;
}

double ImageCanvas::textHeight(const QString&) {
    return QFontMetricsF(m_font, &m_image).height() * m_twipsPerPixel;
}

double ImageCanvas::scaleWidth() const {
    return m_image.width() * m_twipsPerPixel;
}

double ImageCanvas::scaleHeight() const {
    return m_image.height() * m_twipsPerPixel;
}

void ImageCanvas::setCurrentPosition(double x, double y) {
    m_currentX = float(x);
    m_currentY = float(y);
}

QPointF ImageCanvas::currentPosition() const {
    return {m_currentX, m_currentY};
}

void ImageCanvas::print(const QString& text) {
    if (text.isEmpty())
        return;
    QPainter painter(&m_image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(m_font);
    painter.setPen(m_ink);
    const QFontMetricsF metrics(m_font, &m_image);
    const double x = m_currentX / m_twipsPerPixel;
    const double y = m_currentY / m_twipsPerPixel;
    if (!m_transparent)
        painter.fillRect(QRectF(x, y, metrics.horizontalAdvance(text), metrics.height()),
                         Qt::white);
    painter.drawText(QPointF(x, y + metrics.ascent()), text);
    m_currentX += float(metrics.horizontalAdvance(text) * m_twipsPerPixel);
}

void ImageCanvas::setDrawMode(int mode) {
    m_drawMode = mode;
}

QPoint ImageCanvas::toPixels(QPointF twips) const {
    return QPoint(int(std::floor(twips.x() / m_twipsPerPixel)),
                  int(std::floor(twips.y() / m_twipsPerPixel)));
}

void ImageCanvas::drawBox(QPointF from, QPointF to, BgrColor color, bool filled) {
    const QRect box = QRect(toPixels(from), toPixels(to)).normalized();
    QPainter painter(&m_image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (filled) {
        painter.fillRect(box, toQColor(color));
        return;
    }
    painter.setPen(QPen(toQColor(color), 0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box.adjusted(0, 0, -1, -1));
}

} // namespace moqian
