#include "MenuPick.h"
#include "RecordingMessages.h"
#include "WindowParts.h"
#include "catalog/Catalog.h"
#include "desktop/ExportDialog.h"
#include "document/SignatureDocument.h"
#include "render/Picture.h"
#include "ui/MainWindow.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QImageReader>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using namespace moqian;

Q_DECLARE_METATYPE(ExportChoice::Format)

namespace {

const QString kPlay = QStringLiteral("演示写法");
const QString kExport = QStringLiteral("导出高清图片…");

// What the canvas view shows on the screen, at the screen's density.
QImage shown(QWidget* view) {
    QImage image = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    image.setDevicePixelRatio(1);
    return image;
}

} // namespace

// 演示写法 plays the signature being written on the canvas, driven through a clock the test
// sets; and the export dialog's 动画 writes it as a GIF or an SVG.
class TestPlayback : public QObject {
    Q_OBJECT
    FontLibrary m_fonts;
    ProcessValues m_values;
    RecordingMessages m_messages;
    QTemporaryDir m_dir;
    double m_now = 0; // the playback's clock, in seconds

    WindowServices services() {
        WindowServices services;
        services.playbackClock = [this] { return m_now; };
        return services;
    }

    // A window writing 张三丰 in 连笔签, shown and active so that its shortcuts work.
    void prepare(MainWindow& w) {
        const WindowParts p(w);
        p.chooseStyle(QStringLiteral("连笔签"));
        p.chineseName->setText(QStringLiteral("张三丰"));
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
    }

    // The picture at the window's density, and the same without the name: the canvas at the end
    // of a playback and at its start.
    QImage picture(const MainWindow& w, bool withName) {
        DrawingInputs inputs = w.document().drawingInputs();
        if (!withName)
            inputs.style.reset();
        return renderPicture(inputs, m_fonts, {w.devicePixelRatioF(), false})
            .convertToFormat(QImage::Format_RGB32);
    }

    void start(MainWindow& w, bool fromMenu) {
        if (fromMenu) {
            pickFromContextMenu(WindowParts(w).canvasView, kPlay);
        } else {
            QApplication::setActiveWindow(&w);
            QTest::keyClick(&w, Qt::Key_F5);
        }
    }

  private slots:
    void initTestCase() {
        QVERIFY(QDir().mkpath(m_dir.filePath("home/Pictures")));
        qputenv("HOME", m_dir.filePath("home").toUtf8());
        qputenv("XDG_CONFIG_HOME", m_dir.filePath("home/.config").toUtf8());
        m_values = loadProcessValues(qEnvironmentVariable("MOQIAN_BIN_DIR"), m_messages);
    }
    void init() {
        m_messages = {};
        m_now = 100;
    }

    void playsFromNoInkToTheFinishedPicture_data() {
        QTest::addColumn<bool>("fromMenu");
        QTest::newRow("menu") << true;
        QTest::newRow("F5") << false;
    }
    void playsFromNoInkToTheFinishedPicture() {
        QFETCH(bool, fromMenu);
        SignatureDocument document(scanCatalog(m_values.appDir), m_values);
        MainWindow w(m_values, document, m_messages, m_fonts, services());
        prepare(w);
        CanvasView* view = WindowParts(w).canvasView;
        const QImage ground = picture(w, false);
        const QImage still = picture(w, true);
        QCOMPARE(shown(view), still);
        start(w, fromMenu);
        QCOMPARE(shown(view), ground);
        // Half a second in, some of the name is written and not all of it.
        m_now += 0.5;
        QTRY_VERIFY(shown(view) != ground);
        QVERIFY(shown(view) != still);
        m_now += 60;
        QTRY_VERIFY(!view->showsFrame());
        QCOMPARE(shown(view), still);
        QVERIFY(m_messages.warnings.isEmpty());
    }

    // A key, a click or a changed option ends the playback at once: the canvas shows the
    // finished signature, or the new one, with no frame of the old playback left.
    void endsOnAKeyAClickOrAChange_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("key") << "key";
        QTest::newRow("typing the name") << "typing";
        QTest::newRow("click") << "click";
        QTest::newRow("drag") << "drag";
        QTest::newRow("style") << "style";
        QTest::newRow("name") << "name";
        QTest::newRow("size") << "size";
    }
    void endsOnAKeyAClickOrAChange() {
        QFETCH(QString, how);
        SignatureDocument document(scanCatalog(m_values.appDir), m_values);
        MainWindow w(m_values, document, m_messages, m_fonts, services());
        prepare(w);
        const WindowParts p(w);
        start(w, true);
        QCOMPARE(shown(p.canvasView), picture(w, false));
        if (how == "key") {
            QTest::keyClick(p.styleBox, Qt::Key_Shift);
        } else if (how == "typing") {
            p.chineseName->setFocus();
            p.chineseName->end(false);
            QTest::keyClicks(p.chineseName, QStringLiteral("A"));
            QCOMPARE(document.drawingInputs().chineseName, QStringLiteral("张三丰A"));
        } else if (how == "click") {
            QTest::mouseClick(p.canvasView, Qt::LeftButton, {}, QPoint(2, 2));
        } else if (how == "drag") {
            p.pressHandle(150, 150);
            p.dragHandleTo(450, 300);
            p.releaseHandle();
            QCOMPARE(document.drawingInputs().at.x.has_value(), true);
        } else if (how == "style") {
            p.chooseStyle(QStringLiteral("毛笔签"));
        } else if (how == "name") {
            p.chineseName->setText(QStringLiteral("李四"));
        } else {
            WindowParts::choose(p.sizeBox, p.sizeBox->findText(QStringLiteral("48")));
            QCOMPARE(document.sizeText(), QStringLiteral("48"));
        }
        // Grabbed without the focus frame a click leaves.
        p.chineseName->setFocus();
        QCOMPARE(shown(p.canvasView), picture(w, true));
        // Nothing of the old playback is left to draw over it.
        QVERIFY(!p.canvasView->showsFrame());
    }

    // A style drawn with a font has nothing to play: the entry is off and says why.
    void fontStylesCannotPlay() {
        SignatureDocument document(scanCatalog(m_values.appDir), m_values);
        MainWindow w(m_values, document, m_messages, m_fonts, services());
        prepare(w);
        const WindowParts p(w);
        auto* play = w.findChild<QAction*>(QStringLiteral("playAction"));
        QVERIFY(play);
        QVERIFY(play->isEnabled());
        p.chooseStyle(QStringLiteral("楷体"));
        QVERIFY(!play->isEnabled());
        QCOMPARE(play->toolTip(), QStringLiteral("演示写法需要笔写款式（商务签、毛笔签、连笔签）"));
        const QImage still = picture(w, true);
        start(w, false);
        QCOMPARE(shown(p.canvasView), still);
        QVERIFY(pickFromContextMenu(p.canvasView, QString()).contains(kPlay));
        p.chooseStyle(QStringLiteral("商务签"));
        QVERIFY(play->isEnabled());
    }

    // 动画 writes the signature being written; a GIF holds many frames, an SVG its keyframes.
    void exportWritesAnAnimation_data() {
        QTest::addColumn<ExportChoice::Format>("format");
        QTest::addColumn<double>("scale");
        QTest::addColumn<bool>("transparent");
        QTest::addColumn<QString>("written");
        QTest::newRow("GIF 2x") << ExportChoice::Format::Gif << 2.0 << false << "写.gif";
        QTest::newRow("GIF transparent") << ExportChoice::Format::Gif << 1.0 << true << "写.gif";
        QTest::newRow("SVG") << ExportChoice::Format::AnimatedSvg << 4.0 << false << "写.svg";
    }
    void exportWritesAnAnimation() {
        QFETCH(ExportChoice::Format, format);
        QFETCH(double, scale);
        QFETCH(bool, transparent);
        QFETCH(QString, written);
        const QString folder = m_dir.filePath(QTest::currentDataTag());
        QVERIFY(QDir().mkpath(folder));
        ExportChoice choice;
        choice.scale = scale;
        choice.transparent = transparent;
        choice.format = format;
        QString unavailable = QStringLiteral("not asked");
        WindowServices s = services();
        s.exportDialog = [&](QWidget*, const ExportChoice&, const QString& why) {
            unavailable = why;
            return choice;
        };
        QStringList filters;
        s.saveDialog = [&](const SaveDialogRequest& request) {
            filters = request.filters;
            return SaveDialogAnswer{folder + "/写"};
        };
        SignatureDocument document(scanCatalog(m_values.appDir), m_values);
        MainWindow w(m_values, document, m_messages, m_fonts, s);
        prepare(w);
        pickFromContextMenu(WindowParts(w).canvasView, kExport);
        QVERIFY2(m_messages.warnings.isEmpty(), qPrintable(m_messages.warnings.join('\n')));
        QCOMPARE(unavailable, QString());
        QVERIFY(filters.join(' ').contains(written.section('.', 1)));
        const QString path = folder + "/" + written;
        if (format == ExportChoice::Format::Gif) {
            QImageReader reader(path);
            QCOMPARE(reader.format(), QByteArray("gif"));
            QVERIFY2(reader.imageCount() > 1, qPrintable(QString::number(reader.imageCount())));
            QCOMPARE(reader.size(), pictureSize({scale, transparent}));
            QCOMPARE(qAlpha(reader.read().pixel(0, 0)) == 0, transparent);
        } else {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray svg = file.readAll();
            QVERIFY(svg.contains("<svg") && svg.contains("@keyframes"));
            QVERIFY(svg.contains("<image"));
        }
        QCOMPARE(m_messages.informations.size(), 1);
        QVERIFY(m_messages.informations.first().contains(path));
    }

    // With a font style the dialog is told why 动画 cannot be had; an animation asked for anyway
    // writes nothing and says why; a failed write names the file and the reason.
    void animationFailuresAreSaid_data() {
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("target"); // in the test's folder
        QTest::addColumn<QString>("said");
        QTest::newRow("font style") << "楷体"
                                    << "a.gif"
                                    << "笔写款式";
        QTest::newRow("missing folder") << "连笔签"
                                        << "missing/a.gif"
                                        << "无法保存";
    }
    void animationFailuresAreSaid() {
        QFETCH(QString, style);
        QFETCH(QString, target);
        QFETCH(QString, said);
        const QString folder = m_dir.filePath(QTest::currentDataTag());
        QVERIFY(QDir().mkpath(folder));
        ExportChoice gif;
        gif.format = ExportChoice::Format::Gif;
        QString unavailable;
        WindowServices s = services();
        s.exportDialog = [&](QWidget*, const ExportChoice&, const QString& why) {
            unavailable = why;
            return gif;
        };
        s.saveDialog = [&](const SaveDialogRequest&) {
            return SaveDialogAnswer{folder + "/" + target};
        };
        SignatureDocument document(scanCatalog(m_values.appDir), m_values);
        MainWindow w(m_values, document, m_messages, m_fonts, s);
        prepare(w);
        WindowParts(w).chooseStyle(style);
        pickFromContextMenu(WindowParts(w).canvasView, kExport);
        QCOMPARE(unavailable.isEmpty(), style == QStringLiteral("连笔签"));
        QCOMPARE(m_messages.warnings.size(), 1);
        QVERIFY2(m_messages.warnings.first().contains(said), qPrintable(m_messages.warnings[0]));
        if (said == QStringLiteral("无法保存"))
            QVERIFY(m_messages.warnings.first().contains(QDir::toNativeSeparators(target)));
        QVERIFY(QDir(folder).isEmpty());
    }

    // The dialog offers 动画 as GIF or SVG; where it cannot be had it is off with the reason as
    // its tool tip, and a last choice of it falls back to PNG.
    void exportDialogOffersAnimation() {
        ExportChoice last;
        last.format = ExportChoice::Format::AnimatedSvg;
        ExportDialog open(last);
        QCOMPARE(open.choice().format, ExportChoice::Format::AnimatedSvg);
        // An SVG has no pixels, so its size controls are off; a GIF has them.
        QVERIFY(!open.findChild<QComboBox*>("scaleBox")->isEnabled());
        auto* kind = open.findChild<QComboBox*>("animationBox");
        kind->setCurrentIndex(kind->findText(QStringLiteral("GIF 动画")));
        QCOMPARE(open.choice().format, ExportChoice::Format::Gif);
        QVERIFY(open.findChild<QComboBox*>("scaleBox")->isEnabled());
        open.findChild<QRadioButton*>("png")->click();
        QVERIFY(!kind->isEnabled());
        QCOMPARE(open.choice().format, ExportChoice::Format::Png);

        const QString why = QStringLiteral("动画需要笔写款式（连笔签）");
        ExportDialog closed(last, why);
        auto* animation = closed.findChild<QRadioButton*>("animation");
        QVERIFY(!animation->isEnabled());
        QCOMPARE(animation->toolTip(), why);
        QCOMPARE(closed.choice().format, ExportChoice::Format::Png);
    }
};

QTEST_MAIN(TestPlayback)
#include "test_playback.moc"
