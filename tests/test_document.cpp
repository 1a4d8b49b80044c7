// The signature document: what it draws and when it says so.
#include "document/SignatureDocument.h"

#include <QSignalSpy>
#include <QTest>

using namespace moqian;

Q_DECLARE_METATYPE(TailChoice)

namespace {

Catalog twoStyles() {
    Catalog catalog;
    catalog.styles << Style{"公文签", StyleKind::ThreeFont, {"/f/gwq1.dat"}, {"gwq1"}}
                   << Style{"篆印体", StyleKind::Seal, {"/f/s.dat"}, {"S"}};
    catalog.backgrounds << Background{"米色", "/i/1.jpg"} << Background{"宣纸", "/i/2.jpg"};
    return catalog;
}

} // namespace

class TestDocument : public QObject {
    Q_OBJECT
  private slots:
    void startsWithTheDefaults() {
        const SignatureDocument doc(twoStyles(), ProcessValues{});
        QCOMPARE(doc.style()->name, QStringLiteral("公文签"));
        QCOMPARE(doc.backgroundIndex(), 1);
        QCOMPARE(doc.sizeText(), QStringLiteral("72"));
        QCOMPARE(doc.ink(), QColor(Qt::black));
        QCOMPARE(doc.placement(), TextPlacement::atDefault());
    }

    // A confirmed text that is no size draws at the last usable one and shows it again; a typed
    // one not yet confirmed also draws at the last usable one, which a style's cap lowers too.
    void unusableSizeKeepsThePreviousOne_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("bad");
        QTest::addColumn<QString>("shown");
        for (const char* bad : {"", "abc", "0", "-5", "99999", "1e9"})
            QTest::newRow(*bad ? bad : "empty") << "36" << QString::fromUtf8(bad) << "36";
        QTest::newRow("a fraction in use") << "48.5"
                                           << "x"
                                           << "48.5";
        QTest::newRow("full-width in use") << "７２"
                                           << "abc"
                                           << "72";
    }
    void unusableSizeKeepsThePreviousOne() {
        QFETCH(QString, before);
        QFETCH(QString, bad);
        QFETCH(QString, shown);
        SignatureDocument doc(twoStyles(), ProcessValues{});
        doc.confirmSizeText(before);
        QSignalSpy size(&doc, &SignatureDocument::sizeTextChanged);
        doc.confirmSizeText(bad);
        QCOMPARE(doc.pointSize(), shown.toDouble());
        QCOMPARE(doc.sizeText(), shown);
        QCOMPARE(size.count(), 1);
        QCOMPARE(size.takeFirst().at(0).toString(), shown);
    }
    void unconfirmedUnusableSizeUnderACap() {
        SignatureDocument doc(twoStyles(), ProcessValues{});
        doc.confirmSizeText("100");
        doc.editSizeText("abc");
        doc.chooseStyle(1);
        QCOMPARE(doc.sizeText(), QStringLiteral("abc"));
        QCOMPARE(doc.pointSize(), 48.0);
    }

    // Changes announce themselves once; a typed size waits for Enter and an emptied name for
    // the next change, which then draws without it.
    void announcesWhatChanges() {
        SignatureDocument doc(twoStyles(), ProcessValues{});
        QSignalSpy changed(&doc, &SignatureDocument::changed);
        doc.setChineseName("张三");
        QCOMPARE(changed.count(), 1);
        doc.chooseStyle(0);
        doc.chooseBackground(1);
        QCOMPARE(changed.count(), 1);
        doc.editSizeText("36");
        doc.setChineseName(QString());
        QCOMPARE(changed.count(), 1);
        doc.returnToDefaultPlace();
        QCOMPARE(changed.count(), 2);
        QCOMPARE(doc.drawingInputs().pointSize, 36.0);
        QVERIFY(doc.drawingInputs().chineseName.isEmpty());
    }

    // A dragged place is kept whatever its value, until an option change gives it up.
    void draggedPlaceIsHonoured() {
        SignatureDocument doc(twoStyles(), ProcessValues{});
        doc.moveTextTo(QPoint(-1, -1));
        QCOMPARE(doc.drawingInputs().at, TextPlacement::at(-1, -1));
        doc.setInk(QColor(Qt::black));
        QCOMPARE(doc.placement(), TextPlacement::atDefault());
    }

    // A new variant or tail is drawn at once and from the default place; choosing the one in use
    // again neither announces nor gives up a dragged place.
    void variantAndTailAnnounceRealChanges_data() {
        QTest::addColumn<int>("variant");
        QTest::addColumn<TailChoice>("tail");
        QTest::addColumn<bool>("changes");
        QTest::newRow("same variant") << 0 << TailChoice::Auto << false;
        QTest::newRow("another variant") << 3 << TailChoice::Auto << true;
        QTest::newRow("a tail") << 0 << TailChoice::Sweep << true;
        QTest::newRow("no tail") << 0 << TailChoice::None << true;
    }
    void variantAndTailAnnounceRealChanges() {
        QFETCH(int, variant);
        QFETCH(TailChoice, tail);
        QFETCH(bool, changes);
        SignatureDocument doc(twoStyles(), ProcessValues{});
        doc.setChineseName("张三");
        doc.moveTextTo(QPoint(100, 200));
        QSignalSpy changed(&doc, &SignatureDocument::changed);
        doc.chooseVariant(variant);
        doc.chooseTail(tail);
        QCOMPARE(changed.count(), changes ? 1 : 0);
        const DrawingInputs in = doc.drawingInputs();
        QCOMPARE(in.variant, variant);
        QCOMPARE(in.tail, tail);
        QCOMPARE(in.at, changes ? TextPlacement::atDefault() : TextPlacement::at(100, 200));
    }

    // Another way of writing stays while the name is corrected and another style is tried, so
    // the gallery and the window show the same one; each new variant is one on.
    void variantOutlivesTheNameAndStyle() {
        SignatureDocument doc(twoStyles(), ProcessValues{});
        doc.setChineseName("张三");
        QSignalSpy changed(&doc, &SignatureDocument::changed);
        doc.nextVariant();
        doc.nextVariant();
        doc.chooseTail(TailChoice::Loop);
        QCOMPARE(changed.count(), 3);
        doc.setChineseName("张三丰");
        doc.setLatinName("Smith");
        doc.chooseStyle(1);
        doc.chooseBackground(0);
        QCOMPARE(doc.variant(), 2);
        QCOMPARE(doc.drawingInputs().variant, 2);
        QCOMPARE(doc.drawingInputs().tail, TailChoice::Loop);
    }

    void styleRulesShowInTheSizeAndInk() {
        SignatureDocument doc(twoStyles(), ProcessValues{});
        QSignalSpy size(&doc, &SignatureDocument::sizeTextChanged);
        QSignalSpy ink(&doc, &SignatureDocument::inkChanged);
        doc.chooseStyle(1);
        QCOMPARE(size.takeFirst().at(0).toString(), QStringLiteral("48"));
        QCOMPARE(ink.takeFirst().at(0).value<QColor>(), QColor(192, 0, 0));
        doc.chooseStyle(1);
        QVERIFY(size.isEmpty() && ink.isEmpty());
    }

    // A pen style writes in black up to 72, whatever the seal before it set.
    void penStyleTakesTheOrdinaryRule() {
        Catalog catalog = twoStyles();
        catalog.styles << Style{"连笔签", StyleKind::Pen, {"/f/kai.dat"}, {"MQ Kai"}};
        SignatureDocument doc(catalog, ProcessValues{});
        doc.confirmSizeText("190");
        doc.chooseStyle(1);
        QCOMPARE(doc.ink(), QColor(192, 0, 0));
        doc.confirmSizeText("60");
        QSignalSpy size(&doc, &SignatureDocument::sizeTextChanged);
        QSignalSpy ink(&doc, &SignatureDocument::inkChanged);
        doc.chooseStyle(2);
        QCOMPARE(ink.takeFirst().at(0).value<QColor>(), QColor(Qt::black));
        QVERIFY(size.isEmpty());
        QCOMPARE(doc.pointSize(), 60.0);
        doc.confirmSizeText("190");
        doc.chooseStyle(2);
        QCOMPARE(size.takeLast().at(0).toString(), QStringLiteral("72"));
        QCOMPARE(doc.pointSize(), 72.0);
    }
};

QTEST_GUILESS_MAIN(TestDocument)
#include "test_document.moc"
