#include "app/Messages.h"
#include "app/ProcessValues.h"
#include "cli/RenderCommand.h"

#include <QFile>
#include <QGuiApplication>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdio>
#include <optional>

namespace {

struct StderrMessages final : moqian::MessageSink {
    void warning(const QString& text) override { std::fprintf(stderr, "%s\n", qPrintable(text)); }
    void information(const QString& text) override { std::printf("%s\n", qPrintable(text)); }
};

} // namespace

int main(int argc, char* argv[]) {
    // Headless by nature: fonts and images need a GUI application but never a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Outside a desktop session there is no runtime folder and Qt would complain; a private one,
    // removed at exit, keeps it quiet on every system.
    std::optional<QTemporaryDir> runtimeDir;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && runtimeDir.emplace().isValid())
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeDir->path()));
    // Read our own arguments first: Qt takes options such as --style for itself.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    QGuiApplication::setApplicationVersion(QStringLiteral(MOQIAN_VERSION));
    const moqian::ParsedRequest parsed = moqian::parseRenderArguments(arguments);
    if (!parsed.request) {
        std::fputs(parsed.output.toUtf8().constData(), stdout);
        std::fputs(parsed.error.toUtf8().constData(), stderr);
        return parsed.status;
    }
    StderrMessages messages;
    const moqian::ProcessValues values =
        moqian::loadProcessValues(moqian::executableFolder(), messages);
    QString out, err;
    const int status = moqian::runRenderCommand(*parsed.request, values, out, err);
    std::fputs(out.toUtf8().constData(), stdout);
    std::fputs(err.toUtf8().constData(), stderr);
    return status;
}
