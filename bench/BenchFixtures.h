#pragma once

#include "app/FontService.h"
#include "app/Messages.h"
#include "app/ProcessValues.h"
#include "catalog/Catalog.h"
#include "render/Canvas.h"
#include "render/ImageCanvas.h"
#include "render/RenderInputs.h"

#include <QString>
#include <vector>

namespace moqian::bench {

// One kind of drawing measured: a style and the names typed.
struct Scenario {
    const char* label;
    QString style;
    QString cn;
    QString en;
};

const std::vector<Scenario>& scenarios();

// The sample data beside the benchmark, read once.
struct Samples {
    ProcessValues values;
    Catalog catalog;
};
const Samples& samples();

// What the window would hand the renderer with this style chosen, at 72 pt.
RenderInputs inputsFor(const Scenario& scenario);

// Fonts loaded once up front; registering is free. The floor of a drawing.
class PreloadedFonts final : public FontService {
  public:
    void RegisterFontFile(const QString& path) override;
    void UnregisterFontFile(const QString&) override {}
    QString familyFor(const QString& path, const QString& faceName) const override;

  private:
    QtFontService m_fonts{1000};
};

// The canvas with its background decoded once; only the painting remains.
class PreloadedCanvas final : public Canvas {
  public:
    PreloadedCanvas(ImageCanvas& inner, const QString& picture);
    void clear() override { m_inner.clear(); }
    void setBackgroundPicture(const QString&) override { m_inner.clear(); }
    void setFontName(const QString& family) override { m_inner.setFontName(family); }
    void setFontSize(const QString& text) override { m_inner.setFontSize(text); }
    void setInkColor(BgrColor color) override { m_inner.setInkColor(color); }
    void setTransparentText(bool on) override { m_inner.setTransparentText(on); }
    double textWidth(const QString& text) override { return m_inner.textWidth(text); }
    double textHeight(const QString& text) override { return m_inner.textHeight(text); }
    double scaleWidth() const override { return m_inner.scaleWidth(); }
    double scaleHeight() const override { return m_inner.scaleHeight(); }
    void setCurrentPosition(double x, double y) override { m_inner.setCurrentPosition(x, y); }
    QPointF currentPosition() const override { return m_inner.currentPosition(); }
    void print(const QString& text) override { m_inner.print(text); }
    void setDrawMode(int mode) override { m_inner.setDrawMode(mode); }
    void drawBox(QPointF a, QPointF b, BgrColor color, bool filled) override {
        m_inner.drawBox(a, b, color, filled);
    }

  private:
    ImageCanvas& m_inner;
};

struct NoMessages final : MessageSink {
    void warning(const QString&) override {}
    void information(const QString&) override {}
};

struct NullOverlay final : Overlay {
    void moveOverlay(double, double, double, double) override {}
};

// A program folder with the sample styles plus `extraStyles` generated style folders.
QString makeLargeCatalogue(const QString& root, int extraStyles);

// Resident memory of this process in kilobytes.
long residentKilobytes();

} // namespace moqian::bench
