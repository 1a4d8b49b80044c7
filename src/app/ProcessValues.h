#pragma once

#include "app/PinyinTable.h"

#include <QString>
#include <QtGlobal>

namespace moqian {

class MessageSink;

// Values fixed once at start-up and only read afterwards.
struct ProcessValues {
    QString appDir;           // the executable's folder, always ending in "/"
    QString compoundSurnames; // whole text of data/fuxing.dat; empty when unreadable
    PinyinTable pinyin;       // data/pinyin.dat, read when a name is first spelt in pinyin
    qint32 defaultOffsetX = 250;
    qint32 defaultOffsetY = 500;
};

// A folder path with exactly one trailing separator ("/" itself stays "/").
QString appDirFrom(const QString& folder);

// The real folder of the running executable, symlinks resolved.
QString executableFolder();

// Fixes appDir and reads the compound-surname list, warning once when it is unreadable; the
// pinyin table waits for its first use.
ProcessValues loadProcessValues(const QString& appDir, MessageSink& messages);

} // namespace moqian
