#include "document/GifWriter.h"

#include "render/animation/PenAnimation.h"
#include "render/animation/PenFrames.h"

#include <QHash>
#include <QIODevice>
#include <QRect>
#include <algorithm>
#include <gif_lib.h>
#include <limits>
#include <memory>
#include <vector>

namespace moqian {

namespace {

// The palette's last entry marks pixels that are transparent, or that a frame leaves unchanged.
constexpr int kPaletteSize = 256;
constexpr GifByteType kClear = kPaletteSize - 1;
// Below half coverage a pixel of a transparent picture counts as transparent.
constexpr int kOpaqueFrom = 128;

int writeToDevice(GifFileType* gif, const GifByteType* bytes, int size) {
    auto* device = static_cast<QIODevice*>(gif->UserData);
    return int(device->write(reinterpret_cast<const char*>(bytes), size));
}

struct GifCloser {
    void operator()(GifFileType* gif) const { EGifCloseFile(gif, nullptr); }
};
using GifFile = std::unique_ptr<GifFileType, GifCloser>;

struct ColorMapDeleter {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};

// Maps the frames' colours to one palette made from the finished picture.
class Palette {
  public:
    Palette(const QImage& still, bool transparent) : m_transparent(transparent) {
        std::vector<GifByteType> red, green, blue;
        for (int y = 0; y < still.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(still.constScanLine(y));
            for (int x = 0; x < still.width(); ++x) {
                if (transparent && qAlpha(line[x]) < kOpaqueFrom)
                    continue;
                const QRgb color = qUnpremultiply(line[x]);
                red.push_back(GifByteType(qRed(color)));
                green.push_back(GifByteType(qGreen(color)));
                blue.push_back(GifByteType(qBlue(color)));
            }
        }
        m_colors.assign(kPaletteSize, GifColorType{0, 0, 0});
        int size = kPaletteSize - 1;
        std::vector<GifByteType> indices(red.size());
        if (red.empty() ||
            GifQuantizeBuffer(unsigned(red.size()), 1, &size, red.data(), green.data(), blue.data(),
                              indices.data(), m_colors.data()) != GIF_OK)
            size = 1;
        m_used = size;
    }

    const std::vector<GifColorType>& colors() const { return m_colors; }

    GifByteType indexOf(QRgb pixel) {
        if (m_transparent && qAlpha(pixel) < kOpaqueFrom)
            return kClear;
        const QRgb color = qUnpremultiply(pixel) | 0xff000000u;
        const auto found = m_known.constFind(color);
        if (found != m_known.constEnd())
            return *found;
        int best = 0;
        int bestDistance = std::numeric_limits<int>::max();
        for (int i = 0; i < m_used; ++i) {
            const int dr = qRed(color) - m_colors[size_t(i)].Red;
            const int dg = qGreen(color) - m_colors[size_t(i)].Green;
            const int db = qBlue(color) - m_colors[size_t(i)].Blue;
            const int distance = dr * dr + dg * dg + db * db;
            if (distance < bestDistance) {
                best = i;
                bestDistance = distance;
            }
        }
        m_known.insert(color, GifByteType(best));
        return GifByteType(best);
    }

  private:
    std::vector<GifColorType> m_colors;
    int m_used = 1;
    bool m_transparent = false;
    QHash<QRgb, GifByteType> m_known;
};

// One frame waiting for its delay to be known: frames after it that change nothing lengthen it.
struct PendingFrame {
    QRect area;
    std::vector<GifByteType> pixels; // the area's, row after row
    int delay = 0;
};

class GifEncoder {
  public:
    GifEncoder(GifFileType* gif, QSize size, Palette& palette)
        : m_gif(gif), m_size(size), m_palette(palette) {}

    bool add(const QImage& frame, int delay) {
        const QImage image = frame.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const size_t count = size_t(m_size.width()) * size_t(m_size.height());
        const bool first = m_shown.empty();
        if (first)
            m_shown.assign(count, kClear);
        // A pixel that kept its colour keeps its index: only the new ink is looked up.
        std::vector<GifByteType> next = m_shown;
        for (int y = 0; y < m_size.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            const auto* before =
                first ? nullptr : reinterpret_cast<const QRgb*>(m_previous.constScanLine(y));
            for (int x = 0; x < m_size.width(); ++x)
                if (!before || line[x] != before[x])
                    next[at(x, y)] = m_palette.indexOf(line[x]);
        }
        m_previous = image;
        int left = m_size.width(), top = m_size.height(), right = -1, bottom = -1;
        for (int y = 0; y < m_size.height(); ++y)
            for (int x = 0; x < m_size.width(); ++x) {
                GifByteType& pixel = next[at(x, y)];
                // A frame cannot clear a pixel without clearing its whole area; ink only grows.
                if (pixel == kClear)
                    pixel = m_shown[at(x, y)];
                if (pixel != m_shown[at(x, y)] || first) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        const QRect changed = right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
        if (changed.isEmpty()) {
            m_pending.delay += delay;
            return true;
        }
        if (!flush())
            return false;
        m_pending.area = changed;
        m_pending.delay = delay;
        m_pending.pixels.clear();
        for (int y = changed.top(); y <= changed.bottom(); ++y)
            for (int x = changed.left(); x <= changed.right(); ++x) {
                const GifByteType pixel = next[at(x, y)];
                m_pending.pixels.push_back(pixel == m_shown[at(x, y)] && !first ? kClear : pixel);
            }
        m_shown = std::move(next);
        return true;
    }

    bool flush() {
        if (m_pending.area.isEmpty())
            return true;
        GraphicsControlBlock control{DISPOSE_DO_NOT, false, m_pending.delay, kClear};
        GifByteType extension[4];
        const size_t length = EGifGCBToExtension(&control, extension);
        if (EGifPutExtension(m_gif, GRAPHICS_EXT_FUNC_CODE, int(length), extension) != GIF_OK)
            return false;
        const QRect& area = m_pending.area;
        if (EGifPutImageDesc(m_gif, area.left(), area.top(), area.width(), area.height(), false,
                             nullptr) != GIF_OK)
            return false;
        for (int row = 0; row < area.height(); ++row)
            if (EGifPutLine(m_gif, m_pending.pixels.data() + size_t(row) * size_t(area.width()),
                            area.width()) != GIF_OK)
                return false;
        m_delays.append(m_pending.delay);
        m_pending = {};
        return true;
    }

    const QList<int>& delays() const { return m_delays; }

  private:
    size_t at(int x, int y) const { return size_t(y) * size_t(m_size.width()) + size_t(x); }

    GifFileType* m_gif;
    QSize m_size;
    Palette& m_palette;
    std::vector<GifByteType> m_shown; // what a viewer shows after the frames written so far
    QImage m_previous;                // the frame those indices were looked up from
    PendingFrame m_pending;
    QList<int> m_delays;
};

bool putHeader(GifFileType* gif, QSize size, const Palette& palette) {
    const std::unique_ptr<ColorMapObject, ColorMapDeleter> map(
        GifMakeMapObject(kPaletteSize, palette.colors().data()));
    if (!map)
        return false;
    EGifSetGifVersion(gif, true);
    if (EGifPutScreenDesc(gif, size.width(), size.height(), 8, kClear, map.get()) != GIF_OK)
        return false;
    // Plays for ever: the application extension browsers and viewers read the loop count from.
    static const GifByteType netscape[] = "NETSCAPE2.0";
    static const GifByteType loopForEver[] = {1, 0, 0};
    return EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
           EGifPutExtensionBlock(gif, 11, netscape) == GIF_OK &&
           EGifPutExtensionBlock(gif, 3, loopForEver) == GIF_OK &&
           EGifPutExtensionTrailer(gif) == GIF_OK;
}

} // namespace

bool encodeAnimatedGif(const PenAnimation& animation, QIODevice& device, GifSummary* summary,
                       QString* why) {
    const QImage& still = animation.still();
    if (still.isNull())
        return false;
    int error = 0;
    GifFile gif(EGifOpen(&device, writeToDevice, &error));
    const auto fail = [&] {
        if (why)
            *why = QString::fromLatin1(GifErrorString(gif ? gif->Error : error));
        return false;
    };
    if (!gif)
        return fail();
    const bool transparent = still.hasAlphaChannel();
    Palette palette(still, transparent);
    if (!putHeader(gif.get(), still.size(), palette))
        return fail();
    GifEncoder encoder(gif.get(), still.size(), palette);
    const double step = kGifFrameDelay / 100.0;
    // Each frame drawn from the one before: the same pixels as the animation's own frames.
    PenFrames frames(animation);
    for (int k = 0; k * step < animation.duration(); ++k) {
        frames.advanceTo(k * step);
        if (!encoder.add(frames.image(), kGifFrameDelay))
            return fail();
    }
    if (!encoder.add(still, kGifHoldDelay) || !encoder.flush())
        return fail();
    if (EGifCloseFile(gif.release(), &error) != GIF_OK) {
        if (why)
            *why = QString::fromLatin1(GifErrorString(error));
        return false;
    }
    if (summary)
        summary->delays = encoder.delays();
    return true;
}

WriteResult writeAnimatedGif(const PenAnimation& animation, const QString& path,
                             GifSummary* summary) {
    if (animation.still().isNull())
        return {WriteFailure::EmptyPicture, {}};
    return writeFileThrough(path, [&](QIODevice& device, QString& why) {
        return encodeAnimatedGif(animation, device, summary, &why);
    });
}

} // namespace moqian
