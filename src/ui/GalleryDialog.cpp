#include "ui/GalleryDialog.h"

#include "document/SignatureDocument.h"
#include "ui/GalleryDelegate.h"
#include "ui/GalleryModel.h"
#include "ui/GalleryView.h"
#include "ui/SkinParts.h"

#include <QEvent>
#include <QItemSelectionModel>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace moqian {

namespace {

// Shown in every style until a name is typed.
const QString kSampleChinese = QStringLiteral("墨签");
const QString kSampleLatin = QStringLiteral("Moqian");

// The window's dark lacquer and ivory, so the paper tiles stand out as the canvas does.
QPalette galleryPalette(QPalette palette) {
    const QColor ground(38, 31, 27);
    for (const auto role : {QPalette::Window, QPalette::Base, QPalette::AlternateBase})
        palette.setColor(role, ground);
    palette.setColor(QPalette::Button, QColor(64, 53, 45));
    for (const auto role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::HighlightedText})
        palette.setColor(role, skin::kIvory);
    palette.setColor(QPalette::Highlight, skin::kCinnabar);
    return palette;
}

} // namespace

GalleryDialog::GalleryDialog(const SignatureDocument& document, ThumbnailPainter painter,
                             FontLibrary& fonts, QWidget* parent)
    : QDialog(parent), m_document(document),
      m_styles(std::make_shared<const QList<Style>>(document.catalog().styles)) {
    setWindowTitle(QStringLiteral("全部款式预览"));
    setObjectName(QStringLiteral("galleryDialog"));
    setPalette(galleryPalette(palette()));
    m_model = new GalleryModel(document.catalog().styleNames(), this);
    m_renderer = new GalleryRenderer(std::move(painter), fonts, this);

    // The style names large enough to read at a glance beside the large thumbnails.
    QFont names = font();
    names.setPixelSize(14);
    GalleryTiles tiles;
    tiles.nameHeight = QFontMetrics(names).height() + 10;
    m_view = new GalleryView(tiles, this);
    m_view->setObjectName(QStringLiteral("galleryView"));
    m_view->setFont(names);
    m_delegate = new GalleryDelegate(tiles, m_view);
    m_view->setItemDelegate(m_delegate);
    m_view->setModel(m_model);
    m_view->setMouseTracking(true);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("galleryStatus"));
    m_status->setContentsMargins(tiles.gap, 0, tiles.gap, 0);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, tiles.gap);
    column->addWidget(m_view);
    column->addWidget(m_status);
    sizeToScreen();

    connect(m_renderer, &GalleryRenderer::thumbnailsDrawn, this, &GalleryDialog::onThumbnailsDrawn);
    connect(m_view, &QListView::clicked, this, &GalleryDialog::onThumbnailClicked);
    // Enter or Return on the tile the arrows reached, or a double click.
    connect(m_view, &QListView::activated, this, &GalleryDialog::onThumbnailClicked);
    connect(&document, &SignatureDocument::changed, this, &GalleryDialog::onDocumentChanged);
    // Marks the style in use without scrolling the grid away from its first row.
    m_model->setInUseRow(document.styleIndex());
    m_view->selectionModel()->setCurrentIndex(m_model->index(document.styleIndex()),
                                              QItemSelectionModel::ClearAndSelect);
    updatePaper();
    drawAll();
}

void GalleryDialog::sizeToScreen() {
    // Three columns and two rows, fewer on a small screen: each tile of the first screen loads its
    // style's fonts before the gallery looks complete, and nine took twice as long as six.
    const QWidget* over = parentWidget() ? parentWidget() : this;
    const QSize room = over->screen()->availableGeometry().size() * 0.9;
    const QSize extra(0, m_status->sizeHint().height() + layout()->spacing() + 12);
    int columns = 3;
    int rows = 2;
    while (columns > 1 && (m_view->sizeFor(columns, rows) + extra).width() > room.width())
        --columns;
    while (rows > 1 && (m_view->sizeFor(columns, rows) + extra).height() > room.height())
        --rows;
    resize(m_view->sizeFor(columns, rows) + extra);
}

GalleryDialog::Key GalleryDialog::currentKey() const {
    return {m_document.chineseName(), m_document.latinName(), m_document.pointSize(),
            m_document.variant(),     m_document.tail(),      devicePixelRatioF()};
}

void GalleryDialog::onDocumentChanged() {
    const QModelIndex current = m_model->index(m_document.styleIndex());
    m_model->setInUseRow(m_document.styleIndex());
    if (m_view->currentIndex() != current)
        m_view->setCurrentIndex(current);
    updatePaper();
    if (currentKey() != m_drawnFor)
        drawAll();
}

void GalleryDialog::updatePaper() {
    // Checked on every change of the document, a drag's too, so by the index alone.
    const int background = m_document.backgroundIndex();
    const qreal ratio = devicePixelRatioF();
    if (background == m_paperBackground && qFuzzyCompare(ratio, m_paperRatio))
        return;
    m_paperBackground = background;
    m_paperRatio = ratio;
    m_delegate->setPaper(
        paperFor(m_document.drawingInputs().backgroundPath, m_view->tiles().thumbnail, ratio));
    m_view->viewport()->update();
}

bool GalleryDialog::event(QEvent* event) {
    if (event->type() == QEvent::ScreenChangeInternal)
        checkDensity();
    return QDialog::event(event);
}

void GalleryDialog::paintEvent(QPaintEvent* event) {
    // Every change of density repaints the window, a new scale factor on the same screen too.
    checkDensity();
    QDialog::paintEvent(event);
}

void GalleryDialog::checkDensity() {
    if (qFuzzyCompare(m_drawnFor.ratio, devicePixelRatioF()))
        return;
    // Not in the middle of painting: the new drawing starts from the event loop.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (qFuzzyCompare(m_drawnFor.ratio, devicePixelRatioF()))
                return;
            updatePaper();
            drawAll();
        },
        Qt::QueuedConnection);
}

void GalleryDialog::drawAll() {
    m_drawnFor = currentKey();
    DrawingInputs current = m_document.drawingInputs();
    // A style whose name box is empty still shows what it looks like, with a sample name.
    if (current.chineseName.isEmpty())
        current.chineseName = kSampleChinese;
    if (current.latinName.isEmpty())
        current.latinName = kSampleLatin;
    m_model->markAllStale();
    m_renderer->render(current, m_styles, {m_view->tiles().thumbnail, m_drawnFor.ratio});
    showProgress();
}

void GalleryDialog::onThumbnailsDrawn(const QList<Thumbnail>& batch) {
    m_model->fileThumbnails(batch);
    showProgress();
}

void GalleryDialog::showProgress() {
    const int all = m_model->rowCount();
    const bool sample = m_drawnFor.chineseName.isEmpty() && m_drawnFor.latinName.isEmpty();
    if (m_model->drawnCount() < all)
        m_status->setText(QStringLiteral("正在绘制 %1/%2 …").arg(m_model->drawnCount()).arg(all));
    else if (sample)
        m_status->setText(QStringLiteral("共 %1 种款式，以“%2”为例；输入姓名即可预览你的签名")
                              .arg(all)
                              .arg(kSampleChinese));
    else
        m_status->setText(QStringLiteral("共 %1 种款式，点一下即可选用").arg(all));
}

void GalleryDialog::onThumbnailClicked(const QModelIndex& index) {
    if (index.isValid())
        emit styleChosen(index.row());
}

} // namespace moqian
