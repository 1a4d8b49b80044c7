#include "FakeCanvas.h"
#include "render/RenderSignature.h"

#include <QTest>

using namespace moqian;

namespace {

const QString kFolder = QStringLiteral("/app/fonts/公文签/gwq");
const QString kPlainFile = QStringLiteral("/app/fonts/电脑字/楷体(MQ Kai).dat");
const QString kSealFile = QStringLiteral("/app/fonts/电脑字/篆印体(MQ Seal).dat");

RenderInputs plainInputs(const QString& name) {
    RenderInputs in;
    in.hasStyle = true;
    in.styleName = in.styleText = QStringLiteral("楷体");
    in.fontLocation = kPlainFile;
    in.ComputerFontList = QStringLiteral(",楷体,篆印体,篆印体-阴文,");
    in.txtCN = name;
    in.sizeText = QStringLiteral("72");
    return in;
}

RenderInputs folderInputs(const QString& style, const QString& cn, const QString& en = {}) {
    RenderInputs in = plainInputs(cn);
    in.styleName = in.styleText = style;
    in.fontLocation = kFolder;
    in.txtEN = en;
    in.CompoundSurnames = QStringLiteral(" 欧阳->\uE000\r\n 司马->\uE001");
    return in;
}

RenderInputs sealInputs(const QString& style, const QString& name) {
    RenderInputs in = plainInputs(name);
    in.styleName = in.styleText = style;
    in.fontLocation = kSealFile;
    return in;
}

struct Run {
    FakeCanvas canvas;
    FakeOverlay overlay;
    FakeFonts fonts;
    void render(const TextPlacement& at, const RenderInputs& in) {
        RenderSignature(at, in, canvas, overlay, fonts);
    }
};

} // namespace

class TestLayouts : public QObject {
    Q_OBJECT
  private slots:
    void loadingDrawsNothing() {
        Run run;
        RenderInputs in = plainInputs(QStringLiteral("张三丰"));
        in.IsLoading = true;
        run.render({}, in);
        QVERIFY(run.canvas.log.isEmpty());
        QVERIFY(!run.overlay.moved);
        QVERIFY(run.fonts.calls.isEmpty());
    }

    void preparationOrder() {
        Run run;
        RenderInputs in = plainInputs(QStringLiteral("张"));
        in.backgroundPath = QStringLiteral("/app/images/2-paper.jpg");
        in.inkColor = 192;
        run.render({}, in);
        QCOMPARE(
            run.canvas.log.mid(0, 4),
            (QStringList{"clear", "background /app/images/2-paper.jpg", "size 72", "ink 192"}));
    }

    void plainWorkedExample() {
        Run run;
        run.render({}, plainInputs(QStringLiteral("张三丰")));
        QCOMPARE(run.canvas.prints(),
                 (QStringList{"print 张 @1520,1040 in MQ Kai", "print 三 @2040,1040 in MQ Kai",
                              "print 丰 @2560,1040 in MQ Kai"}));
        QCOMPARE(run.overlay.left, 1520.0);
        QCOMPARE(run.overlay.top, 1040.0);
        QCOMPARE(run.overlay.width, 1760.0);
        QCOMPARE(run.overlay.height, 720.0);
        QCOMPARE(run.fonts.calls,
                 (QStringList{"register " + kPlainFile, "unregister " + kPlainFile}));
    }

    void plainGivenYCentresX() {
        Run run;
        run.render({std::nullopt, 300}, plainInputs(QStringLiteral("张三丰")));
        QCOMPARE(run.canvas.prints().first(), QStringLiteral("print 张 @1520,300 in MQ Kai"));
        QCOMPARE(run.overlay.top, 300.0);
    }

    void plainOneCharacter() {
        Run run;
        run.render({}, plainInputs(QStringLiteral("张")));
        QCOMPARE(run.canvas.prints(), QStringList{"print 张 @2240,1040 in MQ Kai"});
        QCOMPARE(run.overlay.width, 720.0);
    }

    void plainEmptyNameStillPlacesOverlay() {
        Run run;
        run.render({}, plainInputs(QString()));
        QVERIFY(run.overlay.moved);
        QCOMPARE(run.overlay.width, 200.0);
        QCOMPARE(run.overlay.height, 720.0);
        QCOMPARE(run.overlay.left, 2600.0);
    }

    // Halves go to the even neighbour: (5700 - 3*725)/2 - 250 = 1512.5 → 1512 and
    // (5700 - 727)/2 - 250 = 2236.5 → 2236, where rounding away from zero would go up.
    void plainRoundsHalvesToEven() {
        Run run;
        run.canvas.defaultCharWidth = 725;
        run.render({}, plainInputs(QStringLiteral("张三丰")));
        QCOMPARE(run.canvas.prints().first(), QStringLiteral("print 张 @1512,1040 in MQ Kai"));
        Run odd;
        odd.canvas.defaultCharWidth = 727;
        odd.render({}, plainInputs(QStringLiteral("张")));
        QCOMPARE(odd.canvas.prints().first(), QStringLiteral("print 张 @2236,1040 in MQ Kai"));
    }

    void plainNarrowCharactersStepBack() {
        Run run;
        run.canvas.defaultCharWidth = 150;
        run.render(TextPlacement::at(100, 100), plainInputs(QStringLiteral("一二")));
        QCOMPARE(run.canvas.prints(),
                 (QStringList{"print 一 @100,100 in MQ Kai", "print 二 @50,100 in MQ Kai"}));
    }

    void threeFontWorkedExample() {
        Run run;
        run.canvas.charWidths = {{"张", 900}, {"三", 800}};
        run.render({}, folderInputs(QStringLiteral("公文签"), QStringLiteral("张三")));
        QCOMPARE(run.canvas.prints(),
                 (QStringList{"print 张 @1750,1040 in gwq1", "print 三 @2650,1040 in gwq3"}));
        QCOMPARE(run.overlay.left, 1750.0);
        QCOMPARE(run.overlay.width, 1700.0);
    }

    void threeFontGivenPosition() {
        Run run;
        run.canvas.charWidths = {{"甲", 500}, {"乙", 600}, {"丙", 700}};
        run.render(TextPlacement::at(100, 200),
                   folderInputs(QStringLiteral("公文签"), QStringLiteral("甲乙丙")));
        QCOMPARE(run.canvas.prints(),
                 (QStringList{"print 甲 @100,200 in gwq1", "print 乙 @600,200 in gwq2",
                              "print 丙 @1200,200 in gwq3"}));
        QCOMPARE(run.overlay.left, 100.0);
        QCOMPARE(run.overlay.top, 200.0);
        QCOMPARE(run.overlay.width, 1800.0);
    }

    // Each piece is centred by its own height, measured in the face selected just before it.
    void threeFontDefaultYPerPiece() {
        Run run;
        run.canvas.faceHeights = {{"gwq1", 1000}, {"gwq2", 800}, {"gwq3", 600}};
        run.render({}, folderInputs(QStringLiteral("公文签"), QStringLiteral("甲乙丙")));
        // 甲 measured after the gwq3 pass: (3800-600)/2-500; 乙 after gwq1; 丙 after gwq2.
        QCOMPARE(run.canvas.prints(),
                 (QStringList{"print 甲 @1520,1100 in gwq1", "print 乙 @2240,900 in gwq2",
                              "print 丙 @2960,1000 in gwq3"}));
        QCOMPARE(run.overlay.height, 600.0);
    }

    void compoundSurnameDrawsJoinedGlyphInFirstFont() {
        Run run;
        run.render({}, folderInputs(QStringLiteral("公文签"), QStringLiteral("欧阳某某")));
        QCOMPARE(run.canvas.prints(),
                 (QStringList{"print \uE000 @1520,1040 in gwq1", "print 某 @2240,1040 in gwq2",
                              "print 某 @2960,1040 in gwq3"}));
    }

    void registrationAlwaysAroundEachUse() {
        Run run;
        run.render({}, folderInputs(QStringLiteral("公文签"), QStringLiteral("张三丰")));
        const QString f1 = kFolder + "1.dat", f2 = kFolder + "2.dat", f3 = kFolder + "3.dat";
        QCOMPARE(run.fonts.calls,
                 (QStringList{"register " + f1, "unregister " + f1, "register " + f2,
                              "unregister " + f2, "register " + f3, "unregister " + f3,
                              "register " + f1, "unregister " + f1, "register " + f2,
                              "unregister " + f2, "register " + f3, "unregister " + f3}));
    }

    void emptyChineseNameLeavesOverlay() {
        Run run;
        run.render({}, folderInputs(QStringLiteral("公文签"), QString()));
        QVERIFY(run.canvas.cleared);
        QVERIFY(run.canvas.prints().isEmpty());
        QVERIFY(!run.overlay.moved);
        QVERIFY(run.fonts.calls.isEmpty());
    }

    void englishTwoLettersNeverTouchesSecondFont() {
        Run run;
        run.render({}, folderInputs(QStringLiteral("英文签"), QStringLiteral("张三"),
                                    QStringLiteral("Al")));
        QCOMPARE(run.canvas.prints().size(), 2);
        QVERIFY(!run.fonts.calls.join('|').contains("2.dat"));
        QVERIFY(run.fonts.balanced());
    }

    void englishSmithInThreeFonts() {
        Run run;
        run.render({}, folderInputs(QStringLiteral("英文签"), QString(), QStringLiteral("Smith")));
        QCOMPARE(run.canvas.prints(),
                 (QStringList{"print S @800,1040 in gwq1", "print mit @1520,1040 in gwq2",
                              "print h @3680,1040 in gwq3"}));
    }

    void englishEmptyNameDrawsNothing() {
        Run run;
        run.render({}, folderInputs(QStringLiteral("英文签"), QStringLiteral("张三"), QString()));
        QVERIFY(run.canvas.prints().isEmpty());
        QVERIFY(!run.overlay.moved);
    }

    void englishWinsOverComputerFontList() {
        Run run;
        RenderInputs in = folderInputs(QStringLiteral("我的英文签"), QStringLiteral("张三"),
                                       QStringLiteral("Bob"));
        in.ComputerFontList = QStringLiteral(",我的英文签,");
        run.render({}, in);
        QCOMPARE(run.canvas.prints().size(), 3);
        QVERIFY(run.canvas.prints().first().startsWith("print B "));
    }

    void computerFontNameWithFolderLocationDrawsNothing() {
        Run run;
        RenderInputs in = folderInputs(QStringLiteral("楷体"), QStringLiteral("张三"));
        run.render({}, in);
        QVERIFY(run.canvas.cleared);
        QVERIFY(run.canvas.prints().isEmpty());
        QVERIFY(!run.overlay.moved);
    }

    void sealWorkedExample() {
        Run run;
        run.canvas.defaultCharWidth = run.canvas.lineHeight = 960;
        run.render({}, sealInputs(QStringLiteral("篆印体"), QStringLiteral("张三")));
        QCOMPARE(run.canvas.log.filter("outline").join(""),
                 QStringLiteral("outline 1040,460-3060,2440 color 192"));
        QVERIFY(run.canvas.log.contains("mode 13"));
        QCOMPARE(run.canvas.prints(),
                 (QStringList{"print 之 @1140,520 in MQ Seal", "print 张 @2100,520 in MQ Seal",
                              "print 印 @1140,1480 in MQ Seal", "print 三 @2100,1480 in MQ Seal"}));
        QCOMPARE(run.overlay.left, 1140.0);
        QCOMPARE(run.overlay.top, 520.0);
        QCOMPARE(run.overlay.width, 1920.0);
        QCOMPARE(run.overlay.height, 1920.0);
        // The frame goes down before any character.
        QVERIFY(run.canvas.log.indexOf(QRegularExpression("outline.*")) <
                run.canvas.log.indexOf(QRegularExpression("print.*")));
        QVERIFY(run.fonts.balanced());
    }

    void sealIntaglioIsFilledAndGivenPosition() {
        Run run;
        run.canvas.defaultCharWidth = run.canvas.lineHeight = 960;
        run.render(TextPlacement::at(500, 700),
                   sealInputs(QStringLiteral("篆印体-阴文"), QStringLiteral("甲乙丙丁")));
        QCOMPARE(run.canvas.log.filter("block").join(""),
                 QStringLiteral("block 400,640-2420,2620 color 192"));
        QCOMPARE(run.canvas.prints().first(), QStringLiteral("print 丙 @500,700 in MQ Seal"));
    }

    void sealWithoutFourCharactersDrawsFrameOnly_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("one") << QStringLiteral("张");
        QTest::newRow("five") << QStringLiteral("甲乙丙丁戊");
    }
    void sealWithoutFourCharactersDrawsFrameOnly() {
        QFETCH(QString, name);
        Run run;
        run.render({}, sealInputs(QStringLiteral("篆印体"), name));
        QVERIFY(run.canvas.prints().isEmpty());
        QCOMPARE(run.canvas.log.filter("outline").size(), 1);
        QVERIFY(run.overlay.moved);
    }

    void sealEmptyNameHasZeroWidthCells() {
        Run run;
        run.render({}, sealInputs(QStringLiteral("篆印体"), QString()));
        QCOMPARE(run.overlay.width, 0.0);
        QCOMPARE(run.overlay.height, 1440.0);
    }

    void noStyleDrawsBackgroundOnly() {
        Run run;
        RenderInputs in = plainInputs(QStringLiteral("张三"));
        in.hasStyle = false;
        run.render({}, in);
        QVERIFY(run.canvas.cleared);
        QVERIFY(run.canvas.prints().isEmpty());
        QVERIFY(run.fonts.calls.isEmpty());
    }
};

QTEST_APPLESS_MAIN(TestLayouts)
#include "test_layouts.moc"
