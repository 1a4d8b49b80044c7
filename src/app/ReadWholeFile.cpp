#include "app/ReadWholeFile.h"

#include "app/Messages.h"

#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QStringDecoder>

namespace moqian {

namespace {

// Qt for Windows has no GB18030 decoder (it is built without ICU), but Windows has: code page
// 54936, or GBK's 936 where that is missing (Wine). Reached through kernel32 so that one source
// serves every system; empty elsewhere.
QString decodeWithWindowsCodePage(const QByteArray& bytes) {
    using Convert = int (*)(unsigned, unsigned long, const char*, int, char16_t*, int);
    const auto convert = reinterpret_cast<Convert>(
        QLibrary::resolve(QStringLiteral("kernel32"), "MultiByteToWideChar"));
    const int size = int(bytes.size());
    for (const unsigned codePage : {54936u, 936u}) {
        const int length = convert ? convert(codePage, 0, bytes.constData(), size, nullptr, 0) : 0;
        if (length <= 0)
            continue;
        QString text(length, Qt::Uninitialized);
        convert(codePage, 0, bytes.constData(), size, reinterpret_cast<char16_t*>(text.data()),
                length);
        return text;
    }
    return {};
}

} // namespace

QString decodeFileText(const QByteArray& bytes) {
    // A list saved by a modern editor as UTF-8 announces itself with a byte-order mark.
    const bool utf8 = bytes.startsWith("\xEF\xBB\xBF");
    QStringDecoder gbk("GB18030");
    QString text = utf8            ? QString::fromUtf8(bytes.mid(3))
                   : gbk.isValid() ? QString(gbk.decode(bytes))
                                   : decodeWithWindowsCodePage(bytes);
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
    messages.fileUnreadable(path);
    return {};
}

} // namespace moqian
