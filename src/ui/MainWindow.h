#pragma once

#include "app/FontService.h"
#include "app/ProcessValues.h"
#include "app/SizeText.h"
#include "catalog/Catalog.h"
#include "output/BrowseFile.h"
#include "output/PrintSignature.h"
#include "output/SaveFolder.h"
#include "render/ImageCanvas.h"
#include "render/SignatureChoices.h"
#include "ui/ColorDialog.h"

#include <QPixmap>
#include <QWidget>

class QComboBox;
class QLineEdit;

namespace moqian {

class CanvasView;
class ColorSwatch;
class DragHandle;
class HotArea;
class MessageSink;
class SizeBox;

// frmMain: the one window. It owns the controls, the catalogue and the drawing state, and wires
// each control's event to its handler.
class MainWindow : public QWidget {
    Q_OBJECT
  public:
    MainWindow(const ProcessValues& values, MessageSink& messages, QWidget* parent = nullptr);

    void RenderSignature(const TextPlacement& at);
    void RefreshSignature() { RenderSignature(TextPlacement::atDefault()); }

    const ImageCanvas& canvas() const { return m_canvas; }
    const Catalog& catalog() const { return m_catalog; }
    RenderInputs currentRenderInputs() const;

    // Controls, named as the handlers and the tests know them.
    QComboBox* cboFont = nullptr;
    QComboBox* cboImg = nullptr;
    SizeBox* cboSize = nullptr;
    QLineEdit* txtCN = nullptr;
    QLineEdit* txtEN = nullptr;
    ColorSwatch* lblColorPreview = nullptr;
    CanvasView* picMain = nullptr;
    DragHandle* imgMove = nullptr;
    HotArea* imgLogo = nullptr;
    HotArea* imgPrint = nullptr;
    HotArea* imgSave = nullptr;
    HotArea* imgHelp = nullptr;
    HotArea* imgUrlMore = nullptr;

    bool IsLoading = false;
    float DragStartX = 0;
    float DragStartY = 0;
    QString ColorDialogResult;

    // Handlers, one per control event.
    void load();
    void cboFontClick();
    void cboImgClick();
    void cboSizeClick();
    void cboSizeKeyDown(int keyCode);
    void txtCNChange();
    void txtENChange();
    void lblColorPreviewClick();
    void imgMoveMouseDown(int button, float x, float y);
    void imgMoveMouseMove(int button, float x, float y);
    void imgMoveMouseUp();
    void imgLogoClick();
    void imgHelpClick();
    void imgSaveClick();
    void imgPrintClick();

    // The dialogs and the printer; tests put their own in.
    SaveDialog saveDialog = runSaveDialog;
    ColorDialog colorDialog = runColorDialog;
    std::function<PrintOutcome(const QImage&, QSizeF)> printer = printOnDefaultPrinter;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void createControls();
    void wireEvents();
    void openPage(const QString& relativePath);

    const ProcessValues& m_values;
    MessageSink& m_messages;
    Catalog m_catalog;
    ImageCanvas m_canvas{kCanvasPixels};
    QtFontService m_fonts;
    DrawnSize m_drawnSize;
    SaveFolder m_saveFolder;
    QPixmap m_skin;
};

} // namespace moqian
