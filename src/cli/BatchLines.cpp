/*
 * Turns the bytes of a batch file into drawing inputs and output file names, one per usable line,
 * and collects a reason for each line that cannot be drawn. planBatch splits and decodes the lines
 * and hands each one to readLine. readLine parses up to five comma-separated fields and applies
 * them to a fresh SignatureDocument, as the window would. nameProblem screens the names and
 * safeFileStem derives the name part of each file. Line numbers count every line of the file,
 * blank ones included, so reported errors point at the right place.
 */
#include "cli/BatchLines.h"

#include "app/InkColor.h"
#include "app/SizeText.h"
#include "catalog/Catalog.h"
#include "document/SignatureDocument.h"

#include <QStringDecoder>
#include <algorithm>
#include <cctype>
#include <variant>

namespace moqian {

namespace {

// Format characters and the Unicode line and paragraph separators count as control characters too.
// The shown name is cut to kMaxBatchNameLength UTF-16 units, with each control replaced by '?', so
// the message stays short. The length limit itself counts code points.
std::optional<QString> nameProblem(const QString& name) {
    auto isControl = [](QChar c) {
        return c.category() == QChar::Other_Control || c.category() == QChar::Other_Format ||
               c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
    };
    if (std::any_of(name.begin(), name.end(), isControl)) {
        QString shown = name.left(kMaxBatchNameLength);
        std::replace_if(shown.begin(), shown.end(), isControl, QChar(u'?'));
        return QStringLiteral("name \"%1\" holds control characters").arg(shown);
    }
    if (name.toUcs4().size() > kMaxBatchNameLength)
        return QStringLiteral("name longer than %1 characters").arg(kMaxBatchNameLength);
    return std::nullopt;
}

// The document's inputs after the line's choices, or why the line cannot be drawn.
std::variant<DrawingInputs, QString> readLine(const QString& text, const Catalog& catalog,
                                              const ProcessValues& values,
                                              std::optional<int> background,
                                              const BatchWriting& writing) {
    // A line such as "张三,,楷书" gives three fields, and missing trailing fields read as empty. Six
    // or more fields are refused.
    const QStringList fields = text.split(u',');
    if (fields.size() > 5)
        return QStringLiteral("%1 fields, at most 5: 中文名,English,style,size,#RRGGBB")
            .arg(fields.size());
    auto field = [&](int i) { return i < fields.size() ? fields[i].trimmed() : QString(); };
    const QString cn = field(0), en = field(1), style = field(2), size = field(3), color = field(4);
    if (cn.isEmpty() && en.isEmpty())
        return QStringLiteral("no name");
    for (const QString& name : {cn, en})
        if (const auto problem = nameProblem(name))
            return *problem;
    // Each line gets its own document, so one line's choices never carry into the next.
    SignatureDocument document(catalog, values);
    if (!style.isEmpty()) {
        // Style names must match exactly after trimming.
        const int index = int(catalog.styleNames().indexOf(style));
        if (index < 0)
            return QStringLiteral("no style named \"%1\"").arg(style.left(kMaxBatchNameLength));
        document.chooseStyle(index);
    }
    if (background)
        document.chooseBackground(*background);
    if (!size.isEmpty()) {
        if (!parseFontSize(size))
            return QStringLiteral("size \"%1\" is not a size in points from 1 to %2")
                .arg(size.left(kMaxBatchNameLength))
                .arg(kMaxFontSize);
        document.confirmSizeText(size);
    }
    if (!color.isEmpty()) {
        const std::optional<QColor> ink = parseInkColor(color);
        if (!ink)
            return QStringLiteral("colour \"%1\" is not #RRGGBB")
                .arg(color.left(kMaxBatchNameLength));
        document.setInk(*ink);
    }
    // The batch-wide way of writing, the tail and the names are set after the line's own choices.
    document.chooseVariant(writing.variant);
    document.chooseTail(writing.tail);
    document.setChineseName(cn);
    document.setLatinName(en);
    return document.drawingInputs();
}

} // namespace

// Kept characters are ASCII letters, digits, '-' and '_', and any non-ASCII letter or digit. Any
// other character becomes '_', or is dropped when the stem already ends in '_'. The limit counts
// characters written. For example, "Zhang San!" gives "Zhang_San_", and "!!" gives "_", which
// falls back to "signature".
QString safeFileStem(const QString& name) {
    QString stem;
    int length = 0;
    for (const char32_t c : name.toUcs4()) {
        if (length == kMaxBatchNameLength)
            break;
        const bool kept = (QChar::isLetterOrNumber(c) && c > 0x7f) ||
                          (c < 0x80 && (std::isalnum(int(c)) || c == '-' || c == '_'));
        if (!kept && stem.endsWith(u'_'))
            continue;
        stem += kept ? QString::fromUcs4(&c, 1) : QStringLiteral("_");
        ++length;
    }
    return stem.isEmpty() || stem == QLatin1String("_") ? QStringLiteral("signature") : stem;
}

BatchPlan planBatch(const QByteArray& content, const Catalog& catalog, const ProcessValues& values,
                    std::optional<int> background, const QString& extension,
                    const BatchWriting& writing) {
    QList<QByteArray> rawLines = content.split('\n');
    // A UTF-8 byte order mark at the start of the file would otherwise become part of the first
    // line's Chinese name.
    if (!rawLines.isEmpty() && rawLines.first().startsWith("\xEF\xBB\xBF"))
        rawLines.first().remove(0, 3);
    const int digits = std::max(4, int(QString::number(rawLines.size()).size()));
    BatchPlan plan;
    for (int i = 0; i < rawLines.size(); ++i) {
        QByteArray raw = rawLines[i];
        // Lines ending in CR LF leave a carriage return, which is removed here.
        if (raw.endsWith('\r'))
            raw.chop(1);
        if (raw.trimmed().isEmpty())
            continue;
        ++plan.lines;
        const int number = i + 1;
        // A fresh decoder for each line keeps one line's bad bytes from marking the next line as
        // bad.
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString text = utf8.decode(raw);
        if (utf8.hasError()) {
            plan.errors.append({number, QStringLiteral("not UTF-8 text")});
            continue;
        }
        auto read = readLine(text, catalog, values, background, writing);
        if (auto* reason = std::get_if<QString>(&read)) {
            plan.errors.append({number, *reason});
            continue;
        }
        const DrawingInputs& inputs = std::get<DrawingInputs>(read);
        // The file is named after the Chinese name when there is one, else after the Latin one.
        const QString name = inputs.chineseName.isEmpty() ? inputs.latinName : inputs.chineseName;
        plan.items.append({number, inputs,
                           QStringLiteral("%1-%2.%3")
                               .arg(number, digits, 10, QLatin1Char('0'))
                               .arg(safeFileStem(name), extension)});
    }
    return plan;
}

} // namespace moqian
