#include "cli/RenderCommand.h"

#include "app/SizeText.h"
#include "cli/BatchRender.h"
#include "cli/GallerySheet.h"
#include "cli/OutputFile.h"
#include "cli/SingleRender.h"
#include "render/Picture.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QRegularExpression>

namespace moqian {

namespace {

const QString kExitStatuses = QStringLiteral("Exit status:\n"
                                             "  0  done\n"
                                             "  1  failed in part or whole (a batch line, a file "
                                             "that could not be written)\n"
                                             "  2  usage: unusable arguments, nothing written\n");

const QString kDescription = QStringLiteral(
    "Draws a signature as 墨签's window would, without a display.\n"
    "  moqian-render --style NAME --cn 张三丰 [--scale N | --dpi D] [--transparent] -o FILE\n"
    "  moqian-render --cn 张三丰 --gallery SHEET.png\n"
    "  moqian-render --batch LINES.txt --out-dir DIR [--format png|svg]\n"
    "  moqian-render --list\n"
    "FILE ends in .png, .svg (outlines, opens without the fonts), .jpg, .jpeg or .bmp.\n"
    "A batch file is UTF-8, one signature a line: 中文名[,English][,style][,size][,#RRGGBB];\n"
    "each line becomes <line number>-<name>.<format> in DIR, bad lines are reported on stderr.");

QList<QCommandLineOption> options() {
    auto valued = [](const QStringList& names, const QString& help, const QString& value) {
        return QCommandLineOption(names, help, value);
    };
    return {
        QCommandLineOption(QStringLiteral("list"), QStringLiteral("Print the style names.")),
        valued({"style"}, "The style (款式) to draw in; see --list.", "NAME"),
        valued({"cn"}, "The Chinese name (姓名).", "TEXT"),
        valued({"en"}, "The Latin name (英文).", "TEXT"),
        valued({"size"}, "The size in points, 1 to 1000 (字大小).", "POINTS"),
        valued({"color"}, "The ink colour (字颜色).", "#RRGGBB"),
        valued({"background"}, "The background's position in its list, from 0.", "INDEX"),
        valued({"at"}, "The text's top-left in twips, as if dragged there.", "X,Y"),
        valued({"o", "output"}, "Write one signature to FILE.", "FILE"),
        valued({"scale"}, "Pixels per canvas pixel, above 0 up to 16 (default 1: 388 x 261).", "N"),
        valued({"dpi"}, "The canvas's true size at this resolution (600: 2425 x 1631).", "D"),
        QCommandLineOption(QStringLiteral("transparent"),
                           QStringLiteral("Leave out the background: a transparent ground.")),
        valued({"gallery"}, "Write one sheet with the name in every style, labelled.", "FILE"),
        valued({"batch"}, "Draw one signature per line of FILE (needs --out-dir).", "FILE"),
        valued({"out-dir"}, "Where --batch writes, created when missing.", "DIR"),
        valued({"format"}, "What --batch writes: png (default) or svg.", "EXT"),
    };
}

std::optional<double> positiveNumber(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

} // namespace

ParsedRequest parseRenderArguments(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(kDescription);
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addOptions(options());
    auto fail = [&](const QString& why) {
        return ParsedRequest{
            std::nullopt, why + QStringLiteral("\nSee moqian-render --help.\n"), {}, kExitUsage};
    };
    if (!parser.parse(QStringList{QStringLiteral("moqian-render")} + arguments))
        return fail(parser.errorText());
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        // The usage line names the program as it is typed, not the path it was started by.
        QString text = parser.helpText();
        text.replace(0, text.indexOf(QLatin1String(" [options]")),
                     QStringLiteral("Usage: moqian-render"));
        return {std::nullopt, {}, text + u'\n' + kExitStatuses, kExitDone};
    }
    if (parser.isSet(version))
        return {std::nullopt,
                {},
                QStringLiteral("moqian-render %1\n").arg(QCoreApplication::applicationVersion()),
                kExitDone};
    if (!parser.positionalArguments().isEmpty())
        return fail(QStringLiteral("unexpected argument: %1").arg(parser.positionalArguments()[0]));

    RenderRequest r;
    r.list = parser.isSet(QStringLiteral("list"));
    r.style = parser.value(QStringLiteral("style"));
    auto optional = [&](const char* name) {
        return parser.isSet(QLatin1String(name)) ? std::optional(parser.value(QLatin1String(name)))
                                                 : std::nullopt;
    };
    r.cn = optional("cn");
    r.en = optional("en");
    r.size = optional("size");
    if (r.size && !parseFontSize(*r.size))
        return fail(QStringLiteral("--size takes a size in points from 1 to %1, not \"%2\"")
                        .arg(kMaxFontSize)
                        .arg(*r.size));
    r.color = optional("color");
    if (r.color &&
        !QRegularExpression(QStringLiteral("^#[0-9A-Fa-f]{6}$")).match(*r.color).hasMatch())
        return fail(QStringLiteral("--color takes #RRGGBB, not %1").arg(*r.color));
    if (const auto value = optional("background")) {
        bool ok = false;
        const int index = value->toInt(&ok);
        if (!ok || index < 0)
            return fail(QStringLiteral("--background takes a list position, not %1").arg(*value));
        r.background = index;
    }
    if (const auto value = optional("at")) {
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("^(-?\\d{1,9}),(-?\\d{1,9})$")).match(*value);
        if (!m.hasMatch())
            return fail(QStringLiteral("--at takes X,Y in whole twips (such as 300,200), not %1")
                            .arg(*value));
        r.at = TextPlacement::at(m.captured(1).toInt(), m.captured(2).toInt());
    }
    if (parser.isSet(QStringLiteral("scale")) && parser.isSet(QStringLiteral("dpi")))
        return fail(QStringLiteral("give --scale or --dpi, not both"));
    for (const char* name : {"scale", "dpi"}) {
        if (const auto value = optional(name)) {
            const std::optional<double> number = positiveNumber(*value);
            if (!number)
                return fail(QStringLiteral("--%1 takes a number, not \"%2\"")
                                .arg(QLatin1String(name), *value));
            r.scale = QLatin1String(name) == QLatin1String("dpi") ? scaleForDpi(*number) : *number;
            if (const std::optional<QString> problem = pictureProblem({r.scale, false}))
                return fail(
                    QStringLiteral("--%1 %2: %3").arg(QLatin1String(name), *value, *problem));
        }
    }
    r.transparent = parser.isSet(QStringLiteral("transparent"));
    r.output = parser.value(QStringLiteral("output"));
    r.gallery = parser.value(QStringLiteral("gallery"));
    r.batch = parser.value(QStringLiteral("batch"));
    r.outDir = parser.value(QStringLiteral("out-dir"));
    if (const auto value = optional("format"))
        r.batchFormat = value->toLower();

    const int modes =
        int(!r.output.isEmpty()) + int(!r.gallery.isEmpty()) + int(!r.batch.isEmpty());
    if (r.list)
        return {r, {}, {}, kExitDone};
    if (modes == 0)
        return fail(QStringLiteral("say what to write: -o FILE, --gallery FILE or --batch FILE"));
    if (modes > 1)
        return fail(QStringLiteral("-o, --gallery and --batch go one at a time"));
    if (!r.batch.isEmpty() && r.outDir.isEmpty())
        return fail(QStringLiteral("--batch needs --out-dir DIR"));
    if (r.batch.isEmpty() && !r.outDir.isEmpty())
        return fail(QStringLiteral("--out-dir goes with --batch"));
    std::optional<QString> problem;
    if (!r.output.isEmpty())
        problem = outputProblem(r.output, r.transparent);
    else if (!r.gallery.isEmpty())
        problem = outputProblem(r.gallery, r.transparent, false);
    else if (r.batchFormat != QLatin1String("png") && r.batchFormat != QLatin1String("svg"))
        problem = QStringLiteral("--format takes png or svg, not %1").arg(r.batchFormat);
    if (problem)
        return fail(*problem);
    return {r, {}, {}, kExitDone};
}

int runRenderCommand(const RenderRequest& request, const ProcessValues& values, FontLibrary& fonts,
                     QString& stdoutText, QString& stderrText) {
    if (request.list)
        return renderSingle(request, values, fonts, stdoutText, stderrText);
    if (!request.batch.isEmpty())
        return runBatch(request, values, fonts, stdoutText, stderrText);
    if (!request.gallery.isEmpty())
        return renderGallery(request, values, fonts, stderrText);
    return renderSingle(request, values, fonts, stdoutText, stderrText);
}

} // namespace moqian
