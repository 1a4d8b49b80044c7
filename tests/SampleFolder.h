#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

// Copies of the built sample data's folders, made anew with the files linked in (never a linked
// folder, so nothing a case writes can reach the samples), less the paths `without` names.
inline void mirrorSamples(const QString& from, const QString& to, const QString& relative,
                          const QStringList& without) {
    for (const QString& part :
         relative.isEmpty()
             ? QStringList{"fonts", "images", "data"}
             : QDir(from + relative).entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        const QString path = relative.isEmpty() ? part : relative + "/" + part;
        if (without.contains(path))
            continue;
        if (QFileInfo(from + path).isDir()) {
            QDir().mkpath(to + path);
            mirrorSamples(from, to, path, without);
        } else {
            QFile::link(from + path, to + path);
        }
    }
}

// A program folder in `dir` holding the samples of `samples` (ending in "/"), less `without`.
inline QString mirroredSamples(const QString& samples, QTemporaryDir& dir,
                               const QStringList& without = {}) {
    const QString app = dir.path() + "/";
    mirrorSamples(samples, app, QString(), without);
    return app;
}

inline void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

inline QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The dark pixels of a picture: ink on any of the sample backgrounds.
inline int inkPixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qGray(image.pixel(x, y)) < 80;
    return count;
}
