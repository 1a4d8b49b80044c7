#include "RecordingMessages.h"
#include "document/SignatureDocument.h"
#include "ui/MainWindow.h"
#include "ui/PictureCache.h"
#include "ui/Skin.h"
#include "ui/WindowPicture.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace moqian;

namespace {

// A small picture whose every pixel differs, so a mix-up of pictures or rows shows.
QImage pattern(QSize size, qreal ratio) {
    QImage image((QSizeF(size) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgba(x * 7, y * 13, (x ^ y) & 0xff, 255));
    image.setDevicePixelRatio(ratio);
    return image;
}

const PictureKey kStored{QStringLiteral("panel"), QSize(9, 5), 1.5, "build 1"};

// Two keys name the same picture only when a reader would take one for the other.
bool sameKey(const PictureKey& a, const PictureKey& b) {
    return a.fileName() == b.fileName() && a.stamp == b.stamp;
}

WindowPictureInputs someWindow() {
    WindowPictureInputs inputs;
    inputs.program = "build 1";
    inputs.devicePixelRatio = 1;
    inputs.size = QSize(719, 459);
    inputs.styles = {QStringLiteral("公文签"), QStringLiteral("行书")};
    inputs.backgrounds = {QStringLiteral("白纸"), QStringLiteral("宣纸")};
    inputs.firstDrawing = "公文签|/app/背景/宣纸.jpg|5120|1700000000000";
    inputs.fontSetup = "/usr/share/fonts|4096|1700000000000";
    inputs.look = "fusion";
    return inputs;
}

} // namespace

class TestPictureCache : public QObject {
    Q_OBJECT
    // The process's one font library, as `main` makes it.
    FontLibrary m_fonts;
    QTemporaryDir m_dir;
    RecordingMessages m_messages;
    ProcessValues m_values;

    // Windows made from now on keep their pictures in a folder of their own.
    QString useCacheFolder(const QString& name) {
        const QString folder = m_dir.filePath(name);
        setPictureCacheFolder(folder);
        return folder;
    }

  private slots:
    void initTestCase() {
        m_values = loadProcessValues(qEnvironmentVariable("MOQIAN_BIN_DIR"), m_messages);
    }
    void cleanup() { setPictureCacheFolder({}); }

    void servesTheStoredPictureUnderItsKey() {
        const PictureCache cache(m_dir.filePath("same"));
        const QImage stored = pattern(kStored.logicalSize, kStored.devicePixelRatio);
        QVERIFY(cache.store(kStored, stored));
        const QImage found = cache.find(kStored);
        QCOMPARE(found, stored);
        QCOMPARE(found.devicePixelRatio(), 1.5);
    }

    // Whatever part of the key differs, the stored picture is not the one asked for.
    void servesNothingUnderAnotherKey_data() {
        QTest::addColumn<PictureKey>("asked");
        PictureKey key = kStored;
        key.devicePixelRatio = 2;
        QTest::newRow("other ratio") << key;
        key = kStored;
        key.logicalSize = QSize(5, 9);
        QTest::newRow("other size") << key;
        key = kStored;
        key.stamp = "build 2";
        QTest::newRow("other program or fonts") << key;
    }
    void servesNothingUnderAnotherKey() {
        QFETCH(PictureKey, asked);
        const PictureCache cache(m_dir.filePath(QTest::currentDataTag()));
        QVERIFY(cache.store(kStored, pattern(kStored.logicalSize, kStored.devicePixelRatio)));
        // The stamp is not part of the file name: the file is found, and still refused.
        QVERIFY(cache.find(asked).isNull());
    }

    void servesNothingFromADamagedFile() {
        const QString folder = m_dir.filePath("damaged");
        const PictureCache cache(folder);
        QVERIFY(cache.store(kStored, pattern(kStored.logicalSize, kStored.devicePixelRatio)));
        QFile file(folder + '/' + kStored.fileName());
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.resize(file.size() - 4));
        file.close();
        QVERIFY(cache.find(kStored).isNull());
    }

    // Through the cache the window gets exactly the skin it would paint, at each density, and
    // a skin kept for one density is never handed out for another.
    void cachedSkinIsThePaintedOne() {
        useCacheFolder("skins");
        for (const qreal ratio : {1.0, 2.0, 1.0}) {
            const QImage painted = paintSkin(ratio).toImage();
            const QPixmap cached = skinPicture(ratio);
            QCOMPARE(cached.devicePixelRatio(), ratio);
            QCOMPARE(cached.toImage(), painted);
        }
        QVERIFY(QFile::exists(m_dir.filePath("skins/") + skinKey(2.0).fileName()));
        QVERIFY(skinKey(1.0).fileName() != skinKey(2.0).fileName());
    }

    // Whatever the window's pixels depend on, a change of it leads to another picture.
    void windowKeyFollowsEveryInput_data() {
        QTest::addColumn<WindowPictureInputs>("changed");
        WindowPictureInputs in = someWindow();
        in.program = "build 2";
        QTest::newRow("program or Qt") << in;
        in = someWindow();
        in.devicePixelRatio = 1.5;
        QTest::newRow("ratio") << in;
        in = someWindow();
        in.size = QSize(720, 459);
        QTest::newRow("size") << in;
        in = someWindow();
        in.styles.append(QStringLiteral("楷书"));
        QTest::newRow("style list") << in;
        in = someWindow();
        in.backgrounds.swapItemsAt(0, 1);
        QTest::newRow("background order") << in;
        in = someWindow();
        in.firstDrawing.replace("5120", "5121");
        QTest::newRow("background file") << in;
        in = someWindow();
        in.fontSetup.replace("4096", "8192");
        QTest::newRow("installed fonts") << in;
        in = someWindow();
        in.look = "windows";
        QTest::newRow("platform style") << in;
    }
    void windowKeyFollowsEveryInput() {
        QFETCH(WindowPictureInputs, changed);
        QVERIFY(sameKey(windowPictureKey(someWindow()), windowPictureKey(someWindow())));
        QVERIFY(!sameKey(windowPictureKey(changed), windowPictureKey(someWindow())));
    }

    void fileStampFollowsTheFile() {
        const QString path = m_dir.filePath("background.jpg");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("1234");
        file.close();
        const QByteArray first = fileStamp(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("4321");
        QVERIFY(file.flush());
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-60),
                                 QFileDevice::FileModificationTime));
        file.close();
        const QByteArray sameSize = fileStamp(path);
        QVERIFY(sameSize != first);
        QVERIFY(file.remove());
        QVERIFY(fileStamp(path) != sameSize);
    }

    // A font put into the user's own font folder, however deep, changes the stamp.
    void fontSetupStampSeesAUserFontFolder() {
        QStandardPaths::setTestModeEnabled(true);
        const QString fonts =
            QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/fonts";
        QDir(fonts).removeRecursively();
        QVERIFY(QDir().mkpath(fonts + "/han"));
        const QByteArray before = fontSetupStamp();
        QVERIFY(QDir().mkpath(fonts + "/han/kai"));
        const QByteArray after = fontSetupStamp();
        QDir(fonts).removeRecursively();
        QStandardPaths::setTestModeEnabled(false);
        QVERIFY(after != before);
    }

    // The second window shows the first one's picture and then builds its controls over it,
    // to the same pixels.
    void windowShownFromItsPictureIsTheBuiltOne() {
        const QString folder = useCacheFolder("windows");
        QImage built;
        PictureKey key;
        {
            MainWindow first(m_values, m_messages, m_fonts);
            QVERIFY(first.findChild<QLineEdit*>("chineseNameEdit"));
            first.show();
            QVERIFY(QTest::qWaitForWindowExposed(&first));
            key = windowPictureKey(
                windowPictureInputs(first.document(), first.devicePixelRatioF(), first.size()));
            // Kept once the window shows no caret: at the latest when it loses focus.
            first.focusWidget()->clearFocus();
            QTRY_VERIFY(!PictureCache(folder).find(key).isNull());
            built = first.grab().toImage();
        }
        QCOMPARE(PictureCache(folder).find(key), built);
        MainWindow second(m_values, m_messages, m_fonts);
        QVERIFY(!second.findChild<QLineEdit*>("chineseNameEdit"));
        second.show();
        QVERIFY(QTest::qWaitForWindowExposed(&second));
        QTRY_VERIFY(second.findChild<QLineEdit*>("chineseNameEdit"));
        QTRY_COMPARE(second.focusWidget(), second.findChild<QLineEdit*>("chineseNameEdit"));
        second.focusWidget()->clearFocus();
        QCOMPARE(second.grab().toImage(), built);
    }

    // What the user did never goes into the picture: a window whose name, style or text place
    // changed is not kept, even once the name is rubbed out again.
    void windowTheUserChangedIsNotKept_data() {
        QTest::addColumn<QString>("change");
        QTest::newRow("name typed") << "name";
        QTest::newRow("name typed and rubbed out") << "name and back";
        QTest::newRow("style chosen") << "style";
    }
    void windowTheUserChangedIsNotKept() {
        QFETCH(QString, change);
        const QString folder = useCacheFolder("touched-" + QString::number(qHash(change)));
        MainWindow window(m_values, m_messages, m_fonts);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const PictureKey key = windowPictureKey(
            windowPictureInputs(window.document(), window.devicePixelRatioF(), window.size()));
        auto* nameBox = window.findChild<QLineEdit*>("chineseNameEdit");
        if (change.startsWith("name"))
            nameBox->setText(QStringLiteral("张三丰"));
        if (change == "name and back")
            nameBox->clear();
        if (change == "style") {
            auto* styleBox = window.findChild<QComboBox*>("styleBox");
            styleBox->setCurrentIndex(styleBox->count() - 1);
            emit styleBox->activated(styleBox->count() - 1);
        }
        // The moments a picture would be kept: focus gone, pointer gone, repainted.
        if (QWidget* focus = window.focusWidget())
            focus->clearFocus();
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&window, &leave);
        window.repaint();
        QTest::qWait(50);
        QVERIFY(PictureCache(folder).find(key).isNull());
    }

    // Keys and clicks that reach the window before its controls exist are not lost.
    void inputBeforeTheControlsReachesThem() {
        const QString folder = useCacheFolder("early");
        {
            const MainWindow built(m_values, m_messages, m_fonts);
            const qreal ratio = built.devicePixelRatioF();
            QImage picture((QSizeF(built.size()) * ratio).toSize(), QImage::Format_RGB32);
            picture.fill(Qt::gray);
            QVERIFY(PictureCache(folder).store(
                windowPictureKey(windowPictureInputs(built.document(), ratio, built.size())),
                picture));
        }
        MainWindow window(m_values, m_messages, m_fonts);
        window.show();
        QVERIFY(!window.findChild<QLineEdit*>("chineseNameEdit"));
        // Through the window system, as typing arrives: to the window, having no controls yet.
        for (const char key : {'L', 'i'})
            QTest::keyClick(window.windowHandle(), key);
        const auto* nameBox = window.findChild<QLineEdit*>("chineseNameEdit");
        QVERIFY(nameBox);
        QCOMPARE(window.focusWidget(), nameBox);
        QCOMPARE(nameBox->text(), QStringLiteral("Li"));
        QCOMPARE(window.document().drawingInputs().chineseName, QStringLiteral("Li"));
    }
};

QTEST_MAIN(TestPictureCache)
#include "test_picturecache.moc"
