/*
 * Encodes a pen animation as a looping GIF with giflib, writing to any QIODevice. It first counts
 * each band's finished still into a GifPalette and builds it, keeping the ink and, for an opaque
 * picture, the most common colour exact. recordFrames then plays each band's pen animation at
 * fixed steps. A BandRecorder per band remembers the indices shown so far and stores, per frame
 * and band, only the deflated rectangle of changed indices. Frames that change nothing are folded
 * into the previous frame's delay. Each remaining frame is written as one image covering the union
 * of its bands' changes, with unchanged pixels given the transparent index so that earlier frames
 * show through.
 */
#include "document/GifWriter.h"

#include "document/GifPalette.h"
#include "render/animation/PenAnimation.h"
#include "render/animation/PenFrames.h"

#include <QIODevice>
#include <QRect>
#include <algorithm>
#include <climits>
#include <cstring>
#include <gif_lib.h>
#include <memory>
#include <vector>

namespace moqian {

namespace {

// The palette's last entry marks pixels that are transparent, or that a frame leaves unchanged.
constexpr int kPaletteSize = GifPalette::kMostColors + 1;
// Index 255 sits one past the last palette colour and serves as both the transparent index and the
// screen's background index.
constexpr GifByteType kClear = GifPalette::kMostColors;

int writeToDevice(GifFileType* gif, const GifByteType* bytes, int size) {
    // UserData is the device given to EGifOpen; the count returned is QIODevice's, which is −1 on
    // failure.
    auto* device = static_cast<QIODevice*>(gif->UserData);
    return int(device->write(reinterpret_cast<const char*>(bytes), size));
}

struct GifCloser {
    // This frees the handle on early-failure paths and drops any close error; the success path
    // releases the handle and closes it itself so that error is seen.
    void operator()(GifFileType* gif) const { EGifCloseFile(gif, nullptr); }
};
using GifFile = std::unique_ptr<GifFileType, GifCloser>;

struct ColorMapDeleter {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};

// What one frame changed in one band: the rectangle, in the picture's pixels, around the pixels
// whose index changed, and its indices row after row (kClear where a pixel stays), deflated.
struct BandChange {
    QRect area;
    QByteArray indices;
};

// One band's pixels as the GIF shows them after each frame, and what each frame changes.
class BandRecorder {
  public:
    BandRecorder(const QRect& band, bool transparent, GifPalette& palette)
        : m_band(band), m_transparent(transparent), m_palette(palette),
          m_shown(size_t(band.width()) * size_t(band.height()), kClear) {}

    // `frame` is the band's picture; only the pixels in `area` (the band's own) may have changed,
    // and the first frame shows every pixel.
    BandChange record(const QImage& picture, QRect area, bool first) {
        // The area is clipped to band-local coordinates; anything outside the band is ignored.
        area &= QRect(QPoint(), m_band.size());
        if (area.isEmpty())
            return {};
        const QImage frame = picture.format() == QImage::Format_RGB32 ||
                                     picture.format() == QImage::Format_ARGB32_Premultiplied
                                 ? picture
                                 : picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        std::vector<GifByteType> next(size_t(area.width()) * size_t(area.height()));
        int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
        QRgb lastPixel = 0;
        // A one-pixel cache: a run of equal pixels looks up the palette once. It is seeded by
        // calling indexOf on its own seed, so the pair always agrees.
        GifByteType lastIndex = indexOf(lastPixel);
        for (int y = area.top(); y <= area.bottom(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(frame.constScanLine(y));
            for (int x = area.left(); x <= area.right(); ++x) {
                if (line[x] != lastPixel) {
                    lastPixel = line[x];
                    lastIndex = indexOf(lastPixel);
                }
                const GifByteType shown = m_shown[at(x, y)];
                // A frame cannot clear a pixel without clearing its whole area; ink only grows.
                const GifByteType index = lastIndex == kClear && !first ? shown : lastIndex;
                next[size_t(y - area.top()) * size_t(area.width()) + size_t(x - area.left())] =
                    index;
                // This grows the bounding box of pixels whose index changes; in the first frame
                // every pixel counts, so the box is the whole area.
                if (first || index != shown) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        }
        // Nothing changed, so the result is an empty change, which the frame writer skips and
        // which makes the frame count as unchanged.
        if (right < 0)
            return {};
        const QRect changed(QPoint(left, top), QPoint(right, bottom));
        // Pixels inside the box that did not change stay kClear, so they are written as
        // transparent and earlier frames show through.
        QByteArray indices(qsizetype(changed.width()) * changed.height(), char(kClear));
        auto* out = reinterpret_cast<GifByteType*>(indices.data());
        for (int y = changed.top(); y <= changed.bottom(); ++y)
            for (int x = changed.left(); x <= changed.right(); ++x, ++out) {
                const GifByteType index =
                    next[size_t(y - area.top()) * size_t(area.width()) + size_t(x - area.left())];
                if (first || index != m_shown[at(x, y)])
                    *out = index;
                m_shown[at(x, y)] = index;
            }
        // The rectangle is moved into picture coordinates. Level-1 compression keeps every stored
        // frame small without much time spent.
        return {changed.translated(m_band.topLeft()), qCompress(indices, 1)};
    }

  private:
    size_t at(int x, int y) const { return size_t(y) * size_t(m_band.width()) + size_t(x); }
    GifByteType indexOf(QRgb pixel) {
        if (m_transparent && qAlpha(pixel) < kGifOpaqueFrom)
            return kClear;
        return m_palette.indexOf(qUnpremultiply(pixel));
    }

    QRect m_band;
    bool m_transparent;
    GifPalette& m_palette;
    std::vector<GifByteType> m_shown;
};

// The frames' times: one every kGifFrameDelay up to the duration, then the finished picture.
int framesBefore(double duration) {
    // The delay is in hundredths of a second. For example, a step of 0.05 s and a duration of 0.12
    // s give frames at 0, 0.05 and 0.10, so 3; a zero duration gives none.
    const double step = kGifFrameDelay / 100.0;
    int frames = 0;
    while (frames * step < duration)
        ++frames;
    return frames;
}

// Plays each band's animation in turn; gives every frame's changes, band after band.
std::optional<std::vector<std::vector<BandChange>>>
recordFrames(GifSource& source, GifPalette& palette, QString& why) {
    std::vector<std::vector<BandChange>> changes;
    const double step = kGifFrameDelay / 100.0;
    for (const QRect& band : source.bands()) {
        std::optional<PenAnimation> animation = source.animation(band);
        // A band whose animation is missing, or whose picture is not the band's size, stops the
        // whole write.
        if (!animation || animation->still().size() != band.size()) {
            why = QStringLiteral("the drawing is not a name written by a pen");
            return std::nullopt;
        }
        const int frames = framesBefore(animation->duration());
        const double duration = animation->duration();
        // One slot per timed frame plus a last slot for the finished picture; each band appends
        // its changes to the slots in band order, top to bottom.
        changes.resize(size_t(frames) + 1);
        PenFrames player(std::move(*animation));
        BandRecorder recorder(band, source.transparent(), palette);
        for (int k = 0; k < frames; ++k) {
            const QRect area = player.advanceTo(k * step);
            // The first frame records the whole band; later frames record only the area advanceTo
            // reports as touched.
            changes[size_t(k)].push_back(recorder.record(
                player.image(), k == 0 ? QRect(QPoint(), band.size()) : area, k == 0));
        }
        // The finished picture is compared over the whole band, and as a later frame it records
        // only differences.
        player.advanceTo(duration);
        changes.back().push_back(
            recorder.record(player.image(), QRect(QPoint(), band.size()), false));
    }
    return changes;
}

bool putHeader(GifFileType* gif, QSize size, const QList<QRgb>& colors) {
    // Unused entries are black; the table always has 256 entries, the size an 8-bit colour
    // resolution needs.
    std::vector<GifColorType> entries(kPaletteSize, GifColorType{0, 0, 0});
    for (qsizetype i = 0; i < colors.size(); ++i)
        entries[size_t(i)] = {GifByteType(qRed(colors[i])), GifByteType(qGreen(colors[i])),
                              GifByteType(qBlue(colors[i]))};
    const std::unique_ptr<ColorMapObject, ColorMapDeleter> map(
        GifMakeMapObject(kPaletteSize, entries.data()));
    if (!map)
        return false;
    // This asks for GIF89a, the version that defines the graphics-control and application
    // extensions written below.
    EGifSetGifVersion(gif, true);
    if (EGifPutScreenDesc(gif, size.width(), size.height(), 8, kClear, map.get()) != GIF_OK)
        return false;
    // Plays for ever: the application extension browsers and viewers read the loop count from.
    static const GifByteType netscape[] = "NETSCAPE2.0";
    // In the NETSCAPE2.0 block the first byte is the sub-block identifier and the next two, low
    // byte first, are the loop count, where zero means loop for ever.
    static const GifByteType loopForEver[] = {1, 0, 0};
    return EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
           EGifPutExtensionBlock(gif, 11, netscape) == GIF_OK &&
           EGifPutExtensionBlock(gif, 3, loopForEver) == GIF_OK &&
           EGifPutExtensionTrailer(gif) == GIF_OK;
}

QRect areaOf(const std::vector<BandChange>& frame) {
    // Empty changes add nothing to the union, so a frame with no changes has an empty area.
    QRect area;
    for (const BandChange& change : frame)
        area |= change.area;
    return area;
}

// One frame: the rectangle its bands changed, row after row from their changes.
bool putFrame(GifFileType* gif, const std::vector<BandChange>& frame, const QRect& area,
              int delay) {
    // DISPOSE_DO_NOT leaves this frame on screen under the next one, and kClear as the transparent
    // index lets unchanged pixels show what is already there.
    GraphicsControlBlock control{DISPOSE_DO_NOT, false, delay, kClear};
    GifByteType extension[4];
    const size_t length = EGifGCBToExtension(&control, extension);
    if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, int(length), extension) != GIF_OK ||
        EGifPutImageDesc(gif, area.left(), area.top(), area.width(), area.height(), false,
                         nullptr) != GIF_OK)
        return false;
    // Rows are written top to bottom in a single pass. This works because band changes arrive in
    // band order, so their rectangles come in increasing y.
    std::vector<GifByteType> line(size_t(area.width()));
    int y = area.top();
    for (const BandChange& change : frame) {
        if (change.area.isEmpty())
            continue;
        const QByteArray indices = qUncompress(change.indices);
        // This size check keeps the copy below within the decompressed buffer; a mismatch fails
        // the frame.
        if (indices.size() != qsizetype(change.area.width()) * change.area.height())
            return false;
        // The rows above this band's change, then its own.
        const int lastRow = change.area.bottom();
        // Rows from the current y down to this change's bottom; those above its top stay all
        // kClear.
        for (; y <= std::min(lastRow, area.bottom()); ++y) {
            std::fill(line.begin(), line.end(), kClear);
            if (y >= change.area.top())
                std::memcpy(line.data() + (change.area.left() - area.left()),
                            indices.constData() +
                                qsizetype(y - change.area.top()) * change.area.width(),
                            size_t(change.area.width()));
            if (EGifPutLine(gif, line.data(), area.width()) != GIF_OK)
                return false;
        }
    }
    // Rows below the last change that are inside the area.
    std::fill(line.begin(), line.end(), kClear);
    for (; y <= area.bottom(); ++y)
        if (EGifPutLine(gif, line.data(), area.width()) != GIF_OK)
            return false;
    return true;
}

// The animation already made, as its one band.
class MadeAnimation final : public GifSource {
  public:
    // Keeps only a reference: the animation must outlive this source.
    explicit MadeAnimation(const PenAnimation& animation) : m_animation(animation) {}
    QSize size() const override { return m_animation.still().size(); }
    QList<QRect> bands() const override { return {QRect(QPoint(), size())}; }
    // A still with an alpha channel is treated as transparent, so low-cover pixels become kClear.
    bool transparent() const override { return m_animation.still().hasAlphaChannel(); }
    QRgb ink() const override {
        // The colour of its most covered pixel.
        const QImage ink = m_animation.ink().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QRgb best = 0;
        for (int y = 0; y < ink.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(ink.constScanLine(y));
            for (int x = 0; x < ink.width(); ++x)
                if (qAlpha(line[x]) > qAlpha(best))
                    best = line[x];
        }
        return qUnpremultiply(best) | 0xff000000u;
    }
    QImage still(const QRect&) override { return m_animation.still(); }
    // Returns the whole animation for its single band, regardless of the rectangle asked for.
    std::optional<PenAnimation> animation(const QRect&) override { return m_animation; }

  private:
    const PenAnimation& m_animation;
};

} // namespace

bool encodeAnimatedGif(GifSource& source, QIODevice& device, GifSummary* summary, QString* why) {
    // Filled by recordFrames when a band cannot be animated.
    QString reason;
    const auto fail = [&](const QString& text) {
        if (why)
            *why = text;
        return false;
    };
    const QSize size = source.size();
    if (size.isEmpty())
        return fail(QStringLiteral("the picture is empty"));
    GifPalette palette;
    for (const QRect& band : source.bands())
        palette.count(source.still(band), source.transparent());
    // The ink is always exact. For an opaque picture the most counted colour, the ground, is put
    // first as entry 0.
    QList<QRgb> exact{source.ink()};
    if (const std::optional<QRgb> ground = palette.mostCounted(); ground && !source.transparent())
        exact.prepend(*ground);
    palette.build(exact);

    auto changes = recordFrames(source, palette, reason);
    if (!changes)
        return fail(reason);
    // Frames that change nothing lengthen the one before.
    QList<size_t> shown;
    QList<int> delays;
    for (size_t k = 0; k < changes->size(); ++k) {
        // The last frame, the finished picture, gets the hold delay; every other frame gets one
        // step.
        const int delay = k + 1 == changes->size() ? kGifHoldDelay : kGifFrameDelay;
        // For example, with step d and hold H, if frame 1 changes nothing the delays become [2d,
        // d, H]. The first frame is kept even when it is empty, so later empty frames always have
        // a frame to lengthen.
        if (areaOf((*changes)[k]).isEmpty() && !shown.isEmpty()) {
            delays.back() += delay;
            continue;
        }
        shown.append(k);
        delays.append(delay);
    }

    int error = 0;
    // giflib writes through writeToDevice with the device as user data; failures are reported
    // through error.
    GifFile gif(EGifOpen(&device, writeToDevice, &error));
    if (!gif)
        return fail(QString::fromLatin1(GifErrorString(error)));
    if (!putHeader(gif.get(), size, palette.colors()))
        return fail(QString::fromLatin1(GifErrorString(gif->Error)));
    for (qsizetype i = 0; i < shown.size(); ++i) {
        std::vector<BandChange>& frame = (*changes)[shown[i]];
        if (!putFrame(gif.get(), frame, areaOf(frame), delays[i]))
            return fail(gif->Error ? QString::fromLatin1(GifErrorString(gif->Error))
                                   : QStringLiteral("a frame's pixels were lost"));
        // Each frame's stored changes are freed as soon as the frame is written.
        frame = {};
    }
    // The handle is released first so GifCloser does not close it again; closing writes the
    // trailer, and its error is reported here.
    if (EGifCloseFile(gif.release(), &error) != GIF_OK)
        return fail(QString::fromLatin1(GifErrorString(error)));
    // One delay per written frame, so its length is the number of frames in the file.
    if (summary)
        summary->delays = delays;
    return true;
}

bool encodeAnimatedGif(const PenAnimation& animation, QIODevice& device, GifSummary* summary,
                       QString* why) {
    // A null still fails without setting a reason.
    if (animation.still().isNull())
        return false;
    MadeAnimation source(animation);
    return encodeAnimatedGif(source, device, summary, why);
}

WriteResult writeAnimatedGif(GifSource& source, const QString& path, GifSummary* summary) {
    // An empty picture is refused before writeFileThrough is called.
    if (source.size().isEmpty())
        return {WriteFailure::EmptyPicture, {}};
    return writeFileThrough(path, [&](QIODevice& device, QString& why) {
        // The encoder writes to the device writeFileThrough gives and reports its failure text
        // through why.
        return encodeAnimatedGif(source, device, summary, &why);
    });
}

WriteResult writeAnimatedGif(const PenAnimation& animation, const QString& path,
                             GifSummary* summary) {
    // A null still is reported as EmptyPicture, the same failure as an empty size.
    if (animation.still().isNull())
        return {WriteFailure::EmptyPicture, {}};
    MadeAnimation source(animation);
    return writeAnimatedGif(source, path, summary);
}

} // namespace moqian
