#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

// A program folder laid out from relative paths; names ending in "/" are folders.
inline QString makeAppDir(QTemporaryDir& dir, const QStringList& entries) {
    const QString root = dir.path() + "/";
    for (const QString& entry : entries) {
        if (entry.endsWith('/')) {
            QDir().mkpath(root + entry);
            continue;
        }
        QDir().mkpath(QFileInfo(root + entry).path());
        QFile file(root + entry);
        file.open(QIODevice::WriteOnly);
    }
    return root;
}
