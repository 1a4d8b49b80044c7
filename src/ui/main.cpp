#include "app/ProcessValues.h"
#include "catalog/Catalog.h"
#include "desktop/MessageBoxes.h"
#include "document/SignatureDocument.h"
#include "render/FontLibrary.h"
#include "ui/MainWindow.h"
#include "ui/PictureCache.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QScreen>
#include <QStandardPaths>
#include <QTranslator>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(moqian::kAppTitle);
    // Qt's own dialogs and buttons speak Chinese too.
    QTranslator qtTranslator;
    if (qtTranslator.load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"),
                          QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslator);

    // The skin and icon, once painted, are read back at the next start instead of painted again.
    moqian::setPictureCacheFolder(
        QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
        QStringLiteral("/moqian/pictures"));

    moqian::BoxMessages messages;
    const moqian::ProcessValues values =
        moqian::loadProcessValues(moqian::executableFolder(), messages);
    moqian::SignatureDocument document(moqian::scanCatalog(values.appDir), values);
    // The process's one font library: Qt's font database is one per process.
    moqian::FontLibrary fonts;
    moqian::MainWindow window(values, document, messages, fonts);
    messages.setParent(&window);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        window.move(area.center() - window.rect().center());
    }
    window.show();
    return app.exec();
}
