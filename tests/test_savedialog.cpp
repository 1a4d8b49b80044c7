// The save dialog as a user answers it: it offers the name being signed with the chosen type's
// extension, the overwrite question is asked for the file that will really be written, whatever
// was typed, and "no" writes nothing.
#include "desktop/BrowseFile.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace moqian;

namespace {

// The window's own, as 保存签名 offers them.
const QStringList kFilters{QStringLiteral("png文件(*.png)"), QStringLiteral("bmp文件(*.bmp)"),
                           QStringLiteral("jpg文件(*.jpg)")};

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
        QTest::addColumn<int>("type"); // 1 PNG, 2 BMP, 3 JPG
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<bool>("replace"); // the answer, when asked
        QTest::addColumn<bool>("asked");
        QTest::addColumn<QString>("written"); // empty: nothing
        QTest::newRow("sig, png exists, yes")
            << "sig" << 1 << QStringList{"sig.png"} << true << true << "sig.png";
        QTest::newRow("sig, bmp exists, yes")
            << "sig" << 2 << QStringList{"sig.bmp"} << true << true << "sig.bmp";
        QTest::newRow("sig, bmp exists, no")
            << "sig" << 2 << QStringList{"sig.bmp"} << false << true << "";
        QTest::newRow("sig.bmp exists, no")
            << "sig.bmp" << 1 << QStringList{"sig.bmp"} << false << true << "";
        QTest::newRow("sig, jpg exists")
            << "sig" << 3 << QStringList{"sig.jpg"} << true << true << "sig.jpg";
        QTest::newRow("sig as jpg, only bmp exists")
            << "sig" << 3 << QStringList{"sig.bmp"} << false << false << "sig.jpg";
        QTest::newRow("a file named sig is not written")
            << "sig" << 1 << QStringList{"sig"} << false << false << "sig.png";
        QTest::newRow("nothing there")
            << "sig" << 1 << QStringList{} << false << false << "sig.png";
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
                                        dir.path(), QStringLiteral("张三丰"), runSaveDialog);
        QCOMPARE(wasAsked, asked);
        QCOMPARE(path, written.isEmpty() ? QString() : dir.filePath(written));
    }

    // The dialog opens on the name being signed with the first type's extension, the name part
    // selected: typing replaces the name and keeps the type, and another type brings its own
    // extension.
    void offersTheNameWithTheChosenType() {
        QTemporaryDir dir;
        QString opened, selected, typed, retyped;
        QTimer::singleShot(0, [&] {
            auto* dialog = nextModal<QFileDialog>();
            QVERIFY(dialog);
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            QVERIFY(name && types);
            opened = name->text();
            selected = name->selectedText();
            // Typed as an input method commits a Chinese name.
            QInputMethodEvent commit;
            commit.setCommitString(QStringLiteral("李四"));
            QApplication::sendEvent(name, &commit);
            typed = name->text();
            QTest::keyClick(types, Qt::Key_Down); // bmp文件
            retyped = name->text();
            QTest::keyClick(name, Qt::Key_Return);
        });
        const QString path = browseFile(nullptr, QStringLiteral("保存签名图片"), kFilters,
                                        dir.path(), QStringLiteral("张三丰"), runSaveDialog);
        QCOMPARE(opened, QStringLiteral("张三丰.png"));
        QCOMPARE(selected, QStringLiteral("张三丰"));
        QCOMPARE(typed, QStringLiteral("李四.png"));
        QCOMPARE(retyped, QStringLiteral("李四.bmp"));
        QCOMPARE(path, dir.filePath(QStringLiteral("李四.bmp")));
    }

    // The name offered holds nothing a file name cannot, on Windows too.
    void offeredName_data() {
        QTest::addColumn<QString>("chinese");
        QTest::addColumn<QString>("latin");
        QTest::addColumn<QString>("offered");
        QTest::newRow("Chinese name") << "张三丰"
                                      << "Smith"
                                      << "张三丰";
        QTest::newRow("Latin name alone") << ""
                                          << "John Smith"
                                          << "John Smith";
        QTest::newRow("no name") << ""
                                 << ""
                                 << "签名";
        QTest::newRow("only unfit characters") << "/:*?"
                                               << ""
                                               << "签名";
        QTest::newRow("folder and drive signs") << "张/三\\丰:"
                                                << ""
                                                << "张三丰";
        QTest::newRow("quotes, wildcards, pipes") << "\"张*三?丰<>|\""
                                                  << ""
                                                  << "张三丰";
        QTest::newRow("control characters") << "张\t三\n丰\x7f"
                                            << ""
                                            << "张三丰";
        QTest::newRow("dots and spaces at the ends") << " ..张三丰. . "
                                                     << ""
                                                     << "张三丰";
        QTest::newRow("dots only: the Latin name") << "..."
                                                   << "Li"
                                                   << "Li";
        QTest::newRow("long") << QString(50, QChar(0x5F20)) << "" << QString(40, QChar(0x5F20));
        // 𠀀 (U+20000) is two UTF-16 units; the cut never splits one.
        QTest::newRow("long, a character beyond the BMP at the cut")
            << QString(39, QChar(0x5F20)) + QString::fromUcs4(U"\U00020000") + "丰"
            << "" << QString(39, QChar(0x5F20));
    }
    void offeredName() {
        QFETCH(QString, chinese);
        QFETCH(QString, latin);
        QFETCH(QString, offered);
        QCOMPARE(suggestedFileName(chinese, latin), offered);
    }
};

QTEST_MAIN(TestSaveDialog)
#include "test_savedialog.moc"
