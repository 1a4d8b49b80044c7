/*
 * Builds the start-up values from a folder path. appDirFrom gives the folder a trailing "/", the
 * compound-surname list is read at once, and the pinyin table is only handed the path of its file.
 */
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
    // canonicalFilePath is empty when the path cannot be resolved, and the unresolved folder is
    // used then.
    return canonical.isEmpty() ? dir : canonical;
}

ProcessValues loadProcessValues(const QString& appDir, MessageSink& messages) {
    ProcessValues values;
    values.appDir = appDirFrom(appDir);
    values.compoundSurnames =
        readWholeFile(values.appDir + QStringLiteral("data/fuxing.dat"), messages);
    values.pinyin = PinyinTable(values.appDir + QStringLiteral("data/pinyin.dat"));
    values.defaultOffsetX = 250;
    values.defaultOffsetY = 500;
    return values;
}

} // namespace moqian
