#pragma once

#include <QPointF>
#include <QString>
#include <QtGlobal>

namespace moqian {

// Ink and frame colours in the 0x00BBGGRR order that the colour swatch stores.
using BgrColor = quint32;

// A drawing surface measured in twips, origin at the top-left of its inner area.
class Canvas {
  public:
    virtual ~Canvas() = default;

    // Resets the image to the background picture (or the plain window colour without one).
    virtual void clear() = 0;
    // Loads the picture file and shows it; an empty or unloadable path leaves no picture.
    virtual void setBackgroundPicture(const QString& path) = 0;
    virtual void setFontName(const QString& family) = 0;
    // Takes the size as typed; an unusable text keeps the previous size.
    virtual void setFontSize(const QString& sizeText) = 0;
    virtual void setInkColor(BgrColor color) = 0;
    virtual void setTransparentText(bool transparent) = 0;

    virtual double textWidth(const QString& text) = 0;
    // The line height of the current font, also for the empty text.
    virtual double textHeight(const QString& text) = 0;
    virtual double scaleWidth() const = 0;
    virtual double scaleHeight() const = 0;

    virtual void setCurrentPosition(double x, double y) = 0;
    virtual QPointF currentPosition() const = 0;
    // Draws the text with the top-left of its cell at the current position.
    virtual void print(const QString& text) = 0;

    virtual void setDrawMode(int mode) = 0;
    // A rectangle from one corner to the opposite one, outlined or filled.
    virtual void drawBox(QPointF from, QPointF to, BgrColor color, bool filled) = 0;
};

// The drag handle that the renderer lays over the drawn text.
class Overlay {
  public:
    virtual ~Overlay() = default;
    virtual void moveOverlay(double left, double top, double width, double height) = 0;
};

} // namespace moqian
