#pragma once

#include "render/DrawingInputs.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace moqian {

class FontLibrary;
struct ProcessValues;

// The exit statuses, as --help lists them.
enum ExitStatus { kExitDone = 0, kExitFailed = 1, kExitUsage = 2 };

// One command line of the headless renderer.
struct RenderRequest {
    bool list = false;
    QString style;
    std::optional<QString> cn;
    std::optional<QString> en;
    std::optional<QString> size;
    std::optional<QString> color; // #RRGGBB
    std::optional<int> background;
    TextPlacement at;
    int variant = 0;
    TailChoice tail = TailChoice::Auto;
    QString output;  // one signature
    QString animate; // one signature being written, as a GIF or an animated SVG
    QString gallery; // one sheet of every style
    QString batch;   // one signature per line of this file ...
    QString outDir;  // ... written into this folder
    QString batchFormat = QStringLiteral("png");
    double scale = 1.0;
    bool transparent = false;

    QString practice; // the signature's practice sheet, an A4 PDF
};

// The request; or the text to print and the status to exit with (--help, --version, an error).
struct ParsedRequest {
    std::optional<RenderRequest> request;
    QString error;  // for stderr
    QString output; // for stdout
    int status = kExitUsage;
};

// The arguments after the program's name.
ParsedRequest parseRenderArguments(const QStringList& arguments);

// Draws as the window would after start-up and the requested choices, with the process's fonts;
// returns the exit status.
int runRenderCommand(const RenderRequest& request, const ProcessValues& values, FontLibrary& fonts,
                     QString& stdoutText, QString& stderrText);

} // namespace moqian
