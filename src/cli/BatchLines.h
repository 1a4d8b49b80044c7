#pragma once

#include "render/DrawingInputs.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace moqian {

class SignatureDocument;
struct Catalog;
struct ProcessValues;

// The longest name a batch line may carry, in characters.
inline constexpr int kMaxBatchNameLength = 40;

// One usable line of a batch file: what to draw and the file it goes to.
struct BatchItem {
    int line = 0;
    DrawingInputs inputs;
    QString fileName;
};

// One line that cannot be drawn, and why.
struct BatchError {
    int line = 0;
    QString reason;
};

struct BatchPlan {
    QList<BatchItem> items;
    QList<BatchError> errors;
    int lines = 0; // lines that were not blank
};

// The way of writing and the tail every line of a batch is drawn with.
struct BatchWriting {
    int variant = 0;
    TailChoice tail = TailChoice::Auto;
};

// Reads `中文名[,English][,style][,size][,#RRGGBB]` lines (UTF-8, blank lines skipped); each line
// is drawn as the window would after those choices, with the background given (else the window's
// first one) and the way of writing given.
BatchPlan planBatch(const QByteArray& content, const Catalog& catalog, const ProcessValues& values,
                    std::optional<int> background, const QString& extension,
                    const BatchWriting& writing = {});

// A file name that stays inside its folder on every system: letters, digits, '-' and '_' of the
// name, nothing else, at most 40 characters; "signature" when nothing is left.
QString safeFileStem(const QString& name);

} // namespace moqian
