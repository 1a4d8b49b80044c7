/*
 * Turns size texts into numbers. parseFontSize accepts only a usable size in [1, kMaxFontSize],
 * and leadingNumber salvages the number at a text's start. sizeValue tries the first, then the
 * second, so that any two texts can be compared; steppedSizeIndex and DrawnSize build on these.
 */
#include "app/SizeText.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace moqian {

namespace {

// Full-width digits and signs typed with a Chinese input method count like their ASCII forms.
QString normalised(const QString& text) {
    // NFKC maps full-width "７２" to "72" before trimming, so the C locale can read it.
    return text.normalized(QString::NormalizationForm_KC).trimmed();
}

} // namespace

std::optional<double> parseFontSize(const QString& sizeText) {
    bool ok = false;
    const double size = QLocale::c().toDouble(normalised(sizeText), &ok);
    if (!ok || !std::isfinite(size) || size < 1.0 || size > kMaxFontSize)
        return std::nullopt;
    return size;
}

double leadingNumber(const QString& text) {
    QString digits;
    bool seenDot = false;
    const QString s = normalised(text).remove(QLatin1Char(' '));
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        // Only ASCII digits are taken, since other scripts' digits would fail the C-locale parse.
        if (c.isDigit() && c.unicode() < 128)
            digits += c;
        else if (c == QLatin1Char('.') && !seenDot)
            seenDot = true, digits += c;
        else if ((c == QLatin1Char('-') || c == QLatin1Char('+')) && i == 0)
            digits += c;
        else
            break;
    }
    // A lone sign or dot, or no digits at all, fails to parse and gives 0: "48号" reads 48, while
    // "abc" reads 0.
    bool ok = false;
    const double value = QLocale::c().toDouble(digits, &ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

double sizeValue(const QString& sizeText) {
    return parseFontSize(sizeText).value_or(leadingNumber(sizeText));
}

qsizetype steppedSizeIndex(const QStringList& sizes, const QString& sizeText, int step) {
    const double from = sizeValue(sizeText);
    qsizetype best = -1;
    for (qsizetype i = 0; i < sizes.size(); ++i) {
        const double size = sizeValue(sizes.at(i));
        const bool beyond = step > 0 ? size > from : size < from;
        // Only sizes strictly beyond the box's value count, and the strict < keeps the earlier of
        // two equally near entries. E.g. from "72" with step 1, the nearest larger entry is 100.
        if (beyond &&
            (best < 0 || std::abs(size - from) < std::abs(sizeValue(sizes.at(best)) - from)))
            best = i;
    }
    return best;
}

double DrawnSize::sizeFor(const QString& sizeText) {
    if (const auto size = parseFontSize(sizeText))
        m_last = *size;
    return m_last;
}

void DrawnSize::cap(double sizeCap) {
    m_last = std::min(m_last, sizeCap);
}

} // namespace moqian
