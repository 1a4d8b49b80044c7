#pragma once

#include "app/ProcessValues.h"
#include "desktop/SaveFolder.h"
#include "render/FontLibrary.h"
#include "render/ImageCanvas.h"
#include "ui/WindowServices.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <memory>

class QComboBox;
class QLineEdit;

namespace moqian {

struct SaveOutcome;

struct DrawingInputs;
class CanvasPlayback;
class CanvasView;
class ColorSwatch;
class DragHandle;
class GalleryDialog;
class HotArea;
class MessageSink;
class SignatureDocument;
class SizeBox;

// The one window: the controls over the painted skin, bound both ways to the signature document,
// and the canvas that shows its drawing. The document, made by the caller, outlives the window.
class MainWindow : public QWidget {
    Q_OBJECT
  public:
    // `fonts` is the process's one font library; the window and its gallery draw with it.
    MainWindow(const ProcessValues& values, SignatureDocument& document, MessageSink& messages,
               FontLibrary& fonts, WindowServices services = {}, QWidget* parent = nullptr);
    ~MainWindow() override;

    const SignatureDocument& document() const { return *m_document; }
    // The 1× picture that saving, printing and copying read, brought up to date first when the
    // screen shows a drawing at another density.
    const ImageCanvas& canvas();

  protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private slots:
    void redraw();
    void onInkSwatchClicked();
    void onDragStarted();
    void saveSignature();
    void printSignature();
    void copyPicture();
    void exportPicture();
    void printPractice();
    void savePractice();
    void playWriting();
    void showGallery();
    void onGalleryStyleChosen(int index);
    void warmUpFonts();

  private:
    void createControls();
    void bindDocument();
    void bindActions();
    void openPage(const QString& relativePath);
    ImageCanvas& screenCanvas(qreal ratio);
    // Says once that the pen styles cannot be drawn, when their stroke data is damaged.
    void warnOfUnusableStrokes(const DrawingInputs& inputs);
    // Says how a file went out, and remembers its folder when it did.
    void reportSaved(const SaveOutcome& outcome, const QString& path);

    const ProcessValues& m_values;
    MessageSink& m_messages;
    SignatureDocument* m_document = nullptr;
    WindowServices m_services;
    ImageCanvas m_canvas;
    // The canvas as a screen of another pixel density shows it: glyphs rasterised at that
    // density, not the 1× picture enlarged. Empty at 1×.
    std::unique_ptr<ImageCanvas> m_denseCanvas;
    qreal m_denseRatio = 1;
    bool m_canvasBehind = false;
    bool m_fontsWarmedUp = false;
    bool m_strokesWarned = false; // the pen styles' damaged stroke data is told of once
    FontLibrary& m_fonts;
    SaveFolder m_saveFolder;
    QPixmap m_skin;

    QLineEdit* m_chineseNameEdit = nullptr;
    QLineEdit* m_latinNameEdit = nullptr;
    CanvasView* m_canvasView = nullptr;
    DragHandle* m_dragHandle = nullptr;
    QComboBox* m_styleBox = nullptr;
    QComboBox* m_backgroundBox = nullptr;
    ColorSwatch* m_inkSwatch = nullptr;
    SizeBox* m_sizeBox = nullptr;
    HotArea* m_aboutLink = nullptr;
    HotArea* m_moreLink = nullptr;
    HotArea* m_helpLink = nullptr;
    HotArea* m_saveButton = nullptr;
    HotArea* m_printButton = nullptr;
    QPointer<GalleryDialog> m_gallery;
    std::unique_ptr<CanvasPlayback> m_playback;
};

} // namespace moqian
