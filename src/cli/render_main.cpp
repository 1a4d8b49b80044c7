#include "app/Messages.h"
#include "app/ProcessValues.h"
#include "cli/RenderCommand.h"
#include "render/FontLibrary.h"

#include <QFile>
#include <QGuiApplication>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdio>
#include <optional>
#ifdef Q_OS_WIN
#include <windows.h>

#include <shellapi.h> // after windows.h, which it needs
#endif

namespace {

struct StderrMessages final : moqian::MessageSink {
    void warning(const QString& text) override { std::fprintf(stderr, "%s\n", qPrintable(text)); }
    void information(const QString& text) override { std::printf("%s\n", qPrintable(text)); }
    void fileUnreadable(const QString& path) override {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
    }
};

// The arguments after the program's name. Windows' own command line is Unicode, while argv is in
// the system's code page, which on a Western system cannot hold a Chinese name.
QStringList commandLineArguments(int argc, char* argv[]) {
    QStringList arguments;
#ifdef Q_OS_WIN
    int count = 0;
    if (wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
        for (int i = 1; i < count; ++i)
            arguments << QString::fromWCharArray(wide[i]);
        LocalFree(wide);
        if (count == argc)
            return arguments;
        arguments.clear();
    }
#endif
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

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
    const QStringList arguments = commandLineArguments(argc, argv);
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
    // The process's one font library: Qt's font database is one per process.
    moqian::FontLibrary fonts;
    QString out, err;
    const int status = moqian::runRenderCommand(*parsed.request, values, fonts, out, err);
    std::fputs(out.toUtf8().constData(), stdout);
    std::fputs(err.toUtf8().constData(), stderr);
    return status;
}
