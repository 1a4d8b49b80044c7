// The signature being written: its timeline, its frames, the GIF and the animated SVG.
#include "catalog/PenDescription.h"
#include "cli/BatchRender.h"
#include "document/GifWriter.h"
#include "render/FontLibrary.h"
#include "render/PathCanvas.h"
#include "render/Picture.h"
#include "render/SvgPicture.h"
#include "render/animation/AnimatedSvg.h"
#include "render/animation/PenAnimation.h"
#include "render/animation/PenFrames.h"
#include "render/animation/PenMotion.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/mount.h>

using namespace moqian;

namespace {

QString binDir() {
    return qEnvironmentVariable("MOQIAN_BIN_DIR");
}

// A pen style as the catalogue would make it: the built stroke data and a book face for the
// characters it has no strokes for.
DrawingInputs penInputs(const QString& name, bool withBackground = true) {
    DrawingInputs in;
    Style style(QStringLiteral("钢笔测试"), StyleKind::Pen,
                {binDir() + QStringLiteral("/fonts/电脑字/楷体(MQ Kai).dat")},
                {QStringLiteral("MQ Kai")});
    style.strokeFile = binDir() + QStringLiteral("/data/strokes.dat");
    in.style = style;
    in.chineseName = name;
    in.pointSize = 60;
    in.ink = QColor(20, 30, 120);
    if (withBackground)
        in.backgroundPath = binDir() + QStringLiteral("/images/3-水墨.jpg");
    return in;
}

int channelDifference(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
}

// The share of pixels that differ by more than `tolerance` in some channel.
double differingShare(const QImage& a, const QImage& b, int tolerance) {
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    if (x.size() != y.size())
        return 1;
    qint64 differing = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col)
            if (channelDifference(x.pixel(col, row), y.pixel(col, row)) > tolerance)
                ++differing;
    return double(differing) / (qint64(x.width()) * x.height());
}

// The picture as a GIF can hold it: each pixel fully transparent or fully opaque.
QImage withoutPartialTransparency(const QImage& picture) {
    QImage result = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < result.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x)
            line[x] = qAlpha(line[x]) < 128 ? 0 : line[x] | 0xff000000u;
    }
    return result;
}

QImage rasterised(const QByteArray& svg, QTemporaryDir& dir, const QString& name) {
    const QString in = dir.filePath(name + ".svg");
    const QString out = dir.filePath(name + ".png");
    QFile file(in);
    if (!file.open(QIODevice::WriteOnly) || file.write(svg) != svg.size())
        return {};
    file.close();
    if (QProcess::execute(QStringLiteral("rsvg-convert"), {QStringLiteral("-o"), out, in}) != 0)
        return {};
    return QImage(out);
}

// The animated SVG as a browser shows it `t` seconds in, for rsvg-convert, which draws only a
// document's static state: each line's dash where its keyframes put it then (linear between
// them, held before the first and after the last), each cell shown once its time has come.
QByteArray frozenAt(QByteArray svg, double t) {
    static const QRegularExpression line(
        QStringLiteral("#(r\\d+)\\{animation:\\1 ([0-9.]+)s linear ([0-9.]+)s 1 both\\}"
                       "@keyframes \\1\\{(.*)\\}\\n"));
    static const QRegularExpression key(
        QStringLiteral("([0-9.]+)%\\{stroke-dashoffset:([0-9.]+)\\}"));
    static const QRegularExpression cell(
        QStringLiteral("#(s\\d+)\\{animation:appear [0-9.]+s linear ([0-9.]+)s 1 both\\}"));
    const QString css = QString::fromUtf8(svg);
    for (const QRegularExpressionMatch& m : line.globalMatch(css)) {
        const double percent =
            std::clamp((t - m.captured(3).toDouble()) / m.captured(2).toDouble() * 100, 0.0, 100.0);
        QList<QPointF> keys; // percent, offset
        for (const QRegularExpressionMatch& k : key.globalMatch(m.captured(4)))
            keys.append({k.captured(1).toDouble(), k.captured(2).toDouble()});
        double offset = keys.back().y();
        for (qsizetype i = 0; i < keys.size(); ++i)
            if (keys[i].x() >= percent) {
                const QPointF before = keys[std::max<qsizetype>(i - 1, 0)];
                const double share = keys[i].x() > before.x()
                                         ? (percent - before.x()) / (keys[i].x() - before.x())
                                         : 1;
                offset = before.y() + (keys[i].y() - before.y()) * share;
                break;
            }
        const QByteArray element = "<path id=\"" + m.captured(1).toUtf8() + "\" ";
        svg.replace(element, element + "stroke-dashoffset=\"" + QByteArray::number(offset) + "\" ");
    }
    for (const QRegularExpressionMatch& m : cell.globalMatch(css))
        if (t < m.captured(2).toDouble()) {
            const QByteArray element = "<rect id=\"" + m.captured(1).toUtf8() + "\" ";
            svg.replace(element, "<rect opacity=\"0\" " + element.mid(6));
        }
    return svg;
}

// The pixels well inside the region (fully covered, and so are their four neighbours).
QList<QPoint> inside(const QImage& region) {
    QList<QPoint> points;
    const auto full = [&](int x, int y) { return qAlpha(region.pixel(x, y)) == 255; };
    for (int y = 1; y + 1 < region.height(); ++y)
        for (int x = 1; x + 1 < region.width(); ++x)
            if (full(x, y) && full(x - 1, y) && full(x + 1, y) && full(x, y - 1) && full(x, y + 1))
                points.append({x, y});
    return points;
}

} // namespace

class TestAnimation : public QObject {
    Q_OBJECT
    FontLibrary m_fonts;

  private slots:
    void initTestCase() {
        QVERIFY2(QFile::exists(binDir() + "/data/strokes.dat"), "the build made the stroke data");
    }

    void timelinePacesTheName_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("shortest");
        QTest::addColumn<double>("longest");
        QTest::newRow("three characters") << QStringLiteral("张三丰") << 2.0 << 4.0;
        QTest::newRow("many strokes") << QStringLiteral("欧阳疆") << 2.0 << 4.5;
        QTest::newRow("one character") << QStringLiteral("王") << 0.4 << 2.0;
    }
    void timelinePacesTheName() {
        QFETCH(QString, name);
        QFETCH(double, shortest);
        QFETCH(double, longest);
        PathCanvas canvas;
        const std::optional<PenMotion> motion = penMotionFor(penInputs(name), canvas, m_fonts);
        QVERIFY(motion);
        const PenTimeline& timeline = motion->timeline;
        QVERIFY2(timeline.duration() >= shortest && timeline.duration() <= longest,
                 qPrintable(QString::number(timeline.duration())));
        const QList<PenRun>& runs = motion->geometry->runs;
        QCOMPARE(timeline.sampleTimes().size(), runs.size());
        double previous = 0;
        for (qsizetype r = 0; r < runs.size(); ++r) {
            QCOMPARE(timeline.sampleTimes()[r].size(), runs[r].size());
            for (double time : timeline.sampleTimes()[r]) {
                QVERIFY(time >= previous);
                previous = time;
            }
        }
        QCOMPARE(previous, timeline.duration());
    }

    // The pen's pace is pinned: a breath before it touches down, a straight line at full speed,
    // a lift and a flight to the next run, a substitute's pause.
    void timelineIsPinned() {
        PenGeometry geometry;
        PenRun straight;
        PenRun bent;
        for (int i = 0; i <= 20; ++i) {
            straight.append({QPointF(i * 0.05, 0), 0.05, PenPart::Stroke, 0});
            const double angle = i * 0.3;
            bent.append({QPointF(2 + std::cos(angle) / 6, std::sin(angle) / 6), 0.05,
                         i < 15 ? PenPart::Stroke : PenPart::Tail, 1});
        }
        geometry.runs = {straight, bent};
        geometry.substitutes = {{QStringLiteral("A"), QPointF(1.2, -0.5), 1, 0.4}};
        const PenTimeline timeline(geometry);
        const QList<double>& first = timeline.sampleTimes()[0];
        const QList<double>& second = timeline.sampleTimes()[1];
        // A quarter second's breath, then 6 character sizes a second on a straight line.
        QCOMPARE(first.front(), 0.25);
        QCOMPARE(first.back(), 0.25 + 1.0 / 6);
        // The pen lifts (0.06 s) and flies 7/6 at 12 a second; the substitute it passes on the way
        // appears as it lands and holds it 0.3 s.
        QCOMPARE(timeline.substituteTimes()[0], 0.25 + 1.0 / 6 + 0.06 + 7.0 / 72);
        QCOMPARE(second.front(), timeline.substituteTimes()[0] + 0.3);
        // Along the bend it slows, and the tail's flick is faster.
        QCOMPARE(second[10], 1.0131137627080662);
        QCOMPARE(second.back(), 1.1306080125539082);
        QCOMPARE(timeline.duration(), second.back());
    }

    // The pen slows in a curve: a sharp bend takes longer than a straight line as long.
    void timelineSlowsInCurves() {
        PenGeometry geometry;
        PenRun straight;
        PenRun bent;
        for (int i = 0; i <= 20; ++i) {
            straight.append({QPointF(i * 0.05, 0), 0.05, PenPart::Stroke, 0});
            const double angle = i * 0.3;
            bent.append(
                {QPointF(std::cos(angle), std::sin(angle)) * (1 / 6.0), 0.05, PenPart::Stroke, 1});
        }
        geometry.runs = {straight, bent};
        const PenTimeline timeline(geometry);
        const auto span = [&](int r) {
            return timeline.sampleTimes()[r].back() - timeline.sampleTimes()[r].front();
        };
        // Both are one character size long.
        QVERIFY2(span(1) > 1.5 * span(0),
                 qPrintable(QString("%1 against %2").arg(span(1)).arg(span(0))));
    }

    // A character the pen has no strokes for appears when the pen has reached its place.
    void substituteAppearsInItsPlace() {
        PenGeometry geometry;
        for (int r = 0; r < 2; ++r) {
            PenRun run;
            for (int i = 0; i <= 10; ++i)
                run.append({QPointF(r * 2 + i * 0.08, 0.5), 0.05, PenPart::Stroke, qint16(r)});
            geometry.runs.append(run);
        }
        geometry.substitutes = {{QStringLiteral("A"), QPointF(1, 0), 1, 0.6}};
        const PenTimeline timeline(geometry);
        const double shown = timeline.substituteTimes().value(0, -1);
        QVERIFY(shown >= timeline.sampleTimes()[0].back());
        QVERIFY(shown < timeline.sampleTimes()[1].front());
    }

    void framesGrowIntoTheStillPicture_data() {
        QTest::addColumn<double>("scale");
        QTest::addColumn<bool>("transparent");
        QTest::newRow("on the background") << 1.0 << false;
        QTest::newRow("transparent, 2x") << 2.0 << true;
        QTest::newRow("on the background, 1.5x") << 1.5 << false;
    }
    void framesGrowIntoTheStillPicture() {
        QFETCH(double, scale);
        QFETCH(bool, transparent);
        const DrawingInputs in = penInputs(QStringLiteral("张三丰"));
        const PictureOptions options{scale, transparent};
        const std::optional<PenAnimation> animation = PenAnimation::make(in, m_fonts, options);
        QVERIFY(animation);
        DrawingInputs groundOnly = in;
        groundOnly.style.reset();
        const QImage ground = renderPicture(groundOnly, m_fonts, options);
        QCOMPARE(animation->frame(0), ground);
        // Half-way, part of the name; just before the pen lifts, all of it but the last touches.
        const QImage still = renderPicture(in, m_fonts, options);
        const double whole = differingShare(still, ground, 8);
        const double half = differingShare(animation->frame(animation->duration() / 2), ground, 8);
        QVERIFY2(half > 0.1 * whole && half < 0.9 * whole,
                 qPrintable(QString("%1 of %2 inked").arg(half).arg(whole)));
        const QImage nearlyDone = animation->frame(animation->duration() - 0.01);
        QVERIFY2(
            differingShare(nearlyDone, still, 8) < 0.02 * whole,
            qPrintable(QString("%1 of %2").arg(differingShare(nearlyDone, still, 8)).arg(whole)));
    }

    // Played forward frame by frame, each drawn from the one before, the frames are the
    // animation's own pixel for pixel, at uneven steps as a busy window's timer gives them; the
    // pixels said to change hold every change.
    void framesDrawnFromTheLastAreTheAnimationsOwn_data() {
        QTest::addColumn<double>("scale");
        QTest::addColumn<bool>("transparent");
        QTest::addColumn<QString>("name");
        QTest::newRow("on the background") << 1.0 << false << "张三丰";
        QTest::newRow("transparent, 2x, a substitute") << 2.0 << true << "张A丰";
        QTest::newRow("1.5x") << 1.5 << false << "李四";
    }
    void framesDrawnFromTheLastAreTheAnimationsOwn() {
        QFETCH(double, scale);
        QFETCH(bool, transparent);
        QFETCH(QString, name);
        std::optional<PenAnimation> animation =
            PenAnimation::make(penInputs(name), m_fonts, {scale, transparent});
        QVERIFY(animation);
        const PenAnimation reference = *animation;
        PenFrames frames(std::move(*animation));
        QCOMPARE(frames.image(), reference.frame(0));
        QImage previous = frames.image();
        const double steps[] = {0.016, 0.05, 0.003, 0.12, 0.033};
        int frameCount = 0;
        for (double t = 0; !frames.finished(); t += steps[frameCount++ % 5]) {
            const QRect changed = frames.advanceTo(t);
            const QImage expected = reference.frame(t);
            QVERIFY2(frames.image() == expected, qPrintable(QString("at %1 s").arg(t)));
            // Outside the changed pixels nothing moved.
            QImage outside = frames.image().copy();
            {
                QPainter painter(&outside);
                painter.setCompositionMode(QPainter::CompositionMode_Source);
                painter.drawImage(changed.topLeft(), previous.copy(changed));
            }
            QVERIFY2(outside == previous, qPrintable(QString("at %1 s").arg(t)));
            previous = frames.image();
        }
        QCOMPARE(frames.image(), reference.still());
        QVERIFY(frameCount > 10);
    }

    // Coverage only grows: on transparency every pixel's alpha never falls from frame to frame.
    void inkOnlyGrows() {
        const std::optional<PenAnimation> animation =
            PenAnimation::make(penInputs(QStringLiteral("张A丰")), m_fonts, {1.0, true});
        QVERIFY(animation);
        QImage previous = animation->frame(0);
        qint64 grown = 0;
        for (double t = 0.1; t < animation->duration() + 0.1; t += 0.1) {
            const QImage frame = animation->frame(t);
            for (int y = 0; y < frame.height(); ++y) {
                const auto* now = reinterpret_cast<const QRgb*>(frame.constScanLine(y));
                const auto* before = reinterpret_cast<const QRgb*>(previous.constScanLine(y));
                for (int x = 0; x < frame.width(); ++x) {
                    QVERIFY2(qAlpha(now[x]) >= qAlpha(before[x]),
                             qPrintable(QString("t %1 at %2,%3").arg(t).arg(x).arg(y)));
                    grown += qAlpha(now[x]) > qAlpha(before[x]);
                }
            }
            previous = frame;
        }
        QVERIFY(grown > 1000);
    }

    // The tail's ink shows only as the tail is written, even where it runs close under strokes
    // written long before (a brush's outline bodies are uncovered wide).
    void tailInkWaitsForTheTail_data() {
        QTest::addColumn<QString>("body");
        QTest::newRow("nib") << QStringLiteral("centre");
        QTest::newRow("outline") << QStringLiteral("outline");
    }
    void tailInkWaitsForTheTail() {
        QFETCH(QString, body);
        DrawingInputs in = penInputs(QStringLiteral("张三丰"), false);
        in.style->pen = parsePenDescription(QStringLiteral("body = ") + body);
        in.tail = TailChoice::Sweep;
        const std::optional<PenAnimation> animation = PenAnimation::make(in, m_fonts, {1.0, true});
        QVERIFY(animation);
        double tailStarts = animation->duration();
        for (const RevealStep& step : animation->steps())
            if (step.tail)
                tailStarts = std::min(tailStarts, step.time);
        QVERIFY(tailStarts > 0.5 && tailStarts < animation->duration());
        auto inkInTail = [&](const QImage& frame) {
            qint64 inked = 0;
            const QImage& region = animation->tailRegion();
            for (int y = 0; y < frame.height(); ++y)
                for (int x = 0; x < frame.width(); ++x)
                    if (qAlpha(region.pixel(x, y)) == 255)
                        inked += qAlpha(frame.pixel(x, y)) > 0;
            return inked;
        };
        QCOMPARE(inkInTail(animation->frame(tailStarts - 0.001)), 0);
        QVERIFY(inkInTail(animation->frame(animation->duration())) > 100);
    }

    void gifPlaysAsItClaims_data() {
        QTest::addColumn<bool>("transparent");
        QTest::addColumn<QString>("background");
        QTest::newRow("on the background") << false << QStringLiteral("/images/3-水墨.jpg");
        QTest::newRow("on white") << false << QString();
        QTest::newRow("transparent") << true << QString();
    }
    void gifPlaysAsItClaims() {
        QFETCH(bool, transparent);
        QFETCH(QString, background);
        DrawingInputs in = penInputs(QStringLiteral("张三丰"));
        in.backgroundPath = background.isEmpty() ? QString() : binDir() + background;
        const std::optional<PenAnimation> animation =
            PenAnimation::make(in, m_fonts, {1.0, transparent});
        QVERIFY(animation);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        GifSummary summary;
        QString why;
        QVERIFY2(encodeAnimatedGif(*animation, buffer, &summary, &why), qPrintable(why));
        buffer.close();
        QVERIFY2(bytes.size() <= 1'000'000, qPrintable(QString::number(bytes.size())));
        QVERIFY(summary.delays.size() > 20);
        QCOMPARE(summary.delays.back() >= kGifHoldDelay, true);
        int total = 0;
        for (int delay : summary.delays)
            total += delay;
        QVERIFY(std::abs(total - (animation->duration() * 100 + kGifHoldDelay)) <=
                kGifFrameDelay + 1);

        QVERIFY(buffer.open(QIODevice::ReadOnly));
        QImageReader reader(&buffer, "gif");
        QVERIFY(reader.supportsAnimation());
        QCOMPARE(reader.loopCount(), -1); // for ever
        QList<int> delays;
        QImage last;
        while (reader.canRead()) {
            last = reader.read();
            QVERIFY2(!last.isNull(), qPrintable(reader.errorString()));
            delays.append(reader.nextImageDelay() / 10);
        }
        QCOMPARE(delays, summary.delays);
        // The last frame is the still picture within a level a channel on average, and the
        // ground's and the ink's own colours are exact.
        const QImage expected =
            transparent ? withoutPartialTransparency(animation->still()) : animation->still();
        last = last.convertToFormat(QImage::Format_ARGB32);
        const QRgb ink = in.ink.rgb();
        const QRgb white = qRgb(255, 255, 255);
        qint64 levels = 0;
        qint64 opaque = 0;
        qint64 strayExact = 0;
        for (int y = 0; y < expected.height(); ++y)
            for (int x = 0; x < expected.width(); ++x) {
                const QRgb want = expected.pixel(x, y);
                const QRgb got = last.pixel(x, y);
                if (qAlpha(want) == 0 || qAlpha(got) == 0) {
                    strayExact += qAlpha(want) != qAlpha(got);
                    continue;
                }
                ++opaque;
                levels += std::abs(qRed(want) - qRed(got)) + std::abs(qGreen(want) - qGreen(got)) +
                          std::abs(qBlue(want) - qBlue(got));
                strayExact += (want == ink || want == white) && want != got;
            }
        const double average = double(levels) / (3.0 * std::max<qint64>(opaque, 1));
        QEXPECT_FAIL("", "the palette of 5 bits a primary: its rebuild lands separately", Continue);
        QVERIFY2(average <= 1.0, qPrintable(QString::number(average)));
        QEXPECT_FAIL("", "the palette of 5 bits a primary: its rebuild lands separately", Continue);
        QCOMPARE(strayExact, 0);
    }

    // A GIF that does not fit leaves the old file and says the disk is full.
    void gifOnAFullDiskKeepsTheOldFile() {
        const std::optional<PenAnimation> animation =
            PenAnimation::make(penInputs(QStringLiteral("张三丰")), m_fonts, {1.0, false});
        QVERIFY(animation);
        QTemporaryDir dir;
        const QByteArray folder = QFile::encodeName(dir.path());
        if (::mount("tmpfs", folder.constData(), "tmpfs", 0, "size=12k") != 0)
            QSKIP("cannot mount a small tmpfs here (needs root in a machine that allows mounts)");
        const QString target = dir.filePath(QStringLiteral("x.gif"));
        QFile old(target);
        const bool written = old.open(QIODevice::WriteOnly) && old.write("precious") == 8;
        old.close();
        const WriteResult result = writeAnimatedGif(*animation, target);
        QFile kept(target);
        const QByteArray after = kept.open(QIODevice::ReadOnly) ? kept.readAll() : QByteArray();
        const QStringList files = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        ::umount(folder.constData());
        QVERIFY(written);
        QCOMPARE(result.failure, WriteFailure::DiskFull);
        QCOMPARE(after, QByteArray("precious"));
        QCOMPARE(files, QStringList{QStringLiteral("x.gif")});
        QCOMPARE(
            writeAnimatedGif(*animation, dir.filePath(QStringLiteral("missing/x.gif"))).failure,
            WriteFailure::FolderMissing);
    }

    void animatedSvgEndsAsTheStillOne_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("withBackground");
        QTest::addColumn<QString>("description");
        QTest::newRow("three characters") << QStringLiteral("张三丰") << true << QString();
        QTest::newRow("a substitute, transparent") << QStringLiteral("张A丰") << false << QString();
        QTest::newRow("a brush on the strokes' outlines")
            << QStringLiteral("张三丰") << true << QStringLiteral("width = 0.05\nbody = outline\n");
    }
    void animatedSvgEndsAsTheStillOne() {
        QFETCH(QString, name);
        QFETCH(bool, withBackground);
        QFETCH(QString, description);
        DrawingInputs in = penInputs(name);
        in.style->pen = parsePenDescription(description);
        const std::optional<AnimatedSvg> animated = renderAnimatedSvg(in, m_fonts, withBackground);
        QVERIFY(animated);
        QVERIFY2(animated->document.size() <= 300'000,
                 qPrintable(QString::number(animated->document.size())));
        const std::optional<PenAnimation> animation = PenAnimation::make(in, m_fonts, {});
        QVERIFY(animation);
        QCOMPARE(animated->seconds, animation->duration());
        // Each line is hidden until the pen reaches it, from the time the pen does.
        const QString css = QString::fromUtf8(animated->document);
        const QList<RevealLine>& lines = animation->plan().lines;
        for (qsizetype l = 0; l < lines.size(); ++l) {
            const QRegularExpression rule(QStringLiteral("#r%1\\{animation:r%1 [0-9.]+s linear "
                                                         "([0-9.]+)s 1 both\\}")
                                              .arg(l));
            const QRegularExpressionMatch match = rule.match(css);
            QVERIFY2(match.hasMatch(), qPrintable(QString::number(l)));
            QVERIFY(std::abs(match.captured(1).toDouble() - lines[l].times.front()) < 0.001);
        }
        QTemporaryDir dir;
        const QImage still = rasterised(renderSvg(in, m_fonts, withBackground), dir, "still");
        const QImage finished = rasterised(animated->document, dir, "animated");
        QVERIFY(!still.isNull());
        QCOMPARE(finished.size(), still.size());
        QVERIFY2(differingShare(finished, still, 2) == 0,
                 qPrintable(QString::number(differingShare(finished, still, 2))));
        // Before the first stroke: the ground alone, not a dot of ink at any line's end.
        DrawingInputs groundOnly = in;
        groundOnly.style.reset();
        const QImage ground =
            rasterised(renderSvg(groundOnly, m_fonts, withBackground), dir, "ground");
        const QImage start = rasterised(frozenAt(animated->document, 0), dir, "start");
        QVERIFY(!ground.isNull());
        QVERIFY2(differingShare(start, ground, 2) == 0,
                 qPrintable(QString::number(differingShare(start, ground, 2))));
    }

    // In the animated SVG too the tail's ink waits for the tail, where the last stroke's wide
    // line passes over it long before: seen rasterised just before the tail and as it ends.
    void animatedSvgTailWaitsForTheTail_data() { tailInkWaitsForTheTail_data(); }
    void animatedSvgTailWaitsForTheTail() {
        QFETCH(QString, body);
        DrawingInputs in = penInputs(QStringLiteral("张三丰"));
        in.style->pen = parsePenDescription(QStringLiteral("body = ") + body);
        in.tail = TailChoice::Sweep;
        const std::optional<AnimatedSvg> animated = renderAnimatedSvg(in, m_fonts, true);
        const std::optional<PenAnimation> animation = PenAnimation::make(in, m_fonts, {});
        QVERIFY(animated && animation);
        double tailStarts = animation->duration();
        for (const RevealLine& line : animation->plan().lines)
            if (line.part == PenPart::Tail)
                tailStarts = std::min(tailStarts, line.times.front());
        QVERIFY(tailStarts > 0.5 && tailStarts < animation->duration());
        const QList<QPoint> tail = inside(animation->tailRegion());
        QVERIFY(tail.size() > 100);
        QTemporaryDir dir;
        DrawingInputs groundOnly = in;
        groundOnly.style.reset();
        const QImage ground = rasterised(renderSvg(groundOnly, m_fonts, true), dir, "ground");
        QVERIFY(!ground.isNull());
        auto inkedInTail = [&](double t) {
            const QImage frame = rasterised(frozenAt(animated->document, t), dir, "frame");
            int inked = 0;
            for (const QPoint& p : tail)
                inked += channelDifference(frame.pixel(p), ground.pixel(p)) > 2;
            return inked;
        };
        QCOMPARE(inkedInTail(tailStarts - 0.01), 0);
        QVERIFY(inkedInTail(animation->duration() - 0.01) > tail.size() / 4);
    }

    // A batch of GIFs or animated SVGs writes the pen lines and refuses font styles line by line.
    void batchAnimatesPenStylesOnly() {
        QTemporaryDir dir;
        BatchItem pen{1, penInputs(QStringLiteral("张三")), QStringLiteral("1-pen.gif")};
        BatchItem font{2, penInputs(QStringLiteral("张三")), QStringLiteral("2-font.gif")};
        font.inputs.style->kind = StyleKind::Plain;
        const QList<BatchError> errors =
            renderBatch({pen, font}, dir.path(), {1.0, false}, BatchOutput::Gif, m_fonts, 1);
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors[0].line, 2);
        QVERIFY2(errors[0].reason.contains("not a pen"), qPrintable(errors[0].reason));
        QImageReader reader(dir.filePath(pen.fileName));
        QVERIFY(reader.imageCount() > 10);
        QVERIFY(!QFile::exists(dir.filePath(font.fileName)));
        pen.fileName = QStringLiteral("1-pen.svg");
        QVERIFY(renderBatch({pen}, dir.path(), {1.0, true}, BatchOutput::AnimatedSvg, m_fonts, 1)
                    .isEmpty());
        QFile svg(dir.filePath(pen.fileName));
        QVERIFY(svg.open(QIODevice::ReadOnly));
        QVERIFY(svg.readAll().contains("@keyframes"));
    }
};

QTEST_MAIN(TestAnimation)
#include "test_animation.moc"
