/*
 * Registers benchmark cases for the pen scenario: working out a new name's strokes at three and
 * four characters, drawing a sharp picture at 600 dpi and encoding it as PNG, drawing the SVG, and
 * reading and parsing the stroke data file. Every case takes its inputs from inputsFor(pen()) and
 * is registered through perCall with its own repetition count. The two geometry cases share one
 * call counter, so across runs each request is a combination of name and round not used before.
 */
#include "PenBench.h"

#include "BenchFixtures.h"
#include "document/PngEncoder.h"
#include "render/Picture.h"
#include "render/SvgPicture.h"
#include "render/pen/PenWriter.h"
#include "render/pen/StrokeData.h"

#include <QFile>
#include <benchmark/benchmark.h>

namespace moqian::bench {

namespace {

const Scenario& pen() {
    // The pen scenario is the fifth fixture, so scenarios() must hold at least five entries.
    return scenarios()[4];
}

// Names never written before in the run: each call is a name typed anew.
QStringList namesOf(int length) {
    static const QString surnames = QStringLiteral("王李张刘陈杨黄赵吴周徐孙马朱胡郭何高林罗");
    static const QString given = QStringLiteral("伟芳娜敏静丽强磊军洋勇艳杰娟涛明超秀霞平刚桂英华");
    QStringList names;
    // The result holds surnames.size() × 5 names, 20 × 5 = 100. Each name is one surname character
    // followed by length − 1 given characters.
    for (int i = 0; i < surnames.size(); ++i)
        for (int j = 0; j < 5; ++j) {
            QString name = surnames[i];
            for (int k = 1; k < length; ++k)
                name += given[(i * 7 + j * 3 + k * 5) % given.size()];
            names << name;
        }
    return names;
}

void registerGeometry(const char* label, int length) {
    perCall(benchmark::RegisterBenchmark(
                label,
                [length](benchmark::State& st) {
                    const Style style = *inputsFor(pen()).style;
                    const auto strokes = sharedStrokeData(style.strokeFile);
                    // One lambda expression means one closure type, so this static is shared by
                    // the 3- and 4-character cases and keeps counting across repetitions.
                    static int call = 0;
                    const QStringList names = namesOf(length);
                    for (auto _ : st) {
                        // At call 250 the request takes names[250 % 100] = names[50] in round 250
                        // / 100 = 2, so a name comes back only with a higher round.
                        const PenRequest request{names[call % names.size()], 1, style.name,
                                                 call / int(names.size()), TailChoice::Auto};
                        ++call;
                        benchmark::DoNotOptimize(writeName(request, style.pen, *strokes,
                                                           [](const QString&) { return 0.6; }));
                    }
                }),
            100);
}

} // namespace

void registerPen() {
    registerGeometry("Pen/geometry/3_characters", 3);
    registerGeometry("Pen/geometry/4_characters", 4);
    FontLibrary* fonts = &benchFonts();
    perCall(benchmark::RegisterBenchmark("Pen/600dpi_transparent/draw_and_encode",
                                         [fonts](benchmark::State& st) {
                                             const DrawingInputs in = inputsFor(pen());
                                             // These are the picture options for the
                                             // 600dpi_transparent row. Each iteration times both
                                             // the drawing and the PNG encoding.
                                             const PictureOptions sharp{scaleForDpi(600), true};
                                             for (auto _ : st)
                                                 benchmark::DoNotOptimize(
                                                     encodePng(renderPicture(in, *fonts, sharp)));
                                         }),
            30);
    perCall(benchmark::RegisterBenchmark("Pen/svg/draw",
                                         [fonts](benchmark::State& st) {
                                             const DrawingInputs in = inputsFor(pen());
                                             for (auto _ : st)
                                                 benchmark::DoNotOptimize(
                                                     renderSvg(in, *fonts, false));
                                         }),
            30);
    perCall(benchmark::RegisterBenchmark(
                "Pen/stroke_data/load",
                [](benchmark::State& st) {
                    const QString file = inputsFor(pen()).style->strokeFile;
                    for (auto _ : st) {
                        // The file is opened and read inside the loop, so each iteration times the
                        // read from disk as well as StrokeData::fromBytes.
                        QFile data(file);
                        data.open(QIODevice::ReadOnly);
                        benchmark::DoNotOptimize(StrokeData::fromBytes(data.readAll()));
                    }
                }),
            20);
}

} // namespace moqian::bench
