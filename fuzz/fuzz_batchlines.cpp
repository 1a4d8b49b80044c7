// Batch files as moqian-render --batch reads them: every line is drawn or reported, once, and
// every file name stays inside the output folder.
#include "FuzzInput.h"
#include "app/CodePoints.h"
#include "app/ProcessValues.h"
#include "catalog/Catalog.h"
#include "cli/BatchLines.h"

using namespace moqian;

namespace {

Catalog smallCatalog() {
    Catalog catalog;
    catalog.styles = {
        {QStringLiteral("公文签"), StyleKind::ThreeFont, {"a1.dat", "a2.dat", "a3.dat"}, {}},
        {QStringLiteral("篆印体"), StyleKind::Seal, {"s.dat"}, {QStringLiteral("S")}},
        {QStringLiteral("英文签"), StyleKind::English, {"e1.dat"}, {}},
    };
    catalog.backgrounds = {{QStringLiteral("宣纸"), QStringLiteral("1-宣纸.jpg")},
                           {QStringLiteral("wood"), QStringLiteral("2-wood.jpg")}};
    return catalog;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const Catalog catalog = smallCatalog();
    static const ProcessValues values = [] {
        ProcessValues v;
        v.appDir = QStringLiteral("/app/");
        v.compoundSurnames = QStringLiteral("欧阳\n司马\n");
        return v;
    }();
    // The first byte picks the background (or none) and the format; the rest is the file.
    const int pick = size > 0 ? data[0] : 0;
    const std::optional<int> background =
        pick % 3 == 0 ? std::nullopt : std::optional<int>(pick % 3 - 1);
    const QString extension = pick & 0x80 ? QStringLiteral("svg") : QStringLiteral("png");
    const QByteArray content = fuzz::bytesOf(data, size).mid(1);

    const BatchPlan plan = planBatch(content, catalog, values, background, extension);
    fuzz::require(plan.items.size() + plan.errors.size() == plan.lines);
    const int lastLine = int(content.count('\n')) + 1;
    int previous = 0;
    for (const BatchItem& item : plan.items) {
        fuzz::require(item.line > previous && item.line <= lastLine);
        previous = item.line;
        fuzz::require(!item.inputs.chineseName.isEmpty() || !item.inputs.latinName.isEmpty());
        fuzz::require(codepoints::count(item.inputs.chineseName) <= kMaxBatchNameLength);
        fuzz::require(codepoints::count(item.inputs.latinName) <= kMaxBatchNameLength);
        const QString& name = item.fileName;
        fuzz::require(name.endsWith(u'.' + extension) && !name.startsWith(u'.'));
        fuzz::require(!name.contains(u'/') && !name.contains(u'\\') && !name.contains(u':') &&
                      !name.contains(QLatin1String("..")));
        // Line number (at most ten digits), dash, stem, dot and extension.
        fuzz::require(codepoints::count(name) <= 10 + 1 + kMaxBatchNameLength + 4);
    }
    for (const BatchError& error : plan.errors)
        fuzz::require(error.line >= 1 && error.line <= lastLine && !error.reason.isEmpty());
    return 0;
}
