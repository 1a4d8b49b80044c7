// The save dialog as a user answers it: the overwrite question is asked for the file that will
// really be written, whatever was typed, and "no" writes nothing.
#include "desktop/BrowseFile.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace moqian;

namespace {

const QStringList kFilters{QStringLiteral("bmp文件(*.bmp)"), QStringLiteral("jpg文件(*.jpg)")};

// Waits for the next modal window of the given type.
template <typename T> T* nextModal() {
    T* found = nullptr;
    (void)QTest::qWaitFor(
        [&] { return (found = qobject_cast<T*>(QApplication::activeModalWidget())); }, 5000);
    return found;
}

} // namespace

class TestSaveDialog : public QObject {
    Q_OBJECT
  private slots:
    void asksForTheFileWritten_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("type"); // 1 BMP, 2 JPG
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<bool>("replace"); // the answer, when asked
        QTest::addColumn<bool>("asked");
        QTest::addColumn<QString>("written"); // empty: nothing
        QTest::newRow("sig, bmp exists, yes")
            << "sig" << 1 << QStringList{"sig.bmp"} << true << true << "sig.bmp";
        QTest::newRow("sig, bmp exists, no")
            << "sig" << 1 << QStringList{"sig.bmp"} << false << true << "";
        QTest::newRow("sig.bmp exists, no")
            << "sig.bmp" << 1 << QStringList{"sig.bmp"} << false << true << "";
        QTest::newRow("sig, jpg exists")
            << "sig" << 2 << QStringList{"sig.jpg"} << true << true << "sig.jpg";
        QTest::newRow("sig as jpg, only bmp exists")
            << "sig" << 2 << QStringList{"sig.bmp"} << false << false << "sig.jpg";
        QTest::newRow("a file named sig is not written")
            << "sig" << 1 << QStringList{"sig"} << false << false << "sig.bmp";
        QTest::newRow("nothing there")
            << "sig" << 1 << QStringList{} << false << false << "sig.bmp";
    }
    void asksForTheFileWritten() {
        QFETCH(QString, typed);
        QFETCH(int, type);
        QFETCH(QStringList, existing);
        QFETCH(bool, replace);
        QFETCH(bool, asked);
        QFETCH(QString, written);
        QTemporaryDir dir;
        for (const QString& name : existing) {
            QFile file(dir.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        bool wasAsked = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = nextModal<QFileDialog>();
            QVERIFY(dialog);
            dialog->selectNameFilter(kFilters.value(type - 1));
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(name);
            name->setText(typed);
            QTimer::singleShot(0, dialog, [&] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    wasAsked = true;
                    box->button(replace ? QMessageBox::Yes : QMessageBox::No)->click();
                }
                // "No" leaves the dialog open: the user then cancels it. Tied to the dialog, so
                // that nothing is left to act on the next row's.
                QTimer::singleShot(0, dialog, [&] {
                    if (auto* still = qobject_cast<QFileDialog*>(QApplication::activeModalWidget()))
                        still->reject();
                });
            });
            QTest::keyClick(name, Qt::Key_Return);
        });
        const QString path = browseFile(nullptr, QStringLiteral("保存签名图片"), kFilters,
                                        dir.path(), runSaveDialog);
        QCOMPARE(wasAsked, asked);
        QCOMPARE(path, written.isEmpty() ? QString() : dir.filePath(written));
    }
};

QTEST_MAIN(TestSaveDialog)
#include "test_savedialog.moc"
