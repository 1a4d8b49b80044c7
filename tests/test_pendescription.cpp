// Reading a pen style's "key = value" file.
#include "catalog/PenDescription.h"

#include <QTest>
#include <functional>

using namespace moqian;

// Registers PenDescription with Qt's meta-type system so that it can serve as a QTest data column
// and be read back with QFETCH in parse.
Q_DECLARE_METATYPE(moqian::PenDescription)

namespace moqian {

// Every field, so that a failed comparison shows which one differs.
char* toString(const PenDescription& pen) {
    // QTest frees the returned char* after printing a failed comparison. The function sits in
    // namespace moqian so that argument-dependent lookup finds it for PenDescription.
    return QTest::toString(
        QStringLiteral("width %1 nib_angle %2 nib_ratio %3 hairline %4 "
                       "join_within %5 join_between %6 slant %7 rise %8 "
                       "compress %9 surname_scale %10 smoothing %11 jitter %12 "
                       "spacing %13 tail_scale %14 tail %15 body %16 "
                       "substitute '%17'")
            .arg(pen.width)
            .arg(pen.nibAngle)
            .arg(pen.nibRatio)
            .arg(pen.hairline)
            .arg(pen.joinWithin)
            .arg(pen.joinBetween)
            .arg(pen.slant)
            .arg(pen.rise)
            .arg(pen.compress)
            .arg(pen.surnameScale)
            .arg(pen.smoothing)
            .arg(pen.jitter)
            .arg(pen.spacing)
            .arg(pen.tailScale)
            .arg(tailChoiceName(pen.tail))
            .arg(QLatin1String(pen.body == PenBody::Outline ? "outline" : "centre"))
            .arg(pen.substituteFile));
}

} // namespace moqian

namespace {

// The defaults with one change.
PenDescription with(const std::function<void(PenDescription&)>& change) {
    // A default-constructed pen supplies every field that a row's text leaves unset.
    PenDescription pen;
    change(pen);
    return pen;
}

} // namespace

class TestPenDescription : public QObject {
    Q_OBJECT
  private slots:
    void parse_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<PenDescription>("pen");
        // Empty text yields the defaults, which every row built with `with` also starts from.
        QTest::newRow("empty") << "" << PenDescription{};
        // The braced values follow the key order of the text, width first and substitute last, so
        // they must match the order of the struct's fields.
        QTest::newRow("every key")
            << "width = 0.048\nnib_angle = -35\nnib_ratio = 0.5\nhairline = 0.25\n"
               "join_within = 9\njoin_between = 0.9\nslant = 15\nrise = 0.08\ncompress = 0.8\n"
               "surname_scale = 1.35\nsmoothing = 0.03\njitter = 0.02\nspacing = 0.02\n"
               "tail_scale = 1.2\ntail = loop\nbody = outline\nsubstitute = ../电脑字/楷体.dat\n"
            << PenDescription{0.048,
                              -35,
                              0.5,
                              0.25,
                              9,
                              0.9,
                              15,
                              0.08,
                              0.8,
                              1.35,
                              0.03,
                              0.02,
                              0.02,
                              1.2,
                              TailChoice::Loop,
                              PenBody::Outline,
                              "../电脑字/楷体.dat"};
        // Values out of range are clamped to the nearest bound, not rejected: width 5 becomes 0.3,
        // slant 90 becomes 45, join_within 11 becomes 10 and tail_scale 4 becomes 3.
        QTest::newRow("above the range")
            << "width = 5\nslant = 90\njoin_within = 11\ntail_scale = 4"
            << with([](PenDescription& p) {
                   p.width = 0.3;
                   p.slant = 45;
                   p.joinWithin = 10;
                   p.tailScale = 3;
               });
        // Clamped at the low end: width 0 becomes 0.005, nib_ratio -1 becomes 0.1, slant -90
        // becomes -30, compress 0.1 becomes 0.4 and spacing -1 becomes -0.3.
        QTest::newRow("below the range")
            << "width = 0\nnib_ratio = -1\nslant = -90\ncompress = 0.1\nspacing = -1"
            << with([](PenDescription& p) {
                   p.width = 0.005;
                   p.nibRatio = 0.1;
                   p.slant = -30;
                   p.compress = 0.4;
                   p.spacing = -0.3;
               });
        // Keys must match whole, so "Width2" is skipped like "colour" and only width = 0.05
        // counts.
        QTest::newRow("unknown keys") << "colour = red\nwidth = 0.05\nWidth2 = 0.07"
                                      << with([](PenDescription& p) { p.width = 0.05; });
        // A '#' starts a comment anywhere on a line, so "0.05 # the widest mark" reads as 0.05 and
        // a commented-out key changes nothing.
        QTest::newRow("comments") << "# width = 0.1\nwidth = 0.05 # the widest mark\n#\n"
                                  << with([](PenDescription& p) { p.width = 0.05; });
        // Each value here leaves its field at the default: no number, nan, inf, an overflow,
        // nothing after '=', a comma decimal or trailing characters.
        QTest::newRow("bad numbers keep the default")
            << "width = abc\nslant = nan\nrise = inf\njitter = 1e999\nspacing =\n"
               "compress = 0,9\nhairline = 0.3x"
            << PenDescription{};
        // A line with no '=', or with nothing before it, sets nothing.
        QTest::newRow("lines without an equals sign") << "width 0.05\n= 0.05\nwidth\n"
                                                      << PenDescription{};
        // Keys match in any case, blanks and tabs around key and value are trimmed, and the CR of
        // a CR LF ending is dropped.
        QTest::newRow("key case, blanks, CR LF") << "  WIDTH\t=\t0.05  \r\nSlant=20\r\n"
                                                 << with([](PenDescription& p) {
                                                        p.width = 0.05;
                                                        p.slant = 20;
                                                    });
        // A repeated key overwrites the earlier value, so the later line wins.
        QTest::newRow("the last of a repeated key")
            << "width = 0.05\nwidth = 0.06" << with([](PenDescription& p) { p.width = 0.06; });
        QTest::newRow("tail in any case")
            << "tail = Sweep" << with([](PenDescription& p) { p.tail = TailChoice::Sweep; });
        QTest::newRow("tail none")
            << "tail = none" << with([](PenDescription& p) { p.tail = TailChoice::None; });
        // An unknown tail value is ignored rather than reset: "wave" leaves the earlier flick in
        // place.
        QTest::newRow("unknown tail keeps the earlier one")
            << "tail = flick\ntail = wave"
            << with([](PenDescription& p) { p.tail = TailChoice::Flick; });
        QTest::newRow("body outline in any case")
            << "body = Outline" << with([](PenDescription& p) { p.body = PenBody::Outline; });
        // A later "centre" switches the body back, which matches the default.
        QTest::newRow("body back to centre") << "body = outline\nbody = centre" << PenDescription{};
        QTest::newRow("unknown body keeps the earlier one")
            << "body = outline\nbody = brush"
            << with([](PenDescription& p) { p.body = PenBody::Outline; });
        // Only the ends of the substitute path are trimmed; blanks and parentheses inside it stay.
        QTest::newRow("substitute keeps blanks inside")
            << "substitute =  ../电脑字/楷体(MQ Kai).dat  "
            << with([](PenDescription& p) { p.substituteFile = "../电脑字/楷体(MQ Kai).dat"; });
    }
    void parse() {
        QFETCH(QString, text);
        QFETCH(PenDescription, pen);
        // The whole struct is compared at once; on a mismatch, toString above prints every field
        // of both pens.
        QCOMPARE(parsePenDescription(text), pen);
    }
};

// QCoreApplication is enough here, since parsing paints nothing.
QTEST_GUILESS_MAIN(TestPenDescription)
#include "test_pendescription.moc"
