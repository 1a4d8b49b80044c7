/*
 * Builds the window's painted skin in one pass over a pixmap at the requested density: the ground
 * first, then the outer frame, the banner, the name-field captions and fields, the canvas mount,
 * the settings panel, the action buttons, the links and the footer, each drawn over what came
 * before. The controls' rectangles come from the window layout, so every frame, seat and button
 * face lands under the widget placed there. The white fields and the panel rectangle belong to the
 * skin alone. Every drawing primitive comes from the skin parts, and this file only decides where
 * and in what order.
 */
#include "ui/Skin.h"

#include "ui/SkinParts.h"
#include "ui/WindowLayout.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <numbers>

namespace moqian {

namespace {

using namespace skin;

// Kept as floating-point sizes so that scaling by a fractional ratio keeps its fractions until
// paintSkin rounds the result once.
constexpr QSizeF kSkinSize(layout::kSkin);

// The controls' places, from the window's layout; the skin paints around exactly these.
constexpr QRectF kBanner(layout::kBanner);
constexpr QRectF kCanvas(layout::kCanvas);
constexpr QRectF kSaveArea(layout::kSaveButton);
constexpr QRectF kPrintArea(layout::kPrintButton);
constexpr QRectF kAboutArea(layout::kAboutLink);
constexpr QRectF kHelpArea(layout::kHelpLink);
// The white fields under the name boxes and the panel behind the settings: the skin's own.
constexpr QRectF kNameField(89, 102, 113, 33);
constexpr QRectF kEnglishField(293, 102, 134, 33);
constexpr QRectF kPanel(470, 40, 235, 380);

// One row of the settings panel: its caption, the layout rectangle of its control, and the colour
// of the bullet in front of it.
struct SettingRow {
    const char* caption;
    QRectF control;
    QColor bullet;
};

void paintBanner(QPainter& painter) {
    // A dry-brush sweep of cinnabar behind the name gives the title some weight.
    paintDryBrushStroke(painter, QRectF(kBanner.left() - 8, kBanner.top() + 17, 134, 24),
                        QColor(186, 48, 36, 140), 0x5eed10);

    const QRectF title(kBanner.left() + 2, kBanner.top() - 6, 104, 58);
    const QFont titleFont = brushFont(46);
    // The same title is drawn twice: first shifted by (1.5, 2) in translucent black as a shadow,
    // then in ivory on top. Swapping the order would put the shadow over the lettering.
    paintText(painter, title.translated(1.5, 2), QStringLiteral("墨签"), titleFont,
              QColor(0, 0, 0, 150), Qt::AlignLeft | Qt::AlignVCenter, 2);
    paintText(painter, title, QStringLiteral("墨签"), titleFont, kIvory,
              Qt::AlignLeft | Qt::AlignVCenter, 2);

    paintSeal(painter, QRectF(kBanner.left() + 106, kBanner.top() + 8, 24, 24),
              QStringLiteral("签"), 0x5eed11);

    // The subtitle block starts 150 right of the banner. The vertical gold rule sits 8 to its
    // left, between the seal and the two lines of text.
    const qreal textLeft = kBanner.left() + 150;
    paintGoldRule(painter, QPointF(textLeft - 8, kBanner.top() + 6),
                  QPointF(textLeft - 8, kBanner.bottom() - 4), 0.8);
    paintText(painter, QRectF(textLeft, kBanner.top() + 4, 240, 24), QStringLiteral("艺术签名设计"),
              textFont(19), kIvory, Qt::AlignLeft | Qt::AlignVCenter, 3);
    paintText(painter, QRectF(textLeft, kBanner.top() + 28, 240, 18),
              QStringLiteral("离线  ·  免费  ·  私密"), textFont(13), kGold,
              Qt::AlignLeft | Qt::AlignVCenter, 1);

    // The horizontal rule at y 94.5 runs from just left of the banner to 6 past the canvas and
    // separates the banner from the name row. The diamond at banner left + 194 sits on that rule.
    paintGoldRule(painter, QPointF(kBanner.left() - 4, 94.5), QPointF(kCanvas.right() + 6, 94.5),
                  0.9);
    paintDiamond(painter, QPointF(kBanner.left() + 194, 94.5), 2.5, kGold);
}

void paintNameFields(QPainter& painter) {
    const QFont caption = textFont(16);
    const QColor captionColor = kIvory;
    paintText(painter, QRectF(kCanvas.left(), kNameField.top(), 44, kNameField.height()),
              QStringLiteral("姓名"), caption, captionColor, Qt::AlignLeft | Qt::AlignVCenter, 1);
    // Right-aligned in a 42-wide box that starts 50 before the English field, so the caption ends
    // 8 short of it. For example, the field starts at 293, so the box runs from 243 to 285.
    paintText(painter, QRectF(kEnglishField.left() - 50, kNameField.top(), 42, kNameField.height()),
              QStringLiteral("英文"), caption, captionColor, Qt::AlignRight | Qt::AlignVCenter, 1);
    paintWhiteField(painter, kNameField);
    paintWhiteField(painter, kEnglishField);
}

// Both borders are inset by a half unit or more, so the 1-wide pens run along pixel centres inside
// kPanel. The second, fainter border sits 4 units further in.
void paintPanel(QPainter& painter) {
    QLinearGradient wash(kPanel.topLeft(), kPanel.bottomLeft());
    wash.setColorAt(0, QColor(255, 240, 215, 16));
    wash.setColorAt(1, QColor(255, 240, 215, 6));
    painter.setPen(QPen(QColor(200, 164, 98, 110), 1));
    painter.setBrush(wash);
    painter.drawRoundedRect(kPanel.adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    painter.setPen(QPen(QColor(200, 164, 98, 45), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(kPanel.adjusted(4.5, 4.5, -4.5, -4.5), 3, 3);

    // The middle is 470 + 235 / 2 = 587.5. The two header rules stop 60 either side of it, leaving
    // a gap for the title. The diamonds at ±57 cap the inner ends of the rules.
    const qreal middle = kPanel.center().x();
    paintText(painter, QRectF(kPanel.left(), kPanel.top() + 12, kPanel.width(), 28),
              QStringLiteral("签名设置"), textFont(19), kIvory, Qt::AlignCenter, 4);
    paintGoldRule(painter, QPointF(kPanel.left() + 14, kPanel.top() + 26.5),
                  QPointF(middle - 60, kPanel.top() + 26.5));
    paintGoldRule(painter, QPointF(middle + 60, kPanel.top() + 26.5),
                  QPointF(kPanel.right() - 14, kPanel.top() + 26.5));
    paintDiamond(painter, QPointF(middle - 57, kPanel.top() + 26.5), 2.2, kGold);
    paintDiamond(painter, QPointF(middle + 57, kPanel.top() + 26.5), 2.2, kGold);

    // The rows follow the layout's control rectangles, so moving a control in the layout moves its
    // bullet, caption and seat with it. Only the x positions 488 and 497 are fixed.
    const SettingRow rows[] = {
        {"款式", QRectF(layout::kStyleBox), QColor(196, 58, 44)},
        {"背景", QRectF(layout::kBackgroundBox), QColor(44, 140, 132)},
        {"字颜色", QRectF(layout::kInkSwatch), QColor(214, 168, 72)},
        {"字大小", QRectF(layout::kSizeBox), QColor(128, 92, 172)},
    };
    const QFont caption = textFont(15);
    for (const SettingRow& row : rows) {
        const qreal y = row.control.center().y();
        paintBullet(painter, QPointF(488, y), 4.5, row.bullet);
        // The caption box reaches 4 above and 4 below the control, so text centred in it lines up
        // with the control's own centre.
        paintText(painter, QRectF(497, row.control.top() - 4, 50, row.control.height() + 8),
                  QString::fromUtf8(row.caption), caption, kIvory,
                  Qt::AlignLeft | Qt::AlignVCenter);
        paintControlSeat(painter, row.control);
    }
}

void paintActions(QPainter& painter) {
    // The brush is painted before the two buttons, so where they overlap, the buttons cover it.
    paintBrush(painter, QPointF(503, 258), 56, -14);
    paintButton(painter, kSaveArea, QColor(112, 72, 156),
                {QStringLiteral("保存"), QStringLiteral("签名")}, 13);
    paintButton(painter, kPrintArea, QColor(186, 46, 36),
                {QStringLiteral("打印"), QStringLiteral("签名")}, 16);
}

void paintLinkFrame(QPainter& painter, const QRectF& area) {
    painter.setPen(QPen(QColor(200, 164, 98, 70), 1, Qt::DotLine));
    painter.setBrush(QColor(255, 240, 215, 8));
    // The top is inset by 3.5 and the other sides by 1.5, so each dotted frame starts a little
    // lower than its hot area.
    painter.drawRoundedRect(area.adjusted(1.5, 3.5, -1.5, -1.5), 4, 4);
}

void paintLinks(QPainter& painter) {
    paintLinkFrame(painter, kAboutArea);
    paintSeal(painter, QRectF(kAboutArea.left() + 7, kAboutArea.top() + 16, 17, 17),
              QStringLiteral("墨"), 0x5eed12);
    paintText(painter, QRectF(kAboutArea.left() + 28, kAboutArea.top() + 8, 60, 20),
              QStringLiteral("关于墨签"), textFont(14), kIvory, Qt::AlignLeft | Qt::AlignVCenter);
    paintText(painter, QRectF(kAboutArea.left() + 28, kAboutArea.top() + 26, 60, 16),
              QStringLiteral("更多款式 ›"), textFont(11), kGold, Qt::AlignLeft | Qt::AlignVCenter);

    paintLinkFrame(painter, kHelpArea);
    // The help ring is centred horizontally, 22 below the area's top, with a radius of 10. The "?"
    // sits in a 20 × 20 box over it, raised by half a unit, and the caption starts at 36, just
    // below the ring.
    const QPointF ring(kHelpArea.center().x(), kHelpArea.top() + 22);
    painter.setPen(QPen(kGold, 1.4));
    painter.setBrush(QColor(200, 164, 98, 40));
    painter.drawEllipse(ring, 10, 10);
    paintText(painter, QRectF(ring.x() - 10, ring.y() - 10.5, 20, 20), QStringLiteral("?"),
              plainFont(15, true), kIvory, Qt::AlignCenter);
    paintText(painter, QRectF(kHelpArea.left(), kHelpArea.top() + 36, kHelpArea.width(), 20),
              QStringLiteral("使用帮助"), textFont(14), kIvory, Qt::AlignCenter);
}

void paintFooter(QPainter& painter) {
    paintText(painter, QRectF(kPanel.left(), 384, kPanel.width(), 22),
              QStringLiteral("笔墨有情  ·  字如其人"), textFont(13), QColor(200, 164, 98, 190),
              Qt::AlignCenter, 1);
    // The diamond at y 434 is the vertical centre of the hint's box, which runs from 424 to 444.
    paintDiamond(painter, QPointF(kCanvas.left() + 4, 434), 2.5, kCinnabar.lighter(120));
    paintText(painter, QRectF(kCanvas.left() + 12, 424, 380, 20),
              QStringLiteral("提示：在画布上按住签名，可拖动到满意的位置"), textFont(13), kMuted,
              Qt::AlignLeft | Qt::AlignVCenter);
}

} // namespace

// At a ratio of 1.5, the 720 × 460 logical skin becomes a 1080 × 690 pixel pixmap that still
// paints at 720 × 460 logical units.
QPixmap paintSkin(qreal devicePixelRatio) {
    // A zero or negative ratio falls back to 1 instead of producing an empty or invalid pixmap.
    const qreal dpr = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    QPixmap pixmap((kSkinSize * dpr).toSize());
    pixmap.setDevicePixelRatio(dpr);
    // A freshly made QPixmap's contents are undefined, so it is filled first. The result is that
    // no stray pixels show through the ground's translucent layers.
    pixmap.fill(Qt::black);
    QPainter painter(&pixmap);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    // The ground is the only step that needs the ratio itself, because its grain is made per
    // device pixel.
    paintGround(painter, kSkinSize, dpr);
    // Half-unit coordinates keep the frame's lines on pixel centres at 1×.
    paintFrame(painter, QRectF(8.5, 8.5, 701, 441));
    paintBanner(painter);
    paintNameFields(painter);
    paintCanvasMount(painter, kCanvas);
    paintPanel(painter);
    paintActions(painter);
    paintLinks(painter);
    paintFooter(painter);
    // Painting is ended before the pixmap is returned, so every queued operation has reached it.
    painter.end();
    return pixmap;
}

} // namespace moqian
