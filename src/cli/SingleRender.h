#pragma once

#include <QString>
#include <optional>

namespace moqian {

class FontLibrary;
class SignatureDocument;
struct ProcessValues;
struct RenderRequest;

// Makes the request's choices in the document as the window's controls would; the error when a
// named style or background is not there.
std::optional<QString> applyChoices(const RenderRequest& request, SignatureDocument& document);

// --list, or one signature written to -o with the JSON line of where its text lies.
int renderSingle(const RenderRequest& request, const ProcessValues& values, FontLibrary& fonts,
                 QString& stdoutText, QString& stderrText);

} // namespace moqian
