#pragma once

#include "app/ProcessValues.h"
#include "desktop/BrowseFile.h"
#include "desktop/Clipboard.h"
#include "desktop/ColorDialog.h"
#include "desktop/ExportDialog.h"
#include "desktop/ExportPicture.h"
#include "desktop/PrintSignature.h"
#include "desktop/SaveFolder.h"
#include "render/FontLibrary.h"
#include "render/ImageCanvas.h"
#include "ui/GalleryRenderer.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

class QComboBox;
class QLineEdit;

namespace moqian {

class CanvasView;
class ColorSwatch;
class DragHandle;
class GalleryDialog;
class HotArea;
class MessageSink;
class SignatureDocument;
class SizeBox;
class WindowFacade;

using Printer = std::function<PrintOutcome(const QImage& picture, QSizeF outerTwips)>;

// The one window: the controls over the painted skin, bound both ways to the signature document,
// and the canvas that shows its drawing.
class MainWindow : public QWidget {
    Q_OBJECT
  public:
    // `fonts` is the process's one font library; the window and its gallery draw with it.
    MainWindow(const ProcessValues& values, MessageSink& messages, FontLibrary& fonts,
               QWidget* parent = nullptr);
    ~MainWindow() override;

    const SignatureDocument& document() const { return *m_document; }
    // The 1× picture that saving, printing and copying read, brought up to date first when the
    // screen shows a drawing at another density.
    const ImageCanvas& canvas();

    // The dialogs and the printer; tests put their own in.
    void setSaveDialog(SaveDialog dialog) { m_saveDialog = std::move(dialog); }
    void setColorDialog(ColorDialog dialog) { m_colorDialog = std::move(dialog); }
    void setPrinter(Printer printer) { m_printer = std::move(printer); }
    void setExportDialog(ExportOptionsDialog dialog) { m_exportDialog = std::move(dialog); }
    void setExporter(Exporter exporter) { m_exporter = std::move(exporter); }
    void setClipboardWriter(ClipboardWriter writer) { m_clipboardWriter = std::move(writer); }
    // Called on the gallery's worker thread.
    void setThumbnailPainter(ThumbnailPainter painter) { m_thumbnailPainter = std::move(painter); }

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
    void showGallery();
    void onGalleryStyleChosen(int index);
    void warmUpFonts();

  private:
    // The controls, bound to the document, and the first drawing: everything that needs fonts.
    void buildControls();
    void createControls();
    void bindDocument();
    void bindActions();
    void openPage(const QString& relativePath);
    ImageCanvas& screenCanvas(qreal ratio);

    const ProcessValues& m_values;
    MessageSink& m_messages;
    SignatureDocument* m_document = nullptr;
    ImageCanvas m_canvas;
    // The canvas as a screen of another pixel density shows it: glyphs rasterised at that
    // density, not the 1× picture enlarged. Empty at 1×.
    std::unique_ptr<ImageCanvas> m_denseCanvas;
    qreal m_denseRatio = 1;
    bool m_canvasBehind = false;
    bool m_fontsWarmedUp = false;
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
    // The kept picture of the whole window, shown while the controls are built behind it.
    std::unique_ptr<WindowFacade> m_facade;

    SaveDialog m_saveDialog = runSaveDialog;
    ColorDialog m_colorDialog = runColorDialog;
    Printer m_printer = printOnDefaultPrinter;
    ExportOptionsDialog m_exportDialog = runExportDialog;
    Exporter m_exporter = moqian::exportPicture;
    ClipboardWriter m_clipboardWriter = writeClipboard;
    ThumbnailPainter m_thumbnailPainter = paintThumbnail;
};

} // namespace moqian
