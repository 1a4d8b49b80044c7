// Names derived from file names the user put beside the program.
#include "FuzzInput.h"
#include "catalog/Catalog.h"
#include "catalog/FileNames.h"

using namespace moqian;

// The whole input is read as raw UTF-16, so the file name can hold lone surrogates, dots, slashes
// and brackets anywhere.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString name = fuzz::utf16Of(fuzz::bytesOf(data, size));
    const QString shown = backgroundListText(name);
    // The list text must hold no dot and still be a piece of the file name; which piece is left to
    // backgroundListText.
    fuzz::require(!shown.contains(QLatin1Char('.')) && name.contains(shown));
    fuzz::require(name.startsWith(computerFontDisplayName(name)));
    const QString face = computerFontFaceName(name);
    fuzz::require(!face.contains(QLatin1Char(')')) && name.contains(face));
    const QString piece = pieceFaceName(name);
    fuzz::require(!piece.contains(QLatin1Char('.')) && !piece.contains(QLatin1Char('/')));
    // A font file is exactly a name ending in ".dat" in any case, so "X.DAT" counts and
    // "x.dat.bak" does not.
    fuzz::require(isFontFileName(name) ==
                  name.endsWith(QLatin1String(".dat"), Qt::CaseInsensitive));
    return 0;
}
