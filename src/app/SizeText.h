#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace moqian {

// Largest size the canvas accepts: far beyond the list's 190 yet small enough that one glyph
// can never exhaust memory.
inline constexpr double kMaxFontSize = 1000.0;

// The point size a typed size text stands for ("72", " 72 ", "48.5", full-width "７２"), or
// nothing when the text is not a usable size.
std::optional<double> parseFontSize(const QString& sizeText);

// The number at the start of the text, blanks ignored; 0 when it does not begin with one.
double leadingNumber(const QString& text);

// The size a text stands for when it is compared with another: its point size when it is a usable
// size, else its leading number.
double sizeValue(const QString& sizeText);

// The entry of a size list that the Up (step < 0) or Down (step > 0) key moves to from the text in
// the box: the nearest smaller or larger size; -1 when the list has none.
qsizetype steppedSizeIndex(const QStringList& sizes, const QString& sizeText, int step);

// The size a drawing uses: the text's size when it is usable, else the last usable one (72 before
// any). A style's cap lowers the remembered size too, so that no text draws above the cap.
class DrawnSize {
  public:
    double sizeFor(const QString& sizeText);
    void cap(double sizeCap);

  private:
    double m_last = 72;
};

} // namespace moqian
