/*
 * Builds the export dialog from an initial choice, reads its widgets back into an ExportChoice,
 * and keeps a note under the size controls in step with them. Every radio toggle, combo change and
 * dpi change calls showResultingSize. That slot rereads choice(), enables only the controls that
 * matter for the format, and shows either the pixel size or exportProblem's text. runExportDialog
 * shows the dialog modally and returns the choice only when it is accepted.
 */
#include "desktop/ExportDialog.h"

#include "app/Units.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFont>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>

namespace moqian {

namespace {

const QList<double> kScales{1, 2, 4};

// Sets the object name and hands the same pointer back, so a widget can be made and named in one
// expression.
template <typename W> W* named(W* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// Two choices side by side in a titled box, the first one picked unless told otherwise.
QGroupBox* pair(const QString& title, QRadioButton* first, QRadioButton* second, bool pickSecond) {
    // The box owns the layout and the button group, and only one of the two buttons can be
    // checked.
    auto* box = new QGroupBox(title);
    auto* row = new QHBoxLayout(box);
    row->addWidget(first);
    row->addWidget(second);
    row->addStretch();
    auto* group = new QButtonGroup(box);
    group->addButton(first);
    group->addButton(second);
    (pickSecond ? second : first)->setChecked(true);
    return box;
}

} // namespace

ExportDialog::ExportDialog(const ExportChoice& initial, const QString& animationUnavailable,
                           QWidget* parent)
    : QDialog(parent) {
    const QString title = QStringLiteral("导出高清图片");
    setWindowTitle(title);
    // A heading of its own: without a window manager's frame the dialog would show no title.
    auto* heading = named(new QLabel(title), "heading");
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.25);
    heading->setFont(headingFont);

    m_byScale = named(new QRadioButton(QStringLiteral("放大倍数")), "byScale");
    m_scaleBox = named(new QComboBox, "scaleBox");
    for (double scale : kScales)
        m_scaleBox->addItem(QStringLiteral("%1×").arg(scale), scale);
    // indexOf compares doubles exactly, so a stored scale that is not in the list, such as 3,
    // shows 2× instead.
    const qsizetype scaleAt = kScales.indexOf(initial.scale);
    m_scaleBox->setCurrentIndex(scaleAt < 0 ? 1 : int(scaleAt));
    m_byDpi = named(new QRadioButton(QStringLiteral("分辨率")), "byDpi");
    m_dpiBox = named(new QSpinBox, "dpiBox");
    // QSpinBox clamps setValue into this range, so a stored dpi of 0 shows as 1.
    m_dpiBox->setRange(1, 20000);
    m_dpiBox->setSuffix(QStringLiteral(" dpi"));
    m_dpiBox->setValue(initial.dpi);
    m_sizeNote = named(new QLabel, "sizeNote");
    m_sizeNote->setWordWrap(true);

    auto* sizeBox = new QGroupBox(QStringLiteral("大小"));
    auto* sizeGrid = new QFormLayout(sizeBox);
    sizeGrid->addRow(m_byScale, m_scaleBox);
    sizeGrid->addRow(m_byDpi, m_dpiBox);
    sizeGrid->addRow(m_sizeNote);
    // The group makes scale and dpi exclusive; its checked button becomes the resolution mode in
    // choice().
    auto* sizeGroup = new QButtonGroup(sizeBox);
    sizeGroup->addButton(m_byScale);
    sizeGroup->addButton(m_byDpi);
    (initial.resolution == ExportChoice::Resolution::Dpi ? m_byDpi : m_byScale)->setChecked(true);

    m_withBackground = named(new QRadioButton(QStringLiteral("保留背景图片")), "withBackground");
    m_transparent = named(new QRadioButton(QStringLiteral("透明背景")), "transparent");
    m_png = named(new QRadioButton(QStringLiteral("PNG 图片")), "png");
    m_svg = named(new QRadioButton(QStringLiteral("SVG 矢量图")), "svg");
    m_animation = named(new QRadioButton(QStringLiteral("动画")), "animation");
    m_animationBox = named(new QComboBox, "animationBox");
    // Each item carries its Format as an int, which choice() casts back when 动画 is checked.
    m_animationBox->addItem(QStringLiteral("GIF 动画"), int(ExportChoice::Format::Gif));
    m_animationBox->addItem(QStringLiteral("SVG 动画"), int(ExportChoice::Format::AnimatedSvg));
    m_animationBox->setCurrentIndex(initial.format == ExportChoice::Format::AnimatedSvg ? 1 : 0);
    // When a reason is given, both animation controls are disabled and the reason shows as their
    // tooltip.
    const bool canAnimate = animationUnavailable.isEmpty();
    for (QWidget* control :
         {static_cast<QWidget*>(m_animation), static_cast<QWidget*>(m_animationBox)}) {
        control->setEnabled(canAnimate);
        control->setToolTip(animationUnavailable);
    }
    auto* formatBox = new QGroupBox(QStringLiteral("格式"));
    auto* formatRow = new QHBoxLayout(formatBox);
    auto* formatGroup = new QButtonGroup(formatBox);
    // The combo sits outside the group: it picks GIF or SVG, and only counts once the 动画 radio is
    // checked.
    for (QRadioButton* radio : {m_png, m_svg, m_animation}) {
        formatRow->addWidget(radio);
        formatGroup->addButton(radio);
    }
    formatRow->addWidget(m_animationBox);
    formatRow->addStretch();
    // An animation asked for last time falls back to a picture where none can be made.
    const bool animated = isAnimation(initial.format) && canAnimate;
    (animated                                      ? m_animation
     : initial.format == ExportChoice::Format::Svg ? m_svg
                                                   : m_png)
        ->setChecked(true);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("导出…"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* column = new QVBoxLayout(this);
    column->addWidget(heading);
    column->addWidget(sizeBox);
    column->addWidget(
        pair(QStringLiteral("背景"), m_withBackground, m_transparent, initial.transparent));
    column->addWidget(formatBox);
    column->addWidget(buttons);

    // These connections come after every initial state is set, so the setChecked calls above do
    // not trigger the slot. A radio switch emits toggled for both buttons and so calls the slot
    // twice, which only repeats the same update.
    for (QRadioButton* radio : {m_byScale, m_byDpi, m_png, m_svg, m_animation})
        connect(radio, &QRadioButton::toggled, this, &ExportDialog::showResultingSize);
    for (QComboBox* box : {m_scaleBox, m_animationBox})
        connect(box, &QComboBox::currentIndexChanged, this, &ExportDialog::showResultingSize);
    connect(m_dpiBox, &QSpinBox::valueChanged, this, &ExportDialog::showResultingSize);
    // One direct call sets the enabled states and the note for the initial choice.
    showResultingSize();
}

ExportChoice ExportDialog::choice() const {
    ExportChoice choice;
    choice.resolution =
        m_byDpi->isChecked() ? ExportChoice::Resolution::Dpi : ExportChoice::Resolution::Scale;
    choice.scale = m_scaleBox->currentData().toDouble();
    choice.dpi = m_dpiBox->value();
    choice.transparent = m_transparent->isChecked();
    // PNG is the fallback when neither SVG nor 动画 is checked.
    choice.format = m_svg->isChecked() ? ExportChoice::Format::Svg : ExportChoice::Format::Png;
    if (m_animation->isChecked())
        choice.format = ExportChoice::Format(m_animationBox->currentData().toInt());
    return choice;
}

void ExportDialog::showResultingSize() {
    // The size in pixels tells what a choice means before anything is written.
    const ExportChoice current = choice();
    // An SVG has no pixels: its size controls would do nothing.
    const bool svg = isVector(current.format);
    // The GIF/SVG combo is usable only while 动画 is checked.
    m_animationBox->setEnabled(m_animation->isChecked());
    m_byScale->setEnabled(!svg);
    m_byDpi->setEnabled(!svg);
    // Only the box of the checked mode is editable. The other box keeps its value, and choice()
    // still reads it, for when the mode is switched back.
    m_scaleBox->setEnabled(!svg && m_byScale->isChecked());
    m_dpiBox->setEnabled(!svg && m_byDpi->isChecked());
    // Animated SVG is tested first because isVector holds for it as well.
    if (current.format == ExportChoice::Format::AnimatedSvg) {
        m_sizeNote->setText(QStringLiteral("SVG 动画：在浏览器中播放写字的过程，任意大小都清晰"));
        return;
    }
    if (svg) {
        m_sizeNote->setText(
            QStringLiteral("SVG 矢量图：文字存为轮廓，任意大小都清晰，打开时不需要字体"));
        return;
    }
    // For PNG and GIF the note shows either the problem text or the canvas size times the scale,
    // rounded. At 4×, a canvas w pixels wide shows as 4w.
    const QString problem = exportProblem(current);
    const double scale = exportScale(current);
    m_sizeNote->setText(problem.isEmpty() ? QStringLiteral("%1 × %2 像素")
                                                .arg(std::lround(kCanvasPixels.width() * scale))
                                                .arg(std::lround(kCanvasPixels.height() * scale))
                                          : problem);
}

std::optional<ExportChoice> runExportDialog(QWidget* owner, const ExportChoice& initial,
                                            const QString& animationUnavailable) {
    // The dialog lives on this stack frame, so its choice is read before it is destroyed.
    ExportDialog dialog(initial, animationUnavailable, owner);
    // Any result other than Accepted, including closing the window, counts as cancelled.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.choice();
}

} // namespace moqian
