#include "WindowWatch.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <vector>

// Starts two programs in turn, interleaved, each from exec until its first window is mapped and
// then drawn in full, and prints both medians and their ratio:
//   moqian-startup-race [--runs N] [--frames DIR] PROGRAM YARDSTICK
using namespace moqian::bench;

namespace {

struct Subject {
    QString program;
    std::vector<double> mapped;
    std::vector<double> painted;
};

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

int usage() {
    std::fprintf(stderr,
                 "usage: moqian-startup-race [--runs N] [--frames DIR] PROGRAM YARDSTICK\n");
    return 2;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);
    int runs = 9;
    QString framesDir;
    while (args.size() > 2) {
        const QString option = args.takeFirst();
        bool ok = true;
        if (option == QLatin1String("--runs"))
            runs = args.takeFirst().toInt(&ok);
        else if (option == QLatin1String("--frames"))
            framesDir = args.takeFirst();
        else
            ok = false;
        if (!ok || runs < 1)
            return usage();
    }
    if (args.size() != 2)
        return usage();

    WindowWatch watch;
    if (!watch.isOpen()) {
        std::fprintf(stderr, "cannot open the X display or it lacks the DAMAGE extension\n");
        return 1;
    }
    std::vector<Subject> subjects{{args[0], {}, {}}, {args[1], {}, {}}};
    // One start each first, not counted: it fills the disk and font caches for both alike, and
    // lives a second so that what a program keeps once its window has settled is kept.
    for (int run = -1; run < runs; ++run) {
        // Alternating who goes first keeps a warm-up in the first slot from favouring one.
        for (int turn = 0; turn < 2; ++turn) {
            Subject& subject = subjects[(run + turn + 2) % 2];
            const QString name = QFileInfo(subject.program).fileName();
            const QString frame =
                run == 0 && !framesDir.isEmpty() ? framesDir + '/' + name + ".ppm" : QString();
            const auto times =
                watch.time(subject.program, frame, std::chrono::milliseconds(run < 0 ? 1000 : 0));
            if (!times) {
                std::fprintf(stderr, "%s showed no drawn window\n", qPrintable(subject.program));
                return 1;
            }
            if (run < 0)
                continue;
            subject.mapped.push_back(times->mapped);
            subject.painted.push_back(times->painted);
            std::printf("run %d  %-20s mapped %6.1f ms  drawn %6.1f ms\n", run + 1,
                        qPrintable(name), times->mapped, times->painted);
        }
    }

    std::printf("\nexec to window, median of %d interleaved runs:\n", runs);
    for (const Subject& subject : subjects)
        std::printf("  %-20s mapped %6.1f ms  drawn %6.1f ms\n",
                    qPrintable(QFileInfo(subject.program).fileName()), median(subject.mapped),
                    median(subject.painted));
    std::printf("  %-20s mapped %6.2f×     drawn %6.2f×\n", "ratio",
                median(subjects[0].mapped) / median(subjects[1].mapped),
                median(subjects[0].painted) / median(subjects[1].painted));
    return 0;
}
