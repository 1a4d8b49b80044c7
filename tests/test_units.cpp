/*
 * Checks three conversions without a QApplication: roundHalfEven from double to int, parseFontSize
 * from typed text to an optional point size, and parseInkColor from text to an optional colour.
 * Each data row pairs an input with the expected result. A 0 or an invalid QColor marks the rows
 * where no value may come back.
 */
#include "app/InkColor.h"
#include "app/Rounding.h"
#include "app/SizeText.h"

#include <QTest>
#include <optional>

using namespace moqian;

class TestUnits : public QObject {
    Q_OBJECT
  private slots:
    // Exact halves go to the even neighbour in both signs, so 1519.5 and 1520.5 both give 1520,
    // while 1520.51 is no tie and goes up. A value beyond int gives INT_MAX, and NaN gives 0.
    void halvesToEven_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("rounded");
        QTest::newRow("0.5") << 0.5 << 0;
        QTest::newRow("1.5") << 1.5 << 2;
        QTest::newRow("2.5") << 2.5 << 2;
        QTest::newRow("-0.5") << -0.5 << 0;
        QTest::newRow("-1.5") << -1.5 << -2;
        QTest::newRow("-2.5") << -2.5 << -2;
        QTest::newRow("1519.5") << 1519.5 << 1520;
        QTest::newRow("1520.5") << 1520.5 << 1520;
        QTest::newRow("1520.51") << 1520.51 << 1521;
        QTest::newRow("huge clamps") << 1e12 << 2147483647;
        QTest::newRow("nan") << std::nan("") << 0;
    }
    void halvesToEven() {
        QFETCH(double, value);
        QFETCH(int, rounded);
        QCOMPARE(roundHalfEven(value), rounded);
    }

    // Blanks around the number and full-width digits are accepted. Zero, negative and non-numeric
    // text, the nan and inf spellings, 99999 and 1e9 all yield no size. Because zero itself is
    // rejected, value_or(0.0) cannot confuse an accepted size with none.
    void fontSizes_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("size"); // 0: unusable
        QTest::newRow("72") << "72" << 72.0;
        QTest::newRow("blanks") << " 72 " << 72.0;
        QTest::newRow("fraction") << "48.5" << 48.5;
        QTest::newRow("full-width") << "７２" << 72.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("letters") << "abc" << 0.0;
        QTest::newRow("zero") << "0" << 0.0;
        QTest::newRow("negative") << "-5" << 0.0;
        QTest::newRow("too big") << "99999" << 0.0;
        QTest::newRow("exponent") << "1e9" << 0.0;
        QTest::newRow("nan text") << "nan" << 0.0;
        QTest::newRow("inf text") << "inf" << 0.0;
    }
    void fontSizes() {
        QFETCH(QString, text);
        QFETCH(double, size);
        const std::optional<double> parsed = parseFontSize(text);
        QCOMPARE(parsed.value_or(0.0), size);
    }

    // --color and a batch line's colour: exactly # and six hex digits, nothing a number parser
    // would also let through.
    void inkColors_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("ink");
        QTest::newRow("lower case") << "#c00000" << QColor(192, 0, 0);
        QTest::newRow("upper case") << "#ABCDEF" << QColor(0xab, 0xcd, 0xef);
        QTest::newRow("black") << "#000000" << QColor(Qt::black);
        QTest::newRow("a name") << "red" << QColor();
        QTest::newRow("five digits") << "#12345" << QColor();
        QTest::newRow("seven digits") << "#1234567" << QColor();
        QTest::newRow("no hash") << "123456" << QColor();
        QTest::newRow("blank around") << " #123456" << QColor();
        QTest::newRow("not hex") << "#12345g" << QColor();
        QTest::newRow("sign") << "#+12345" << QColor();
        QTest::newRow("hex prefix") << "#0x1234" << QColor();
        QTest::newRow("full-width digits") << "#１２３４５６" << QColor();
        QTest::newRow("three digits") << "#abc" << QColor();
        QTest::newRow("empty") << "" << QColor();
    }
    void inkColors() {
        QFETCH(QString, text);
        QFETCH(QColor, ink);
        const std::optional<QColor> parsed = parseInkColor(text);
        // Comparing has_value with isValid checks both directions: a parse must succeed exactly
        // where a valid colour is expected, and the colour is then compared only when one came
        // back.
        QCOMPARE(parsed.has_value(), ink.isValid());
        if (parsed)
            QCOMPARE(*parsed, ink);
    }
};

QTEST_APPLESS_MAIN(TestUnits)
#include "test_units.moc"
