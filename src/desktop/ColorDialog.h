#pragma once

#include <QColor>
#include <QRect>
#include <functional>

class QWidget;

namespace moqian {

// The colour dialog's return value (1 for OK, 0 for cancel) and the colour it ended on.
struct ColorDialogAnswer {
    int result = 0;
    QColor color;
};

using ColorDialog = std::function<ColorDialogAnswer(QWidget* owner, const QColor& initial)>;

// Opens on the given colour with all custom colours black, centred on the primary screen.
ColorDialogAnswer runColorDialog(QWidget* owner, const QColor& initial);

// Where a window of the given size is centred on the screen, halves truncated.
QPoint centredOn(const QRect& screen, const QSize& window);

} // namespace moqian
