/*
 * A Canvas for tests whose measurements come from the public tables instead of a real font, and
 * which turns every clear, text, box and filled path into one line of text in log; the font and
 * ink of each drawn text are also kept in lists. onFontUse lets a test see every font the layout
 * measures or draws with. FakeFonts counts register and unregister calls for each path, so a test
 * can ask which files are still held and whether every registration was undone.
 */
#pragma once

#include "app/CodePoints.h"
#include "render/Canvas.h"
#include "render/FontLibrary.h"

#include <QHash>
#include <QStringList>
#include <functional>

// A canvas with scripted metrics that records what is drawn, for checking layouts to the twip.
class FakeCanvas final : public moqian::Canvas {
  public:
    // The canvas size in twips, which sizeTwips returns.
    double W = 5700;
    double H = 3800;
    double defaultCharWidth = 720;
    double lineHeightAll = 720;
    QHash<QString, double> charWidths;    // per character, in any face
    QHash<QString, double> faceHeights;   // line height per face
    QHash<QString, double> faceCharWidth; // default character width per face
    QStringList log;
    QList<moqian::FontDescription> drawnFonts;
    QList<QColor> drawnInks;
    bool cleared = false;
    // Told of every measurement and drawing with the font it uses.
    std::function<void(const moqian::FontDescription&)> onFontUse = [](const auto&) {};

    QSizeF sizeTwips() const override { return {W, H}; }
    void clear(const QString& backgroundPath) override {
        cleared = true;
        log << QStringLiteral("clear") << "background " + backgroundPath;
    }
    double textWidth(const QString& text, const moqian::FontDescription& font) override {
        onFontUse(font);
        double width = 0;
        for (const QString& c : moqian::codepoints::split(text))
            width += charWidths.value(c, faceCharWidth.value(font.family, defaultCharWidth));
        return width;
    }
    double lineHeight(const moqian::FontDescription& font) override {
        onFontUse(font);
        // The face's own line height if it has one, else lineHeightAll for every face.
        return faceHeights.value(font.family, lineHeightAll);
    }
    void drawText(QPointF at, const QString& text, const moqian::FontDescription& font,
                  const QColor& ink) override {
        onFontUse(font);
        // A drawn text is logged as, for example, "print 李 @100,200 in Kai".
        log << QStringLiteral("print %1 @%2,%3 in %4")
                   .arg(text)
                   .arg(at.x())
                   .arg(at.y())
                   .arg(font.family);
        drawnFonts << font;
        drawnInks << ink;
    }
    void drawBox(QPointF a, QPointF b, const QColor& color, bool filled) override {
        log << QStringLiteral("%1 %2,%3-%4,%5 color %6")
                   .arg(filled ? "block" : "outline")
                   .arg(a.x())
                   .arg(a.y())
                   .arg(b.x())
                   .arg(b.y())
                   .arg(color.name());
    }

    void fillPath(const QPainterPath& twips, const QColor& ink) override {
        // Only the path's bounding box is logged, and its ink joins drawnInks, so drawnInks holds
        // fills as well as texts while drawnFonts holds texts only.
        const QRectF box = twips.boundingRect();
        log << QStringLiteral("fill %1,%2-%3,%4")
                   .arg(box.left())
                   .arg(box.top())
                   .arg(box.right())
                   .arg(box.bottom());
        drawnInks << ink;
    }
    QPainterPath textOutline(QPointF at, const QString& text,
                             const moqian::FontDescription& font) override {
        QPainterPath path;
        // The outline is a rectangle as wide as the text and as high as a line, measured through
        // textWidth and lineHeight, so onFontUse is called twice.
        path.addRect(QRectF(at, QSizeF(textWidth(text, font), lineHeight(font))));
        return path;
    }

    // The lines that contain "print ", which are the drawn texts, in the order they were drawn.
    QStringList prints() const { return log.filter(QStringLiteral("print ")); }
};

// Records registrations; every face name is taken as provided by its file.
struct FakeFonts final : moqian::FontRegistry {
    QStringList calls;
    QHash<QString, int> open;
    QStringList registerFile(const QString& path) override {
        calls << "register " + path;
        ++open[path];
        return {};
    }
    void unregisterFile(const QString& path) override {
        calls << "unregister " + path;
        // The count may go below zero; balanced then fails just as it does for a file still held.
        --open[path];
    }
    QStringList inUse() const {
        QStringList files;
        for (auto it = open.cbegin(); it != open.cend(); ++it)
            if (it.value() > 0)
                files << it.key();
        return files;
    }
    bool balanced() const {
        for (int n : open)
            if (n != 0)
                return false;
        return true;
    }
};
