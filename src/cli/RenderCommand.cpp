/*
 * Parses the moqian-render command line into a RenderRequest and sends the parsed request to the
 * command that writes it. parseRenderArguments lets QCommandLineParser split the arguments and
 * answers --help and --version at once. It then copies the plain values and runs one reader for
 * each option whose value needs checking. Finally it checks that exactly one kind of output is
 * asked for, with what that output needs. Every refusal becomes a usage error with exit status 2
 * and a pointer to --help. runRenderCommand picks the command from whichever output field is set.
 */
#include "cli/RenderCommand.h"

#include "app/InkColor.h"
#include "app/SizeText.h"
#include "cli/AnimatedRender.h"
#include "cli/BatchRender.h"
#include "cli/GallerySheet.h"
#include "cli/OutputFile.h"
#include "cli/PracticeRender.h"
#include "cli/SingleRender.h"
#include "render/Picture.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QRegularExpression>

namespace moqian {

namespace {

// Appended to the --help text only.
const QString kExitStatuses = QStringLiteral("Exit status:\n"
                                             "  0  done\n"
                                             "  1  failed in part or whole (a batch line, a file "
                                             "that could not be written)\n"
                                             "  2  usage: unusable arguments, nothing written\n");

// Shown by --help as the application description, above the option list.
const QString kDescription = QStringLiteral(
    "Draws a signature as 墨签's window would, without a display.\n"
    "  moqian-render --style NAME --cn 张三丰 [--variant N] [--tail auto|none|sweep|flick|loop]\n"
    "                [--scale N | --dpi D] [--transparent] -o FILE\n"
    "  moqian-render --style PEN --cn 张三丰 [--variant N] [--tail auto|none|sweep|flick|loop]\n"
    "                --animate FILE.gif|FILE.svg [--scale N] [--transparent]\n"
    "  moqian-render --cn 张三丰 --gallery SHEET.png\n"
    "  moqian-render --style NAME --cn 张三丰 --practice SHEET.pdf\n"
    "  moqian-render --batch LINES.txt --out-dir DIR [--format png|svg|gif|svg-animated]\n"
    "  moqian-render --list\n"
    "FILE ends in .png, .svg (outlines, opens without the fonts), .jpg, .jpeg or .bmp.\n"
    "--animate shows a pen style's name being written: a looping GIF, or an SVG that plays in a\n"
    "browser and shows the finished signature elsewhere.\n"
    "A batch file is UTF-8, one signature a line: 中文名[,English][,style][,size][,#RRGGBB]\n"
    "(an empty English field: the Chinese name in pinyin); --variant and --tail apply to every "
    "line;\n"
    "each line becomes <line number>-<name>.<format> in DIR (svg-animated: .svg), bad lines are\n"
    "reported on stderr.");

// Options that take a value share one form through the lambda. "o" and "output" name the same
// option, so either one fills the output file.
QList<QCommandLineOption> options() {
    auto valued = [](const QStringList& names, const QString& help, const QString& value) {
        return QCommandLineOption(names, help, value);
    };
    return {
        QCommandLineOption(QStringLiteral("list"), QStringLiteral("Print the style names.")),
        valued({"style"}, "The style (款式) to draw in; see --list.", "NAME"),
        valued({"cn"}, "The Chinese name (姓名).", "TEXT"),
        valued({"en"}, "The Latin name (英文); without it the English styles spell --cn in pinyin.",
               "TEXT"),
        valued({"size"}, "The size in points, 1 to 1000 (字大小).", "POINTS"),
        valued({"color"}, "The ink colour (字颜色).", "#RRGGBB"),
        valued({"background"}, "The background's position in its list, from 0.", "INDEX"),
        valued({"at"}, "The text's top-left in twips, as if dragged there.", "X,Y"),
        valued({"variant"},
               "Another way of writing the same name (换一种写法): 0 (default), 1, 2...", "N"),
        valued({"tail"},
               "The tail after the name (尾笔): auto (default: pen styles write their own, font "
               "styles none), none, sweep, flick or loop.",
               "TAIL"),
        valued({"o", "output"}, "Write one signature to FILE.", "FILE"),
        valued({"animate"}, "Write one signature being written to FILE (.gif or .svg; pen styles).",
               "FILE"),
        valued({"scale"}, "Pixels per canvas pixel, above 0 up to 16 (default 1: 388 x 261).", "N"),
        valued({"dpi"}, "The canvas's true size at this resolution (600: 2425 x 1631).", "D"),
        QCommandLineOption(QStringLiteral("transparent"),
                           QStringLiteral("Leave out the background: a transparent ground.")),
        valued({"gallery"}, "Write one sheet with the name in every style, labelled.", "FILE"),
        valued({"practice"},
               "Write the signature's practice sheet (练习帖): one A4 page to print, a PDF.",
               "FILE"),
        valued({"batch"}, "Draw one signature per line of FILE (needs --out-dir).", "FILE"),
        valued({"out-dir"}, "Where --batch writes, created when missing.", "DIR"),
        valued({"format"}, "What --batch writes: png (default), svg, gif or svg-animated.", "EXT"),
    };
}

// Only whether the text parses as a number is checked here. Zero, negative or too large values are
// judged afterwards by pictureProblem.
std::optional<double> positiveNumber(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

// The picture size is worked out up front for the message about pictures beyond the largest size.
// NotANumber falls through to the last line.
QString describe(PictureProblem problem, double scale) {
    const QSize size = pictureSize({scale, false});
    switch (problem) {
    case PictureProblem::NotANumber:
        break;
    case PictureProblem::NotAboveZero:
        return QStringLiteral("the scale must be above 0 (it is %1)").arg(scale);
    // At 96 dpi per unit of scale, scale 20 is reported as 1920 dpi.
    case PictureProblem::AboveLargestScale:
        return QStringLiteral("the scale is at most %1 (it is %2, that is %3 dpi)")
            .arg(kMaxPictureScale)
            .arg(scale)
            .arg(scale * 96.0);
    case PictureProblem::UnderOnePixel:
        return QStringLiteral("scale %1 gives a picture under one pixel").arg(scale);
    case PictureProblem::BeyondLargestPicture:
        return QStringLiteral("%1 x %2 pixels is beyond a hundred million")
            .arg(size.width())
            .arg(size.height());
    }
    return QStringLiteral("the scale is not a number");
}

// The request stays empty and the hint follows the reason on its own line. The help answer uses
// the next text field instead.
ParsedRequest usageError(const QString& why) {
    return {std::nullopt, why + QStringLiteral("\nSee moqian-render --help.\n"), {}, kExitUsage};
}

// What the command line says, option by option; each reader below turns one option's text into
// the request's value, or says why it cannot.
class Options {
  public:
    // Holds a reference to the parser, so the parser must outlive it.
    explicit Options(const QCommandLineParser& parser) : m_parser(parser) {}
    bool isSet(const char* name) const { return m_parser.isSet(QLatin1String(name)); }
    QString value(const char* name) const { return m_parser.value(QLatin1String(name)); }
    // Tells an absent option from one given with an empty value: --cn "" yields an empty string,
    // not nothing.
    std::optional<QString> optional(const char* name) const {
        return isSet(name) ? std::optional(value(name)) : std::nullopt;
    }

  private:
    const QCommandLineParser& m_parser;
};

using Problem = std::optional<QString>;

// A size must parse as a font size; the text itself is kept in the request as given.
Problem readSize(const Options& options, RenderRequest& r) {
    r.size = options.optional("size");
    if (r.size && !parseFontSize(*r.size))
        return QStringLiteral("--size takes a size in points from 1 to %1, not \"%2\"")
            .arg(kMaxFontSize)
            .arg(*r.size);
    return std::nullopt;
}

// Colours must parse as ink colours; as with the size, the text is stored as given.
Problem readColor(const Options& options, RenderRequest& r) {
    r.color = options.optional("color");
    if (r.color && !parseInkColor(*r.color))
        return QStringLiteral("--color takes #RRGGBB, not %1").arg(*r.color);
    return std::nullopt;
}

// Negative or non-integer positions are refused. Positions beyond the list are checked only once
// the catalog is read.
Problem readBackground(const Options& options, RenderRequest& r) {
    const auto value = options.optional("background");
    if (!value)
        return std::nullopt;
    bool ok = false;
    const int index = value->toInt(&ok);
    if (!ok || index < 0)
        return QStringLiteral("--background takes a list position, not %1").arg(*value);
    r.background = index;
    return std::nullopt;
}

Problem readPlacement(const Options& options, RenderRequest& r) {
    const auto value = options.optional("at");
    if (!value)
        return std::nullopt;
    // At most nine digits on each side keep both numbers inside int. No spaces are allowed, so
    // "300, 200" is refused.
    static const QRegularExpression twips(QStringLiteral("^(-?\\d{1,9}),(-?\\d{1,9})$"));
    const QRegularExpressionMatch m = twips.match(*value);
    if (!m.hasMatch())
        return QStringLiteral("--at takes X,Y in whole twips (such as 300,200), not %1")
            .arg(*value);
    r.at = TextPlacement::at(m.captured(1).toInt(), m.captured(2).toInt());
    return std::nullopt;
}

Problem readWriting(const Options& options, RenderRequest& r) {
    if (const auto value = options.optional("variant")) {
        bool ok = false;
        // The text is trimmed first, so " 2 " reads as 2.
        r.variant = value->trimmed().toInt(&ok);
        if (!ok || r.variant < 0)
            return QStringLiteral("--variant takes a whole number from 0, not \"%1\"").arg(*value);
    }
    if (const auto value = options.optional("tail")) {
        const std::optional<TailChoice> tail = tailChoiceFromName(*value);
        if (!tail)
            return QStringLiteral("--tail takes auto, none, sweep, flick or loop, not \"%1\"")
                .arg(*value);
        r.tail = *tail;
    }
    return std::nullopt;
}

// --scale N or --dpi D: both end as pixels per canvas pixel.
Problem readScale(const Options& options, RenderRequest& r) {
    if (options.isSet("scale") && options.isSet("dpi"))
        return QStringLiteral("give --scale or --dpi, not both");
    // Whichever of the two options is given sets r.scale, with --dpi going through scaleForDpi. By
    // the help text, --dpi 600 gives 2425 x 1631, 6.25 times the 388 x 261 canvas.
    for (const char* name : {"scale", "dpi"}) {
        const auto value = options.optional(name);
        if (!value)
            continue;
        const std::optional<double> number = positiveNumber(*value);
        if (!number)
            return QStringLiteral("--%1 takes a number, not \"%2\"")
                .arg(QLatin1String(name), *value);
        r.scale = QLatin1String(name) == QLatin1String("dpi") ? scaleForDpi(*number) : *number;
        // The scale is checked as a picture with a non-transparent ground, so both options report
        // the same limits.
        if (const std::optional<PictureProblem> problem = pictureProblem({r.scale, false}))
            return QStringLiteral("--%1 %2: %3")
                .arg(QLatin1String(name), *value, describe(*problem, r.scale));
    }
    return std::nullopt;
}

// These options take any text or are plain switches. An unset text reads as empty, which the
// checks below treat as not asked.
void readPlainValues(const Options& options, RenderRequest& r) {
    r.list = options.isSet("list");
    r.style = options.value("style");
    r.cn = options.optional("cn");
    r.en = options.optional("en");
    r.transparent = options.isSet("transparent");
    r.output = options.value("output");
    r.animate = options.value("animate");
    r.gallery = options.value("gallery");
    r.practice = options.value("practice");
    r.batch = options.value("batch");
    r.outDir = options.value("out-dir");
    // The format is lower-cased so "PNG" matches. When it is unset, the request keeps its own
    // default.
    if (const auto value = options.optional("format"))
        r.batchFormat = value->toLower();
}

// One thing to write, with what it needs, in a form that can be written.
Problem outputProblemOf(const RenderRequest& r) {
    // Each non-empty output field counts as one mode, and exactly one mode is allowed.
    const int modes = int(!r.output.isEmpty()) + int(!r.animate.isEmpty()) +
                      int(!r.gallery.isEmpty()) + int(!r.batch.isEmpty()) +
                      int(!r.practice.isEmpty());
    if (modes == 0)
        return QStringLiteral("say what to write: -o FILE, --animate FILE, --gallery FILE, "
                              "--practice FILE or --batch FILE");
    if (modes > 1)
        return QStringLiteral("-o, --animate, --gallery, --practice and --batch go one at a time");
    // --out-dir and --batch must come together.
    if (!r.batch.isEmpty() && r.outDir.isEmpty())
        return QStringLiteral("--batch needs --out-dir DIR");
    if (r.batch.isEmpty() && !r.outDir.isEmpty())
        return QStringLiteral("--out-dir goes with --batch");
    if (!r.output.isEmpty())
        return outputProblem(r.output, r.transparent);
    if (!r.animate.isEmpty())
        return animationOutputProblem(r.animate);
    // A gallery sheet is a raster picture, so SVG is refused for it.
    if (!r.gallery.isEmpty())
        return outputProblem(r.gallery, r.transparent, false);
    if (!r.practice.isEmpty())
        return practiceOutputProblem(r.practice, r.transparent);
    // Reached only for --batch, the one mode left.
    if (!batchOutputFor(r.batchFormat))
        return QStringLiteral("--format takes png, svg, gif or svg-animated, not %1")
            .arg(r.batchFormat);
    return std::nullopt;
}

// --help and --version answer on their own, whatever else is given.
std::optional<ParsedRequest> informationAsked(QCommandLineParser& parser,
                                              const QCommandLineOption& help,
                                              const QCommandLineOption& version) {
    // --help-all is the option Qt adds alongside --help.
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        // The usage line names the program as it is typed, not the path it was started by.
        QString text = parser.helpText();
        // Everything before " [options]" is replaced, so "Usage: ./build/moqian-render [options]"
        // becomes "Usage: moqian-render [options]".
        text.replace(0, text.indexOf(QLatin1String(" [options]")),
                     QStringLiteral("Usage: moqian-render"));
        // The help ends with the exit status table. The request stays empty, so nothing is
        // rendered.
        return ParsedRequest{std::nullopt, {}, text + u'\n' + kExitStatuses, kExitDone};
    }
    if (parser.isSet(version))
        return ParsedRequest{
            std::nullopt,
            {},
            QStringLiteral("moqian-render %1\n").arg(QCoreApplication::applicationVersion()),
            kExitDone};
    return std::nullopt;
}

} // namespace

// Returns a request with status 0, an answer text for --help or --version, or a usage error.
// Nothing is written to disk here.
ParsedRequest parseRenderArguments(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(kDescription);
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addOptions(options());
    // QCommandLineParser takes the first item as the program name, so one is put before the
    // arguments.
    if (!parser.parse(QStringList{QStringLiteral("moqian-render")} + arguments))
        return usageError(parser.errorText());
    if (auto answer = informationAsked(parser, help, version))
        return *answer;
    // Every value goes through an option, so a bare word is refused.
    if (!parser.positionalArguments().isEmpty())
        return usageError(
            QStringLiteral("unexpected argument: %1").arg(parser.positionalArguments()[0]));

    const Options given(parser);
    RenderRequest r;
    readPlainValues(given, r);
    // The readers run in this order, and the first problem found is the one reported.
    for (auto read : {readSize, readColor, readBackground, readPlacement, readWriting, readScale})
        if (const Problem problem = read(given, r))
            return usageError(*problem);
    // --list needs no output, so it returns before the output checks. Its other options were still
    // checked above.
    if (r.list)
        return {r, {}, {}, kExitDone};
    if (const Problem problem = outputProblemOf(r))
        return usageError(*problem);
    // The sheet is an A4 page of vectors: no scale or resolution of it is ever drawn.
    if (!r.practice.isEmpty() && (given.isSet("scale") || given.isSet("dpi")))
        return usageError(
            QStringLiteral("--practice writes an A4 PDF of vectors, at no scale or "
                           "resolution: leave out --%1")
                .arg(given.isSet("scale") ? QStringLiteral("scale") : QStringLiteral("dpi")));
    return {r, {}, {}, kExitDone};
}

// --list is served by renderSingle. Otherwise the first output field that is set picks the
// command, and plain -o falls through to renderSingle.
int runRenderCommand(const RenderRequest& request, const ProcessValues& values, FontLibrary& fonts,
                     QString& stdoutText, QString& stderrText) {
    if (request.list)
        return renderSingle(request, values, fonts, stdoutText, stderrText);
    if (!request.batch.isEmpty())
        return runBatch(request, values, fonts, stdoutText, stderrText);
    if (!request.gallery.isEmpty())
        return renderGallery(request, values, fonts, stderrText);
    if (!request.animate.isEmpty())
        return renderAnimated(request, values, fonts, stdoutText, stderrText);
    if (!request.practice.isEmpty())
        return renderPractice(request, values, fonts, stderrText);
    return renderSingle(request, values, fonts, stdoutText, stderrText);
}

} // namespace moqian
