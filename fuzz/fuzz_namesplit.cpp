// Latin and seal splits of whatever a name box can hold.
#include "FuzzInput.h"
#include "app/CodePoints.h"
#include "render/NameSplit.h"

using namespace moqian;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString name = fuzz::utf16Of(fuzz::bytesOf(data, size));
    const Pieces latin = splitLatinName(name);
    // The Latin split only cuts the name and never adds or drops text.
    fuzz::require(latin.first + latin.middle + latin.last == name);
    fuzz::require(codepoints::count(latin.first) <= 1 && codepoints::count(latin.last) <= 1);

    const QString seal = sealName(name);
    fuzz::require(seal.startsWith(name));
    const auto cells = sealCells(seal);
    // A seal of any length other than four code points yields only empty cells.
    const bool filled = codepoints::count(seal) == 4;
    for (const QString& cell : cells)
        fuzz::require(filled ? codepoints::count(cell) == 1 : cell.isEmpty());
    // The cells rebuild the seal in the order 1, 3, 0, 2: for a seal "ABCD", cells[1] is "A",
    // cells[3] "B", cells[0] "C" and cells[2] "D".
    if (filled)
        fuzz::require(cells[1] + cells[3] + cells[0] + cells[2] == seal);
    return 0;
}
