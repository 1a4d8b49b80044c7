#include "ui/MainWindow.h"

#include "app/Messages.h"
#include "app/Rounding.h"
#include "catalog/StyleRules.h"
#include "output/SaveImage.h"
#include "render/FaceNames.h"
#include "render/RenderSignature.h"
#include "ui/CanvasView.h"
#include "ui/DragHandle.h"
#include "ui/HotArea.h"
#include "ui/SizeBox.h"
#include "ui/Skin.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QLineEdit>
#include <QPainter>
#include <QUrl>
#include <cmath>

namespace moqian {

namespace {

constexpr double kTwipsPerPixel = 15.0;

// Controls are stored in twips as laid out; the skin is in pixels at 15 twips a pixel.
QRect twips(int left, int top, int width, int height) {
    const auto px = [](int t) { return int(std::lround(t / kTwipsPerPixel)); };
    return QRect(px(left), px(top), px(width), px(height));
}

QFont listFont() {
    QFont font;
    font.setFamilies(
        {QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("WenQuanYi Micro Hei")});
    font.setPointSizeF(12);
    return font;
}

QFont nameBoxFont() {
    QFont font;
    font.setFamilies({QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"),
                      QStringLiteral("DejaVu Sans Mono"), QStringLiteral("WenQuanYi Micro Hei")});
    font.setPointSizeF(14.25);
    return font;
}

} // namespace

MainWindow::MainWindow(const ProcessValues& values, MessageSink& messages, QWidget* parent)
    : QWidget(parent), m_values(values), m_messages(messages) {
    setWindowTitle(QStringLiteral("墨签 — 艺术签名设计"));
    setFixedSize(719, 459);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setWindowIcon(appIcon());
    createControls();
    wireEvents();
    load();
}

void MainWindow::paintEvent(QPaintEvent*) {
    // The skin is painted once per pixel density, so it stays sharp on high-density screens.
    const qreal ratio = devicePixelRatioF();
    if (m_skin.isNull() || !qFuzzyCompare(m_skin.devicePixelRatio(), ratio))
        m_skin = paintSkin(ratio);
    QPainter(this).drawPixmap(0, 0, m_skin);
}

void MainWindow::createControls() {
    cboSize = new SizeBox(this);
    cboSize->setGeometry(twips(8280, 3360, 1620, 360));
    cboImg = new QComboBox(this);
    cboImg->setGeometry(twips(8280, 2155, 1620, 360));
    cboFont = new QComboBox(this);
    cboFont->setGeometry(twips(8280, 1515, 1620, 360));
    for (QComboBox* box : std::initializer_list<QComboBox*>{cboSize, cboImg, cboFont})
        box->setFont(listFont());

    picMain = new CanvasView(m_canvas, this);
    picMain->setGeometry(twips(580, 2300, 5820, 3920));
    imgMove = new DragHandle(picMain, kTwipsPerPixel);
    imgMove->setToolTip(QStringLiteral("按住文字可以拖动到你想要的位置哦"));

    txtEN = new QLineEdit(this);
    txtEN->setGeometry(twips(4560, 1640, 1720, 315));
    txtCN = new QLineEdit(this);
    txtCN->setGeometry(twips(1440, 1640, 1455, 285));
    for (QLineEdit* box : {txtEN, txtCN}) {
        box->setFrame(false);
        box->setFont(nameBoxFont());
        box->setMaxLength(32767);
        box->setAttribute(Qt::WA_InputMethodEnabled);
    }

    imgLogo = new HotArea(this);
    imgLogo->setGeometry(twips(600, 600, 5775, 735));
    imgPrint = new HotArea(this);
    imgPrint->setGeometry(twips(8760, 3840, 975, 780));
    imgSave = new HotArea(this);
    imgSave->setGeometry(twips(7920, 4080, 735, 645));
    imgHelp = new HotArea(this);
    imgHelp->setGeometry(twips(8760, 4680, 1215, 945));
    imgUrlMore = new HotArea(this);
    imgUrlMore->setGeometry(twips(7320, 4800, 1335, 705));
    lblColorPreview = new ColorSwatch(this);
    lblColorPreview->setGeometry(twips(8280, 2760, 1620, 375));

    setTabOrder(txtCN, txtEN);
    setTabOrder(txtEN, picMain);
    setTabOrder(picMain, cboFont);
    setTabOrder(cboFont, cboImg);
    setTabOrder(cboImg, cboSize);
}

void MainWindow::wireEvents() {
    connect(cboFont, &QComboBox::activated, this, &MainWindow::cboFontClick);
    connect(cboImg, &QComboBox::activated, this, &MainWindow::cboImgClick);
    connect(cboSize, &QComboBox::activated, this, &MainWindow::cboSizeClick);
    connect(cboSize->lineEdit(), &QLineEdit::returnPressed, this,
            [this] { cboSizeKeyDown(Qt::Key_Return); });
    connect(txtCN, &QLineEdit::textChanged, this, &MainWindow::txtCNChange);
    connect(txtEN, &QLineEdit::textChanged, this, &MainWindow::txtENChange);
    connect(lblColorPreview, &ColorSwatch::clicked, this, &MainWindow::lblColorPreviewClick);
    connect(imgMove, &DragHandle::mouseDown, this, &MainWindow::imgMoveMouseDown);
    connect(imgMove, &DragHandle::mouseMove, this, &MainWindow::imgMoveMouseMove);
    connect(imgMove, &DragHandle::mouseUp, this, &MainWindow::imgMoveMouseUp);
    connect(imgLogo, &HotArea::clicked, this, &MainWindow::imgLogoClick);
    connect(imgUrlMore, &HotArea::clicked, this, &MainWindow::imgLogoClick);
    connect(imgHelp, &HotArea::clicked, this, &MainWindow::imgHelpClick);
    connect(imgSave, &HotArea::clicked, this, &MainWindow::imgSaveClick);
    connect(imgPrint, &HotArea::clicked, this, &MainWindow::imgPrintClick);
}

void MainWindow::load() {
    IsLoading = true;
    m_catalog = scanCatalog(m_values.AppDir);
    const Defaults defaults = defaultsFor(m_catalog);
    cboFont->clear();
    cboFont->addItems(m_catalog.styleNames);
    cboFont->setCurrentIndex(defaults.styleIndex);
    cboFontClick();
    cboImg->clear();
    cboImg->addItems(m_catalog.backgroundNames);
    cboImg->setCurrentIndex(defaults.backgroundIndex);
    cboImgClick();
    cboSize->clear();
    cboSize->addItems(sizeList());
    cboSize->setSizeText(defaults.sizeText);
    lblColorPreview->setColor(toQColor(defaults.inkColor));
    IsLoading = false;
    RefreshSignature();
}

RenderInputs MainWindow::currentRenderInputs() const {
    SignatureChoices choices;
    choices.styleIndex = cboFont->currentIndex();
    choices.backgroundIndex = cboImg->currentIndex();
    choices.sizeText = cboSize->currentText();
    choices.inkColor = toBgr(lblColorPreview->color());
    choices.txtCN = txtCN->text();
    choices.txtEN = txtEN->text();
    RenderInputs in = renderInputsFor(choices, m_catalog, m_values);
    in.IsLoading = IsLoading;
    in.styleText = cboFont->currentText();
    return in;
}

void MainWindow::RenderSignature(const TextPlacement& at) {
    if (IsLoading)
        return;
    RenderInputs in = currentRenderInputs();
    // A text that is no usable size draws at the last usable one, which the style's cap also holds.
    in.sizeText = QString::number(m_drawnSize.sizeFor(in.sizeText), 'g', 12);
    moqian::RenderSignature(at, in, m_canvas, *imgMove, m_fonts);
    picMain->update();
}

void MainWindow::cboFontClick() {
    const StyleRule rule = styleRuleFor(cboFont->currentText());
    const QString capped = cappedSizeText(cboSize->currentText(), rule.sizeCap);
    if (capped != cboSize->currentText())
        cboSize->setSizeText(capped);
    m_drawnSize.cap(rule.sizeCap);
    lblColorPreview->setColor(toQColor(rule.inkColor));
    RefreshSignature();
}

void MainWindow::cboImgClick() {
    const int k = cboImg->currentIndex();
    m_canvas.setBackgroundPicture(k >= 0 ? m_catalog.BackgroundTable[k] : QString());
    picMain->update();
    RefreshSignature();
}

void MainWindow::cboSizeClick() {
    RefreshSignature();
}

void MainWindow::cboSizeKeyDown(int keyCode) {
    if (keyCode == Qt::Key_Return || keyCode == Qt::Key_Enter)
        RefreshSignature();
}

void MainWindow::txtCNChange() {
    if (!txtCN->text().isEmpty())
        RefreshSignature();
}

void MainWindow::txtENChange() {
    if (!txtEN->text().isEmpty())
        RefreshSignature();
}

void MainWindow::lblColorPreviewClick() {
    const ColorDialogAnswer answer = colorDialog(this, lblColorPreview->color());
    ColorDialogResult = QString::number(answer.result);
    if (ColorDialogResult.toInt() >= 1 && answer.color.isValid())
        lblColorPreview->setColor(answer.color);
    RefreshSignature();
}

void MainWindow::imgMoveMouseDown(int button, float x, float y) {
    if (button != 1)
        return;
    DragStartX = x;
    DragStartY = y;
    if (!isSealStyle(cboFont->currentText()))
        imgMove->setBorderVisible(true);
}

void MainWindow::imgMoveMouseMove(int button, float x, float y) {
    if (button != 1)
        return;
    imgMove->setLeftTop(imgMove->leftTwips() - DragStartX + x, imgMove->topTwips());
    imgMove->setLeftTop(imgMove->leftTwips(), imgMove->topTwips() - DragStartY + y);
    // A dragged place is always honoured, even at the canvas's edge or beyond it.
    RenderSignature(
        TextPlacement::at(roundHalfEven(imgMove->leftTwips()), roundHalfEven(imgMove->topTwips())));
}

void MainWindow::imgMoveMouseUp() {
    imgMove->setBorderVisible(false);
}

void MainWindow::openPage(const QString& relativePath) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(m_values.AppDir + relativePath));
}

void MainWindow::imgLogoClick() {
    openPage(QStringLiteral("pages/index.html"));
}

void MainWindow::imgHelpClick() {
    openPage(QStringLiteral("pages/help.html"));
}

void MainWindow::imgSaveClick() {
    const QStringList filters{QStringLiteral("bmp文件(*.bmp)"), QStringLiteral("jpg文件(*.jpg)")};
    const QString path = browseFile(this, QStringLiteral("保存签名图片"), filters,
                                    m_saveFolder.startFolder(), saveDialog);
    if (path.isEmpty())
        return;
    const SaveOutcome outcome = saveImageFile(m_canvas.image(), path);
    if (!outcome.ok) {
        m_messages.warning(outcome.message);
        return;
    }
    m_saveFolder.rememberSavedFile(path);
    m_messages.information(outcome.message);
}

void MainWindow::imgPrintClick() {
    const PrintOutcome outcome = printer(m_canvas.image(), kCanvasOuterTwips);
    if (!outcome.ok)
        m_messages.warning(printFailureText(outcome));
}

} // namespace moqian
