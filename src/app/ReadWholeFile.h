#pragma once

#include <QString>
#include <optional>

namespace moqian {

class MessageSink;

// Text from GBK bytes (UTF-8 after a byte-order mark) with one trailing CR LF removed.
QString decodeFileText(const QByteArray& bytes);

// The file's text decoded from GBK (as GB18030, which maps the user-defined area to the Private
// Use Area) with one trailing CR LF removed; nothing when it cannot be read.
std::optional<QString> readWholeFileText(const QString& path);

// The same, but a failure is told to the messages and gives the empty string.
QString readWholeFile(const QString& path, MessageSink& messages);

} // namespace moqian
