#include "render/pen/PenRender.h"

#include "app/CodePoints.h"
#include "render/FallbackFace.h"
#include "render/FontLibrary.h"
#include "render/NameSplit.h"
#include "render/PathCanvas.h"
#include "render/pen/PenWriter.h"
#include "render/pen/StrokeData.h"
#include "render/pen/Tail.h"

#include <QMutex>
#include <QTransform>

namespace moqian {

namespace {

// One point is 20 twips; a character's nominal size is the point size's em.
constexpr double kTwipsPerPoint = 20;
constexpr qsizetype kCachedGeometries = 64;

// Everything a written name is decided by: the request, the pen, its strokes and the face that
// measures the characters it has no strokes for.
struct GeometryKey {
    PenRequest request;
    PenDescription pen;
    QString strokeFile;
    QString substituteFile;
    QString substituteFace;
    QString fallbackFile; // the face of what the substitute face lacks
    bool operator==(const GeometryKey&) const = default;
};

// Written names by what decides them; shared by the window, the gallery and the batch threads.
class GeometryCache {
  public:
    std::shared_ptr<const PenGeometry> find(const GeometryKey& key) {
        const QMutexLocker lock(&m_mutex);
        for (qsizetype i = 0; i < m_entries.size(); ++i)
            if (m_entries[i].first == key) {
                m_entries.move(i, 0);
                return m_entries.front().second;
            }
        return nullptr;
    }
    void insert(const GeometryKey& key, std::shared_ptr<const PenGeometry> geometry) {
        const QMutexLocker lock(&m_mutex);
        m_entries.prepend({key, std::move(geometry)});
        if (m_entries.size() > kCachedGeometries)
            m_entries.removeLast();
    }

  private:
    QMutex m_mutex;
    QList<std::pair<GeometryKey, std::shared_ptr<const PenGeometry>>> m_entries;
};

GeometryCache& geometryCache() {
    static GeometryCache cache;
    return cache;
}

FontDescription substituteFont(const FontFileInUse& file, const Style& style, double pointSize,
                               const QString& fallback) {
    return {file.family(style.faces.value(0)), pointSize, fallback};
}

} // namespace

std::shared_ptr<const PenGeometry> penGeometryFor(const DrawingInputs& in, FontRegistry& fonts) {
    const Style& style = *in.style;
    const int surnameLength =
        startsWithCompoundSurname(in.chineseName, in.compoundSurnames) ? 2 : 1;
    const PenRequest request{in.chineseName, surnameLength, style.name, in.variant, in.tail};
    const GeometryKey key{
        request,           style.pen, style.strokeFile, style.files.value(0), style.faces.value(0),
        style.fallbackFile};
    if (auto found = geometryCache().find(key))
        return found;
    // Without sound stroke data every character is a substitute: the name in the style's own face.
    static const StrokeData kNoStrokes;
    const std::shared_ptr<const StrokeData> read = sharedStrokeData(style.strokeFile);
    const StrokeData& strokes = read ? *read : kNoStrokes;
    // Substitute characters are measured at a large size, where rounding to pixels is negligible,
    // and always on the 96-dpi device: the name is laid out the same whichever canvas asks first.
    constexpr double kMeasureSize = 200;
    const QString fallback = fallbackFamily(fonts, style);
    PathCanvas measure;
    const FontFileInUse file(fonts, style.files.value(0));
    const FontDescription font = substituteFont(file, style, kMeasureSize, fallback);
    const SubstituteAdvance advance = [&](const QString& character) {
        return measure.textWidth(character, font) / (kMeasureSize * kTwipsPerPoint);
    };
    auto geometry =
        std::make_shared<const PenGeometry>(writeName(request, style.pen, strokes, advance));
    geometryCache().insert(key, geometry);
    return geometry;
}

QTransform penPlacement(const PenGeometry& geometry, const DrawingInputs& in,
                        const LayoutFrame& frame) {
    const double em = in.pointSize * kTwipsPerPoint;
    const QSizeF size = geometry.bounds.size() * em;
    const double left =
        frame.at.x ? double(*frame.at.x) : (frame.canvas.width() - size.width()) / 2;
    const double top =
        frame.at.y ? double(*frame.at.y) : (frame.canvas.height() - size.height()) / 2;
    QTransform placement;
    placement.translate(left, top);
    placement.scale(em, em);
    placement.translate(-geometry.bounds.left(), -geometry.bounds.top());
    return placement;
}

std::optional<QRectF> renderPen(const DrawingInputs& in, const LayoutFrame& frame, Canvas& canvas,
                                FontRegistry& fonts) {
    if (in.chineseName.isEmpty())
        return std::nullopt;
    const std::shared_ptr<const PenGeometry> geometry = penGeometryFor(in, fonts);
    if (!geometry || geometry->bounds.isEmpty())
        return std::nullopt;
    const QTransform placement = penPlacement(*geometry, in, frame);
    canvas.fillShape(std::shared_ptr<const QPainterPath>(geometry, &geometry->ink), placement,
                     in.ink);
    if (!geometry->substitutes.isEmpty()) {
        const QString fallback = fallbackFamily(fonts, *in.style);
        const FontFileInUse file(fonts, in.style->files.value(0));
        for (const SubstituteGlyph& glyph : geometry->substitutes)
            canvas.drawText(placement.map(glyph.topLeft), glyph.text,
                            substituteFont(file, *in.style, in.pointSize * glyph.size, fallback),
                            in.ink);
    }
    return placement.mapRect(geometry->bounds);
}

} // namespace moqian
