// The signature being written: its timeline and its frames.
#include "AnimationInputs.h"

#include "catalog/PenDescription.h"
#include "render/FontLibrary.h"
#include "render/PathCanvas.h"
#include "render/Picture.h"
#include "render/animation/PenAnimation.h"
#include "render/animation/PenFrames.h"
#include "render/animation/PenMotion.h"

#include <QFile>
#include <QPainter>
#include <QtTest>

using namespace moqian;

namespace {

// Two runs one character size long: a straight line and a bend of a sixth's radius starting at
// `bendAt`, its samples from `tailFrom` on the tail's.
PenGeometry straightAndBent(QPointF bendAt, int tailFrom) {
    PenGeometry geometry;
    PenRun straight;
    PenRun bent;
    for (int i = 0; i <= 20; ++i) {
        straight.append({QPointF(i * 0.05, 0), 0.05, PenPart::Stroke, 0});
        const double angle = i * 0.3;
        bent.append({bendAt + QPointF(std::cos(angle), std::sin(angle)) / 6, 0.05,
                     i < tailFrom ? PenPart::Stroke : PenPart::Tail, 1});
    }
    geometry.runs = {straight, bent};
    return geometry;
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
        PenGeometry geometry = straightAndBent(QPointF(2, 0), 15);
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
        const PenGeometry geometry = straightAndBent(QPointF(0, 0), 21);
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
};

QTEST_MAIN(TestAnimation)
#include "test_animation.moc"
