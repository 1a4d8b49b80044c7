#include "app/ProcessValues.h"

#include "app/ReadWholeFile.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace moqian {

QString appDirFrom(const QString& folder) {
    if (folder.endsWith(QLatin1Char('/')))
        return folder;
    return folder + QLatin1Char('/');
}

QString executableFolder() {
    const QString dir = QCoreApplication::applicationDirPath();
    const QString canonical = QFileInfo(dir).canonicalFilePath();
    return canonical.isEmpty() ? dir : canonical;
}

ProcessValues Main(const QString& appDir, MessageSink& messages) {
    ProcessValues values;
    values.AppDir = appDirFrom(appDir);
    values.CompoundSurnames =
        ReadWholeFile(values.AppDir + QStringLiteral("data/fuxing.dat"), messages);
    values.DefaultOffsetX = 250;
    values.DefaultOffsetY = 500;
    return values;
}

} // namespace moqian
