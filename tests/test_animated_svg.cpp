// The animated SVG: it ends as the still one, and its ink appears as the pen writes it.
#include "AnimationInputs.h"

#include "catalog/PenDescription.h"
#include "render/FontLibrary.h"
#include "render/SvgPicture.h"
#include "render/animation/AnimatedSvg.h"
#include "render/animation/PenAnimation.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace moqian;

namespace {

// Writes the SVG out and draws it with rsvg-convert; a short write or a failing or missing tool
// gives a null image.
QImage rasterised(const QByteArray& svg, QTemporaryDir& dir, const QString& name) {
    const QString in = dir.filePath(name + ".svg");
    const QString out = dir.filePath(name + ".png");
    QFile file(in);
    if (!file.open(QIODevice::WriteOnly) || file.write(svg) != svg.size())
        return {};
    // Closed before the tool runs so that the buffered bytes are on disk.
    file.close();
    if (QProcess::execute(QStringLiteral("rsvg-convert"), {QStringLiteral("-o"), out, in}) != 0)
        return {};
    return QImage(out);
}

// The animated SVG as a browser shows it `t` seconds in, for rsvg-convert, which draws only a
// document's static state: each line's dash where its keyframes put it then (linear between
// them, held before the first and after the last), each cell shown once its time has come.
QByteArray frozenAt(QByteArray svg, double t) {
    // Captures a line's id, its duration, its delay and its keyframe text; the backreference makes
    // the keyframes' name match the id, and the rule must end at a newline.
    static const QRegularExpression line(
        QStringLiteral("#(r\\d+)\\{animation:\\1 ([0-9.]+)s linear ([0-9.]+)s 1 both\\}"
                       "@keyframes \\1\\{(.*)\\}\\n"));
    // One keyframe: its percent and its dash offset.
    static const QRegularExpression key(
        QStringLiteral("([0-9.]+)%\\{stroke-dashoffset:([0-9.]+)\\}"));
    // Captures a cell's id and start delay; its duration is not needed, since a cell counts only
    // as hidden or shown.
    static const QRegularExpression cell(
        QStringLiteral("#(s\\d+)\\{animation:appear [0-9.]+s linear ([0-9.]+)s 1 both\\}"));
    // Matches run over this copy taken before any replacement, so the attributes inserted into svg
    // cannot disturb them.
    const QString css = QString::fromUtf8(svg);
    for (const QRegularExpressionMatch& m : line.globalMatch(css)) {
        // Progress in percent, held at 0 before the delay and at 100 after the end: delay 1 s,
        // duration 0.5 s and t 1.25 s give 50.
        const double percent =
            std::clamp((t - m.captured(3).toDouble()) / m.captured(2).toDouble() * 100, 0.0, 100.0);
        QList<QPointF> keys; // percent, offset
        for (const QRegularExpressionMatch& k : key.globalMatch(m.captured(4)))
            keys.append({k.captured(1).toDouble(), k.captured(2).toDouble()});
        // Used when no keyframe reaches the progress, so the last keyframe's offset holds.
        double offset = keys.back().y();
        for (qsizetype i = 0; i < keys.size(); ++i)
            if (keys[i].x() >= percent) {
                const QPointF before = keys[std::max<qsizetype>(i - 1, 0)];
                // When the bounding keyframe is the first, or two share a percent, the later key's
                // offset is taken whole, avoiding a division by zero.
                const double share = keys[i].x() > before.x()
                                         ? (percent - before.x()) / (keys[i].x() - before.x())
                                         : 1;
                // Keys at 0% with offset 10 and at 100% with offset 0, at 50%, give 10 + (0 − 10)
                // × 0.5 = 5.
                offset = before.y() + (keys[i].y() - before.y()) * share;
                break;
            }
        // Relies on the path's id being written first, exactly in this form; the offset becomes an
        // attribute that rsvg-convert draws.
        const QByteArray element = "<path id=\"" + m.captured(1).toUtf8() + "\" ";
        svg.replace(element, element + "stroke-dashoffset=\"" + QByteArray::number(offset) + "\" ");
    }
    // A cell is hidden while t is before its start time; from that time on it stays as drawn.
    for (const QRegularExpressionMatch& m : cell.globalMatch(css))
        if (t < m.captured(2).toDouble()) {
            const QByteArray element = "<rect id=\"" + m.captured(1).toUtf8() + "\" ";
            // mid(6) drops the leading "<rect " so the opacity attribute goes in ahead of the id.
            svg.replace(element, "<rect opacity=\"0\" " + element.mid(6));
        }
    return svg;
}

// The pixels well inside the region (fully covered, and so are their four neighbours).
QList<QPoint> inside(const QImage& region) {
    QList<QPoint> points;
    const auto full = [&](int x, int y) { return qAlpha(region.pixel(x, y)) == 255; };
    // The one-pixel border is skipped because it lacks four neighbours, and requiring full
    // neighbours keeps points off the region's antialiased edge.
    for (int y = 1; y + 1 < region.height(); ++y)
        for (int x = 1; x + 1 < region.width(); ++x)
            if (full(x, y) && full(x - 1, y) && full(x + 1, y) && full(x, y - 1) && full(x, y + 1))
                points.append({x, y});
    return points;
}

} // namespace

// One font library serves every case; each case compares rsvg-convert drawings of the animated
// document with drawings of still SVGs from the same inputs.
class TestAnimatedSvg : public QObject {
    Q_OBJECT
    FontLibrary m_fonts;

  private slots:
    void initTestCase() {
        // Fails the whole run at once when the build left no stroke data for the pens.
        QVERIFY2(QFile::exists(binDir() + "/data/strokes.dat"), "the build made the stroke data");
    }

    void animatedSvgEndsAsTheStillOne_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("withBackground");
        QTest::addColumn<QString>("description");
        QTest::newRow("three characters") << QStringLiteral("张三丰") << true << QString();
        // The row names A as a substitute, drawn with no background.
        QTest::newRow("a substitute, transparent") << QStringLiteral("张A丰") << false << QString();
        QTest::newRow("a brush on the strokes' outlines")
            << QStringLiteral("张三丰") << true << QStringLiteral("width = 0.05\nbody = outline\n");
    }
    void animatedSvgEndsAsTheStillOne() {
        QFETCH(QString, name);
        QFETCH(bool, withBackground);
        QFETCH(QString, description);
        // The pen is replaced by the row's description, parsed as given.
        DrawingInputs in = penInputs(name);
        in.style->pen = parsePenDescription(description);
        const std::optional<AnimatedSvg> animated = renderAnimatedSvg(in, m_fonts, withBackground);
        QVERIFY(animated);
        // The document is held to at most 300,000 bytes, and the failure message gives its actual
        // size.
        QVERIFY2(animated->document.size() <= 300'000,
                 qPrintable(QString::number(animated->document.size())));
        const std::optional<PenAnimation> animation = PenAnimation::make(in, m_fonts, {});
        QVERIFY(animation);
        // The PenAnimation from the same inputs supplies the length and the line plan that the
        // document's rules are checked against.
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
            // Each rule's delay must equal its line's first time within a millisecond.
            QVERIFY(std::abs(match.captured(1).toDouble() - lines[l].times.front()) < 0.001);
        }
        QTemporaryDir dir;
        const QImage still = rasterised(renderSvg(in, m_fonts, withBackground), dir, "still");
        const QImage finished = rasterised(animated->document, dir, "animated");
        QVERIFY(!still.isNull());
        QCOMPARE(finished.size(), still.size());
        // Unfrozen, every line and cell is drawn whole, so the rasterised end must not differ from
        // the still picture at tolerance 2.
        QVERIFY2(differingShare(finished, still, 2) == 0,
                 qPrintable(QString::number(differingShare(finished, still, 2))));
        // Before the first stroke: the ground alone, not a dot of ink at any line's end.
        DrawingInputs groundOnly = in;
        // With no style only the ground is drawn, the picture before any ink.
        groundOnly.style.reset();
        const QImage ground =
            rasterised(renderSvg(groundOnly, m_fonts, withBackground), dir, "ground");
        // At t 0 every line's dash offset hides it and every cell is transparent.
        const QImage start = rasterised(frozenAt(animated->document, 0), dir, "start");
        QVERIFY(!ground.isNull());
        QVERIFY2(differingShare(start, ground, 2) == 0,
                 qPrintable(QString::number(differingShare(start, ground, 2))));
    }

    // In the animated SVG too the tail's ink waits for the tail, where the last stroke's wide
    // line passes over it long before: seen rasterised just before the tail and as it ends.
    void animatedSvgTailWaitsForTheTail_data() {
        QTest::addColumn<QString>("body");
        QTest::newRow("nib") << QStringLiteral("centre");
        QTest::newRow("outline") << QStringLiteral("outline");
    }
    void animatedSvgTailWaitsForTheTail() {
        QFETCH(QString, body);
        DrawingInputs in = penInputs(QStringLiteral("张三丰"));
        in.style->pen = parsePenDescription(QStringLiteral("body = ") + body);
        in.tail = TailChoice::Sweep;
        const std::optional<AnimatedSvg> animated = renderAnimatedSvg(in, m_fonts, true);
        const std::optional<PenAnimation> animation = PenAnimation::make(in, m_fonts, {});
        QVERIFY(animated && animation);
        // Starts at the full duration so min finds the earliest tail line; with no tail line the
        // range check below fails.
        double tailStarts = animation->duration();
        for (const RevealLine& line : animation->plan().lines)
            if (line.part == PenPart::Tail)
                tailStarts = std::min(tailStarts, line.times.front());
        QVERIFY(tailStarts > 0.5 && tailStarts < animation->duration());
        // Only interior tail pixels are counted, so edges shared with neighbouring strokes cannot
        // register as tail ink.
        const QList<QPoint> tail = inside(animation->tailRegion());
        QVERIFY(tail.size() > 100);
        QTemporaryDir dir;
        DrawingInputs groundOnly = in;
        groundOnly.style.reset();
        const QImage ground = rasterised(renderSvg(groundOnly, m_fonts, true), dir, "ground");
        QVERIFY(!ground.isNull());
        // Counts tail pixels that differ from the ground by more than 2 at time t; each call
        // overwrites the same frame file.
        auto inkedInTail = [&](double t) {
            const QImage frame = rasterised(frozenAt(animated->document, t), dir, "frame");
            int inked = 0;
            for (const QPoint& p : tail)
                inked += channelDifference(frame.pixel(p), ground.pixel(p)) > 2;
            return inked;
        };
        // 0.01 s before the tail none may be inked, though the last stroke's wide line crossed it
        // earlier; near the end more than a quarter must be.
        QCOMPARE(inkedInTail(tailStarts - 0.01), 0);
        QVERIFY(inkedInTail(animation->duration() - 0.01) > tail.size() / 4);
    }
};

QTEST_MAIN(TestAnimatedSvg)
#include "test_animated_svg.moc"
