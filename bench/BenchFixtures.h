#pragma once

#include "app/Messages.h"
#include "app/ProcessValues.h"
#include "catalog/Catalog.h"
#include "render/Canvas.h"
#include "render/DrawingInputs.h"
#include "render/FontLibrary.h"
#include "render/ImageCanvas.h"

#include <QHash>
#include <QString>
#include <benchmark/benchmark.h>
#include <vector>

namespace moqian::bench {

// One kind of drawing measured: a style and the names typed.
struct Scenario {
    const char* label;
    QString style;
    QString cn;
    QString en;
};

const std::vector<Scenario>& scenarios();

// The sample data beside the benchmark, read once.
struct Samples {
    ProcessValues values;
    Catalog catalog;
};
const Samples& samples();

// What the window would hand the renderer with this style chosen, at 72 pt.
DrawingInputs inputsFor(const Scenario& scenario);

// The benchmark process's one font library, made in its `main`.
FontLibrary& benchFonts();
void setBenchFonts(FontLibrary* fonts);

// Fonts loaded once up front; registering is free. The floor of a drawing.
class PreloadedFonts final : public FontRegistry {
  public:
    QStringList registerFile(const QString& path) override;
    void unregisterFile(const QString&) override {}

  private:
    FontUser m_fonts{benchFonts()};
    QHash<QString, QStringList> m_families;
};

struct NoMessages final : MessageSink {
    void warning(const QString&) override {}
    void information(const QString&) override {}
    void fileUnreadable(const QString&) override {}
};

// A program folder with the sample styles plus `extraStyles` generated style folders.
QString makeLargeCatalogue(const QString& root, int extraStyles);

// One call per repetition, reported as median and 99th percentile in milliseconds.
benchmark::internal::Benchmark* perCall(benchmark::internal::Benchmark* b, int repetitions);

// Resident memory of this process in kilobytes.
long residentKilobytes();

} // namespace moqian::bench
