/*
 * Gathers the main window's controls by object name once, so tests drive them through typed
 * pointers that the window keeps owning. The helpers act as a user would: choose picks a list
 * entry and raises activated, and the pointer helpers send mouse events straight to the drag
 * handle, with positions given in twips from its corner.
 */
#pragma once

#include "ui/CanvasView.h"
#include "ui/ColorSwatch.h"
#include "ui/DragHandle.h"
#include "ui/HotArea.h"
#include "ui/MainWindow.h"
#include "ui/SizeBox.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>

// The window's controls as a user meets them, found by their object names.
struct WindowParts {
    // Every lookup runs here: Q_ASSERT stops a debug build at a missing name, while a release
    // build leaves a null pointer in the field.
    explicit WindowParts(moqian::MainWindow& w)
        : styleBox(find<QComboBox>(w, "styleBox")),
          backgroundBox(find<QComboBox>(w, "backgroundBox")),
          sizeBox(find<moqian::SizeBox>(w, "sizeBox")),
          chineseName(find<QLineEdit>(w, "chineseNameEdit")),
          latinName(find<QLineEdit>(w, "latinNameEdit")),
          inkSwatch(find<moqian::ColorSwatch>(w, "inkSwatch")),
          canvasView(find<moqian::CanvasView>(w, "canvasView")),
          dragHandle(find<moqian::DragHandle>(w, "dragHandle")),
          saveButton(find<moqian::HotArea>(w, "saveButton")),
          printButton(find<moqian::HotArea>(w, "printButton")),
          aboutLink(find<moqian::HotArea>(w, "aboutLink")),
          helpLink(find<moqian::HotArea>(w, "helpLink")),
          moreLink(find<moqian::HotArea>(w, "moreLink")) {}

    QComboBox* styleBox;
    QComboBox* backgroundBox;
    moqian::SizeBox* sizeBox;
    QLineEdit* chineseName;
    QLineEdit* latinName;
    moqian::ColorSwatch* inkSwatch;
    moqian::CanvasView* canvasView;
    moqian::DragHandle* dragHandle;
    moqian::HotArea* saveButton;
    moqian::HotArea* printButton;
    moqian::HotArea* aboutLink;
    moqian::HotArea* helpLink;
    moqian::HotArea* moreLink;

    // Picks a list entry as a click on it would.
    static void choose(QComboBox* box, int index) {
        box->setCurrentIndex(index);
        // setCurrentIndex does not raise activated, the signal a user's pick gives, so it is
        // emitted by hand.
        emit box->activated(index);
    }
    void chooseStyle(const QString& name) const { choose(styleBox, styleBox->findText(name)); }

    // A pointer event on the drag handle at a point given in twips from its top-left corner.
    void pointer(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons, double x,
                 double y) const {
        // Fifteen twips to a pixel, as at 96 dpi: x 300 and y 150 land at pixel (20, 10).
        const QPointF local(x / 15, y / 15);
        QMouseEvent event(type, local, dragHandle->mapToGlobal(local), button, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(dragHandle, &event);
    }
    void pressHandle(double x, double y) const {
        pointer(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, x, y);
    }
    void dragHandleTo(double x, double y, Qt::MouseButtons buttons = Qt::LeftButton) const {
        // A move has no button of its own; `buttons` gives those still held, so passing
        // Qt::NoButton makes a hover move.
        pointer(QEvent::MouseMove, Qt::NoButton, buttons, x, y);
    }
    void releaseHandle() const {
        pointer(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, 0, 0);
    }

  private:
    template <typename T> static T* find(moqian::MainWindow& w, const char* name) {
        T* child = w.findChild<T*>(QString::fromLatin1(name));
        Q_ASSERT(child);
        return child;
    }
};
