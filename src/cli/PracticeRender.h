#pragma once

#include <QString>
#include <optional>

namespace moqian {

class FontLibrary;
struct ProcessValues;
struct RenderRequest;

// Why --practice cannot write to this name (it must end in .pdf); nothing when it can.
std::optional<QString> practiceOutputProblem(const QString& path);

// --practice: the signature's practice sheet, an A4 PDF; returns the exit status.
int renderPractice(const RenderRequest& request, const ProcessValues& values, FontLibrary& fonts,
                   QString& stderrText);

} // namespace moqian
