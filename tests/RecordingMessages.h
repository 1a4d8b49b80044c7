/*
 * Keeps what the code under test reports: warnings and unreadable-file paths in one list,
 * informations in another.
 */
#pragma once

#include "app/Messages.h"

#include <QStringList>

struct RecordingMessages final : moqian::MessageSink {
    QStringList warnings;
    QStringList informations;
    void warning(const QString& text) override { warnings << text; }
    void information(const QString& text) override { informations << text; }
    void fileUnreadable(const QString& path) override { warnings << "unreadable: " + path; }
};
