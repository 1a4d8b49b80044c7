#pragma once

#include <QString>
#include <array>

namespace moqian {

// The three pieces of a three-font drawing: start, middle and last, each possibly empty.
struct Pieces {
    QString first;
    QString middle;
    QString last;
    bool operator==(const Pieces&) const = default;
};

// Whether the name starts with a surname listed as " XY-" in the compound-surname text.
bool startsWithCompoundSurname(const QString& name, const QString& compoundSurnames);

// The character four places after the first occurrence of the name's first two characters;
// empty when the text ends before it.
QString joinedCharacter(const QString& name, const QString& compoundSurnames);

Pieces splitChineseName(const QString& name, const QString& compoundSurnames);
Pieces splitLatinName(const QString& name);

// The name completed to a seal: two characters get "之印", three get "印".
QString sealName(const QString& name);

// Cell texts top-left, top-right, bottom-left, bottom-right; all empty unless four characters.
std::array<QString, 4> sealCells(const QString& sealName);

} // namespace moqian
