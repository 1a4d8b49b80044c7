#include "WindowWatch.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <vector>

// Starts programs in turn, interleaved, each from exec until its first window is mapped and then
// drawn in full, and prints their medians and the first one's ratio to the second's; any further
// programs are timed alongside for reference:
//   moqian-startup-race [--runs N] [--frames DIR] PROGRAM YARDSTICK [REFERENCE...]
using namespace moqian::bench;

namespace {

struct Subject {
    QString program;
    QString name;
    std::vector<double> mapped;
    std::vector<double> painted;
};

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

int usage() {
    std::fprintf(stderr, "usage: moqian-startup-race [--runs N] [--frames DIR] PROGRAM YARDSTICK "
                         "[REFERENCE...]\n");
    return 2;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);
    int runs = 9;
    QString framesDir;
    while (!args.isEmpty() && args.first().startsWith(QLatin1String("--"))) {
        const QString option = args.takeFirst();
        bool ok = !args.isEmpty();
        if (ok && option == QLatin1String("--runs"))
            runs = args.takeFirst().toInt(&ok);
        else if (ok && option == QLatin1String("--frames"))
            framesDir = args.takeFirst();
        else
            ok = false;
        if (!ok || runs < 1)
            return usage();
    }
    if (args.size() < 2)
        return usage();

    WindowWatch watch;
    if (!watch.isOpen()) {
        std::fprintf(stderr, "cannot open the X display or it lacks the DAMAGE extension\n");
        return 1;
    }
    std::vector<Subject> subjects;
    for (const QString& program : std::as_const(args))
        subjects.push_back({program, QFileInfo(program).fileName(), {}, {}});
    const int count = int(subjects.size());
    // One start each first, not counted: it fills the disk, font and picture caches for all alike.
    for (int run = -1; run < runs; ++run) {
        // Rotating who goes first keeps a warm-up in the first slot from favouring one.
        for (int turn = 0; turn < count; ++turn) {
            Subject& subject = subjects[(run + 1 + turn) % count];
            const QString frame = run == 0 && !framesDir.isEmpty()
                                      ? framesDir + '/' + subject.name + ".ppm"
                                      : QString();
            const auto times = watch.time(subject.program, frame);
            if (!times) {
                std::fprintf(stderr, "%s showed no drawn window\n", qPrintable(subject.program));
                return 1;
            }
            if (run < 0)
                continue;
            subject.mapped.push_back(times->mapped);
            subject.painted.push_back(times->painted);
            std::printf("run %d  %-20s mapped %6.1f ms  drawn %6.1f ms\n", run + 1,
                        qPrintable(subject.name), times->mapped, times->painted);
        }
    }

    std::printf("\nexec to window, median of %d interleaved runs:\n", runs);
    for (const Subject& subject : subjects)
        std::printf("  %-20s mapped %6.1f ms  drawn %6.1f ms\n", qPrintable(subject.name),
                    median(subject.mapped), median(subject.painted));
    std::printf("  ratio %s/%s  mapped %.2f×  drawn %.2f×\n", qPrintable(subjects[0].name),
                qPrintable(subjects[1].name),
                median(subjects[0].mapped) / median(subjects[1].mapped),
                median(subjects[0].painted) / median(subjects[1].painted));
    return 0;
}
