#include "ui/GalleryRenderer.h"

#include "catalog/StyleRules.h"
#include "render/FontLibrary.h"
#include "render/PathCanvas.h"
#include "render/RenderSignature.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPainter>
#include <QStringList>
#include <QThread>
#include <QTransform>
#include <algorithm>
#include <cmath>

namespace moqian {

namespace {

constexpr int kBatchSize = 8;
constexpr int kBatchMilliseconds = 25;

// The font files of the style that are gone or cannot be read.
QStringList missingFonts(const Style& style) {
    QStringList missing;
    for (const QString& file : style.files)
        if (!QFileInfo(file).isReadable())
            missing << QFileInfo(file).fileName();
    return missing;
}

QImage noteImage(const QString& note, const ThumbnailSize& size) {
    QImage image(size.pixels(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(size.ratio);
    image.fill(QColor(245, 240, 230));
    QPainter painter(&image);
    painter.setPen(QColor(150, 40, 30));
    painter.drawText(QRect(QPoint(), size.logical).adjusted(8, 8, -8, -8),
                     Qt::AlignCenter | Qt::TextWordWrap, note);
    return image;
}

// Maps the ink's box (canvas pixels) onto the middle of a thumbnail, as large as fits in it with
// a small margin all round.
QTransform fitInk(const QRectF& ink, const QSizeF& thumbnail) {
    const qreal margin = std::max(2.0, 0.06 * std::min(thumbnail.width(), thumbnail.height()));
    const qreal scale = std::min((thumbnail.width() - 2 * margin) / std::max(ink.width(), 1e-3),
                                 (thumbnail.height() - 2 * margin) / std::max(ink.height(), 1e-3));
    QTransform fit;
    fit.translate(thumbnail.width() / 2, thumbnail.height() / 2);
    fit.scale(scale, scale);
    fit.translate(-ink.center().x(), -ink.center().y());
    return fit;
}

using Delivery = std::function<void(int generation, const QList<Thumbnail>&)>;

// Lives on the gallery's thread.
class GalleryWorker : public QObject {
  public:
    void render(const ThumbnailPainter& painter, FontRegistry& fonts, const std::atomic_int& latest,
                int generation, const DrawingInputs& current, const GalleryStyles& styles,
                const ThumbnailSize& size, const Delivery& deliver) {
        QList<Thumbnail> batch;
        QElapsedTimer sinceDelivery;
        sinceDelivery.start();
        for (int row = 0; row < styles->size(); ++row) {
            if (latest != generation)
                return;
            batch << draw(painter, fonts, row, thumbnailInputs(current, styles->at(row)), size);
            if (batch.size() >= kBatchSize || sinceDelivery.elapsed() >= kBatchMilliseconds) {
                deliver(generation, std::exchange(batch, {}));
                sinceDelivery.restart();
            }
        }
        if (!batch.isEmpty())
            deliver(generation, batch);
    }

  private:
    static Thumbnail draw(const ThumbnailPainter& painter, FontRegistry& fonts, int row,
                          const DrawingInputs& inputs, const ThumbnailSize& size) {
        Thumbnail thumbnail;
        thumbnail.row = row;
        if (inputs.style) {
            if (const QStringList missing = missingFonts(*inputs.style); !missing.isEmpty()) {
                thumbnail.note = QStringLiteral("缺少字体文件：%1").arg(missing.join("、"));
                thumbnail.image = noteImage(thumbnail.note, size);
                return thumbnail;
            }
        }
        thumbnail.image = painter(inputs, fonts, size);
        return thumbnail;
    }
};

// One thread for every gallery of the process, ended with the application: Qt keeps font data
// per thread, and a thread that ends while its fonts are shared leaves that data dangling. It
// stops first thing when the application closes down, while Qt's font database is still whole.
class GalleryThread {
  public:
    static GalleryWorker* worker() {
        if (!s_instance) {
            s_instance = new GalleryThread;
            qAddPostRoutine(&GalleryThread::stop);
        }
        return s_instance->m_worker;
    }

  private:
    GalleryThread() {
        m_worker = new GalleryWorker;
        m_worker->moveToThread(&m_thread);
        m_thread.setObjectName(QStringLiteral("gallery"));
        m_thread.start(QThread::LowPriority);
    }
    ~GalleryThread() {
        m_thread.quit();
        m_thread.wait();
        // The thread has ended, so its worker can go from here.
        delete m_worker;
    }
    static void stop() {
        delete s_instance;
        s_instance = nullptr;
    }

    inline static GalleryThread* s_instance = nullptr;
    QThread m_thread;
    GalleryWorker* m_worker = nullptr;
};

} // namespace

QSize ThumbnailSize::pixels() const {
    return QSize(int(std::lround(logical.width() * ratio)),
                 int(std::lround(logical.height() * ratio)));
}

QImage paintThumbnail(const DrawingInputs& inputs, FontRegistry& fonts, const ThumbnailSize& size) {
    // As outlines: the ink's box is exact, and enlarging it stays sharp at any density.
    PathCanvas canvas;
    renderSignature(inputs, canvas, fonts);
    QImage image(size.pixels(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    image.setDevicePixelRatio(size.ratio);
    QRectF ink;
    for (const PathCanvas::Shape& shape : canvas.shapes())
        ink |= shape.path.boundingRect();
    if (ink.isEmpty())
        return image;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setWorldTransform(fitInk(ink, QSizeF(size.logical)));
    for (const PathCanvas::Shape& shape : canvas.shapes())
        painter.fillPath(shape.path, shape.color);
    return image;
}

DrawingInputs thumbnailInputs(const DrawingInputs& current, const Style& style) {
    DrawingInputs inputs = current;
    const StyleRule rule = styleRuleFor(style.kind);
    inputs.style = style;
    inputs.pointSize = std::min(current.pointSize, double(rule.sizeCap));
    inputs.ink = rule.ink;
    inputs.at = TextPlacement::atDefault();
    return inputs;
}

GalleryRenderer::GalleryRenderer(ThumbnailPainter painter, FontLibrary& fonts, QObject* parent)
    : QObject(parent), m_painter(std::move(painter)),
      m_fonts(fonts, FontUser::Changes::OnApplicationThread) {}

GalleryRenderer::~GalleryRenderer() {
    // The worker stops at its next thumbnail; waiting for it keeps the painter and the fonts
    // alive till then.
    ++*m_generation;
    // Its fonts are loaded on this thread, so this thread keeps loading them while it waits.
    std::atomic_bool idle{false};
    FontLibrary& library = m_fonts.library();
    QMetaObject::invokeMethod(
        GalleryThread::worker(), [&] { library.signalDone(idle); }, Qt::QueuedConnection);
    library.serveChangesUntil(idle);
}

void GalleryRenderer::render(const DrawingInputs& current, const GalleryStyles& styles,
                             const ThumbnailSize& size) {
    const int generation = ++*m_generation;
    // Kept here, as its changes of the font database belong to this thread; at most a few files.
    for (const Style& style : *styles)
        if (!style.fallbackFile.isEmpty())
            m_fonts.keepFile(style.fallbackFile);
    GalleryWorker* worker = GalleryThread::worker();
    const Delivery deliver = [this](int drawn, const QList<Thumbnail>& batch) {
        QMetaObject::invokeMethod(
            this, [this, drawn, batch] { accept(drawn, batch); }, Qt::QueuedConnection);
    };
    QMetaObject::invokeMethod(
        worker,
        [worker, painter = m_painter, fonts = &m_fonts, latest = m_generation, generation, current,
         styles, size, deliver] {
            worker->render(painter, *fonts, *latest, generation, current, styles, size, deliver);
        },
        Qt::QueuedConnection);
}

void GalleryRenderer::accept(int generation, const QList<Thumbnail>& batch) {
    // Batches of a dropped request may still be on their way.
    if (generation == *m_generation)
        emit thumbnailsDrawn(batch);
}

} // namespace moqian
