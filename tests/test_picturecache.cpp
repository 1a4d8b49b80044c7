#include "ui/PictureCache.h"
#include "ui/Skin.h"

#include <QFile>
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

} // namespace

class TestPictureCache : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    // Pictures painted from now on are kept in a folder of their own.
    QString useCacheFolder(const QString& name) {
        const QString folder = m_dir.filePath(name);
        setPictureCacheFolder(folder);
        return folder;
    }

  private slots:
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
};

QTEST_MAIN(TestPictureCache)
#include "test_picturecache.moc"
