#include "catalog/Catalog.h"
#include "catalog/StyleRules.h"
#include "render/FaceNames.h"
#include "render/SignatureChoices.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace moqian;

namespace {

// A program folder laid out from relative paths; names ending in "/" are folders.
QString makeAppDir(QTemporaryDir& dir, const QStringList& entries) {
    const QString root = dir.path() + "/";
    for (const QString& entry : entries) {
        if (entry.endsWith('/')) {
            QDir().mkpath(root + entry);
            continue;
        }
        QDir().mkpath(QFileInfo(root + entry).path());
        QFile file(root + entry);
        file.open(QIODevice::WriteOnly);
    }
    return root;
}

} // namespace

class TestCatalog : public QObject {
    Q_OBJECT
  private slots:
    void scanBuildsTablesInNameOrder() {
        QTemporaryDir dir;
        const QString app = makeAppDir(
            dir, {"fonts/公文签/gwq1.dat", "fonts/公文签/gwq2.dat", "fonts/公文签/gwq3.dat",
                  "fonts/b style/xyz1.dat", "fonts/A style/ab", "fonts/empty/",
                  "fonts/.hidden/h1.dat", "fonts/stray.dat", "fonts/电脑字/B(y).dat",
                  "fonts/电脑字/A(x).dat", "images/3-wood.jpg", "images/12-a.b.png",
                  "images/a-b-c.bmp", "images/plain.jpg", "images/.hidden.jpg", "images/sub/"});
        const Catalog c = scanCatalog(app);
        QCOMPARE(c.styleNames, (QStringList{"A style", "b style", "empty", "公文签", "A", "B"}));
        QCOMPARE(c.FontTable[0], app + "fonts/A style/ab");
        QCOMPARE(c.FontTable[1], app + "fonts/b style/xyz");
        QCOMPARE(c.FontTable[2], app + "fonts/empty/");
        QCOMPARE(c.FontTable[3], app + "fonts/公文签/gwq");
        QCOMPARE(c.FontTable[4], app + "fonts/电脑字/A(x).dat");
        QCOMPARE(c.FontTable[5], app + "fonts/电脑字/B(y).dat");
        QVERIFY(c.FontTable[6].isEmpty());
        QCOMPARE(c.ComputerFontList, QStringLiteral(",A,B,"));
        QCOMPARE(c.backgroundNames, (QStringList{"a", "wood", "b-c", "plain"}));
        QCOMPARE(c.BackgroundTable[1], app + "images/3-wood.jpg");
    }

    void listTexts_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("text");
        QTest::newRow("number") << "3-wood.jpg"
                                << "wood";
        QTest::newRow("dot in name") << "12-a.b.png"
                                     << "a";
        QTest::newRow("two dashes") << "a-b-c.bmp"
                                    << "b-c";
        QTest::newRow("no dash") << "plain.jpg"
                                 << "plain";
        QTest::newRow("chinese") << "2-宣纸.jpg"
                                 << "宣纸";
    }
    void listTexts() {
        QFETCH(QString, file);
        QFETCH(QString, text);
        QCOMPARE(backgroundListText(file), text);
    }

    void computerFontNames_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("display");
        QTest::newRow("face") << "行书(XYZ Font).dat"
                              << "行书";
        QTest::newRow("last paren") << "篆印体(a)(b).dat"
                                    << "篆印体(a)";
        QTest::newRow("no paren") << "myfont.dat"
                                  << "myfont";
        QTest::newRow("no paren no dot") << "myfont"
                                         << "myfont";
    }
    void computerFontNames() {
        QFETCH(QString, file);
        QFETCH(QString, display);
        QCOMPARE(computerFontDisplayName(file), display);
    }

    void faceNames_data() {
        QTest::addColumn<QString>("location");
        QTest::addColumn<bool>("single");
        QTest::addColumn<QString>("face");
        QTest::newRow("face") << "/a/fonts/电脑字/行书(XYZ Font).dat" << true << "XYZ Font";
        QTest::newRow("capital DAT") << "/a/fonts/电脑字/行书(XYZ).DAT" << true << "XYZ";
        QTest::newRow("no paren") << "/a/fonts/电脑字/plain.dat" << true
                                  << "/a/fonts/电脑字/plain.dat";
        QTest::newRow("no paren but close") << "/a/b)c/plain.dat" << true << "/a/b";
        QTest::newRow("folder") << "/a/fonts/公文签/gwq" << false << "";
        QTest::newRow("datx") << "/a/fonts/x.datx" << false << "";
    }
    void faceNames() {
        QFETCH(QString, location);
        QFETCH(bool, single);
        QFETCH(QString, face);
        QCOMPARE(isSingleFileLocation(location), single);
        if (single)
            QCOMPARE(singleFileFaceName(location), face);
    }

    void pieceFaceName() {
        QCOMPARE(moqian::pieceFaceName("/a/fonts/公文签/gwq2.dat"), QStringLiteral("gwq2"));
        QCOMPARE(moqian::pieceFaceName("/a/my.fonts/s/ab.c2.dat"), QStringLiteral("ab"));
    }

    void nineteenSizes() {
        const QStringList sizes = sizeList();
        QCOMPARE(sizes.size(), 19);
        QCOMPARE(sizes.first(), QStringLiteral("8"));
        QCOMPARE(sizes.at(11), QStringLiteral("72"));
        QCOMPARE(sizes.last(), QStringLiteral("190"));
        QVERIFY(!sizes.contains("205"));
    }

    void defaults_data() {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("background");
        QTest::newRow("usual") << QStringList{"fonts/乙/", "fonts/公文签/", "images/1-a.jpg",
                                              "images/2-b.jpg", "images/3-c.jpg"}
                               << 1 << 1;
        QTest::newRow("no 公文签, one picture")
            << QStringList{"fonts/甲/", "images/1-a.jpg"} << 0 << 0;
        QTest::newRow("nothing at all") << QStringList{} << -1 << -1;
    }
    void defaults() {
        QFETCH(QStringList, entries);
        QFETCH(int, style);
        QFETCH(int, background);
        QTemporaryDir dir;
        const Defaults d = defaultsFor(scanCatalog(makeAppDir(dir, entries)));
        QCOMPARE(d.styleIndex, style);
        QCOMPARE(d.backgroundIndex, background);
        QCOMPARE(d.sizeText, QStringLiteral("72"));
        QCOMPARE(d.inkColor, 0u);
    }

    void moreThanTheTableHoldsKeepsTheFirst() {
        QTemporaryDir dir;
        QStringList entries;
        for (int i = 0; i < 1003; ++i)
            entries << QStringLiteral("fonts/s%1/").arg(i, 4, 10, QLatin1Char('0'));
        entries << "fonts/电脑字/z(z).dat";
        const Catalog c = scanCatalog(makeAppDir(dir, entries));
        QCOMPARE(c.styleNames.size(), kTableSlots);
        QCOMPARE(c.styleNames.last(), QStringLiteral("s1000"));
        QCOMPARE(c.ComputerFontList, QStringLiteral(","));
    }

    void missingFoldersGiveEmptyLists() {
        const Catalog c = scanCatalog("/nonexistent-moqian-folder/");
        QVERIFY(c.styleNames.isEmpty());
        QVERIFY(c.backgroundNames.isEmpty());
        QCOMPARE(c.ComputerFontList, QStringLiteral(","));
    }

    void styleRules_data() {
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("sizeBefore");
        QTest::addColumn<QString>("sizeAfter");
        QTest::addColumn<uint>("ink");
        QTest::newRow("seal caps 72") << "篆印体"
                                      << "72"
                                      << "48" << 192u;
        QTest::newRow("intaglio keeps 36") << "篆印体-阴文"
                                           << "36"
                                           << "36" << 0xFFFFFFu;
        QTest::newRow("other caps 100") << "公文签"
                                        << "100"
                                        << "72" << 0u;
        QTest::newRow("typed 60 stays") << "公文签"
                                        << "60"
                                        << "60" << 0u;
        QTest::newRow("英文签2") << "英文签2"
                                 << "100"
                                 << "72" << 0u;
        QTest::newRow("英文签 before seal") << "篆印体英文签"
                                            << "72"
                                            << "72" << 0u;
        QTest::newRow("毛体") << "毛体"
                              << "190"
                              << "72" << 0u;
        QTest::newRow("48 under 48") << "篆印体"
                                     << "48"
                                     << "48" << 192u;
        QTest::newRow("48.5 becomes 48") << "篆印体"
                                         << "48.5"
                                         << "48" << 192u;
        QTest::newRow("not a number stays") << "篆印体"
                                            << "abc"
                                            << "abc" << 192u;
        QTest::newRow("blanks ignored") << "篆印体"
                                        << " 7 2"
                                        << "48" << 192u;
        QTest::newRow("exact names only") << "篆印体 "
                                          << "72"
                                          << "72" << 0u;
    }
    void styleRules() {
        QFETCH(QString, style);
        QFETCH(QString, sizeBefore);
        QFETCH(QString, sizeAfter);
        QFETCH(uint, ink);
        const StyleRule rule = styleRuleFor(style);
        QCOMPARE(cappedSizeText(sizeBefore, rule.sizeCap), sizeAfter);
        QCOMPARE(rule.inkColor, ink);
    }
};

QTEST_GUILESS_MAIN(TestCatalog)
#include "test_catalog.moc"
