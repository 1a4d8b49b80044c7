/*
 * Checks how a name is split into three pieces and how a seal name is completed and laid into four
 * cells. The Chinese splitter takes a list of compound surnames, each entry a space, the surname,
 * an arrow and one character to put in its place. A matched compound becomes that one character as
 * the first piece; otherwise the first character is the first piece, the last character the third,
 * and everything between them the second. The Latin splitter cuts the same way by characters, with
 * no list, and the seal checks read sealCells from what sealName returned.
 */
#include "render/NameSplit.h"

#include <QTest>

using namespace moqian;

namespace {
// Entries are separated by CRLF and each starts with a space; the characters after the arrows are
// private-use code points, so an expected first piece can only have come from the list.
const QString kList = QStringLiteral(" 欧阳->\uE000\r\n 司马->\uE001\r\n 上官->\uE002");
// The joined character of the first entry, expected as the first piece of every name that starts
// with that compound.
const QString J = QStringLiteral("\uE000");
} // namespace

class TestNameSplit : public QObject {
    Q_OBJECT
  private slots:
    // Rows run from one character up to five, with and without a compound. For 欧阳甲乙丙 the compound
    // becomes J, 丙 is the third piece and 甲乙 the second, so a compound fills the first piece just
    // as a one-character surname does.
    void chinese_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("s1");
        QTest::addColumn<QString>("s2");
        QTest::addColumn<QString>("s3");
        QTest::newRow("compound n=2") << "欧阳" << J << ""
                                      << "";
        QTest::newRow("compound n=3") << "欧阳某" << J << ""
                                      << "某";
        QTest::newRow("compound n=4") << "欧阳某某" << J << "某"
                                      << "某";
        QTest::newRow("compound n=5") << "欧阳甲乙丙" << J << "甲乙"
                                      << "丙";
        QTest::newRow("second entry") << "司马迁"
                                      << "\uE001"
                                      << ""
                                      << "迁";
        QTest::newRow("n=1") << "张"
                             << "张"
                             << ""
                             << "";
        QTest::newRow("n=2") << "张三"
                             << "张"
                             << ""
                             << "三";
        QTest::newRow("n=3") << "张三丰"
                             << "张"
                             << "三"
                             << "丰";
        QTest::newRow("n=4") << "张三丰乙"
                             << "张"
                             << "三丰"
                             << "乙";
        QTest::newRow("n=5") << "张甲乙丙丁"
                             << "张"
                             << "甲乙丙"
                             << "丁";
        // Only the two characters together, in order, match an entry; one character of a compound,
        // or the pair reversed, is split as an ordinary name.
        QTest::newRow("surname alone is not enough") << "欧"
                                                     << "欧"
                                                     << ""
                                                     << "";
        QTest::newRow("reversed pair") << "阳欧"
                                       << "阳"
                                       << ""
                                       << "欧";
        // Characters outside the BMP take two UTF-16 units each, so the split must count code
        // points: 𠀀𪚥 is two characters, not four.
        QTest::newRow("astral hanzi stay whole") << "𠀀𪚥"
                                                 << "𠀀"
                                                 << ""
                                                 << "𪚥";
        QTest::newRow("astral n=3") << "𠀀a𪚥"
                                    << "𠀀"
                                    << "a"
                                    << "𪚥";
    }
    void chinese() {
        QFETCH(QString, name);
        QFETCH(QString, s1);
        QFETCH(QString, s2);
        QFETCH(QString, s3);
        QCOMPARE(splitChineseName(name, kList), (Pieces{s1, s2, s3}));
    }

    // With no list no compound is known, so 欧阳某某 splits like any four-character name: first
    // character, middle two, last.
    void emptyListMeansNoCompound() {
        QCOMPARE(splitChineseName(QStringLiteral("欧阳某某"), QString()),
                 (Pieces{"欧", "阳某", "某"}));
    }

    // An entry cut short at the end of the file gives an empty first piece, never a read past it.
    void entryWithoutJoinedCharacter_data() {
        QTest::addColumn<QString>("list");
        QTest::newRow("nothing after dash") << QStringLiteral(" 上官-");
        QTest::newRow("one after dash") << QStringLiteral(" 上官->");
    }
    // Both cut-short forms still match 上官 and remove it from the name, while the first piece stays
    // empty; the remaining 某某 give the second and third pieces.
    void entryWithoutJoinedCharacter() {
        QFETCH(QString, list);
        QCOMPARE(splitChineseName(QStringLiteral("上官某某"), list), (Pieces{"", "某", "某"}));
    }

    // joinedCharacter must return the whole code point after the arrow, both surrogate halves, not
    // only the first UTF-16 unit.
    void joinedCharacterOutsideBmp() {
        const QString list = QStringLiteral(" 欧阳->𠀀");
        QCOMPARE(joinedCharacter(QStringLiteral("欧阳某"), list), QStringLiteral("𠀀"));
    }

    // Latin names follow the same first, middle, last rule by character. An empty name gives three
    // empty pieces, and a space inside the middle is kept: Li Lei gives L, "i Le", i.
    void latin_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("s1");
        QTest::addColumn<QString>("s2");
        QTest::addColumn<QString>("s3");
        QTest::newRow("n=0") << ""
                             << ""
                             << ""
                             << "";
        QTest::newRow("n=1") << "S"
                             << "S"
                             << ""
                             << "";
        QTest::newRow("n=2") << "Al"
                             << "A"
                             << ""
                             << "l";
        QTest::newRow("n=3") << "Bob"
                             << "B"
                             << "o"
                             << "b";
        QTest::newRow("Smith") << "Smith"
                               << "S"
                               << "mit"
                               << "h";
        QTest::newRow("space kept") << "Li Lei"
                                    << "L"
                                    << "i Le"
                                    << "i";
    }
    void latin() {
        QFETCH(QString, name);
        QFETCH(QString, s1);
        QFETCH(QString, s2);
        QFETCH(QString, s3);
        QCOMPARE(splitLatinName(name), (Pieces{s1, s2, s3}));
    }

    // sealName pads a name towards four characters: two gain 之印, three gain 印, four stay as they
    // are, and one, five or none come back unchanged with four empty cells. The characters fill
    // the right column top to bottom and then the left, so 张三之印 puts 张 top-right, 三 bottom-right,
    // 之 top-left and 印 bottom-left.
    void seal_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("completed");
        QTest::addColumn<QStringList>("cells"); // top-left, top-right, bottom-left, bottom-right
        QTest::newRow("1") << "张"
                           << "张" << QStringList{"", "", "", ""};
        QTest::newRow("2") << "张三"
                           << "张三之印" << QStringList{"之", "张", "印", "三"};
        QTest::newRow("3 compound untouched") << "欧阳某"
                                              << "欧阳某印" << QStringList{"某", "欧", "印", "阳"};
        QTest::newRow("4") << "甲乙丙丁"
                           << "甲乙丙丁" << QStringList{"丙", "甲", "丁", "乙"};
        QTest::newRow("5") << "甲乙丙丁戊"
                           << "甲乙丙丁戊" << QStringList{"", "", "", ""};
        QTest::newRow("empty") << ""
                               << "" << QStringList{"", "", "", ""};
        QTest::newRow("astral 2") << "𠀀𪚥"
                                  << "𠀀𪚥之印" << QStringList{"之", "𠀀", "印", "𪚥"};
    }
    void seal() {
        QFETCH(QString, name);
        QFETCH(QString, completed);
        QFETCH(QStringList, cells);
        QCOMPARE(sealName(name), completed);
        // Cells are taken from the completed name, so the layout is checked on sealName's output
        // rather than on the raw input.
        const auto got = sealCells(sealName(name));
        QCOMPARE((QStringList{got[0], got[1], got[2], got[3]}), cells);
    }
};

// No QApplication is created, because these functions need no GUI objects.
QTEST_APPLESS_MAIN(TestNameSplit)
#include "test_namesplit.moc"
