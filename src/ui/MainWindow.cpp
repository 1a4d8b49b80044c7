/*
 * Builds the fixed-size main window: controls at set rectangles over one skin picture, wired both
 * ways to the SignatureDocument. Edits go from the controls to the document, and its changed
 * signal, like a density change of the canvas view, calls redraw. redraw renders into a canvas of
 * the screen's density and shows it. The 1:1 canvas used for printing and copying is brought up to
 * date only when canvas() is asked for after a dense redraw. The colour dialog, printers,
 * clipboard, playback clock and thumbnail painter come in through WindowServices, and failures are
 * reported through the message sink.
 */
#include "ui/MainWindow.h"

#include "app/Messages.h"
#include "app/Units.h"
#include "desktop/SavePicture.h"
#include "document/SignatureDocument.h"
#include "render/Picture.h"
#include "render/RenderSignature.h"
#include "render/pen/StrokeData.h"
#include "render/practice/PracticeSheet.h"
#include "ui/AppIcon.h"
#include "ui/CanvasPlayback.h"
#include "ui/CanvasView.h"
#include "ui/ColorSwatch.h"
#include "ui/ControlFonts.h"
#include "ui/DragHandle.h"
#include "ui/GalleryDialog.h"
#include "ui/HotArea.h"
#include "ui/SizeBox.h"
#include "ui/Skin.h"
#include "ui/WindowActions.h"
#include "ui/WindowKeyboard.h"
#include "ui/WindowLayout.h"

#include <QAction>
#include <QComboBox>
#include <QDesktopServices>
#include <QLineEdit>
#include <QPainter>
#include <QShowEvent>
#include <QTimer>
#include <QUrl>

namespace moqian {

namespace {

// Names and positions a new child in one expression, and returns it with its own type so the
// caller can keep the pointer.
template <typename Widget> Widget* place(Widget* widget, const QString& name, const QRect& rect) {
    widget->setObjectName(name);
    widget->setGeometry(rect);
    return widget;
}

} // namespace

MainWindow::MainWindow(const ProcessValues& values, SignatureDocument& document,
                       MessageSink& messages, FontLibrary& fonts, WindowServices services,
                       QWidget* parent)
    : QWidget(parent), m_values(values), m_messages(messages), m_document(&document),
      m_services(std::move(services)), m_canvas(kCanvasPixels), m_fonts(fonts) {
    setWindowTitle(QStringLiteral("墨签 — 艺术签名设计"));
    setFixedSize(layout::kWindow);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setWindowIcon(appIcon());
    useMenuFontEverywhere();
    // The order matters: bindDocument fills and connects the controls createControls made,
    // bindActions needs the canvas view, and redraw runs last so the first signature is drawn with
    // everything in place.
    createControls();
    bindDocument();
    bindActions();
    redraw();
}

MainWindow::~MainWindow() {
    // The controls die after this window's members, and a dying size box still confirms its text
    // as it loses the focus: nothing they say may reach this window or the document any more.
    // Only those: others, such as the accessibility cache, must still hear them die.
    for (QObject* child : findChildren<QObject*>()) {
        child->disconnect(this);
        child->disconnect(m_document);
    }
    m_document->disconnect(this);
}

void MainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A new window waits for a name.
    if (!event->spontaneous() && !focusWidget())
        m_chineseNameEdit->setFocus();
}

void MainWindow::paintEvent(QPaintEvent*) {
    // The skin is painted once per pixel density, so it stays sharp on high-density screens.
    const qreal ratio = devicePixelRatioF();
    // The skin is rebuilt only when it is missing or the density has changed; a window moved from
    // a 1.0 screen to a 2.0 screen gets a new skin at ratio 2.
    if (m_skin.isNull() || !qFuzzyCompare(m_skin.devicePixelRatio(), ratio))
        m_skin = skinPicture(ratio);
    QPainter(this).drawPixmap(0, 0, m_skin);
    if (!m_fontsWarmedUp) {
        m_fontsWarmedUp = true;
        // A zero timer runs the warm-up after this paint has finished, so it never delays the
        // first frame; the flag keeps it to once per window.
        QTimer::singleShot(0, this, &MainWindow::warmUpFonts);
    }
}

void MainWindow::warmUpFonts() {
    // Loading a style's fonts and drawing its first glyphs takes 10-30 ms; done once the first
    // frame is on the screen, so that the first name typed is drawn at once.
    DrawingInputs inputs = m_document->drawingInputs();
    if (inputs.chineseName.isEmpty())
        inputs.chineseName = QStringLiteral("张三丰");
    if (inputs.latinName.isEmpty())
        inputs.latinName = QStringLiteral("Zhang");
    // A scratch canvas, dropped on return, so neither shown canvas is touched.
    ImageCanvas scratch(kCanvasPixels);
    renderSignature(inputs, scratch, m_fonts);
}

void MainWindow::createControls() {
    m_sizeBox = place(new SizeBox(this), QStringLiteral("sizeBox"), layout::kSizeBox);
    m_backgroundBox =
        place(new QComboBox(this), QStringLiteral("backgroundBox"), layout::kBackgroundBox);
    m_styleBox = place(new QComboBox(this), QStringLiteral("styleBox"), layout::kStyleBox);
    for (QComboBox* box : std::initializer_list<QComboBox*>{m_sizeBox, m_backgroundBox, m_styleBox})
        box->setFont(listFont());

    m_canvasView = place(new CanvasView(this), QStringLiteral("canvasView"), layout::kCanvas);
    // A child of the canvas view, so its geometry is in the canvas view's coordinates.
    m_dragHandle = new DragHandle(m_canvasView);
    m_dragHandle->setObjectName(QStringLiteral("dragHandle"));
    m_dragHandle->setToolTip(QStringLiteral("按住文字可以拖动到你想要的位置哦"));
    m_playback = std::make_unique<CanvasPlayback>(m_canvasView, m_services.playbackClock);

    m_latinNameEdit =
        place(new QLineEdit(this), QStringLiteral("latinNameEdit"), layout::kLatinName);
    m_chineseNameEdit =
        place(new QLineEdit(this), QStringLiteral("chineseNameEdit"), layout::kChineseName);
    for (QLineEdit* box : {m_latinNameEdit, m_chineseNameEdit}) {
        box->setFrame(false);
        box->setFont(nameBoxFont());
        box->setMaxLength(32767);
        // Lets an input method compose Chinese characters in the name boxes.
        box->setAttribute(Qt::WA_InputMethodEnabled);
    }

    m_aboutLink = place(new HotArea(this), QStringLiteral("aboutLink"), layout::kBanner);
    m_printButton = place(new HotArea(this), QStringLiteral("printButton"), layout::kPrintButton);
    m_saveButton = place(new HotArea(this), QStringLiteral("saveButton"), layout::kSaveButton);
    m_helpLink = place(new HotArea(this), QStringLiteral("helpLink"), layout::kHelpLink);
    m_moreLink = place(new HotArea(this), QStringLiteral("moreLink"), layout::kAboutLink);
    m_inkSwatch = place(new ColorSwatch(this), QStringLiteral("inkSwatch"), layout::kInkSwatch);

    setUpKeyboard(this, {m_chineseNameEdit, m_latinNameEdit, m_canvasView, m_styleBox,
                         m_backgroundBox, m_inkSwatch, m_sizeBox, m_saveButton, m_printButton,
                         m_moreLink, m_helpLink, m_aboutLink});
}

void MainWindow::bindDocument() {
    SignatureDocument* doc = m_document;
    // The controls take their starting values before any connection exists, so filling them sends
    // nothing back to the document.
    m_styleBox->addItems(doc->catalog().styleNames());
    m_styleBox->setCurrentIndex(doc->styleIndex());
    m_backgroundBox->addItems(doc->catalog().backgroundNames());
    m_backgroundBox->setCurrentIndex(doc->backgroundIndex());
    m_sizeBox->addItems(sizeList());
    m_sizeBox->setSizeText(doc->sizeText());
    m_inkSwatch->setColor(doc->ink());

    connect(doc, &SignatureDocument::changed, this, &MainWindow::redraw);
    connect(doc, &SignatureDocument::sizeTextChanged, m_sizeBox, &SizeBox::setSizeText);
    connect(doc, &SignatureDocument::inkChanged, m_inkSwatch, &ColorSwatch::setColor);

    // activated fires only when the user chooses, not on setCurrentIndex, so updating a box from
    // code does not call back into the document.
    connect(m_styleBox, &QComboBox::activated, doc, &SignatureDocument::chooseStyle);
    connect(m_backgroundBox, &QComboBox::activated, doc, &SignatureDocument::chooseBackground);
    // Choosing a size from the list confirms that item's text; typing sends each edit through
    // editSizeText, and Enter confirms what the box holds.
    connect(m_sizeBox, &QComboBox::activated, this,
            [this](int index) { m_document->confirmSizeText(m_sizeBox->itemText(index)); });
    connect(m_sizeBox->lineEdit(), &QLineEdit::textEdited, doc, &SignatureDocument::editSizeText);
    connect(m_sizeBox->lineEdit(), &QLineEdit::returnPressed, this,
            [this] { m_document->confirmSizeText(m_sizeBox->currentText()); });
    // textChanged rather than textEdited, so text set from code also reaches the document.
    connect(m_chineseNameEdit, &QLineEdit::textChanged, doc, &SignatureDocument::setChineseName);
    connect(m_latinNameEdit, &QLineEdit::textChanged, doc, &SignatureDocument::setLatinName);
    // The English styles draw the pinyin name while the 英文 box is empty; the box shows it.
    connect(m_chineseNameEdit, &QLineEdit::textChanged, this,
            [this] { m_latinNameEdit->setPlaceholderText(m_document->chineseNameInPinyin()); });
    connect(m_inkSwatch, &ColorSwatch::clicked, this, &MainWindow::onInkSwatchClicked);

    // A new density needs a canvas of that density, which redraw picks through screenCanvas.
    connect(m_canvasView, &CanvasView::densityChanged, this, &MainWindow::redraw);
    connect(m_dragHandle, &DragHandle::dragStarted, this, &MainWindow::onDragStarted);
    // The drag moves the text in the document; the document's changed signal then redraws.
    connect(m_dragHandle, &DragHandle::dragged, doc, &SignatureDocument::moveTextTo);
    connect(m_canvasView, &CanvasView::nudged, m_dragHandle, &DragHandle::nudge);
    connect(m_dragHandle, &DragHandle::dragFinished, this,
            [this] { m_dragHandle->setBorderVisible(false); });

    connect(m_aboutLink, &HotArea::clicked, this,
            [this] { openPage(QStringLiteral("pages/index.html")); });
    connect(m_moreLink, &HotArea::clicked, this,
            [this] { openPage(QStringLiteral("pages/index.html")); });
    connect(m_helpLink, &HotArea::clicked, this,
            [this] { openPage(QStringLiteral("pages/help.html")); });
    connect(m_saveButton, &HotArea::clicked, this, &MainWindow::saveSignature);
    connect(m_printButton, &HotArea::clicked, this, &MainWindow::printSignature);
}

void MainWindow::bindActions() {
    const WindowActions actions = createWindowActions(this, m_canvasView);
    connect(actions.copy, &QAction::triggered, this, &MainWindow::copyPicture);
    connect(actions.exportPicture, &QAction::triggered, this, &MainWindow::exportPicture);
    connect(actions.printPractice, &QAction::triggered, this, &MainWindow::printPractice);
    connect(actions.savePractice, &QAction::triggered, this, &MainWindow::savePractice);
    connect(actions.gallery, &QAction::triggered, this, &MainWindow::showGallery);
    connect(actions.save, &QAction::triggered, this, &MainWindow::saveSignature);
    connect(actions.print, &QAction::triggered, this, &MainWindow::printSignature);
    connect(actions.play, &QAction::triggered, this, &MainWindow::playWriting);
    bindWritingActions(actions, *m_document);
}

void MainWindow::playWriting() {
    const qreal ratio = m_canvasView->shownRatio();
    // Plays on the canvas the view is showing: at ratio 1 the plain canvas, otherwise the dense
    // one that redraw last filled.
    const ImageCanvas& shown = qFuzzyCompare(ratio, 1.0) ? m_canvas : *m_denseCanvas;
    m_playback->play(m_document->drawingInputs(), m_fonts, shown.image());
}

void MainWindow::redraw() {
    // A change shows at once, on the finished signature.
    m_playback->stop();
    const qreal ratio = devicePixelRatioF();
    ImageCanvas& shown = screenCanvas(ratio);
    const DrawingInputs inputs = m_document->drawingInputs();
    // When no handle rectangle comes back, the drag handle keeps its previous one.
    if (const auto handle = renderSignature(inputs, shown, m_fonts))
        m_dragHandle->setRectTwips(*handle);
    // After drawing to the dense canvas, m_canvas is out of date until canvas() renders it again.
    m_canvasBehind = &shown != &m_canvas;
    m_canvasView->showCanvas(shown, ratio);
    warnOfUnusableStrokes(inputs);
}

void MainWindow::warnOfUnusableStrokes(const DrawingInputs& inputs) {
    const std::optional<Style>& style = inputs.style;
    // Warns at most once per window, and only for a pen style whose stroke data has a problem.
    if (m_strokesWarned || !style || style->kind != StyleKind::Pen)
        return;
    const QString problem = strokeDataProblem(style->strokeFile);
    if (problem.isEmpty())
        return;
    m_strokesWarned = true;
    // Once the redraw is over and the window shown: the pen styles meanwhile write in their face.
    QTimer::singleShot(0, this, [this, problem] {
        m_messages.warning(problem +
                           QStringLiteral("\n在它修复之前，钢笔款式以替代字体写出名字。"));
    });
}

ImageCanvas& MainWindow::screenCanvas(qreal ratio) {
    // At ratio 1 the dense canvas is freed and the plain canvas is shown itself.
    if (qFuzzyCompare(ratio, 1.0)) {
        m_denseCanvas.reset();
        return m_canvas;
    }
    if (!m_denseCanvas || !qFuzzyCompare(ratio, m_denseRatio)) {
        // The dense canvas is kept while the ratio stays the same; at ratio 1.5 it is sized by
        // pictureSize for 1.5 and set to 144 dots per inch.
        m_denseCanvas = std::make_unique<ImageCanvas>(pictureSize({ratio}), 96.0 * ratio);
        m_denseRatio = ratio;
    }
    return *m_denseCanvas;
}

const ImageCanvas& MainWindow::canvas() {
    // Printing and copying need the 1:1 picture, so it is rendered here only if the last redraw
    // went to the dense canvas.
    if (m_canvasBehind) {
        renderSignature(m_document->drawingInputs(), m_canvas, m_fonts);
        m_canvasBehind = false;
    }
    return m_canvas;
}

void MainWindow::onInkSwatchClicked() {
    const ColorDialogAnswer answer = m_services.colorDialog(this, m_inkSwatch->color());
    if (answer.result >= 1 && answer.color.isValid())
        m_document->setInk(answer.color);
    else
        m_document->returnToDefaultPlace();
}

void MainWindow::onDragStarted() {
    // A seal's own frame shows where it is; other text gets a thin box while it moves.
    const Style* style = m_document->style();
    m_dragHandle->setBorderVisible(!(style && isSeal(style->kind)));
}

void MainWindow::openPage(const QString& relativePath) {
    // appDir is joined to the page path without a separator, so it has to end with one for the
    // file to be found.
    QDesktopServices::openUrl(QUrl::fromLocalFile(m_values.appDir + relativePath));
}

void MainWindow::printSignature() {
    // The 1:1 canvas is printed at the picture's outer size in twips, whatever the screen's
    // density.
    const PrintOutcome outcome = m_services.printer(canvas().image(), kCanvasOuterTwips);
    if (!outcome.ok)
        m_messages.warning(printFailureText(outcome));
}

void MainWindow::copyPicture() {
    // The clipboard gets the opaque canvas and a separate transparent rendering at ratio 1
    // together.
    const QImage transparent =
        renderPicture(m_document->drawingInputs(), m_fonts, {1.0, /*transparent=*/true});
    if (!m_services.clipboardWriter(pictureMimeData(canvas().image(), transparent)))
        m_messages.warning(QStringLiteral("无法使用剪贴板，签名图片没有复制。"));
}

void MainWindow::printPractice() {
    const PracticeSheet sheet = makePracticeSheet(m_document->drawingInputs(), m_fonts);
    // The sheet is captured by value, so the paint callback holds its own copy however the printer
    // calls it.
    const PrintOutcome outcome =
        m_services.pagePrinter({[sheet](QPainter& painter) { paintPracticeSheet(painter, sheet); },
                                QPageSize(QPageSize::A4), QStringLiteral("墨签练习帖")});
    if (!outcome.ok)
        m_messages.warning(printFailureText(outcome));
}

void MainWindow::showGallery() {
    // While m_gallery holds a dialog, later calls bring that same dialog forward instead of
    // building another.
    if (!m_gallery) {
        m_gallery = new GalleryDialog(*m_document, m_services.thumbnailPainter, m_fonts, this);
        // Closing the gallery deletes it rather than hiding it.
        m_gallery->setAttribute(Qt::WA_DeleteOnClose);
        connect(m_gallery, &GalleryDialog::styleChosen, this, &MainWindow::onGalleryStyleChosen);
    }
    // raise and activateWindow bring a dialog that is already open to the front, above the main
    // window, with the focus.
    m_gallery->show();
    m_gallery->raise();
    m_gallery->activateWindow();
}

void MainWindow::onGalleryStyleChosen(int index) {
    // The style box's own path, so the size cap and ink rule apply and the box shows the choice.
    m_styleBox->setCurrentIndex(index);
    // Emitting activated by hand reaches the connection to chooseStyle, which setCurrentIndex
    // alone would never trigger.
    emit m_styleBox->activated(index);
}

} // namespace moqian
