#include "app/ReadWholeFile.h"

#include "app/Messages.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace moqian {

std::optional<QString> readWholeFileText(const QString& path) {
    if (QFileInfo(path).isDir())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    QStringDecoder decoder("GB18030");
    QString text = decoder.decode(bytes);
    if (text.endsWith(QLatin1String("\r\n")))
        text.chop(2);
    return text;
}

QString ReadWholeFile(const QString& path, MessageSink& messages) {
    if (auto text = readWholeFileText(path))
        return *text;
    messages.warning(kFileUnreadableMessage);
    return {};
}

} // namespace moqian
