#pragma once

#include "ui/GalleryRenderer.h"

#include <QDialog>

class QLabel;
class QListView;

namespace moqian {

class FontLibrary;
class GalleryModel;
class SignatureDocument;

// The current name in every style at once; a click chooses a style. Thumbnails are drawn on a
// worker thread and drawn again when the names or the size change.
class GalleryDialog : public QDialog {
    Q_OBJECT
  public:
    GalleryDialog(const SignatureDocument& document, ThumbnailPainter painter, FontLibrary& fonts,
                  QWidget* parent = nullptr);

  signals:
    void styleChosen(int index);

  private slots:
    void onDocumentChanged();
    void onThumbnailsDrawn(const QList<Thumbnail>& batch);
    void onThumbnailClicked(const QModelIndex& index);

  private:
    // What the thumbnails depend on; the style, ink and place do not count.
    struct Key {
        QString chineseName;
        QString latinName;
        double pointSize = 0;
        bool operator==(const Key&) const = default;
    };
    Key currentKey() const;
    void drawAll();
    void showProgress();

    const SignatureDocument& m_document;
    GalleryModel* m_model = nullptr;
    GalleryRenderer* m_renderer = nullptr;
    QListView* m_view = nullptr;
    QLabel* m_status = nullptr;
    Key m_drawnFor;
    GalleryStyles m_styles;
};

} // namespace moqian
