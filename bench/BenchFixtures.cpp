/*
 * Shared fixtures for the benchmarks: a fixed list of scenarios, sample data read once from the
 * executable's folder, drawing inputs built through a document as the window would build them, and
 * a process-wide font library that main must set before any benchmark asks for it. PreloadedFonts
 * turns registration into a lookup after the first call for a path. makeLargeCatalogue builds a
 * big program folder out of links to the samples, and perCall and residentKilobytes shape and add
 * to what is reported.
 */
#include "BenchFixtures.h"

#include "document/SignatureDocument.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <unistd.h>

namespace moqian::bench {

const std::vector<Scenario>& scenarios() {
    // Order matters: other benchmarks take scenarios()[1] as three_font, and the batch cycles
    // through the first three by index.
    static const std::vector<Scenario> all{
        {"plain", QStringLiteral("楷体"), QStringLiteral("张三丰"), {}},
        {"three_font", QStringLiteral("公文签"), QStringLiteral("张三丰"), {}},
        {"english", QStringLiteral("英文签"), {}, QStringLiteral("Smith")},
        {"seal", QStringLiteral("篆印体"), QStringLiteral("张三"), {}},
        {"pen", QStringLiteral("商务签"), QStringLiteral("张三丰"), {}},
    };
    return all;
}

const Samples& samples() {
    // The values come from the executable's folder, and the catalogue is scanned from the appDir
    // those values name; the lambda runs only on the first call.
    static const Samples s = [] {
        NoMessages messages;
        Samples result;
        result.values = loadProcessValues(QCoreApplication::applicationDirPath(), messages);
        result.catalog = scanCatalog(result.values.appDir);
        return result;
    }();
    return s;
}

DrawingInputs inputsFor(const Scenario& scenario) {
    const Samples& s = samples();
    SignatureDocument document(s.catalog, s.values);
    // A style missing from the sample catalogue gives index -1 here.
    document.chooseStyle(int(s.catalog.styleNames().indexOf(scenario.style)));
    document.confirmSizeText(QStringLiteral("72"));
    document.setChineseName(scenario.cn);
    document.setLatinName(scenario.en);
    return document.drawingInputs();
}

namespace {
FontLibrary* s_benchFonts = nullptr;
} // namespace

FontLibrary& benchFonts() {
    // setBenchFonts must have been called with a live library before any benchmark runs.
    Q_ASSERT(s_benchFonts);
    return *s_benchFonts;
}

void setBenchFonts(FontLibrary* fonts) {
    s_benchFonts = fonts;
}

QStringList PreloadedFonts::registerFile(const QString& path) {
    // A path seen before returns its cached families without touching the library.
    const auto known = m_families.constFind(path);
    if (known != m_families.constEnd())
        return *known;
    // Loaded once and kept by the user; later drawings take no lease at all.
    const QStringList families = m_fonts.registerFile(path);
    m_fonts.unregisterFile(path);
    m_families.insert(path, families);
    return families;
}

QString makeLargeCatalogue(const QString& root, int extraStyles) {
    const QString app = root + QStringLiteral("/app/");
    const QString samplesDir = samples().values.appDir;
    QDir().mkpath(app + QStringLiteral("fonts"));
    for (const QString& entry : {QStringLiteral("images"), QStringLiteral("data")})
        QFile::link(samplesDir + entry, app + entry);
    for (const QString& style :
         QDir(samplesDir + QStringLiteral("fonts")).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        QFile::link(samplesDir + QStringLiteral("fonts/") + style,
                    app + QStringLiteral("fonts/") + style);
    // With i = 7 the folder is 款式0007 and its links are s071.dat, s072.dat and s073.dat; i % 100
    // makes file names repeat every hundred styles, while folder names stay distinct.
    for (int i = 0; i < extraStyles; ++i) {
        const QString folder =
            app + QStringLiteral("fonts/款式%1/").arg(i, 4, 10, QLatin1Char('0'));
        QDir().mkpath(folder);
        for (int k = 1; k <= 3; ++k)
            QFile::link(
                samplesDir + QStringLiteral("fonts/公文签/gwq%1.dat").arg(k),
                folder + QStringLiteral("s%1%2.dat").arg(i % 100, 2, 10, QLatin1Char('0')).arg(k));
    }
    return app;
}

namespace {

double p99(const std::vector<double>& samples) {
    std::vector<double> sorted = samples;
    std::sort(sorted.begin(), sorted.end());
    // The index is min(size - 1, floor(size × 0.99)): 200 samples give index 198, 50 give 49 (the
    // largest), and 1 gives 0; an empty set reports 0.
    return sorted.empty() ? 0 : sorted[std::min(sorted.size() - 1, size_t(sorted.size() * 0.99))];
}

} // namespace

benchmark::internal::Benchmark* perCall(benchmark::internal::Benchmark* b, int repetitions) {
    // Each repetition runs exactly one call, so the aggregates describe single calls; p99 is
    // reported beside the library's own statistics.
    return b->Iterations(1)
        ->Repetitions(repetitions)
        ->ReportAggregatesOnly(true)
        ->ComputeStatistics("p99", p99)
        ->Unit(benchmark::kMillisecond);
}

long residentKilobytes() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    // The second field of statm is the resident page count, scaled by the page size in KiB: 5000
    // pages of 4 KiB give 20000. An unreadable or short file gives 0.
    return fields.size() > 1 ? fields.at(1).toLong() * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}

} // namespace moqian::bench
