#pragma once

#include "render/DrawingInputs.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace moqian {

struct ProcessValues;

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
    QString output;
};

// The request, or an error text for stderr.
struct ParsedRequest {
    std::optional<RenderRequest> request;
    QString error;
};

ParsedRequest parseRenderArguments(const QStringList& arguments);

// Draws as the window would after start-up and the requested choices; returns the exit status.
int runRenderCommand(const RenderRequest& request, const ProcessValues& values, QString& stdoutText,
                     QString& stderrText);

} // namespace moqian
