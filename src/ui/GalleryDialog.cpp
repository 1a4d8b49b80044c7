#include "ui/GalleryDialog.h"

#include "app/Units.h"
#include "document/SignatureDocument.h"
#include "ui/GalleryModel.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QVBoxLayout>
#include <cmath>

namespace moqian {

namespace {

// Shown in every style until a name is typed.
const QString kSampleChinese = QStringLiteral("墨签");
const QString kSampleLatin = QStringLiteral("Moqian");

} // namespace

GalleryDialog::GalleryDialog(const SignatureDocument& document, ThumbnailPainter painter,
                             FontLibrary& fonts, QWidget* parent)
    : QDialog(parent), m_document(document),
      m_styles(std::make_shared<const QList<Style>>(document.catalog().styles)) {
    setWindowTitle(QStringLiteral("全部款式预览"));
    setObjectName(QStringLiteral("galleryDialog"));
    m_model = new GalleryModel(document.catalog().styleNames(), this);
    m_renderer = new GalleryRenderer(std::move(painter), fonts, this);

    const QSize thumbnail(int(std::lround(kCanvasPixels.width() * kThumbnailScale)),
                          int(std::lround(kCanvasPixels.height() * kThumbnailScale)));
    m_view = new QListView(this);
    m_view->setObjectName(QStringLiteral("galleryView"));
    m_view->setViewMode(QListView::IconMode);
    m_view->setMovement(QListView::Static);
    m_view->setResizeMode(QListView::Adjust);
    m_view->setIconSize(thumbnail);
    m_view->setGridSize(thumbnail + QSize(16, 32));
    m_view->setSpacing(4);
    m_view->setWordWrap(true);
    // A thousand styles are laid out a hundred at a time, between other events.
    m_view->setLayoutMode(QListView::Batched);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setModel(m_model);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("galleryStatus"));

    auto* column = new QVBoxLayout(this);
    column->addWidget(m_view);
    column->addWidget(m_status);
    // Three columns and two rows, with room for the frame, the margins and the scroll bar.
    resize(3 * (m_view->gridSize().width() + 2 * m_view->spacing()) + 90,
           2 * (m_view->gridSize().height() + 2 * m_view->spacing()) + 90);

    connect(m_renderer, &GalleryRenderer::thumbnailsDrawn, this, &GalleryDialog::onThumbnailsDrawn);
    connect(m_view, &QListView::clicked, this, &GalleryDialog::onThumbnailClicked);
    connect(m_view, &QListView::activated, this, &GalleryDialog::onThumbnailClicked);
    connect(&document, &SignatureDocument::changed, this, &GalleryDialog::onDocumentChanged);
    // Marks the style in use without scrolling the grid away from its first row.
    m_view->selectionModel()->setCurrentIndex(m_model->index(document.styleIndex()),
                                              QItemSelectionModel::ClearAndSelect);
    drawAll();
}

GalleryDialog::Key GalleryDialog::currentKey() const {
    return {m_document.chineseName(), m_document.latinName(), m_document.pointSize()};
}

void GalleryDialog::onDocumentChanged() {
    const QModelIndex current = m_model->index(m_document.styleIndex());
    if (m_view->currentIndex() != current)
        m_view->setCurrentIndex(current);
    if (currentKey() != m_drawnFor)
        drawAll();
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
    m_renderer->render(current, m_styles);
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
