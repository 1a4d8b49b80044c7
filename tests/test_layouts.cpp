/*
 * Checks where renderSignature places each piece of a signature on a recording canvas, and which
 * font files it holds while doing so. Each test builds DrawingInputs with one of three helpers:
 * one-font, three-font folder or seal. It then sets widths or heights on FakeCanvas and renders
 * through Run. Finally it compares the canvas's print log, the returned handle rectangle and the
 * FakeFonts register and unregister calls. For the one-font and three-font layouts the numbers
 * show a default left of (5700 − total width)/2 − 250 and a default top of (3800 − height)/2 −
 * 500.
 */
#include "FakeCanvas.h"
#include "render/RenderSignature.h"

#include <QRegularExpression>

#include <QTest>

using namespace moqian;

// Lets DrawingInputs travel through QTest data columns and QFETCH in eachUseHoldsItsOwnFileAlone.
Q_DECLARE_METATYPE(DrawingInputs)

namespace {

// A prefix, not a file: folderInputs appends 1.dat, 2.dat and 3.dat to it to form the three font
// files.
const QString kFolder = QStringLiteral("/app/fonts/公文签/gwq");
const QString kPlainFile = QStringLiteral("/app/fonts/电脑字/楷体(MQ Kai).dat");
const QString kSealFile = QStringLiteral("/app/fonts/电脑字/篆印体(MQ Seal).dat");

DrawingInputs plainInputs(const QString& name) {
    DrawingInputs in;
    // Files and faces are parallel lists, where entry k of faces names the family held in entry k
    // of files; eachUseHoldsItsOwnFileAlone relies on this to map a face back to its file.
    in.style = Style{QStringLiteral("楷体"), StyleKind::Plain, {kPlainFile}, {"MQ Kai"}};
    in.chineseName = name;
    in.pointSize = 72;
    return in;
}

// Starts from the plain inputs, so point size 72 carries over; en matters only for the English
// kind.
DrawingInputs folderInputs(StyleKind kind, const QString& cn, const QString& en = {}) {
    DrawingInputs in = plainInputs(cn);
    in.style = Style{QStringLiteral("公文签"),
                     kind,
                     {kFolder + "1.dat", kFolder + "2.dat", kFolder + "3.dat"},
                     {"gwq1", "gwq2", "gwq3"}};
    in.latinName = en;
    // Surname table of "surname->glyph" lines with leading spaces and CRLF endings;
    // compoundSurnameDrawsJoinedGlyphInFirstFont shows 欧阳 replaced by its glyph as one piece.
    in.compoundSurnames = QStringLiteral(" 欧阳->\uE000\r\n 司马->\uE001");
    return in;
}

DrawingInputs sealInputs(StyleKind kind, const QString& name) {
    DrawingInputs in = plainInputs(name);
    in.style = Style{QStringLiteral("篆印体"), kind, {kSealFile}, {"MQ Seal"}};
    return in;
}

// Gives each rendering its own fake canvas and font library so logs never mix between cases;
// handle stays empty when renderSignature returns no rectangle.
struct Run {
    FakeCanvas canvas;
    FakeFonts fonts;
    std::optional<QRectF> handle;
    // Takes the inputs by value, so the placement is set on a copy and the caller's inputs can be
    // reused.
    void render(const TextPlacement& at, DrawingInputs in) {
        in.at = at;
        handle = renderSignature(in, canvas, fonts);
    }
};

} // namespace

class TestLayouts : public QObject {
    Q_OBJECT
  private slots:
    // Clearing and the background come first in the log, before any text; the point size and ink
    // reach the canvas unchanged.
    void preparationOrder() {
        Run run;
        DrawingInputs in = plainInputs(QStringLiteral("张"));
        in.backgroundPath = QStringLiteral("/app/images/2-paper.jpg");
        in.ink = QColor(192, 0, 0);
        run.render({}, in);
        QCOMPARE(run.canvas.log.mid(0, 2),
                 (QStringList{"clear", "background /app/images/2-paper.jpg"}));
        QCOMPARE(run.canvas.drawnFonts.first().pointSize, 72.0);
        QCOMPARE(run.canvas.drawnInks.first(), QColor(192, 0, 0));
    }

    // With the default width of 720, left = (5700 − 3·720)/2 − 250 = 1520 and top = (3800 − 720)/2
    // − 500 = 1040. Characters step 520, overlapping by 200, so width = 3·720 − 2·200 = 1760. The
    // file is registered once and released once.
    void plainWorkedExample() {
        Run run;
        run.render({}, plainInputs(QStringLiteral("张三丰")));
        QCOMPARE(run.canvas.prints(),
                 (QStringList{"print 张 @1520,1040 in MQ Kai", "print 三 @2040,1040 in MQ Kai",
                              "print 丰 @2560,1040 in MQ Kai"}));
        QCOMPARE(run.handle->left(), 1520.0);
        QCOMPARE(run.handle->top(), 1040.0);
        QCOMPARE(run.handle->width(), 1760.0);
        QCOMPARE(run.handle->height(), 720.0);
        QCOMPARE(run.fonts.calls,
                 (QStringList{"register " + kPlainFile, "unregister " + kPlainFile}));
    }

    void plainGivenYCentresX() {
        Run run;
        // Only y is given; x is still centred to 1520, as in the worked example.
        run.render({std::nullopt, 300}, plainInputs(QStringLiteral("张三丰")));
        QCOMPARE(run.canvas.prints().first(), QStringLiteral("print 张 @1520,300 in MQ Kai"));
        QCOMPARE(run.handle->top(), 300.0);
    }

    void plainOneCharacter() {
        Run run;
        run.render({}, plainInputs(QStringLiteral("张")));
        // One character: (5700 − 720)/2 − 250 = 2240, and width 720 with no overlap.
        QCOMPARE(run.canvas.prints(), QStringList{"print 张 @2240,1040 in MQ Kai"});
        QCOMPARE(run.handle->width(), 720.0);
    }

    void plainEmptyNameStillPlacesOverlay() {
        Run run;
        // With no characters the width works out to 0·720 − (−1)·200 = 200 and left to 5700/2 −
        // 250 = 2600; a handle is still returned.
        run.render({}, plainInputs(QString()));
        QVERIFY(run.handle);
        QCOMPARE(run.handle->width(), 200.0);
        QCOMPARE(run.handle->height(), 720.0);
        QCOMPARE(run.handle->left(), 2600.0);
    }

    // Halves go to the even neighbour: (5700 - 3*725)/2 - 250 = 1512.5 → 1512 and
    // (5700 - 727)/2 - 250 = 2236.5 → 2236, where rounding away from zero would go up.
    void plainRoundsHalvesToEven() {
        Run run;
        run.canvas.defaultCharWidth = 725;
        run.render({}, plainInputs(QStringLiteral("张三丰")));
        QCOMPARE(run.canvas.prints().first(), QStringLiteral("print 张 @1512,1040 in MQ Kai"));
        // A separate Run, so the 727 case gets a fresh canvas and log.
        Run odd;
        odd.canvas.defaultCharWidth = 727;
        odd.render({}, plainInputs(QStringLiteral("张")));
        QCOMPARE(odd.canvas.prints().first(), QStringLiteral("print 张 @2236,1040 in MQ Kai"));
    }

    void plainNarrowCharactersStepBack() {
        Run run;
        run.canvas.defaultCharWidth = 150;
        // 150-wide characters step back under the 200 overlap: the second starts at 100 + 150 −
        // 200 = 50, left of the first.
        run.render(TextPlacement::at(100, 100), plainInputs(QStringLiteral("一二")));
        QCOMPARE(run.canvas.prints(),
                 (QStringList{"print 一 @100,100 in MQ Kai", "print 二 @50,100 in MQ Kai"}));
    }

    void threeFontWorkedExample() {
        Run run;
        // Two characters take the first and third fonts, and pieces abut with no overlap: left =
        // (5700 − 1700)/2 − 250 = 1750, and the second starts at 1750 + 900.
        run.canvas.charWidths = {{"张", 900}, {"三", 800}};
        run.render({}, folderInputs(StyleKind::ThreeFont, QStringLiteral("张三")));
        QCOMPARE(run.canvas.prints(),
                 (QStringList{"print 张 @1750,1040 in gwq1", "print 三 @2650,1040 in gwq3"}));
        QCOMPARE(run.handle->left(), 1750.0);
        QCOMPARE(run.handle->width(), 1700.0);
    }

    void threeFontGivenPosition() {
        Run run;
        run.canvas.charWidths = {{"甲", 500}, {"乙", 600}, {"丙", 700}};
        // The given position is used as is, and each piece starts where the last ended: 100, 100 +
        // 500, 600 + 600, for a width of 1800.
        run.render(TextPlacement::at(100, 200),
                   folderInputs(StyleKind::ThreeFont, QStringLiteral("甲乙丙")));
        QCOMPARE(run.canvas.prints(),
                 (QStringList{"print 甲 @100,200 in gwq1", "print 乙 @600,200 in gwq2",
                              "print 丙 @1200,200 in gwq3"}));
        QCOMPARE(run.handle->left(), 100.0);
        QCOMPARE(run.handle->top(), 200.0);
        QCOMPARE(run.handle->width(), 1800.0);
    }

    // Each piece is centred by its own height, measured in the face selected just before it.
    void threeFontDefaultYPerPiece() {
        Run run;
        // For 乙, (3800 − 1000)/2 − 500 = 900; for 丙, (3800 − 800)/2 − 500 = 1000. The handle
        // height is gwq3's 600.
        run.canvas.faceHeights = {{"gwq1", 1000}, {"gwq2", 800}, {"gwq3", 600}};
        run.render({}, folderInputs(StyleKind::ThreeFont, QStringLiteral("甲乙丙")));
        // 甲 measured after the gwq3 pass: (3800-600)/2-500; 乙 after gwq1; 丙 after gwq2.
        QCOMPARE(run.canvas.prints(),
                 (QStringList{"print 甲 @1520,1100 in gwq1", "print 乙 @2240,900 in gwq2",
                              "print 丙 @2960,1000 in gwq3"}));
        QCOMPARE(run.handle->height(), 600.0);
    }

    // Four characters become three pieces, so 某某 get the second and third fonts at the default 720
    // step.
    void compoundSurnameDrawsJoinedGlyphInFirstFont() {
        Run run;
        run.render({}, folderInputs(StyleKind::ThreeFont, QStringLiteral("欧阳某某")));
        QCOMPARE(run.canvas.prints(),
                 (QStringList{"print \uE000 @1520,1040 in gwq1", "print 某 @2240,1040 in gwq2",
                              "print 某 @2960,1040 in gwq3"}));
    }

    // Every measurement and every drawing happens with its own font's file in use and no other:
    // a drawing holds one file at a time, which the shared font library relies on, and gives
    // every file back by the end.
    void eachUseHoldsItsOwnFileAlone_data() {
        QTest::addColumn<DrawingInputs>("in");
        QTest::newRow("three fonts")
            << folderInputs(StyleKind::ThreeFont, QStringLiteral("张三丰"));
        QTest::newRow("compound surname")
            << folderInputs(StyleKind::ThreeFont, QStringLiteral("欧阳某某"));
        QTest::newRow("two characters")
            << folderInputs(StyleKind::ThreeFont, QStringLiteral("张三"));
        QTest::newRow("English") << folderInputs(StyleKind::English, {}, QStringLiteral("Smith"));
        QTest::newRow("plain") << plainInputs(QStringLiteral("张三丰"));
        // The seal row uses four characters, the count for which seal draws text.
        QTest::newRow("seal") << sealInputs(StyleKind::Seal, QStringLiteral("欧阳娜娜"));
    }
    void eachUseHoldsItsOwnFileAlone() {
        QFETCH(DrawingInputs, in);
        QHash<QString, QString> fileOfFace;
        // Maps each face to its file so the callback can name the one file that must be in use.
        for (int k = 0; k < in.style->files.size(); ++k)
            fileOfFace[in.style->faces[k]] = in.style->files[k];
        Run run;
        int seen = 0;
        // Runs on each measurement or drawing; inUse must hold exactly that font's file.
        run.canvas.onFontUse = [&](const FontDescription& font) {
            ++seen;
            QCOMPARE(run.fonts.inUse(), QStringList{fileOfFace.value(font.family)});
        };
        run.render({}, in);
        // seen > 0 makes sure the checks inside the callback actually ran.
        QVERIFY(seen > 0);
        // balanced: every register was matched by an unregister.
        QVERIFY(run.fonts.balanced());
    }

    void emptyChineseNameLeavesOverlay() {
        Run run;
        // Unlike the plain layout, three fonts with no Chinese name clear the canvas, return no
        // handle and register no font.
        run.render({}, folderInputs(StyleKind::ThreeFont, QString()));
        QVERIFY(run.canvas.cleared);
        QVERIFY(run.canvas.prints().isEmpty());
        QVERIFY(!run.handle);
        QVERIFY(run.fonts.calls.isEmpty());
    }

    void englishTwoLettersNeverTouchesSecondFont() {
        Run run;
        run.render({},
                   folderInputs(StyleKind::English, QStringLiteral("张三"), QStringLiteral("Al")));
        QCOMPARE(run.canvas.prints().size(), 2);
        // Two letters go to the first and third fonts, so the second file is never registered.
        QVERIFY(!run.fonts.calls.join('|').contains("2.dat"));
        QVERIFY(run.fonts.balanced());
    }

    void englishSmithInThreeFonts() {
        Run run;
        run.render({}, folderInputs(StyleKind::English, QString(), QStringLiteral("Smith")));
        // Smith splits into first letter, middle and last letter: S at (5700 − 3600)/2 − 250 =
        // 800, mit at 800 + 720, and h at 1520 + 3·720 = 3680.
        QCOMPARE(run.canvas.prints(),
                 (QStringList{"print S @800,1040 in gwq1", "print mit @1520,1040 in gwq2",
                              "print h @3680,1040 in gwq3"}));
    }

    void englishEmptyNameDrawsNothing() {
        Run run;
        // At this level the English kind draws from latinName alone; a Chinese name does not stand
        // in for it.
        run.render({}, folderInputs(StyleKind::English, QStringLiteral("张三"), QString()));
        QVERIFY(run.canvas.prints().isEmpty());
        QVERIFY(!run.handle);
    }

    // A folder that bears a one-font style's name draws nothing (the catalogue decides the kind).
    void silentStyleDrawsNothing() {
        Run run;
        run.render({}, folderInputs(StyleKind::Silent, QStringLiteral("张三")));
        QVERIFY(run.canvas.cleared);
        QVERIFY(run.canvas.prints().isEmpty());
        QVERIFY(!run.handle);
        QVERIFY(run.fonts.calls.isEmpty());
    }

    void sealWorkedExample() {
        Run run;
        // Cells are 960 square, so the 2×2 grid is 1920 each way. The frame starts 100 left of and
        // 60 above the grid (1040, 460) and ends at its right and bottom edges (3060, 2440). Two
        // characters gain 之 and 印: the right column reads 张 over 三, the left 之 over 印. Prints go
        // row by row, left to right.
        run.canvas.defaultCharWidth = run.canvas.lineHeightAll = 960;
        run.render({}, sealInputs(StyleKind::Seal, QStringLiteral("张三")));
        QCOMPARE(run.canvas.log.filter("outline").join(""),
                 QStringLiteral("outline 1040,460-3060,2440 color #c00000"));
        QCOMPARE(run.canvas.prints(),
                 (QStringList{"print 之 @1140,520 in MQ Seal", "print 张 @2100,520 in MQ Seal",
                              "print 印 @1140,1480 in MQ Seal", "print 三 @2100,1480 in MQ Seal"}));
        QCOMPARE(run.handle->left(), 1140.0);
        QCOMPARE(run.handle->top(), 520.0);
        QCOMPARE(run.handle->width(), 1920.0);
        QCOMPARE(run.handle->height(), 1920.0);
        // The frame goes down before any character.
        QVERIFY(run.canvas.log.indexOf(QRegularExpression("outline.*")) <
                run.canvas.log.indexOf(QRegularExpression("print.*")));
        QVERIFY(run.fonts.balanced());
    }

    void sealIntaglioIsFilledAndGivenPosition() {
        Run run;
        run.canvas.defaultCharWidth = run.canvas.lineHeightAll = 960;
        // The given position sets the grid's top-left, and the block keeps the same margins: 400 =
        // 500 − 100 and 640 = 700 − 60. 丙 prints first because the third character heads the left
        // column.
        run.render(TextPlacement::at(500, 700),
                   sealInputs(StyleKind::SealIntaglio, QStringLiteral("甲乙丙丁")));
        QCOMPARE(run.canvas.log.filter("block").join(""),
                 QStringLiteral("block 400,640-2420,2620 color #c00000"));
        QCOMPARE(run.canvas.prints().first(), QStringLiteral("print 丙 @500,700 in MQ Seal"));
    }

    void sealWithoutFourCharactersDrawsFrameOnly_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("one") << QStringLiteral("张");
        QTest::newRow("five") << QStringLiteral("甲乙丙丁戊");
    }
    // One or five characters draw no text, yet the frame and the handle remain.
    void sealWithoutFourCharactersDrawsFrameOnly() {
        QFETCH(QString, name);
        Run run;
        run.render({}, sealInputs(StyleKind::Seal, name));
        QVERIFY(run.canvas.prints().isEmpty());
        QCOMPARE(run.canvas.log.filter("outline").size(), 1);
        QVERIFY(run.handle);
    }

    void sealEmptyNameHasZeroWidthCells() {
        Run run;
        // With an empty name the cells have no width, and the handle height of 1440 is two rows of
        // 720.
        run.render({}, sealInputs(StyleKind::Seal, QString()));
        QCOMPARE(run.handle->width(), 0.0);
        QCOMPARE(run.handle->height(), 1440.0);
    }

    void noStyleDrawsBackgroundOnly() {
        Run run;
        // A default DrawingInputs has no style, so renderSignature clears the canvas but draws
        // nothing and registers no font.
        DrawingInputs in; // no style offered
        in.chineseName = QStringLiteral("张三");
        run.render({}, in);
        QVERIFY(run.canvas.cleared);
        QVERIFY(run.canvas.prints().isEmpty());
        QVERIFY(run.fonts.calls.isEmpty());
    }
};

// Runs the slots without creating a QApplication; everything drawn goes to FakeCanvas.
QTEST_APPLESS_MAIN(TestLayouts)
#include "test_layouts.moc"
