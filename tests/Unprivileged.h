#pragma once

#include <QCoreApplication>
#include <QProcess>
#include <QTest>
#include <unistd.h>

// Root reads and writes anywhere, so a permission case runs again in a child process as nobody.
// Returns true when the case was handed to the child (whose verdict has been checked).
#define MOQIAN_RERUN_UNPRIVILEGED(testFunction)                                                    \
    if (geteuid() == 0) {                                                                          \
        QProcess child;                                                                            \
        child.setProcessChannelMode(QProcess::MergedChannels);                                     \
        child.start("setpriv", {"--reuid=65534", "--regid=65534", "--clear-groups",                \
                                QCoreApplication::applicationFilePath(), testFunction});           \
        QVERIFY(child.waitForFinished(60000));                                                     \
        QVERIFY2(child.exitCode() == 0, child.readAll().constData());                              \
        return;                                                                                    \
    }
