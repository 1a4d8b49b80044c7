#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRectF>
#include <QStringList>
#include <algorithm>
#include <cstdint>

// Drawing pieces shared by the window's skin; every texture uses a fixed seed.
namespace moqian::skin {

inline const QColor kGold(200, 164, 98);
inline const QColor kIvory(240, 230, 209);
inline const QColor kMuted(176, 160, 138);
inline const QColor kCinnabar(188, 48, 38);

// A small, fully specified generator so the texture is the same on every platform.
class Random {
  public:
    explicit Random(std::uint32_t seed) : m_state(seed ? seed : 1u) {}
    std::uint32_t next();
    double unit() { return next() / 4294967296.0; }
    double range(double low, double high) { return low + (high - low) * unit(); }

  private:
    std::uint32_t m_state;
};

// The colour at the given opacity.
inline QColor withAlpha(QColor color, qreal alpha) {
    color.setAlphaF(float(std::clamp(alpha, 0.0, 1.0)));
    return color;
}

QFont brushFont(qreal pixelSize);
QFont textFont(qreal pixelSize, bool bold = false);
QFont plainFont(qreal pixelSize, bool bold = false);

void paintGround(QPainter& painter, const QSizeF& size, qreal devicePixelRatio);
void paintFrame(QPainter& painter, const QRectF& rect);
void paintGoldRule(QPainter& painter, QPointF from, QPointF to, qreal alpha = 1.0);
void paintDiamond(QPainter& painter, QPointF centre, qreal radius, const QColor& color);
void paintDryBrushStroke(QPainter& painter, const QRectF& box, const QColor& ink,
                         std::uint32_t seed);
void paintSeal(QPainter& painter, const QRectF& rect, const QString& text, std::uint32_t seed);
void paintWhiteField(QPainter& painter, const QRectF& rect);
void paintCanvasMount(QPainter& painter, const QRectF& canvas);
void paintControlSeat(QPainter& painter, const QRectF& control);
void paintBrush(QPainter& painter, QPointF top, qreal length, qreal tiltDegrees);
void paintBullet(QPainter& painter, QPointF centre, qreal radius, const QColor& color);
void paintButton(QPainter& painter, const QRectF& rect, const QColor& base,
                 const QStringList& lines, qreal pixelSize);
void paintText(QPainter& painter, const QRectF& rect, const QString& text, const QFont& font,
               const QColor& color, Qt::Alignment align, qreal letterSpacing = 0);
// The gold ring of the control that has the keyboard focus, inside `rect`.
void paintFocusFrame(QPainter& painter, const QRectF& rect, qreal radius);
// Cinnabar corner marks inside `rect`, for a focused area too large for a thin ring to catch
// the eye.
void paintFocusCorners(QPainter& painter, const QRectF& rect, qreal length);

} // namespace moqian::skin
