// The signature being written: its timeline, its frames and the GIF.
#include "AnimationInputs.h"

#include "catalog/Catalog.h"
#include "catalog/PenDescription.h"
#include "cli/BatchRender.h"
#include "document/AnimationWriter.h"
#include "document/GifWriter.h"
#include "render/FontLibrary.h"
#include "render/PathCanvas.h"
#include "render/Picture.h"
#include "render/animation/PenAnimation.h"
#include "render/animation/PenFrames.h"
#include "render/animation/PenMotion.h"
#include "render/animation/AnimatedSvg.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/mount.h>

using namespace moqian;

namespace {

// Every frame of a GIF as a viewer shows it, with its delay in hundredths of a second.
QList<std::pair<QImage, int>> gifFrames(QByteArray bytes) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "gif");
    QList<std::pair<QImage, int>> frames;
    while (reader.canRead()) {
        const QImage frame = reader.read();
        if (frame.isNull())
            return {};
        frames.append({frame.convertToFormat(QImage::Format_ARGB32), reader.nextImageDelay() / 10});
    }
    return frames;
}

QByteArray gifOf(GifSource& source, QString* why = nullptr) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    return encodeAnimatedGif(source, buffer, nullptr, why) ? bytes : QByteArray();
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
        QVERIFY2(average <= 1.0, qPrintable(QString::number(average)));
        QCOMPARE(strayExact, 0);
    }

    // On every sample background, on white and on transparency, the GIF's last frame is the still
    // picture within a level a channel on average, and the ground's and the ink's colours are kept
    // exactly where the still has them.
    void gifColoursAreTheStillPicture_data() {
        QTest::addColumn<QString>("background");
        QTest::addColumn<bool>("transparent");
        for (const Background& background : scanCatalog(binDir() + "/").backgrounds)
            QTest::newRow(qPrintable(background.name)) << background.path << false;
        QTest::newRow("white") << QString() << false;
        QTest::newRow("transparent") << QString() << true;
    }
    void gifColoursAreTheStillPicture() {
        QFETCH(QString, background);
        QFETCH(bool, transparent);
        DrawingInputs in = penInputs(QStringLiteral("张三丰"), false);
        in.backgroundPath = background;
        const PictureOptions options{1.0, transparent};
        const std::unique_ptr<GifSource> source = drawnAnimation(in, m_fonts, options);
        QString why;
        const QList<std::pair<QImage, int>> frames = gifFrames(gifOf(*source, &why));
        QVERIFY2(!frames.isEmpty(), qPrintable(why));
        const QImage last = frames.back().first;
        const QImage still = withoutPartialTransparency(renderPicture(in, m_fonts, options));
        QCOMPARE(last.size(), still.size());
        QHash<QRgb, int> counts;
        for (int y = 0; y < still.height(); ++y)
            for (int x = 0; x < still.width(); ++x)
                ++counts[still.pixel(x, y)];
        QRgb ground = 0;
        for (auto it = counts.constBegin(); it != counts.constEnd(); ++it)
            if (qAlpha(it.key()) == 255 &&
                (!counts.contains(ground) || it.value() > counts[ground]))
                ground = it.key();
        const QRgb ink = in.ink.rgb();
        QVERIFY(counts.value(ink) > 100);
        if (background.isEmpty() && !transparent)
            QCOMPARE(ground, qRgb(255, 255, 255));
        double difference = 0;
        qint64 opaque = 0;
        for (int y = 0; y < still.height(); ++y)
            for (int x = 0; x < still.width(); ++x) {
                const QRgb want = still.pixel(x, y);
                const QRgb got = last.pixel(x, y);
                QCOMPARE(qAlpha(got), qAlpha(want));
                if (qAlpha(want) == 0)
                    continue;
                if (want == ink || (want == ground && !transparent))
                    QCOMPARE(got, want);
                difference += std::abs(qRed(got) - qRed(want)) +
                              std::abs(qGreen(got) - qGreen(want)) +
                              std::abs(qBlue(got) - qBlue(want));
                ++opaque;
            }
        const double mean = difference / (3.0 * double(opaque));
        QVERIFY2(mean <= 1.0, qPrintable(QString::number(mean)));
    }

    // A GIF drawn a few rows at a time plays the frames of one drawn whole: every band of the
    // picture is drawn as the whole picture draws it there, but for a rounding at a few edges.
    void gifInBandsIsTheWholeGif_data() {
        QTest::addColumn<bool>("transparent");
        QTest::newRow("on the background") << false;
        QTest::newRow("transparent") << true;
    }
    void gifInBandsIsTheWholeGif() {
        QFETCH(bool, transparent);
        const DrawingInputs in = penInputs(QStringLiteral("张三丰"));
        const PictureOptions options{1.0, transparent};
        const std::unique_ptr<GifSource> whole = drawnAnimation(in, m_fonts, options);
        // Bands of 37 rows: eight of them, the last shorter.
        const std::unique_ptr<GifSource> banded =
            drawnAnimation(in, m_fonts, options, 37 * pictureSize(options).width());
        QCOMPARE(whole->bands().size(), 1);
        QCOMPARE(banded->bands().size(), 8);
        const QList<std::pair<QImage, int>> expected = gifFrames(gifOf(*whole));
        const QList<std::pair<QImage, int>> frames = gifFrames(gifOf(*banded));
        QVERIFY(expected.size() > 20);
        QCOMPARE(frames.size(), expected.size());
        for (qsizetype k = 0; k < frames.size(); ++k) {
            QCOMPARE(frames[k].second, expected[k].second);
            // Only the smoothing of an edge may round another way where a band cuts a shape.
            QVERIFY2(differingShare(frames[k].first, expected[k].first, 4) == 0,
                     qPrintable(QString::number(k)));
            QVERIFY2(differingShare(frames[k].first, expected[k].first, 0) < 0.001,
                     qPrintable(QString::number(k)));
        }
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
