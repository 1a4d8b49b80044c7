#pragma once

#include <QString>
#include <optional>

namespace moqian {

class FontLibrary;
struct ProcessValues;
struct RenderRequest;

// Why --practice cannot write as asked (a name not ending in .pdf, or a transparent ground asked
// of a white page); nothing when it can.
std::optional<QString> practiceOutputProblem(const QString& path, bool transparent);

// --practice: the signature's practice sheet, an A4 PDF; returns the exit status.
int renderPractice(const RenderRequest& request, const ProcessValues& values, FontLibrary& fonts,
                   QString& stderrText);

} // namespace moqian
