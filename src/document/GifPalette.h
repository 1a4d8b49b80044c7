#pragma once

#include <QHash>
#include <QImage>
#include <QList>
#include <QRgb>
#include <optional>

namespace moqian {

// Below half cover a pixel of a transparent picture is transparent in its GIF.
inline constexpr int kGifOpaqueFrom = 128;

// A GIF's palette taken from the finished picture: the colours the writer names (the ground's,
// the ink's) kept exactly, every other entry the 8-bit average of the colours it stands for, found
// by median cut and then refined, so that no entry is off by a constant.
class GifPalette {
  public:
    // The 256th index is left for transparency and for pixels a frame leaves as they were.
    static constexpr int kMostColors = 255;

    // Counts the picture's colours (any part of it, as often as there are parts); a transparent
    // picture's pixels below half cover are left out.
    void count(const QImage& picture, bool transparent);
    // The colour counted most often, or nothing when none was counted.
    std::optional<QRgb> mostCounted() const;
    // Makes the entries from the colours counted, the `exact` ones (opaque, a few) among them.
    void build(const QList<QRgb>& exact);

    const QList<QRgb>& colors() const { return m_colors; }
    // The entry nearest to an opaque colour.
    quint8 indexOf(QRgb color);

  private:
    QHash<QRgb, quint32> m_counts;
    QList<QRgb> m_colors;
    qsizetype m_fixed = 0; // the first entries, kept as they were given
    QHash<QRgb, quint8> m_known;
};

} // namespace moqian
