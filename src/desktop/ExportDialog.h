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
// PNG or SVG.
class ExportDialog : public QDialog {
    Q_OBJECT
  public:
    explicit ExportDialog(const ExportChoice& initial, QWidget* parent = nullptr);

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
    QLabel* m_sizeNote = nullptr;
};

// Shows the dialog; nothing when the user cancels. Tests put their own answer in its place.
using ExportOptionsDialog =
    std::function<std::optional<ExportChoice>(QWidget* owner, const ExportChoice& initial)>;

std::optional<ExportChoice> runExportDialog(QWidget* owner, const ExportChoice& initial);

} // namespace moqian
