/*
 * Splits names by code point rather than UTF-16 unit, into the pieces of a three-font drawing, and
 * completes a name into the four cells of a seal. For Chinese names, a compound surname listed as
 * " XY-" in the given text is replaced by the single character found further along that text, and
 * the pieces then continue from the name's third character. Latin names, and Chinese names without
 * a listed surname, become first character, middle characters and last character.
 */
#include "render/NameSplit.h"

#include "app/CodePoints.h"

namespace moqian {

namespace cp = codepoints;

namespace {

// Just one code point when the name has only one.
QString firstTwo(const QString& name) {
    return cp::mid(name, 0, 2);
}

// Start, characters 2..n-1, last: the shape shared by long Chinese and Latin names.
Pieces firstMiddleLast(const QStringList& chars, const QString& first, qsizetype middleFrom) {
    Pieces p;
    p.first = first;
    // Everything from middleFrom up to the last character, excluding it: with four characters and
    // middleFrom 1, the middle is the second and third.
    for (qsizetype i = middleFrom; i + 1 < chars.size(); ++i)
        p.middle += chars.at(i);
    p.last = chars.last();
    return p;
}

} // namespace

bool startsWithCompoundSurname(const QString& name, const QString& compoundSurnames) {
    if (cp::count(name) < 2)
        return false;
    // The space and the hyphen around the pair make a match only on a whole entry, not on two
    // characters that happen to sit side by side inside one.
    return compoundSurnames.contains(QLatin1Char(' ') + firstTwo(name) + QLatin1Char('-'));
}

QString joinedCharacter(const QString& name, const QString& compoundSurnames) {
    // A plain text search, unlike startsWithCompoundSurname: it takes the first place the two
    // characters appear in the text at all.
    const qsizetype at = compoundSurnames.indexOf(firstTwo(name));
    if (at < 0)
        return {};
    // Walk four code points on from the occurrence rather than splitting the whole list.
    qsizetype pos = at;
    // Stepping over four code points: in " AB-CD " the walk starts at A, passes A, B, - and C, and
    // stops on D.
    for (int step = 0; step < 4 && pos < compoundSurnames.size(); ++step) {
        const bool pair = compoundSurnames.at(pos).isHighSurrogate() &&
                          pos + 1 < compoundSurnames.size() &&
                          compoundSurnames.at(pos + 1).isLowSurrogate();
        pos += pair ? 2 : 1;
    }
    // Two units keep a surrogate pair whole before one code point is cut from them; past the end
    // of the text the result is empty.
    return cp::mid(compoundSurnames.mid(pos, 2), 0, 1);
}

Pieces splitChineseName(const QString& name, const QString& compoundSurnames) {
    const QStringList chars = cp::split(name);
    const qsizetype n = chars.size();
    // An empty name gives three empty pieces.
    if (n == 0)
        return {};
    if (startsWithCompoundSurname(name, compoundSurnames)) {
        const QString joined = joinedCharacter(name, compoundSurnames);
        // A name that is only the compound surname keeps just the substituted character.
        if (n == 2)
            return {joined, {}, {}};
        if (n == 3)
            return {joined, {}, chars.at(2)};
        return firstMiddleLast(chars, joined, 2);
    }
    if (n == 1)
        return {chars.at(0), {}, {}};
    if (n == 2)
        return {chars.at(0), {}, chars.at(1)};
    return firstMiddleLast(chars, chars.at(0), 1);
}

Pieces splitLatinName(const QString& name) {
    const QStringList chars = cp::split(name);
    switch (chars.size()) {
    case 0:
        return {};
    case 1:
        return {chars.at(0), {}, {}};
    case 2:
        return {chars.at(0), {}, chars.at(1)};
    default:
        return firstMiddleLast(chars, chars.at(0), 1);
    }
}

QString sealName(const QString& name) {
    // A name of one character, or of four or more, is returned unchanged.
    switch (cp::count(name)) {
    case 2:
        return name + QStringLiteral("之印");
    case 3:
        return name + QStringLiteral("印");
    default:
        return name;
    }
}

std::array<QString, 4> sealCells(const QString& sealName) {
    const QStringList chars = cp::split(sealName);
    // The seal reads in columns from the right, top to bottom: "ABCD" fills top-left C, top-right
    // A, bottom-left D, bottom-right B.
    if (chars.size() != 4)
        return {};
    return {chars.at(2), chars.at(0), chars.at(3), chars.at(1)};
}

} // namespace moqian
