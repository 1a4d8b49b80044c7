/*
 * Writes a drawing's pen animation to a file, either as an SVG built in one piece or as a GIF made
 * band by band. For GIFs, DrawnAnimation is the GifSource the encoder reads: it cuts the picture
 * into horizontal bands of whole rows and renders each band's still and its pen animation when
 * asked. writeAnimation first renders one pixel to learn whether the drawing is written by a pen
 * and how long it lasts, then hands the source to the GIF writer. gifMemory estimates the peak
 * memory one such write needs.
 */
#include "document/AnimationWriter.h"

#include "document/GifWriter.h"
#include "render/animation/AnimatedSvg.h"
#include "render/animation/PenAnimation.h"

#include <algorithm>

namespace moqian {

namespace {

// The drawing's animation, a band of the picture at a time.
class DrawnAnimation final : public GifSource {
  public:
    DrawnAnimation(const DrawingInputs& inputs, FontRegistry& fonts, const PictureOptions& options,
                   qint64 bandPixels)
        : m_inputs(inputs), m_fonts(fonts), m_options(options), m_bandPixels(bandPixels) {}
    QSize size() const override { return pictureSize(m_options); }
    QList<QRect> bands() const override {
        const QSize whole = size();
        // Rows per band are bandPixels divided by the width, kept between 1 and the height. For
        // example, 2^21 pixels over a 4000-wide picture gives 524 rows, so a 1200-row picture
        // makes bands at 0, 524 and 1048, the last 152 rows tall.
        const int rows = int(std::clamp<qint64>(m_bandPixels / std::max(1, whole.width()), 1,
                                                std::max(1, whole.height())));
        QList<QRect> bands;
        for (int top = 0; top < whole.height(); top += rows)
            bands.append(QRect(0, top, whole.width(), std::min(rows, whole.height() - top)));
        return bands;
    }
    bool transparent() const override { return m_options.transparent; }
    QRgb ink() const override { return m_inputs.ink.rgb(); }
    QImage still(const QRect& band) override {
        return renderPicture(m_inputs, m_fonts, {m_options.scale, m_options.transparent, band});
    }
    std::optional<PenAnimation> animation(const QRect& band) override {
        return PenAnimation::make(m_inputs, m_fonts,
                                  {m_options.scale, m_options.transparent, band});
    }

  private:
    // Held by reference: the inputs and fonts must outlive the source and every call made on it.
    const DrawingInputs& m_inputs;
    FontRegistry& m_fonts;
    PictureOptions m_options;
    qint64 m_bandPixels;
};

} // namespace

std::unique_ptr<GifSource> drawnAnimation(const DrawingInputs& inputs, FontRegistry& fonts,
                                          const PictureOptions& options, qint64 bandPixels) {
    return std::make_unique<DrawnAnimation>(inputs, fonts, options, bandPixels);
}

qint64 gifMemory(const PictureOptions& options) {
    const QSize size = pictureSize(options);
    // For example, a 1000×800 picture is below the band limit, so it needs 800000 × 4 × 14 = 44.8
    // million bytes plus the fixed 16 MiB.
    const qint64 band = std::min(qint64(size.width()) * size.height(), kGifBandPixels);
    // A band's animation holds seven pictures of four bytes a pixel; its drawing and the palette's
    // colour count take about as much again at most.
    return band * 4 * 14 + (qint64(16) << 20);
}

AnimationOutcome writeAnimation(const DrawingInputs& inputs, const QString& path,
                                AnimationType type, const PictureOptions& options,
                                FontRegistry& fonts) {
    using Kind = AnimationOutcome::Kind;
    AnimationOutcome outcome;
    if (type == AnimationType::Svg) {
        const std::optional<AnimatedSvg> svg =
            renderAnimatedSvg(inputs, fonts, !options.transparent);
        if (!svg)
            return {Kind::NotWrittenByPen, {}};
        outcome.seconds = svg->seconds;
        outcome.written = writeSvg(svg->document, path);
    } else {
        // Whether the name is written by a pen, and for how long, from a pixel of the picture.
        const std::optional<PenAnimation> probe = PenAnimation::make(
            inputs, fonts, {options.scale, options.transparent, QRect(0, 0, 1, 1)});
        if (!probe)
            return {Kind::NotWrittenByPen, {}};
        // The default band size is used here; bands are rendered only when the encoder asks for
        // them.
        const std::unique_ptr<GifSource> source = drawnAnimation(inputs, fonts, options);
        GifSummary summary;
        outcome.written = writeAnimatedGif(*source, path, &summary);
        // The duration comes from the one-pixel probe, so it does not depend on which bands were
        // drawn.
        outcome.seconds = probe->duration();
        outcome.frames = int(summary.delays.size());
    }
    // NotWrittenByPen has already returned, so kind stays Written unless the file itself could not
    // be written.
    if (!outcome.written.ok())
        outcome.kind = Kind::WriteFailed;
    return outcome;
}

} // namespace moqian
