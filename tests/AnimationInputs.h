#pragma once

// The pen style and picture comparisons the animation tests share.
#include "catalog/Style.h"
#include "render/DrawingInputs.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <algorithm>
#include <cstdlib>

inline QString binDir() {
    return qEnvironmentVariable("MOQIAN_BIN_DIR");
}

// A pen style as the catalogue would make it: the built stroke data and a book face for the
// characters it has no strokes for.
inline moqian::DrawingInputs penInputs(const QString& name, bool withBackground = true) {
    moqian::DrawingInputs in;
    moqian::Style style(QStringLiteral("钢笔测试"), moqian::StyleKind::Pen,
                        {binDir() + QStringLiteral("/fonts/电脑字/楷体(MQ Kai).dat")},
                        {QStringLiteral("MQ Kai")});
    style.strokeFile = binDir() + QStringLiteral("/data/strokes.dat");
    in.style = style;
    in.chineseName = name;
    in.pointSize = 60;
    in.ink = QColor(20, 30, 120);
    if (withBackground)
        in.backgroundPath = binDir() + QStringLiteral("/images/3-水墨.jpg");
    return in;
}

inline int channelDifference(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
}

// The share of pixels that differ by more than `tolerance` in some channel.
inline double differingShare(const QImage& a, const QImage& b, int tolerance) {
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    if (x.size() != y.size())
        return 1;
    qint64 differing = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col)
            if (channelDifference(x.pixel(col, row), y.pixel(col, row)) > tolerance)
                ++differing;
    return double(differing) / (qint64(x.width()) * x.height());
}
