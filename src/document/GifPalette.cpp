/*
 * Builds a GIF palette of at most 255 entries from counted colours. count tallies each opaque,
 * unpremultiplied colour over any number of pictures. build then puts the given exact colours
 * first and splits the remaining counted colours by median cut: it repeatedly cuts the box with
 * the largest squared error along its most spread channel, at the split whose halves' errors sum
 * least. It then refines the cut entries by a few rounds of nearest-colour averaging. build
 * discards the counts, so all counting must come before it; indexOf afterwards maps colours to
 * their nearest entry and caches each answer.
 */
#include "document/GifPalette.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace moqian {

namespace {

// Rounds of moving each entry to the average of the colours nearest to it, after the cut.
constexpr int kRefinements = 3;

struct Counted {
    std::array<int, 3> rgb;
    // The count is a double so that every product in Sums stays in floating point.
    double count = 0;
};

std::array<int, 3> channelsOf(QRgb color) {
    return {qRed(color), qGreen(color), qBlue(color)};
}

// Sums over counted colours: their count, and per channel the sum and the sum of squares. Every
// term is a whole number well below 2^53, so the sums are exact.
struct Sums {
    double count = 0;
    std::array<double, 3> sum{};
    std::array<double, 3> squares{};
    void add(const Counted& c) {
        count += c.count;
        for (int i = 0; i < 3; ++i) {
            sum[i] += c.count * c.rgb[i];
            squares[i] += c.count * c.rgb[i] * c.rgb[i];
        }
    }
    // The sum of squared deviations from the mean, as Σx² − (Σx)²/n. For example, values 10 and 20
    // counted once each give 500 − 900/2 = 50.
    double spread(int channel) const {
        return count > 0 ? squares[channel] - sum[channel] * sum[channel] / count : 0;
    }
    double error() const { return spread(0) + spread(1) + spread(2); }
    // The sums of the colours not in part; it lets cut score each split without summing the right
    // half again.
    Sums minus(const Sums& part) const {
        Sums rest = *this;
        rest.count -= part.count;
        for (int i = 0; i < 3; ++i) {
            rest.sum[i] -= part.sum[i];
            rest.squares[i] -= part.squares[i];
        }
        return rest;
    }
    // Divides by count: it is called only on boxes and nearest-sets that hold at least one colour.
    QRgb mean() const {
        const auto channel = [&](int i) { return int(std::lround(sum[i] / count)); };
        return qRgb(channel(0), channel(1), channel(2));
    }
};

// A run of the colours, standing for one entry.
struct Box {
    qsizetype begin = 0;
    qsizetype end = 0;
    Sums sums;
};

Box boxOf(const std::vector<Counted>& colors, qsizetype begin, qsizetype end) {
    Box box{begin, end, {}};
    for (qsizetype i = begin; i < end; ++i)
        box.sums.add(colors[size_t(i)]);
    return box;
}

// Cuts the box across its most spread channel where the two parts' errors add up least.
std::pair<Box, Box> cut(std::vector<Counted>& colors, const Box& box) {
    int channel = 0;
    for (int i = 1; i < 3; ++i)
        if (box.sums.spread(i) > box.sums.spread(channel))
            channel = i;
    const auto first = colors.begin() + box.begin;
    const auto last = colors.begin() + box.end;
    // The colours are distinct, so the order is the same on every machine.
    std::sort(first, last, [channel](const Counted& a, const Counted& b) {
        // Ties on the channel fall back to the whole colour, so the order is total.
        return a.rgb[size_t(channel)] != b.rgb[size_t(channel)]
                   ? a.rgb[size_t(channel)] < b.rgb[size_t(channel)]
                   : a.rgb < b.rgb;
    });
    Sums left;
    // The split index: the low part is [begin, best). The loop tries every split that leaves at
    // least one colour on each side, so neither part is ever empty.
    qsizetype best = box.begin + 1;
    double bestError = std::numeric_limits<double>::max();
    for (qsizetype i = box.begin; i + 1 < box.end; ++i) {
        left.add(colors[size_t(i)]);
        // Both parts' errors come from running sums, so each split costs constant time after the
        // sort.
        const double error = left.error() + box.sums.minus(left).error();
        if (error < bestError) {
            bestError = error;
            best = i + 1;
        }
    }
    return {boxOf(colors, box.begin, best), boxOf(colors, best, box.end)};
}

int distance(const std::array<int, 3>& a, QRgb b) {
    const int dr = a[0] - qRed(b);
    const int dg = a[1] - qGreen(b);
    const int db = a[2] - qBlue(b);
    return dr * dr + dg * dg + db * db;
}

qsizetype nearest(const std::array<int, 3>& rgb, const QList<QRgb>& entries) {
    qsizetype best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    // The scan stops at an exact match; among equal distances the lower index wins, so the fixed
    // entries come first.
    for (qsizetype i = 0; i < entries.size() && bestDistance > 0; ++i)
        if (const int d = distance(rgb, entries[i]); d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    return best;
}

} // namespace

void GifPalette::count(const QImage& picture, bool transparent) {
    // Both of these formats can be read directly as QRgb words; any other format is converted
    // first.
    const QImage image = picture.format() == QImage::Format_RGB32 ||
                                 picture.format() == QImage::Format_ARGB32_Premultiplied
                             ? picture
                             : picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (transparent && qAlpha(line[x]) < kGifOpaqueFrom)
                continue;
            // Opaque RGB32 pixels pass through qUnpremultiply unchanged. Forcing the alpha byte
            // keys each colour by its RGB alone.
            ++m_counts[qUnpremultiply(line[x]) | 0xff000000u];
        }
    }
}

std::optional<QRgb> GifPalette::mostCounted() const {
    std::optional<QRgb> most;
    quint32 mostCount = 0;
    for (auto it = m_counts.constBegin(); it != m_counts.constEnd(); ++it)
        if (it.value() > mostCount || (it.value() == mostCount && it.key() < *most)) {
            most = it.key();
            mostCount = it.value();
        }
    return most;
}

void GifPalette::build(const QList<QRgb>& exact) {
    m_colors.clear();
    m_known.clear();
    // The exact colours are made opaque, duplicates are dropped, and at most kMostColors of them
    // are kept.
    for (const QRgb color : exact)
        if (!m_colors.contains(color | 0xff000000u) && m_colors.size() < kMostColors)
            m_colors.append(color | 0xff000000u);
    m_fixed = m_colors.size();
    std::vector<Counted> colors;
    colors.reserve(size_t(m_counts.size()));
    for (auto it = m_counts.constBegin(); it != m_counts.constEnd(); ++it)
        if (!m_colors.contains(it.key()))
            colors.push_back({channelsOf(it.key()), double(it.value())});
    // The counts are freed here; a second build without new counting would find no colours.
    m_counts = {};
    if (colors.empty())
        return;

    // For example, two exact colours leave room for at most 253 cut boxes.
    const qsizetype room = kMostColors - m_fixed;
    std::vector<Box> boxes{boxOf(colors, 0, qsizetype(colors.size()))};
    while (qsizetype(boxes.size()) < room) {
        const auto widest =
            std::max_element(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) {
                return a.sums.error() < b.sums.error();
            });
        // Stop when even the worst box is a single colour or has no spread; more cuts could not
        // lower the error.
        if (widest->end - widest->begin < 2 || widest->sums.error() <= 0)
            break;
        auto [low, high] = cut(colors, *widest);
        *widest = low;
        boxes.push_back(high);
    }
    for (const Box& box : boxes)
        m_colors.append(box.sums.mean());

    // Each cut entry moved to the average of the colours that are nearest to it.
    for (int round = 0; round < kRefinements; ++round) {
        std::vector<Sums> nearestTo(size_t(m_colors.size()));
        // Nearness counts all entries, fixed ones included, so a colour closest to an exact entry
        // pulls no cut entry toward it.
        for (const Counted& c : colors)
            nearestTo[size_t(nearest(c.rgb, m_colors))].add(c);
        bool moved = false;
        // Only the cut entries move; the exact ones stay as given.
        for (qsizetype i = m_fixed; i < m_colors.size(); ++i)
            if (nearestTo[size_t(i)].count > 0 && nearestTo[size_t(i)].mean() != m_colors[i]) {
                m_colors[i] = nearestTo[size_t(i)].mean();
                moved = true;
            }
        if (!moved)
            break;
    }
}

// Each colour is looked up once and then served from m_known, which build clears so cached indices
// always refer to the current entries. The index fits a byte because there are at most 255
// entries.
quint8 GifPalette::indexOf(QRgb color) {
    color |= 0xff000000u;
    const auto found = m_known.constFind(color);
    if (found != m_known.constEnd())
        return *found;
    const auto index = quint8(nearest(channelsOf(color), m_colors));
    m_known.insert(color, index);
    return index;
}

} // namespace moqian
