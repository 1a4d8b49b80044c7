/*
 * Reads a pen file's "key = value" lines into a PenDescription and maps tail names both ways
 * through one table. Each numeric key points at its field together with a range. Text after "#" is
 * dropped, keys ignore case, and a later line for a key overrides an earlier one.
 */
#include "catalog/PenDescription.h"

#include <QHash>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace moqian {

namespace {

// One table serves both directions, so a name added here is both written and read.
constexpr std::array<std::pair<TailChoice, const char*>, 5> kTailNames{{
    {TailChoice::Auto, "auto"},
    {TailChoice::None, "none"},
    {TailChoice::Sweep, "sweep"},
    {TailChoice::Flick, "flick"},
    {TailChoice::Loop, "loop"},
}};

// A number within [low, high]; anything else keeps the default.
void readNumber(const QString& text, double low, double high, double& value) {
    bool ok = false;
    const double read = text.toDouble(&ok);
    // An out-of-range number is clamped, not refused: "width = 5" gives 0.3. A value that does not
    // parse, or is not finite, leaves the field as it was.
    if (ok && std::isfinite(read))
        value = std::clamp(read, low, high);
}

} // namespace

QString tailChoiceName(TailChoice choice) {
    for (const auto& [each, name] : kTailNames)
        if (each == choice)
            return QString::fromLatin1(name);
    // Reached only for a value outside the five listed choices.
    return QStringLiteral("auto");
}

std::optional<TailChoice> tailChoiceFromName(const QString& name) {
    for (const auto& [each, text] : kTailNames)
        if (name.trimmed().compare(QLatin1String(text), Qt::CaseInsensitive) == 0)
            return each;
    return std::nullopt;
}

PenDescription parsePenDescription(const QString& text) {
    PenDescription pen;
    // Each entry holds the field's address with its low and high bounds, so one lookup both
    // recognises the key and writes the field.
    const QHash<QString, std::tuple<double*, double, double>> numbers{
        {QStringLiteral("width"), {&pen.width, 0.005, 0.3}},
        {QStringLiteral("nib_angle"), {&pen.nibAngle, -90, 90}},
        {QStringLiteral("nib_ratio"), {&pen.nibRatio, 0.1, 1}},
        {QStringLiteral("hairline"), {&pen.hairline, 0.05, 1}},
        {QStringLiteral("join_within"), {&pen.joinWithin, 0, 10}},
        {QStringLiteral("join_between"), {&pen.joinBetween, 0, 10}},
        {QStringLiteral("slant"), {&pen.slant, -30, 45}},
        {QStringLiteral("rise"), {&pen.rise, -0.3, 0.3}},
        {QStringLiteral("compress"), {&pen.compress, 0.4, 1.5}},
        {QStringLiteral("surname_scale"), {&pen.surnameScale, 0.5, 2}},
        {QStringLiteral("smoothing"), {&pen.smoothing, 0, 0.1}},
        {QStringLiteral("jitter"), {&pen.jitter, 0, 0.1}},
        {QStringLiteral("spacing"), {&pen.spacing, -0.3, 1}},
        {QStringLiteral("tail_scale"), {&pen.tailScale, 0, 3}},
    };
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        // "width = 0.05 # fine" reads 0.05, and a line starting with "#" has no "=" left and is
        // skipped.
        const QString content = line.section(QLatin1Char('#'), 0, 0);
        const qsizetype equals = content.indexOf(QLatin1Char('='));
        if (equals < 0)
            continue;
        const QString key = content.left(equals).trimmed().toLower();
        const QString value = content.mid(equals + 1).trimmed();
        if (const auto number = numbers.find(key); number != numbers.end()) {
            auto [target, low, high] = *number;
            readNumber(value, low, high, *target);
        } else if (key == QLatin1String("tail")) {
            // An unknown tail word keeps the tail already set.
            pen.tail = tailChoiceFromName(value).value_or(pen.tail);
        } else if (key == QLatin1String("body")) {
            // In any letter case, like the keys and the tail.
            if (value.compare(QLatin1String("outline"), Qt::CaseInsensitive) == 0)
                pen.body = PenBody::Outline;
            else if (value.compare(QLatin1String("centre"), Qt::CaseInsensitive) == 0)
                pen.body = PenBody::CentreLine;
        } else if (key == QLatin1String("substitute")) {
            // The value is kept as written, case included, and an empty value clears an earlier
            // one.
            pen.substituteFile = value;
        }
    }
    return pen;
}

} // namespace moqian
