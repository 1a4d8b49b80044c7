#pragma once

#include <QString>
#include <optional>

namespace moqian {

class FontLibrary;
struct DrawingInputs;
class SignatureDocument;
struct ProcessValues;
struct RenderRequest;

// Makes the request's choices in the document as the window's controls would; the error when a
// named style or background is not there.
std::optional<QString> applyChoices(const RenderRequest& request, SignatureDocument& document);

// Why the drawing's pen style cannot be written: its stroke data is damaged. Nothing for a font
// style, or sound data.
std::optional<QString> strokesProblemOf(const DrawingInputs& inputs);

// --list, or one signature written to -o with the JSON line of where its text lies.
int renderSingle(const RenderRequest& request, const ProcessValues& values, FontLibrary& fonts,
                 QString& stdoutText, QString& stderrText);

} // namespace moqian
