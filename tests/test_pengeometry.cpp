// The pen's written name is pinned and independent of who asks first: the generator, the ink,
// the substitutes' measure and the cache of written names.
#include "PenStyles.h"

#include "render/FontLibrary.h"
#include "render/Picture.h"
#include "render/pen/PenRandom.h"
#include "render/pen/PenRender.h"

#include <QTest>
#include <cmath>

using namespace moqian;

Q_DECLARE_METATYPE(moqian::Style)

namespace {

// The ink's points on the grid the writer snaps them to, hashed (FNV-1a).
quint64 fingerprint(const QPainterPath& ink) {
    quint64 hash = 14695981039346656037ull;
    for (int i = 0; i < ink.elementCount(); ++i) {
        const QPainterPath::Element e = ink.elementAt(i);
        for (const double v : {e.x, e.y}) {
            hash ^= quint64(std::llround(v * 16384));
            hash *= 1099511628211ull;
        }
    }
    return hash;
}

} // namespace

class PenGeometryTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { QVERIFY2(builtStrokes(), "the build made no data/strokes.dat"); }

    // The generator's numbers are pinned: another generator, or another way of making a seed,
    // would write every name differently.
    void generatorIsPinned() {
        PenRandom zero(0);
        QCOMPARE(zero.next(), 0xe220a8397b1dcdafull);
        QCOMPARE(zero.next(), 0x6e789e6aa1b965f4ull);
        QCOMPARE(zero.next(), 0x06c45d188009454full);
        const std::uint64_t seed =
            PenRandom::seedOf({QStringLiteral("张三丰"), QStringLiteral("连笔签"), "0"});
        QCOMPARE(seed, 0xdcd0f6224c06e692ull);
        QCOMPARE(
            PenRandom::seedOf({QStringLiteral("张三丰"), QStringLiteral("连笔签"), "0", "tail"}),
            0x563d6257d15cfaa1ull);
        PenRandom named(seed);
        QCOMPARE(named.unit(), 0.6532362894898535);
        QCOMPARE(named.gaussian(1), 1.3511081461959582);
    }

    // The same request writes the same ink on every run and platform: the ink is pinned (a
    // deliberate change to the pen shows here, with the new figures in the message).
    void sameRequestSameInk_data() {
        QTest::addColumn<Style>("style");
        QTest::addColumn<int>("points");
        QTest::addColumn<quint64>("pinned");
        QTest::newRow("joined") << joinedHand() << 2985 << quint64(0xfb6b6cb05429ee17);
        QTest::newRow("neat") << neatPen() << 2073 << quint64(0x2bec7ac6bd01017f);
        QTest::newRow("brush") << outlineBrush() << 1741 << quint64(0x220f079000eef3f8);
    }
    void sameRequestSameInk() {
        QFETCH(Style, style);
        QFETCH(int, points);
        QFETCH(quint64, pinned);
        const PenGeometry first = write(QStringLiteral("张三丰"), style);
        QVERIFY2(first.ink.elementCount() == points && fingerprint(first.ink) == pinned,
                 qPrintable(QStringLiteral("%1 points, fingerprint 0x%2")
                                .arg(first.ink.elementCount())
                                .arg(fingerprint(first.ink), 0, 16)));
        // Another variant is another way of writing it.
        QVERIFY(fingerprint(write(QStringLiteral("张三丰"), style, 1).ink) != pinned);
        FontLibrary fonts;
        DrawingInputs in = inputsFor(style, QStringLiteral("张三丰"));
        const QImage picture = renderPicture(in, fonts, {});
        in.variant = 1;
        QVERIFY(renderPicture(in, fonts, {}) != picture);
    }

    // A name with a character in the substitute face is laid out alike whichever canvas draws
    // it first: the face's advance does not follow that canvas's density.
    void substituteMeasuredAlikeOnEveryCanvas() {
        FontLibrary fonts;
        QList<double> advances;
        for (const double scale : {3.0, 1.0, 2.0, 1.5}) {
            DrawingInputs in = inputsFor(neatPen(), QStringLiteral("张W丰"));
            in.variant = 40 + int(scale * 2); // a name this process has not written yet
            renderPicture(in, fonts, {scale, false});
            const auto geometry = penGeometryFor(in, fonts);
            QVERIFY(geometry && geometry->substitutes.size() == 1);
            const SubstituteGlyph& glyph = geometry->substitutes[0];
            advances.append(glyph.width / glyph.size);
        }
        QVERIFY(advances[0] > 0.3);
        for (const double advance : advances)
            QCOMPARE(advance, advances[0]);
    }

    // A drawing that differs in anything that decides the written name is written anew; the
    // same drawing again is the one written before.
    void anyDifferenceWritesTheNameAnew_data() {
        QTest::addColumn<QString>("description");
        QTest::addColumn<int>("variant");
        QTest::addColumn<QString>("face");
        const QString kai = QStringLiteral("MQ Kai");
        for (const char* line :
             {"width = 0.05", "nib_angle = 10", "nib_ratio = 0.9", "hairline = 0.4",
              "join_within = 1", "join_between = 0.5", "slant = 5", "rise = 0.1", "compress = 0.9",
              "surname_scale = 1.1", "smoothing = 0.05", "jitter = 0.03", "spacing = 0.1",
              "tail_scale = 1.5", "tail = loop", "body = outline", "substitute = other.ttf"})
            QTest::newRow(line) << QString::fromUtf8(line) << 0 << kai;
        QTest::newRow("variant") << QString() << 1 << kai;
        QTest::newRow("substitute face") << QString() << 0 << QStringLiteral("MQ Hei");
    }
    void anyDifferenceWritesTheNameAnew() {
        QFETCH(QString, description);
        QFETCH(int, variant);
        QFETCH(QString, face);
        FontLibrary fonts;
        const DrawingInputs in = inputsFor(neatPen(), QStringLiteral("张W丰"));
        const auto written = penGeometryFor(in, fonts);
        QVERIFY(written);
        QCOMPARE(penGeometryFor(in, fonts), written);
        DrawingInputs other = in;
        other.style->pen = parsePenDescription(QStringLiteral("tail = sweep\n") + description);
        other.style->faces = QStringList{face};
        other.variant = variant;
        QVERIFY(penGeometryFor(other, fonts) != written);
    }
};

QTEST_MAIN(PenGeometryTest)
#include "test_pengeometry.moc"
