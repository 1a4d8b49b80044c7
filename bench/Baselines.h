#pragma once

#include "render/FontLibrary.h"
#include "render/ImageCanvas.h"

#include <QHash>
#include <optional>

namespace moqian::bench {

// The plain way the program's own classes improve on, kept to measure against.

// Adds a font file on registration and removes it on unregistration: Qt rebuilds its font
// database every time.
class UncachedFontRegistry final : public FontRegistry {
  public:
    QStringList registerFile(const QString& path) override;
    void unregisterFile(const QString& path) override;

  private:
    QHash<QString, int> m_loaded;
};

// A fresh canvas for every drawing, so the background picture is decoded every time.
class ReloadingCanvas final : public Canvas {
  public:
    QSizeF sizeTwips() const override { return m_canvas->sizeTwips(); }
    void clear(const QString& backgroundPath) override;
    double textWidth(const QString& text, const FontDescription& font) override {
        return m_canvas->textWidth(text, font);
    }
    double lineHeight(const FontDescription& font) override { return m_canvas->lineHeight(font); }
    void drawText(QPointF at, const QString& text, const FontDescription& font,
                  const QColor& ink) override {
        m_canvas->drawText(at, text, font, ink);
    }
    void drawBox(QPointF from, QPointF to, const QColor& color, bool filled) override {
        m_canvas->drawBox(from, to, color, filled);
    }
    void fillPath(const QPainterPath& twips, const QColor& ink) override {
        m_canvas->fillPath(twips, ink);
    }
    QPainterPath textOutline(QPointF at, const QString& text,
                             const FontDescription& font) override {
        return m_canvas->textOutline(at, text, font);
    }

  private:
    std::optional<ImageCanvas> m_canvas;
};

} // namespace moqian::bench
