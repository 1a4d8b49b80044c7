// The surname list as read from disk, and the lookups made in it for a typed name.
#include "FuzzInput.h"
#include "app/CodePoints.h"
#include "app/ReadWholeFile.h"
#include "render/NameSplit.h"

using namespace moqian;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = fuzz::bytesOf(data, size);
    // The first byte sets the name length, 0 to 15 UTF-16 units of two bytes each. For example,
    // 0x13 gives 19 % 16 = 3 units from bytes 1 to 6, and the surname list starts at byte 7.
    const int nameUnits = size > 0 ? data[0] % 16 : 0;
    const QString name = fuzz::utf16Of(bytes.mid(1, nameUnits * 2));
    const QString list = decodeFileText(bytes.mid(1 + nameUnits * 2));

    const Pieces p = splitChineseName(name, list);
    const qsizetype n = codepoints::count(name);
    fuzz::require(codepoints::count(p.first) <= 1);
    // A compound surname's two code points fold into the one first piece joinedCharacter gives, so
    // the rest must be the name from its third code point on.
    if (startsWithCompoundSurname(name, list)) {
        fuzz::require(p.first == joinedCharacter(name, list));
        fuzz::require(p.middle + p.last == codepoints::mid(name, 2));
    } else {
        fuzz::require(p.first + p.middle + p.last == name);
        // Otherwise the split is a plain cut, and a non-empty name always yields a first piece.
        fuzz::require(n == 0 || !p.first.isEmpty());
    }
    fuzz::require(codepoints::count(joinedCharacter(name, list)) <= 1);
    return 0;
}
