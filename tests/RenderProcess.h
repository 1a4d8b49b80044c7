#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

struct RenderResult {
    int status = -1;
    QString out;
    QString err;
};

// Runs the renderer to its end in the given folder (the test's own when empty).
inline RenderResult runRenderer(const QString& program, const QStringList& args,
                                const QString& workingDirectory = {}) {
    QProcess process;
    if (!workingDirectory.isEmpty())
        process.setWorkingDirectory(workingDirectory);
    process.start(program, args);
    // A renderer that hangs, crashes or never starts reports no exit status of its own.
    const bool finished = process.waitForFinished(120000);
    if (!finished)
        process.kill();
    const int status =
        finished && process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return {status, QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}
