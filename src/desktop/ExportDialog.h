#pragma once

#include "desktop/ExportChoice.h"

#include <QDialog>
#include <functional>
#include <optional>

class QButtonGroup;
class QComboBox;
class QLabel;
class QRadioButton;
class QSpinBox;

namespace moqian {

// Asks how to export: 1×/2×/4× or a resolution in dpi, the background or a transparent ground,
// PNG, SVG or 动画 (the signature being written, as GIF or SVG). `animationUnavailable` says why
// 动画 cannot be chosen; empty when it can.
class ExportDialog : public QDialog {
    Q_OBJECT
  public:
    explicit ExportDialog(const ExportChoice& initial, const QString& animationUnavailable = {},
                          QWidget* parent = nullptr);

    ExportChoice choice() const;

  private slots:
    void showResultingSize();

  private:
    QRadioButton* m_byScale = nullptr;
    QRadioButton* m_byDpi = nullptr;
    QComboBox* m_scaleBox = nullptr;
    QSpinBox* m_dpiBox = nullptr;
    QRadioButton* m_withBackground = nullptr;
    QRadioButton* m_transparent = nullptr;
    QRadioButton* m_png = nullptr;
    QRadioButton* m_svg = nullptr;
    QRadioButton* m_animation = nullptr;
    QComboBox* m_animationBox = nullptr;
    QLabel* m_sizeNote = nullptr;
};

// Shows the dialog; nothing when the user cancels. Tests put their own answer in its place.
using ExportOptionsDialog = std::function<std::optional<ExportChoice>(
    QWidget* owner, const ExportChoice& initial, const QString& animationUnavailable)>;

std::optional<ExportChoice> runExportDialog(QWidget* owner, const ExportChoice& initial,
                                            const QString& animationUnavailable);

} // namespace moqian
