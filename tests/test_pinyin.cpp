/*
 * Checks that pinyinName spells Chinese names in pinyin, with the reading table and
 * compound-surname list that initTestCase loads once from the folder named by MOQIAN_BIN_DIR.
 * names runs each row of names_data through pinyinName and compares the whole string. The other
 * slots cover a surname list passed by hand and a table whose file does not exist. They also check
 * that a PinyinTable reads its file only at the first lookup and shares what it read with its
 * copies.
 */
#include "RecordingMessages.h"
#include "app/PinyinTable.h"
#include "app/ProcessValues.h"
#include "render/PinyinName.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace moqian;

// Chinese names spelt in pinyin with the generated table and compound-surname list.
class TestPinyin : public QObject {
    Q_OBJECT
    ProcessValues m_values;
    RecordingMessages m_messages;

  private slots:
    void initTestCase() {
        m_values = loadProcessValues(qEnvironmentVariable("MOQIAN_BIN_DIR"), m_messages);
        // The compound-surname rows below only test something if the list loaded; with an empty
        // list a compound surname is not kept together, as compoundSurnameFromTheList shows for
        // 张王.
        QVERIFY(!m_values.compoundSurnames.isEmpty());
    }

    void names_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("pinyin");
        // The first character is the surname and the rest is joined into one capitalised word: 张
        // gives Zhang and 三丰 gives Sanfeng.
        QTest::newRow("common") << "张三丰"
                                << "Zhang Sanfeng";
        QTest::newRow("two characters") << "李娜"
                                        << "Li Na";
        QTest::newRow("ü keeps its dots") << "吕小女"
                                          << "Lü Xiaonü";
        // The apostrophe marks where xi ends and an begins, so Xi'an is not read as the single
        // syllable xian.
        QTest::newRow("apostrophe before a vowel") << "王西安"
                                                   << "Wang Xi'an";
        // Polyphonic characters take their common reading in the given name.
        QTest::newRow("given name 乐单曾") << "王乐单曾"
                                           << "Wang Ledanceng";
        // Each of these characters is expected in its surname reading; every row is the surname
        // followed by 明 and expects that reading followed by Ming, so 单明 gives Shan Ming.
        const QList<std::pair<const char*, const char*>> surnames{
            {"单", "Shan"}, {"曾", "Zeng"}, {"解", "Xie"},  {"仇", "Qiu"},   {"区", "Ou"},
            {"朴", "Piao"}, {"查", "Zha"},  {"盖", "Ge"},   {"翟", "Zhai"},  {"乐", "Yue"},
            {"缪", "Miao"}, {"秘", "Bi"},   {"折", "She"},  {"员", "Yun"},   {"覃", "Qin"},
            {"谌", "Chen"}, {"沈", "Shen"}, {"召", "Shao"}, {"种", "Chong"}, {"那", "Na"},
            {"任", "Ren"},  {"华", "Hua"},  {"纪", "Ji"},   {"繁", "Po"},    {"尉", "Wei"}};
        for (const auto& [surname, reading] : surnames)
            QTest::addRow("surname %s", surname)
                << QString::fromUtf8(surname) + "明" << QString::fromUtf8(reading) + " Ming";
        QTest::newRow("欧阳") << "欧阳娜娜"
                              << "Ouyang Nana";
        QTest::newRow("尉迟") << "尉迟恭"
                              << "Yuchi Gong";
        QTest::newRow("万俟") << "万俟明"
                              << "Moqi Ming";
        QTest::newRow("长孙") << "长孙无忌"
                              << "Zhangsun Wuji";
        QTest::newRow("澹台") << "澹台明月"
                              << "Tantai Mingyue";
        QTest::newRow("令狐") << "令狐冲"
                              << "Linghu Chong";
        QTest::newRow("宇文") << "宇文化及"
                              << "Yuwen Huaji";
        // In the compound surname 单于 the row expects Chan, where the single-surname row above
        // expects Shan for the same character.
        QTest::newRow("单于") << "单于明"
                              << "Chanyu Ming";
        QTest::newRow("上官 and an apostrophe") << "上官婉儿"
                                                << "Shangguan Wan'er";
        QTest::newRow("compound surname alone") << "诸葛"
                                                << "Zhuge";
        // Given names beyond GB2312 read like any other.
        const QList<std::pair<const char*, const char*>> beyondGb2312{
            {"张喆", "Zhang Zhe"},  {"李玥", "Li Yue"},         {"王珺", "Wang Jun"},
            {"赵堃", "Zhao Kun"},   {"陈昇", "Chen Sheng"},     {"刘彧", "Liu Yu"},
            {"周祎", "Zhou Yi"},    {"孙垚", "Sun Yao"},        {"林晞", "Lin Xi"},
            {"钱赟", "Qian Yun"},   {"何翀", "He Chong"},       {"吴暐", "Wu Wei"},
            {"郑璟", "Zheng Jing"}, {"张喆明", "Zhang Zheming"}};
        for (const auto& [name, reading] : beyondGb2312)
            QTest::addRow("beyond GB2312: %s", name)
                << QString::fromUtf8(name) << QString::fromUtf8(reading);
        // A character outside the Basic Multilingual Plane is a surrogate pair in a QString and
        // must still be looked up as one character.
        QTest::newRow("beyond the BMP") << "王\U00020000明"
                                        << "Wang Heming";
        // A character the table has no reading for is left out, never drawn in a Latin face
        // that lacks it.
        QTest::newRow("no reading") << "王\U00020002明"
                                    << "Wang Ming";
        QTest::newRow("nothing readable") << "\U00020002"
                                          << "";
        QTest::newRow("Latin after") << "张Tom"
                                     << "Zhang Tom";
        QTest::newRow("Latin before") << "Anna 李"
                                      << "Anna Li";
        // Each switch between Chinese and Latin starts a new word, so 娜 after Nana becomes its own
        // word, Na.
        QTest::newRow("Latin inside") << "欧阳Nana娜"
                                      << "Ouyang Nana Na";
        QTest::newRow("Latin as typed") << "mcDonald-O'Neil"
                                        << "mcDonald-O'Neil";
        QTest::newRow("spaces and a dot") << " 张 三·丰 "
                                          << "Zhang San Feng";
        QTest::newRow("empty") << ""
                               << "";
    }
    void names() {
        QFETCH(QString, name);
        QFETCH(QString, pinyin);
        QCOMPARE(pinyinName(name, m_values.pinyin, m_values.compoundSurnames), pinyin);
    }

    // A compound surname added to data/fuxing.dat reads as one surname too.
    void compoundSurnameFromTheList() {
        // The list text has a leading space, a part after ->, and a CRLF line end, and 张王 must
        // still be taken as one surname.
        const QString list = QStringLiteral(" 张王->\uE000\r\n");
        QCOMPARE(pinyinName(QStringLiteral("张王三丰"), m_values.pinyin, list),
                 QStringLiteral("Zhangwang Sanfeng"));
        // With an empty list only 张 is the surname, so 王三丰 joins into the given name.
        QCOMPARE(pinyinName(QStringLiteral("张王三丰"), m_values.pinyin, {}),
                 QStringLiteral("Zhang Wangsanfeng"));
    }

    // Without a table (data/pinyin.dat gone) only the Latin letters remain.
    void noTable() {
        const PinyinTable none(QStringLiteral("/nonexistent/pinyin.dat"));
        QCOMPARE(pinyinName(QStringLiteral("张三丰"), none, {}), QString());
        QCOMPARE(pinyinName(QStringLiteral("张Tom"), none, {}), QStringLiteral("Tom"));
    }

    // The file is read at the first reading asked for, not when the table is made (start-up),
    // and copies share what was read.
    void readOnFirstUse() {
        QTemporaryDir dir;
        const QString path = dir.filePath("pinyin.dat");
        // The table is made before its file exists, so it can only have read the file later, at a
        // lookup.
        const PinyinTable table(path);
        const PinyinTable copy = table;
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write("zhang 张章\nfeng 丰\n") > 0);
        file.close();
        QCOMPARE(copy.reading(U'张'), QStringLiteral("zhang"));
        // Once the file is gone the original table still answers, so it uses what the copy's
        // lookup read rather than opening the file again.
        QVERIFY(file.remove());
        QCOMPARE(table.reading(U'丰'), QStringLiteral("feng"));
        QCOMPARE(table.reading(U'A'), QString());
    }
};

QTEST_MAIN(TestPinyin)
#include "test_pinyin.moc"
