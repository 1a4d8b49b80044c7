/*
 * Tests how the app folder is scanned into a catalog of styles and backgrounds, and the naming,
 * sizing and default rules built on that scan. Each scanning test builds a throwaway app folder in
 * a QTemporaryDir with makeAppDir, where entries ending in a slash stand for folders. It then runs
 * scanCatalog on the path that call returns and compares the resulting styles or backgrounds with
 * expected lists. Each `_data` slot fills a table whose columns the slot of the same name fetches
 * row by row. The helpers writeFile and describe let pen tests add a pen.txt after the folder
 * exists and compare styles as single strings.
 */
#include "AppFolder.h"
#include "Unprivileged.h"
#include "catalog/Catalog.h"
#include "catalog/FileNames.h"
#include "catalog/StyleRules.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace moqian;

namespace {

// Makes the parent folders first, so a pen file can land in a folder the entry list never named. A
// failing QVERIFY here returns only from this helper, though QTest still records the failure.
void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // An empty array writes 0 bytes and passes, which the "an empty pen file" row relies on.
    QCOMPARE(file.write(bytes), bytes.size());
}

// "name kind", and for a pen style its substitute font (relative to fonts/) and face.
QString describe(const Style& style, const QString& app) {
    // Built once per process; a kind missing from this table would print as an empty word, because
    // QHash::value returns a default-constructed string.
    static const QHash<StyleKind, QString> kinds{
        {StyleKind::ThreeFont, "three"},       {StyleKind::English, "english"},
        {StyleKind::Plain, "plain"},           {StyleKind::Seal, "seal"},
        {StyleKind::SealIntaglio, "intaglio"}, {StyleKind::Pen, "pen"},
        {StyleKind::Silent, "silent"}};
    // For example "连笔签 pen" before any files or faces are added.
    QString text = style.name + " " + kinds.value(style.kind);
    // Only pen styles append their files and faces, so every other style compares by name and kind
    // alone.
    if (style.kind == StyleKind::Pen) {
        for (const QString& file : style.files)
            text += " " + QString(file).remove(app + "fonts/");
        for (const QString& face : style.faces)
            text += " " + face;
    }
    return text;
}

// The substitute is written relative to the pen folder, so "../" from fonts/连笔签/ reaches the file
// kKai names.
const QByteArray kKaiLine = "substitute = ../电脑字/楷体(MQ Kai).dat\n";
const QString kKai = "fonts/电脑字/楷体(MQ Kai).dat";

} // namespace

// The `_data` tables are the place to add cases; each row name shows up in QTest's failure output.
class TestCatalog : public QObject {
    Q_OBJECT
  private slots:
    // Which styles fonts/ offers and in which order: folders by name (case folded, then exact),
    // then the files of 电脑字 by file name.
    void styleList_data() {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QStringList>("names");
        // "A" and "a" fold to the same key, and the exact comparison then puts "A" first; folded
        // "b" sorts before "b2".
        QTest::newRow("case folded, then exact")
            << QStringList{"fonts/b/", "fonts/A/", "fonts/a/", "fonts/B2/"}
            << QStringList{"A", "a", "b", "B2"};
        // The computer fonts come after every folder even though "z" would sort after them, and
        // they are listed without their parenthesised face.
        QTest::newRow("computer fonts after the folders")
            << QStringList{"fonts/电脑字/B(y).dat", "fonts/电脑字/A(x).dat", "fonts/z/"}
            << QStringList{"z", "A", "B"};
        // The 电脑字 folder only holds computer fonts and is not listed itself.
        QTest::newRow("电脑字 itself is no style") << QStringList{"fonts/电脑字/"} << QStringList{};
        QTest::newRow("hidden folders and stray files skipped")
            << QStringList{"fonts/.hidden/h1.dat", "fonts/stray.dat", "fonts/s/"}
            << QStringList{"s"};
        QTest::newRow("an empty folder is a style")
            << QStringList{"fonts/empty/"} << QStringList{"empty"};
        // A missing fonts folder gives an empty list rather than a failure.
        QTest::newRow("no fonts folder") << QStringList{"images/1-a.jpg"} << QStringList{};
    }
    void styleList() {
        QFETCH(QStringList, entries);
        QFETCH(QStringList, names);
        QTemporaryDir dir;
        // styleNames gives the names in catalog order, which is the order checked here.
        QCOMPARE(scanCatalog(makeAppDir(dir, entries)).styleNames(), names);
    }

    // A folder style always draws with three pieces, named after its first file's first three
    // characters, whether or not they are all there.
    void folderStylePieces_data() {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("prefix");
        QTest::newRow("all three") << QStringList{"gwq1.dat", "gwq2.dat", "gwq3.dat"} << "gwq";
        QTest::newRow("only the first") << QStringList{"xyz1.dat"} << "xyz";
        // List order folds case, so "Aaa9.dat" comes before "zzz1.dat" and gives the prefix.
        QTest::newRow("first in list order") << QStringList{"zzz1.dat", "Aaa9.dat"} << "Aaa";
        // A name shorter than three characters gives the whole name as the prefix, extension or
        // not.
        QTest::newRow("short name") << QStringList{"ab"} << "ab";
        QTest::newRow("hanzi") << QStringList{"墨签体1.dat"} << "墨签体";
        // With no files the prefix is empty, so the expected pieces are "1.dat", "2.dat" and
        // "3.dat".
        QTest::newRow("empty folder") << QStringList{} << "";
    }
    void folderStylePieces() {
        QFETCH(QStringList, files);
        QFETCH(QString, prefix);
        QTemporaryDir dir;
        // The folder entry is listed explicitly so the empty-folder row still creates fonts/s/.
        QStringList entries{"fonts/s/"};
        for (const QString& file : files)
            entries << "fonts/s/" + file;
        const QString app = makeAppDir(dir, entries);
        const Catalog c = scanCatalog(app);
        QCOMPARE(c.styles.size(), 1);
        // For prefix "gwq" this yields app + "fonts/s/gwq1.dat" through gwq3.dat, all three
        // whether or not they exist.
        const QString piece = app + "fonts/s/" + prefix + "%1.dat";
        QCOMPARE(c.styles[0].files, (QStringList{piece.arg(1), piece.arg(2), piece.arg(3)}));
        // Faces are the piece names without ".dat".
        QCOMPARE(c.styles[0].faces, (QStringList{prefix + "1", prefix + "2", prefix + "3"}));
    }

    // A computer font is one style drawn from its own file, in the face its name gives.
    void computerFontIsItsFile() {
        QTemporaryDir dir;
        const QString app = makeAppDir(dir, {"fonts/电脑字/行书(XYZ Font).dat"});
        const Catalog c = scanCatalog(app);
        QCOMPARE(c.styles.size(), 1);
        QCOMPARE(c.styles[0].files, QStringList{app + "fonts/电脑字/行书(XYZ Font).dat"});
        // The face is the text inside the parentheses, while the style's name is the text before
        // them.
        QCOMPARE(c.styles[0].faces, QStringList{"XYZ Font"});
    }

    // The background list: the pictures of images/ by file name, each shown without its number
    // and extension, each pointing at its picture.
    void backgroundList_data() {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("by file name") << QStringList{"images/3-wood.jpg", "images/12-a.b.png",
                                                     "images/a-b-c.bmp", "images/plain.jpg"}
                                      << QStringList{"a", "wood", "b-c", "plain"};
        QTest::newRow("hidden files and folders skipped")
            << QStringList{"images/.hidden.jpg", "images/sub/", "images/1-宣纸.jpg"}
            << QStringList{"宣纸"};
        QTest::newRow("no images folder") << QStringList{"fonts/s/"} << QStringList{};
    }
    void backgroundList() {
        QFETCH(QStringList, entries);
        QFETCH(QStringList, names);
        QTemporaryDir dir;
        const QString app = makeAppDir(dir, entries);
        const Catalog c = scanCatalog(app);
        QCOMPARE(c.backgroundNames(), names);
        for (const Background& background : c.backgrounds) {
            // Every path must be a real file under images/, and its name must match
            // backgroundListText, which ties the list to the helper checked in listTexts.
            QVERIFY2(QFileInfo(background.path).isFile(), qPrintable(background.path));
            QVERIFY(background.path.startsWith(app + "images/"));
            QCOMPARE(backgroundListText(QFileInfo(background.path).fileName()), background.name);
        }
    }

    // The kind of each style is decided once, by the scan, from the names on disk.
    void scanDecidesKinds() {
        QTemporaryDir dir;
        const QString app =
            makeAppDir(dir, {"fonts/公文签/gwq1.dat", "fonts/我的英文签/en1.dat",
                             "fonts/楷体/k1.dat", "fonts/电脑字/楷体(MQ Kai).dat",
                             "fonts/电脑字/我的英文签(E).dat", "fonts/电脑字/篆印体(S).dat",
                             "fonts/电脑字/篆印体-阴文(S).DAT", "fonts/电脑字/其他.ttf"});
        // Kinds are gathered as lists because a folder and a computer font can share a name.
        // Folders come first in the catalog, so each list gives the folder's kind before the
        // computer font's.
        QHash<QString, QList<StyleKind>> kinds;
        for (const Style& style : scanCatalog(app).styles)
            kinds[style.name] << style.kind;
        QCOMPARE(kinds["公文签"], QList<StyleKind>{StyleKind::ThreeFont});
        // A folder bearing a one-font style's name draws nothing, unless it draws the Latin name.
        QCOMPARE(kinds["楷体"], (QList<StyleKind>{StyleKind::Silent, StyleKind::Plain}));
        // The folder is English, while the computer font of the same name is a plain one-font
        // style.
        QCOMPARE(kinds["我的英文签"], (QList<StyleKind>{StyleKind::English, StyleKind::Plain}));
        QCOMPARE(kinds["篆印体"], QList<StyleKind>{StyleKind::Seal});
        // The capital ".DAT" is still accepted.
        QCOMPARE(kinds["篆印体-阴文"], QList<StyleKind>{StyleKind::SealIntaglio});
        // A .ttf file in 电脑字 is still listed, named by its base name, but as Silent.
        QCOMPARE(kinds["其他"], QList<StyleKind>{StyleKind::Silent});
    }

    // A folder holding pen.txt writes from the stroke data, and is offered only where it can.
    void penStyles_data() {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("penFile");
        QTest::addColumn<QByteArray>("penText");
        QTest::addColumn<QStringList>("styles");
        // The stroke file plus the Kai computer font: everything a pen style with a substitute
        // needs.
        const QStringList usual{"data/strokes.dat", kKai};
        const QString penFile = "fonts/连笔签/pen.txt";
        // The pen folder comes before the computer font, as folders do in styleList.
        const QStringList listed{"连笔签 pen 电脑字/楷体(MQ Kai).dat MQ Kai", "楷体 plain"};
        QTest::newRow("with the stroke file") << usual << penFile << kKaiLine << listed;
        QTest::newRow("without the stroke file")
            << QStringList{kKai} << penFile << kKaiLine << QStringList{"楷体 plain"};
        QTest::newRow("a folder for the stroke file")
            << QStringList{"data/strokes.dat/", kKai} << penFile << kKaiLine
            << QStringList{"楷体 plain"};
        // The strokes still write; the gallery tells of the missing font as for any style.
        QTest::newRow("substitute missing")
            << QStringList{"data/strokes.dat"} << penFile << kKaiLine
            << QStringList{"连笔签 pen 电脑字/楷体(MQ Kai).dat MQ Kai"};
        // A pen file naming no substitute gives a pen style with no files or faces, so describe
        // prints just the name and kind.
        QTest::newRow("no substitute named") << usual << penFile << QByteArray("width = 0.05\n")
                                             << QStringList{"连笔签 pen", "楷体 plain"};
        QTest::newRow("Windows separators, byte-order mark, CR LF")
            << usual << penFile
            << QByteArray("\xEF\xBB\xBFsubstitute = ..\\电脑字\\楷体(MQ Kai).dat\r\n") << listed;
        QTest::newRow("an empty pen file")
            << usual << penFile << QByteArray() << QStringList{"连笔签 pen", "楷体 plain"};
        QTest::newRow("64 KB") << usual << penFile
                               << kKaiLine + QByteArray(64 * 1024 - kKaiLine.size(), '#') << listed;
        QTest::newRow("over 64 KB is no pen file")
            << usual << penFile << kKaiLine + QByteArray(64 * 1024 - kKaiLine.size() + 1, '#')
            << QStringList{"楷体 plain"};
        // The pen file says more than the folder's name does.
        QTest::newRow("named like a computer font")
            << usual << "fonts/楷体/pen.txt" << kKaiLine
            << QStringList{"楷体 pen 电脑字/楷体(MQ Kai).dat MQ Kai", "楷体 plain"};
        QTest::newRow("named like an English style")
            << QStringList{"data/strokes.dat", kKai, "fonts/钢笔英文签/en1.dat"}
            << "fonts/钢笔英文签/pen.txt" << kKaiLine
            << QStringList{"钢笔英文签 pen 电脑字/楷体(MQ Kai).dat MQ Kai", "楷体 plain"};
        // The match is case-sensitive, so "Pen.txt" is an ordinary file and the folder becomes a
        // three-font style.
        QTest::newRow("exact name only") << usual << "fonts/连笔签/Pen.txt" << kKaiLine
                                         << QStringList{"连笔签 three", "楷体 plain"};
    }
    void penStyles() {
        QFETCH(QStringList, entries);
        QFETCH(QString, penFile);
        QFETCH(QByteArray, penText);
        QFETCH(QStringList, styles);
        QTemporaryDir dir;
        const QString app = makeAppDir(dir, entries);
        // Written after makeAppDir, into a folder that writeFile creates.
        writeFile(app + penFile, penText);
        const Catalog c = scanCatalog(app);
        QStringList described;
        for (const Style& style : c.styles)
            described << describe(style, app);
        QCOMPARE(described, styles);
        // Every pen style points at the app's stroke file, including the one whose substitute is
        // missing.
        for (const Style& style : c.styles)
            if (style.kind == StyleKind::Pen)
                QCOMPARE(style.strokeFile, app + "data/strokes.dat");
    }

    // What the pen file says reaches the style.
    void penFileIsRead() {
        QTemporaryDir dir;
        const QString app = makeAppDir(dir, {"data/strokes.dat"});
        // A comment line and three keys, read as one text.
        const QByteArray text = "# a neat pen\nwidth = 0.05\ntail = sweep\nbody = outline\n";
        writeFile(app + "fonts/商务签/pen.txt", text);
        const Catalog c = scanCatalog(app);
        QCOMPARE(c.styles.size(), 1);
        // Comparing with parsePenDescription on the same UTF-8 text checks that the scan passes
        // the file on whole. The width line then checks the parse itself.
        QCOMPARE(c.styles[0].pen, parsePenDescription(QString::fromUtf8(text)));
        QCOMPARE(c.styles[0].pen.width, 0.05);
    }

    // A pen file that cannot be read leaves its folder out, rather than offering a style that
    // cannot write or one that draws with fonts the folder does not hold.
    void unreadablePenFileLeavesTheFolderOut() {
        MOQIAN_RERUN_UNPRIVILEGED("unreadablePenFileLeavesTheFolderOut")
        QTemporaryDir dir;
        const QString app = makeAppDir(dir, {"data/strokes.dat", "fonts/公文签/gwq1.dat"});
        writeFile(app + "fonts/连笔签/pen.txt", kKaiLine);
        // Clearing every permission makes the file unreadable; 公文签 is still listed, so the scan
        // carries on past the failure.
        QVERIFY(QFile::setPermissions(app + "fonts/连笔签/pen.txt", QFileDevice::Permissions()));
        QCOMPARE(scanCatalog(app).styleNames(), QStringList{"公文签"});
    }

    void listTexts_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("text");
        QTest::newRow("number") << "3-wood.jpg"
                                << "wood";
        QTest::newRow("dot in name") << "12-a.b.png"
                                     << "a";
        // Only the first dash ends the number, so later dashes stay in the text.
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
        // The cut is at the last open parenthesis, so earlier ones stay in the name.
        QTest::newRow("last paren") << "篆印体(a)(b).dat"
                                    << "篆印体(a)";
        QTest::newRow("no paren") << "myfont.dat"
                                  << "myfont";
        // Without a parenthesis only the extension goes, and without a dot the name is kept whole.
        QTest::newRow("no paren no dot") << "myfont"
                                         << "myfont";
    }
    void computerFontNames() {
        QFETCH(QString, file);
        QFETCH(QString, display);
        QCOMPARE(computerFontDisplayName(file), display);
    }

    void faceNames_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("single");
        QTest::addColumn<QString>("face");
        QTest::newRow("face") << "行书(XYZ Font).dat" << true << "XYZ Font";
        QTest::newRow("capital DAT") << "行书(XYZ).DAT" << true << "XYZ";
        // With no parenthesis the face is the whole file name, extension included.
        QTest::newRow("no paren") << "plain.dat" << true << "plain.dat";
        // A lone closing parenthesis ends the face, giving "b".
        QTest::newRow("no paren but close") << "b)c.dat" << true << "b";
        // ".datx" is not a font file, so its face is never asked for.
        QTest::newRow("datx") << "x.datx" << false << "";
    }
    void faceNames() {
        QFETCH(QString, file);
        QFETCH(bool, single);
        QFETCH(QString, face);
        QCOMPARE(isFontFileName(file), single);
        if (single)
            QCOMPARE(computerFontFaceName(file), face);
    }

    void pieceFaceName() {
        QCOMPARE(moqian::pieceFaceName("/a/fonts/公文签/gwq2.dat"), QStringLiteral("gwq2"));
        // Only the file part counts: "ab.c2.dat" is cut at its first dot, and the dot in
        // "my.fonts" is ignored.
        QCOMPARE(moqian::pieceFaceName("/a/my.fonts/s/ab.c2.dat"), QStringLiteral("ab"));
    }

    void nineteenSizes() {
        const QStringList sizes = sizeList();
        // The list runs from "8" to "190" with "72" at index 11, and "205" is not in it.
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
        // 乙 sorts before 公文签, so the default style 公文签 is at index 1; with three pictures the
        // default background is index 1.
        QTest::newRow("usual") << QStringList{"fonts/乙/", "fonts/公文签/", "images/1-a.jpg",
                                              "images/2-b.jpg", "images/3-c.jpg"}
                               << 1 << 1;
        // Without 公文签 the first style is chosen, and a single picture is index 0.
        QTest::newRow("no 公文签, one picture")
            << QStringList{"fonts/甲/", "images/1-a.jpg"} << 0 << 0;
        // An empty catalog gives -1 for both.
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
        // The size and ink defaults do not depend on the catalog.
        QCOMPARE(d.sizeText, QStringLiteral("72"));
        QCOMPARE(d.ink, QColor(Qt::black));
    }

    void moreThanTheTableHoldsKeepsTheFirst() {
        QTemporaryDir dir;
        QStringList entries;
        // Zero-padded names sort in numeric order, s0000 to s1002, ahead of the computer font.
        for (int i = 0; i < 1003; ++i)
            entries << QStringLiteral("fonts/s%1/").arg(i, 4, 10, QLatin1Char('0'));
        entries << "fonts/电脑字/z(z).dat";
        const Catalog c = scanCatalog(makeAppDir(dir, entries));
        // The last kept entry is s1000, the 1001st folder, so the cap keeps the leading entries
        // and drops the rest, the computer font among them.
        QCOMPARE(c.styles.size(), kMaxListEntries);
        QCOMPARE(c.styles.last().name, QStringLiteral("s1000"));
    }

    void missingFoldersGiveEmptyLists() {
        // A folder that does not exist yields empty lists, not an error.
        const Catalog c = scanCatalog("/nonexistent-moqian-folder/");
        QVERIFY(c.styles.isEmpty());
        QVERIFY(c.backgrounds.isEmpty());
    }

    // Choosing a style caps the size and sets the ink by the kind the scan gave the entry on disk.
    void styleRules_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("sizeBefore");
        QTest::addColumn<QString>("sizeAfter");
        QTest::addColumn<QColor>("ink");
        // Seal styles cap the size at 48 and use red ink.
        QTest::newRow("seal caps 72")
            << QStringLiteral("fonts/电脑字/篆印体(S).dat") << QStringLiteral("72")
            << QStringLiteral("48") << QColor(192, 0, 0);
        // Intaglio seals draw in white and leave 36 as it is.
        QTest::newRow("intaglio keeps 36")
            << QStringLiteral("fonts/电脑字/篆印体-阴文(S).dat") << QStringLiteral("36")
            << QStringLiteral("36") << QColor(Qt::white);
        // Other kinds cap at 72 in black; a size under the cap, as in the next row, stays as
        // typed.
        QTest::newRow("other caps 100")
            << QStringLiteral("fonts/公文签/gwq1.dat") << QStringLiteral("100")
            << QStringLiteral("72") << QColor(Qt::black);
        QTest::newRow("typed 60 stays")
            << QStringLiteral("fonts/公文签/gwq1.dat") << QStringLiteral("60")
            << QStringLiteral("60") << QColor(Qt::black);
        QTest::newRow("英文签2") << QStringLiteral("fonts/英文签2/abc1.dat")
                                 << QStringLiteral("100") << QStringLiteral("72")
                                 << QColor(Qt::black);
        // A folder whose name holds both 篆印体 and 英文签 counts as English and follows the usual rule.
        QTest::newRow("英文签 before seal")
            << QStringLiteral("fonts/篆印体英文签/abc1.dat") << QStringLiteral("72")
            << QStringLiteral("72") << QColor(Qt::black);
        // Seal kinds come only from computer fonts, so a folder named 篆印体 is an ordinary style.
        QTest::newRow("a seal-named folder is no seal")
            << QStringLiteral("fonts/篆印体/abc1.dat") << QStringLiteral("72")
            << QStringLiteral("72") << QColor(Qt::black);
        QTest::newRow("毛体") << QStringLiteral("fonts/电脑字/毛体(m).dat") << QStringLiteral("190")
                              << QStringLiteral("72") << QColor(Qt::black);
        QTest::newRow("48 under 48")
            << QStringLiteral("fonts/电脑字/篆印体(S).dat") << QStringLiteral("48")
            << QStringLiteral("48") << QColor(192, 0, 0);
        // "1e3" reads as 1000 and is capped to 48, and "48.5" is cut down to 48.
        QTest::newRow("1e3 is a thousand")
            << QStringLiteral("fonts/电脑字/篆印体(S).dat") << QStringLiteral("1e3")
            << QStringLiteral("48") << QColor(192, 0, 0);
        QTest::newRow("48.5 becomes 48")
            << QStringLiteral("fonts/电脑字/篆印体(S).dat") << QStringLiteral("48.5")
            << QStringLiteral("48") << QColor(192, 0, 0);
        // Text that is not a number is left untouched, while spaces are removed first, so " 7 2"
        // reads as 72.
        QTest::newRow("not a number stays")
            << QStringLiteral("fonts/电脑字/篆印体(S).dat") << QStringLiteral("abc")
            << QStringLiteral("abc") << QColor(192, 0, 0);
        QTest::newRow("blanks ignored")
            << QStringLiteral("fonts/电脑字/篆印体(S).dat") << QStringLiteral(" 7 2")
            << QStringLiteral("48") << QColor(192, 0, 0);
        // The space before the parenthesis makes the name "篆印体 ", which is no seal.
        QTest::newRow("exact names only")
            << QStringLiteral("fonts/电脑字/篆印体 (S).dat") << QStringLiteral("72")
            << QStringLiteral("72") << QColor(Qt::black);
        QTest::newRow("pen caps 100")
            << QStringLiteral("fonts/连笔签/pen.txt") << QStringLiteral("100")
            << QStringLiteral("72") << QColor(Qt::black);
    }
    void styleRules() {
        QFETCH(QString, entry);
        QFETCH(QString, sizeBefore);
        QFETCH(QString, sizeAfter);
        QFETCH(QColor, ink);
        QTemporaryDir dir;
        // The stroke file is added so the pen row gives a pen style; every row should yield
        // exactly one style.
        const Catalog c = scanCatalog(makeAppDir(dir, {entry, "data/strokes.dat"}));
        QCOMPARE(c.styles.size(), 1);
        // The rule depends only on the kind the scan assigned.
        const StyleRule rule = styleRuleFor(c.styles.first().kind);
        QCOMPARE(cappedSizeText(sizeBefore, rule.sizeCap), sizeAfter);
        QCOMPARE(rule.ink, ink);
    }
};

QTEST_GUILESS_MAIN(TestCatalog)
#include "test_catalog.moc"
