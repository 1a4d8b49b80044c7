/*
 * Tests the pen renderer, which writes a name from per-character stroke data as runs of samples.
 * Each sample carries a position, a width, a stroke index and a part: stroke, join or tail. The
 * checks use the built stroke file: how it reads, which damaged copies it refuses, whether joins
 * and tails stay clear of other strokes, whether stroke ends taper, whether characters without
 * stroke data get a substitute face, and whether the handle from renderSignature holds every tail.
 * Shared helpers provide the styles, drawing inputs and geometry, and the crossing checks compare
 * polylines segment by segment.
 */
#include "PenStyles.h"

#include "catalog/Catalog.h"
#include "render/FontLibrary.h"
#include "render/ImageCanvas.h"
#include "render/Picture.h"
#include "render/RenderSignature.h"
#include "render/pen/PenRender.h"
#include "render/pen/PenWriter.h"
#include "render/pen/StrokeData.h"

#include <QFile>
#include <QPolygonF>
#include <QTest>
#include <QtEndian>
#include <string_view>

using namespace moqian;

// Registered so that Style and TailChoice can be used as test-data columns.
Q_DECLARE_METATYPE(moqian::Style)
Q_DECLARE_METATYPE(moqian::TailChoice)

namespace {

// Whether two segments cross at a point strictly inside both.
bool crosses(QPointF a, QPointF b, QPointF c, QPointF d) {
    // Two-dimensional cross product; its sign tells which side of one vector the other lies on.
    const auto cross = [](QPointF u, QPointF v) { return u.x() * v.y() - u.y() * v.x(); };
    // Parallel or collinear segments give a zero denominator and count as not crossing, even when
    // they overlap.
    const double den = cross(b - a, d - c);
    if (qAbs(den) < 1e-15)
        return false;
    // t and u are where the crossing falls along a→b and along c→d. Both must lie strictly between
    // 0 and 1, so segments that only touch at an end point, such as consecutive ones, never count.
    // For a=(0,0), b=(2,0), c=(1,-1), d=(1,1): den is 4, t is 0.5 and u is 0.5, so the segments
    // cross.
    const double t = cross(c - a, d - c) / den;
    const double u = cross(c - a, b - a) / den;
    return t > 0 && t < 1 && u > 0 && u < 1;
}

// The first segments of `one` and `other` that cross, as their indexes; (-1, -1) for none.
std::pair<qsizetype, qsizetype> firstCrossing(const QList<QPointF>& one,
                                              const QList<QPointF>& other) {
    // The outer loop runs over other, so the pair returned is the first by other's segment order.
    // A cheap bounding-box test skips pairs that cannot meet before the exact test runs.
    for (qsizetype j = 0; j + 1 < other.size(); ++j) {
        const QPointF c = other[j], d = other[j + 1];
        const double left = std::min(c.x(), d.x()), right = std::max(c.x(), d.x());
        const double top = std::min(c.y(), d.y()), bottom = std::max(c.y(), d.y());
        for (qsizetype i = 0; i + 1 < one.size(); ++i) {
            const QPointF a = one[i], b = one[i + 1];
            if (std::max(a.x(), b.x()) < left || std::min(a.x(), b.x()) > right ||
                std::max(a.y(), b.y()) < top || std::min(a.y(), b.y()) > bottom)
                continue;
            if (crosses(a, b, c, d))
                return {i, j};
        }
    }
    return {-1, -1};
}

// Counts pixels darker than mid-grey inside area. The area is clipped to the image, so a cell that
// is partly off the canvas counts only real pixels.
int inkedPixels(const QImage& image, const QRect& area) {
    int count = 0;
    for (int y = std::max(0, area.top()); y <= std::min(image.height() - 1, area.bottom()); ++y)
        for (int x = std::max(0, area.left()); x <= std::min(image.width() - 1, area.right()); ++x)
            count += qGray(image.pixel(x, y)) < 128;
    return count;
}

} // namespace

class PenTest : public QObject {
    Q_OBJECT

  private slots:
    // Every test reads the built stroke data, and a failure in initTestCase stops the whole run
    // with this message.
    void initTestCase() { QVERIFY2(builtStrokes(), "the build made no data/strokes.dat"); }

    void strokesReadInWritingOrder() {
        const auto strokes = builtStrokes();
        const auto ten = strokes->character(U'十');
        QVERIFY(ten);
        QCOMPARE(ten->medians.size(), 2);
        // 十: the horizontal first, written left to right; then the vertical, top to bottom.
        QVERIFY(ten->medians[0].back().x() - ten->medians[0].front().x() > 0.5);
        QVERIFY(ten->medians[1].back().y() - ten->medians[1].front().y() > 0.5);
        QCOMPARE(ten->outlines.size(), 2);
        QVERIFY(ten->outlines[0].boundingRect().contains(ten->medians[0][1]));
        // A Latin letter has no stroke entry.
        QVERIFY(!strokes->character(U'A'));
        // Every character of the pinned package: GB2312's 6763 and given names' 喆 堃 昇 彧 祎 垚.
        QCOMPARE(strokes->size(), 9574);
        for (const char32_t c : std::u32string_view(U"喆堃昇彧祎垚"))
            QVERIFY(strokes->character(c));
    }

    // Each row is the built file changed in one way, or a hand-made file; fromBytes must return
    // nothing for every one of them.
    void damagedFilesAreRefused_data() {
        QTest::addColumn<QByteArray>("bytes");
        QFile file(builtFile(QStringLiteral("data/strokes.dat")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray whole = file.readAll();
        QByteArray version = whole;
        // Only byte 8 differs from the built file, so the row checks that an unsupported version
        // is refused.
        version[8] = 2;
        QByteArray count = whole;
        // Writes an entry count of 0x7fffffff at offset 12, little-endian, far more entries than
        // the rest of the file can hold.
        qToLittleEndian<quint32>(0x7fffffff, count.data() + 12);
        // One character, 十, of one stroke without a centre line or an outline: every byte of it
        // in place, so only the missing line makes it damaged.
        QByteArray noCentreLine("MQSTROKE\x01\x00\x00\x04\x01\x00\x00\x00", 16);
        noCentreLine += qCompress(QByteArray("\x41\x53\x00\x00\x08\x00\x00\x00"
                                             "\x01\x00\x00\x00",
                                             12));
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("header only") << whole.left(16);
        QTest::newRow("truncated body") << whole.left(whole.size() / 2);
        QTest::newRow("other version") << version;
        QTest::newRow("count beyond the index") << count;
        QTest::newRow("not a stroke file") << QByteArray(4096, 'x');
        QTest::newRow("a stroke without its centre line") << noCentreLine;
    }
    void damagedFilesAreRefused() {
        QFETCH(QByteArray, bytes);
        QVERIFY(!StrokeData::fromBytes(bytes));
    }

    // The same names also feed the tail test below; they include compound surnames and
    // two-character names.
    void joinsCrossNoOtherStroke_data() {
        QTest::addColumn<QString>("name");
        for (const char* name : {"张三丰", "王小明", "欧阳娜娜", "李白", "赵丽颖", "周杰伦",
                                 "陈思思", "杨国强", "黄晶晶", "吴建国", "诸葛亮", "司马懿",
                                 "东方宇", "上官燕", "刘洋", "杨帆", "何军", "林雪"})
            QTest::newRow(name) << QString::fromUtf8(name);
    }
    void joinsCrossNoOtherStroke() {
        QFETCH(QString, name);
        // Every style is written in three variants, and every join of each one is checked against
        // the strokes near it.
        for (const Style& style : {joinedHand(), neatPen(), outlineBrush()}) {
            for (int variant = 0; variant < 3; ++variant) {
                const PenGeometry g = write(name, style, variant);
                QList<QList<QPointF>> strokes;
                QList<QList<QPointF>> joins;
                // Samples are grouped by stroke index into separate stroke and join polylines, and
                // tail samples are dropped; join k is the one that leaves stroke k.
                for (const PenRun& run : g.runs)
                    for (const PenSample& s : run) {
                        auto& into = s.part == PenPart::Join ? joins : strokes;
                        if (s.part == PenPart::Tail)
                            continue;
                        while (into.size() <= s.stroke)
                            into.append(QList<QPointF>());
                        into[s.stroke].append(s.at);
                    }
                for (int k = 0; k < joins.size(); ++k) {
                    const QList<QPointF>& join = joins[k];
                    // Away from the strokes it leaves and reaches.
                    const qsizetype cut = join.size() / 5;
                    const QRectF around =
                        QPolygonF(join).boundingRect().adjusted(-0.01, -0.01, 0.01, 0.01);
                    const QList<QPointF> middle = join.mid(cut, join.size() - 2 * cut);
                    for (int o = 0; o < strokes.size(); ++o) {
                        // Strokes k and k+1 are the ones this join connects. Strokes whose box
                        // misses the join's box cannot cross it. The 0.01 margin keeps flat,
                        // zero-height boxes from failing to intersect.
                        if (o == k || o == k + 1 ||
                            !QPolygonF(strokes[o])
                                 .boundingRect()
                                 .adjusted(-0.01, -0.01, 0.01, 0.01)
                                 .intersects(around))
                            continue;
                        QVERIFY2(firstCrossing(middle, strokes[o]).first < 0,
                                 qPrintable(QStringLiteral("%1 variant %2: the join after "
                                                           "stroke %3 crosses stroke %4")
                                                .arg(style.name)
                                                .arg(variant)
                                                .arg(k)
                                                .arg(o)));
                    }
                }
            }
        }
    }

    // Uses the same names as the join test.
    void tailsRunThroughNoCharacter_data() { joinsCrossNoOtherStroke_data(); }
    void tailsRunThroughNoCharacter() {
        QFETCH(QString, name);
        // Every style is paired with every tail choice, including Auto, in two variants; each of
        // these combinations is expected to draw some tail.
        for (const Style& style : {joinedHand(), neatPen(), outlineBrush()})
            for (const TailChoice tail :
                 {TailChoice::Auto, TailChoice::Sweep, TailChoice::Flick, TailChoice::Loop})
                for (int variant = 0; variant < 2; ++variant) {
                    const PenGeometry g = write(name, style, variant, tail);
                    QList<QPointF> tailPoints;
                    QList<QList<QPointF>> strokes;
                    for (const PenRun& run : g.runs)
                        for (const PenSample& s : run) {
                            if (s.part == PenPart::Tail)
                                tailPoints.append(s.at);
                            else if (s.part == PenPart::Stroke) {
                                while (strokes.size() <= s.stroke)
                                    strokes.append(QList<QPointF>());
                                strokes[s.stroke].append(s.at);
                            }
                        }
                    QVERIFY(!tailPoints.isEmpty());
                    // Once clear of the last stroke, which it leaves, the tail crosses no stroke.
                    const QList<QPointF> away = tailPoints.mid(tailPoints.size() / 6);
                    const QRectF around =
                        QPolygonF(away).boundingRect().adjusted(-0.01, -0.01, 0.01, 0.01);
                    // o + 1 < size leaves out the last stroke, which the tail starts from.
                    for (int o = 0; o + 1 < strokes.size(); ++o) {
                        if (!QPolygonF(strokes[o])
                                 .boundingRect()
                                 .adjusted(-0.01, -0.01, 0.01, 0.01)
                                 .intersects(around))
                            continue;
                        QVERIFY2(
                            firstCrossing(away, strokes[o]).first < 0,
                            qPrintable(QStringLiteral("%1, tail %2, variant %3: crosses stroke %4")
                                           .arg(style.name)
                                           .arg(tailChoiceName(tail))
                                           .arg(variant)
                                           .arg(o)));
                    }
                }
    }

    // With no tail, the first and last samples of each run must be narrower than three quarters of
    // that run's widest sample, for both pen styles.
    void strokeEndsThinnerThanBodies() {
        for (const Style& style : {joinedHand(), neatPen()}) {
            const PenGeometry g = write(QStringLiteral("王小明"), style, 0, TailChoice::None);
            for (const PenRun& run : g.runs) {
                double body = 0;
                for (const PenSample& s : run)
                    body = std::max(body, s.width);
                QVERIFY2(run.front().width < 0.75 * body, qPrintable(style.name));
                QVERIFY2(run.back().width < 0.75 * body, qPrintable(style.name));
            }
        }
    }

    // A Latin letter, a character outside GB2312 and a digit have no stroke data, so each is
    // expected to become the single substitute.
    void characterWithoutStrokesTakesTheSubstituteFace_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("missing");
        QTest::newRow("Latin letter") << QStringLiteral("张A丰") << QStringLiteral("A");
        QTest::newRow("outside GB2312") << QStringLiteral("张\u4DB5丰") << QStringLiteral("\u4DB5");
        QTest::newRow("digit") << QStringLiteral("王2") << QStringLiteral("2");
    }
    void characterWithoutStrokesTakesTheSubstituteFace() {
        QFETCH(QString, name);
        QFETCH(QString, missing);
        FontLibrary fonts;
        const DrawingInputs in = inputsFor(neatPen(), name);
        ImageCanvas canvas(kCanvasPixels);
        // The frame is built from the same inputs and canvas size that the render receives, so the
        // placement below lines up with the drawn picture.
        const LayoutFrame frame{canvas.sizeTwips(), in.at, in.defaultOffsetX, in.defaultOffsetY};
        const auto geometry = penGeometryFor(in, fonts);
        QVERIFY(geometry);
        QCOMPARE(geometry->substitutes.size(), 1);
        QCOMPARE(geometry->substitutes[0].text, missing);
        renderSignature(in, canvas, fonts);
        // Its slot holds ink: the substitute face drew something there.
        const SubstituteGlyph& glyph = geometry->substitutes[0];
        // penPlacement maps pen coordinates to canvas twips, and the scale turns twips into
        // pixels, so the glyph's cell lands on the pixels it was drawn in.
        const QTransform place =
            penPlacement(*geometry, in, frame) *
            QTransform::fromScale(1 / canvas.twipsPerPixel(), 1 / canvas.twipsPerPixel());
        const QRect cell = place.mapRect(glyph.cell()).toAlignedRect();
        // More than 20 dark pixels rule out a cell that was left blank.
        QVERIFY2(inkedPixels(canvas.image(), cell) > 20, qPrintable(name));
    }

    void handleHoldsTheTail_data() {
        QTest::addColumn<TailChoice>("tail");
        QTest::addColumn<Style>("style");
        QTest::newRow("style's own") << TailChoice::Auto << joinedHand();
        QTest::newRow("sweep") << TailChoice::Sweep << neatPen();
        QTest::newRow("flick") << TailChoice::Flick << joinedHand();
        QTest::newRow("loop") << TailChoice::Loop << outlineBrush();
    }
    void handleHoldsTheTail() {
        QFETCH(TailChoice, tail);
        QFETCH(Style, style);
        FontLibrary fonts;
        // Every tail sample, mapped the same way as the picture, must lie inside the handle that
        // renderSignature returns, and so must the whole ink box.
        for (const char* name : {"张三丰", "李白", "欧阳娜娜"}) {
            DrawingInputs in = inputsFor(style, QString::fromUtf8(name));
            in.tail = tail;
            ImageCanvas canvas(kCanvasPixels);
            const auto handle = renderSignature(in, canvas, fonts);
            QVERIFY(handle);
            const auto geometry = penGeometryFor(in, fonts);
            const QTransform place = penPlacement(
                *geometry, in, {canvas.sizeTwips(), in.at, in.defaultOffsetX, in.defaultOffsetY});
            int tailSamples = 0;
            for (const PenRun& run : geometry->runs)
                for (const PenSample& s : run)
                    if (s.part == PenPart::Tail) {
                        ++tailSamples;
                        QVERIFY2(handle->contains(place.map(s.at)), name);
                    }
            // More than 50 tail samples show that a tail was written at all, so the containment
            // check cannot pass on an empty tail.
            QVERIFY2(tailSamples > 50, name);
            QVERIFY(handle->contains(place.mapRect(geometry->ink.boundingRect())));
        }
    }

    // Catalog styles looked up by name, each with all three explicit tail choices; Auto must leave
    // them untailed.
    void fontStylesTakeATailOnlyWhenChosen_data() {
        QTest::addColumn<QString>("style");
        QTest::addColumn<TailChoice>("tail");
        for (const char* style : {"英文签", "行书签", "楷体"}) {
            QTest::addRow("%s sweep", style) << QString::fromUtf8(style) << TailChoice::Sweep;
            QTest::addRow("%s flick", style) << QString::fromUtf8(style) << TailChoice::Flick;
            QTest::addRow("%s loop", style) << QString::fromUtf8(style) << TailChoice::Loop;
        }
    }
    void fontStylesTakeATailOnlyWhenChosen() {
        QFETCH(QString, style);
        QFETCH(TailChoice, tail);
        const Catalog catalog = scanCatalog(builtFile(QString()));
        DrawingInputs in;
        for (const Style& each : catalog.styles)
            if (each.name == style)
                in.style = each;
        // A style missing from the catalog fails here rather than drawing with no style.
        QVERIFY(in.style);
        in.chineseName = QStringLiteral("张三丰");
        in.latinName = QStringLiteral("Zhang Sanfeng");
        in.pointSize = 36;
        FontLibrary fonts;
        // Each draw uses a fresh canvas and stores the returned handle, so the pictures and
        // handles of the different choices can be compared.
        auto draw = [&](TailChoice choice, std::optional<QRectF>& handle) {
            in.tail = choice;
            ImageCanvas canvas(kCanvasPixels);
            handle = renderSignature(in, canvas, fonts);
            return canvas.image();
        };
        std::optional<QRectF> automatic, none, tailed;
        const QImage plainPicture = draw(TailChoice::None, none);
        // For these styles, Auto draws exactly what None draws, both picture and handle.
        QCOMPARE(draw(TailChoice::Auto, automatic), plainPicture);
        QCOMPARE(automatic, none);
        const QImage tailedPicture = draw(tail, tailed);
        QVERIFY(tailed && none);
        // The tail adds ink outside the name's box, and the handle grows to hold it.
        QVERIFY(tailed->contains(*none) && *tailed != *none);
        const QRect beyond = tailed->toAlignedRect();
        const QRect name = none->toAlignedRect();
        int outside = 0;
        for (int y = 0; y < tailedPicture.height(); ++y)
            for (int x = 0; x < tailedPicture.width(); ++x) {
                // Each pixel is taken as 15 twips. Dark pixels outside the untailed name's box
                // must lie within one pixel of the tailed handle.
                const QPoint twips(x * 15, y * 15);
                if (!name.contains(twips) && qGray(tailedPicture.pixel(x, y)) < 128) {
                    ++outside;
                    QVERIFY(beyond.adjusted(-15, -15, 15, 15).contains(twips));
                }
            }
        // More than 10 such pixels show that the tail really added ink.
        QVERIFY(outside > 10);
    }

    // With TailChoice::None, the written geometry contains no tail sample at all.
    void noTailWhenNoneIsChosen() {
        const PenGeometry g = write(QStringLiteral("张三丰"), joinedHand(), 0, TailChoice::None);
        for (const PenRun& run : g.runs)
            for (const PenSample& s : run)
                QVERIFY(s.part != PenPart::Tail);
    }
};

QTEST_MAIN(PenTest)
#include "test_pen.moc"
