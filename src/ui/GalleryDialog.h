#pragma once

#include "ui/GalleryRenderer.h"

#include <QDialog>

class QLabel;

namespace moqian {

class FontLibrary;
class GalleryDelegate;
class GalleryModel;
class GalleryView;
class SignatureDocument;

// The current name in every style at once, a tile each in a regular grid; a click or Enter
// chooses a style, the arrows move between them, Esc closes. Thumbnails are drawn on a worker
// thread at the screen's pixel density, and drawn again when the names, the size, the way of
// writing, the tail or the density change.
class GalleryDialog : public QDialog {
    Q_OBJECT
  public:
    GalleryDialog(const SignatureDocument& document, ThumbnailPainter painter, FontLibrary& fonts,
                  QWidget* parent = nullptr);

  signals:
    void styleChosen(int index);

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private slots:
    void onDocumentChanged();
    void onThumbnailsDrawn(const QList<Thumbnail>& batch);
    void onThumbnailClicked(const QModelIndex& index);

  private:
    // What the thumbnails depend on; the style, ink, background and place do not count.
    struct Key {
        QString chineseName;
        QString latinName;
        double pointSize = 0;
        int variant = 0;
        TailChoice tail = TailChoice::Auto;
        qreal ratio = 1;
        bool operator==(const Key&) const = default;
    };
    Key currentKey() const;
    void drawAll();
    void showProgress();
    void checkDensity();
    void updatePaper();
    void sizeToScreen();

    const SignatureDocument& m_document;
    GalleryModel* m_model = nullptr;
    GalleryRenderer* m_renderer = nullptr;
    GalleryView* m_view = nullptr;
    GalleryDelegate* m_delegate = nullptr;
    QLabel* m_status = nullptr;
    Key m_drawnFor;
    GalleryStyles m_styles;
    int m_paperBackground = -2; // none yet: -1 is the document's "no background"
    qreal m_paperRatio = 0;
};

} // namespace moqian
