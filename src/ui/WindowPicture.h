#pragma once

#include "ui/PictureCache.h"

#include <QImage>
#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>

class QWidget;

namespace moqian {

class SignatureDocument;

// What the settled window's pixels depend on, all of it known before any font is loaded.
struct WindowPictureInputs {
    QByteArray program; // programStamp()
    qreal devicePixelRatio = 1.0;
    QSize size;
    QStringList styles;
    QStringList backgrounds;
    QByteArray firstDrawing; // the first drawing's style, background file, size and ink
    QByteArray fontSetup;    // fontSetupStamp()
    QByteArray look;         // the platform style, palette, default font and screen density
};

PictureKey windowPictureKey(const WindowPictureInputs& inputs);
// The inputs of the window that shows this document at this density.
WindowPictureInputs windowPictureInputs(const SignatureDocument& document, qreal ratio, QSize size);

// A file's path, size and modification time; installing, replacing or removing it changes this.
QByteArray fileStamp(const QString& path);
// Fontconfig's configuration files and every font folder, by size and modification time: a font
// installed or removed changes it, and reading it loads no font.
QByteArray fontSetupStamp();

// The complete window, kept from an earlier start, shown as the first frame while the controls
// are built right behind it; without such a picture the window is built as usual and, once
// settled, kept for the next start. Used only when the picture cache is on.
class WindowFacade : public QObject {
    Q_OBJECT
  public:
    // Null when the picture cache is off. build() creates the controls, at once or deferred,
    // and names the one that takes the focus when they come after the window is shown.
    static std::unique_ptr<WindowFacade> create(QWidget* window, const SignatureDocument& document,
                                                std::function<QWidget*()> build);
    WindowFacade(QWidget* window, const SignatureDocument& document, const PictureKey& key,
                 QImage picture, std::function<QWidget*()> build);

    // Whether the controls wait for the first frame.
    bool deferring() const { return !m_built; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildControls();
    void keepWhenSettled();
    void keep();
    bool showsOnlyItsResting() const;

    QWidget* m_window = nullptr;
    PictureKey m_key;
    QImage m_picture; // the picture shown first, or null
    std::function<QWidget*()> m_build;
    bool m_built = true;
    bool m_kept = false;
    // The user changed something: the window no longer shows what every start shows.
    bool m_touched = false;
    bool m_keepPending = false;
};

} // namespace moqian
