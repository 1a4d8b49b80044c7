#pragma once

#include "app/CodePoints.h"
#include "app/FontService.h"
#include "render/Canvas.h"

#include <QHash>
#include <QStringList>

// A canvas with scripted metrics that records what is drawn, for checking layouts to the twip.
class FakeCanvas final : public moqian::Canvas {
  public:
    double W = 5700;
    double H = 3800;
    double defaultCharWidth = 720;
    double lineHeight = 720;
    QHash<QString, double> charWidths;    // per character, in the current face
    QHash<QString, double> faceHeights;   // line height per face
    QHash<QString, double> faceCharWidth; // default character width per face
    QString face;
    QStringList log;
    bool cleared = false;

    void clear() override { cleared = true, log << QStringLiteral("clear"); }
    void setBackgroundPicture(const QString& path) override { log << "background " + path; }
    void setFontName(const QString& family) override { face = family; }
    void setFontSize(const QString& sizeText) override { log << "size " + sizeText; }
    void setInkColor(moqian::BgrColor color) override { log << "ink " + QString::number(color); }
    void setTransparentText(bool) override {}
    double textWidth(const QString& text) override {
        double width = 0;
        for (const QString& c : moqian::codepoints::split(text))
            width += charWidths.value(c, faceCharWidth.value(face, defaultCharWidth));
        return width;
    }
    double textHeight(const QString&) override { return faceHeights.value(face, lineHeight); }
    double scaleWidth() const override { return W; }
    double scaleHeight() const override { return H; }
    void setCurrentPosition(double x, double y) override { m_x = x, m_y = y; }
    QPointF currentPosition() const override { return {m_x, m_y}; }
    void print(const QString& text) override {
        log << QStringLiteral("print %1 @%2,%3 in %4").arg(text).arg(m_x).arg(m_y).arg(face);
    }
    void setDrawMode(int mode) override { log << "mode " + QString::number(mode); }
    void drawBox(QPointF a, QPointF b, moqian::BgrColor color, bool filled) override {
        log << QStringLiteral("%1 %2,%3-%4,%5 color %6")
                   .arg(filled ? "block" : "outline")
                   .arg(a.x())
                   .arg(a.y())
                   .arg(b.x())
                   .arg(b.y())
                   .arg(color);
    }

    QStringList prints() const { return log.filter(QStringLiteral("print ")); }

  private:
    double m_x = 0;
    double m_y = 0;
};

struct FakeOverlay final : moqian::Overlay {
    bool moved = false;
    double left = -7, top = -7, width = -7, height = -7;
    void moveOverlay(double l, double t, double w, double h) override {
        moved = true, left = l, top = t, width = w, height = h;
    }
};

// Records registrations; every face name is taken as provided by its file.
struct FakeFonts final : moqian::FontService {
    QStringList calls;
    QHash<QString, int> open;
    void RegisterFontFile(const QString& path) override {
        calls << "register " + path;
        ++open[path];
    }
    void UnregisterFontFile(const QString& path) override {
        calls << "unregister " + path;
        --open[path];
    }
    QString familyFor(const QString&, const QString& faceName) const override { return faceName; }
    bool balanced() const {
        for (int n : open)
            if (n != 0)
                return false;
        return true;
    }
};
