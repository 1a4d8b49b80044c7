#include "app/ReadWholeFile.h"

#include "app/Messages.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace moqian {

QString decodeFileText(const QByteArray& bytes) {
    // A list saved by a modern editor as UTF-8 announces itself with a byte-order mark.
    const bool utf8 = bytes.startsWith("\xEF\xBB\xBF");
    QStringDecoder gbk("GB18030");
    QString text = utf8 ? QString::fromUtf8(bytes.mid(3)) : QString(gbk.decode(bytes));
    if (text.endsWith(QLatin1String("\r\n")))
        text.chop(2);
    return text;
}

std::optional<QString> readWholeFileText(const QString& path) {
    if (QFileInfo(path).isDir())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return decodeFileText(bytes);
}

QString readWholeFile(const QString& path, MessageSink& messages) {
    if (auto text = readWholeFileText(path))
        return *text;
    messages.warning(kFileUnreadableMessage);
    return {};
}

} // namespace moqian
