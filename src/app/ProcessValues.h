#pragma once

#include <QString>
#include <QtGlobal>

namespace moqian {

class MessageSink;

// Values fixed once at start-up and only read afterwards.
struct ProcessValues {
    QString appDir;           // the executable's folder, always ending in "/"
    QString compoundSurnames; // whole text of data/fuxing.dat; empty when unreadable
    qint32 defaultOffsetX = 250;
    qint32 defaultOffsetY = 500;
};

// A folder path with exactly one trailing separator ("/" itself stays "/").
QString appDirFrom(const QString& folder);

// The real folder of the running executable, symlinks resolved.
QString executableFolder();

// Fixes appDir and reads the compound-surname list, warning once when it is unreadable.
ProcessValues loadProcessValues(const QString& appDir, MessageSink& messages);

} // namespace moqian
