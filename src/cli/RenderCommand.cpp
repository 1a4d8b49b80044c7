#include "cli/RenderCommand.h"

#include "app/FontRegistry.h"
#include "app/ProcessValues.h"
#include "app/Units.h"
#include "catalog/Catalog.h"
#include "document/SignatureDocument.h"
#include "render/ImageCanvas.h"
#include "render/RenderSignature.h"

#include <QColor>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace moqian {

namespace {

const QString kUsage = QStringLiteral(
    "usage: moqian-render --style NAME [--cn TEXT] [--en TEXT] [--size TEXT] [--color #RRGGBB]\n"
    "                     [--background INDEX] [--at X,Y] -o FILE\n"
    "       moqian-render --list\n");

} // namespace

ParsedRequest parseRenderArguments(const QStringList& arguments) {
    RenderRequest r;
    auto fail = [](const QString& why) {
        return ParsedRequest{std::nullopt, why + u'\n' + kUsage};
    };
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& arg = arguments.at(i);
        if (arg == QLatin1String("--list")) {
            r.list = true;
            continue;
        }
        static const QStringList valued{"--style", "--cn",         "--en", "--size",
                                        "--color", "--background", "--at", "-o"};
        if (!valued.contains(arg))
            return fail(QStringLiteral("unknown argument: %1").arg(arg));
        if (i + 1 >= arguments.size())
            return fail(QStringLiteral("%1 needs a value").arg(arg));
        const QString value = arguments.at(++i);
        if (arg == QLatin1String("--style"))
            r.style = value;
        else if (arg == QLatin1String("--cn"))
            r.cn = value;
        else if (arg == QLatin1String("--en"))
            r.en = value;
        else if (arg == QLatin1String("--size"))
            r.size = value;
        else if (arg == QLatin1String("-o"))
            r.output = value;
        else if (arg == QLatin1String("--color")) {
            if (!QRegularExpression(QStringLiteral("^#[0-9A-Fa-f]{6}$")).match(value).hasMatch())
                return fail(QStringLiteral("--color takes #RRGGBB, not %1").arg(value));
            r.color = value;
        } else if (arg == QLatin1String("--background")) {
            bool ok = false;
            const int index = value.toInt(&ok);
            if (!ok || index < 0)
                return fail(
                    QStringLiteral("--background takes a list position, not %1").arg(value));
            r.background = index;
        } else {
            const QRegularExpressionMatch m =
                QRegularExpression(QStringLiteral("^(-?\\d{1,9}),(-?\\d{1,9})$")).match(value);
            if (!m.hasMatch())
                return fail(QStringLiteral("--at takes X,Y in twips, not %1").arg(value));
            r.at = TextPlacement::at(m.captured(1).toInt(), m.captured(2).toInt());
        }
    }
    if (!r.list && r.output.isEmpty())
        return fail(QStringLiteral("-o FILE is required"));
    return {r, {}};
}

int runRenderCommand(const RenderRequest& request, const ProcessValues& values, QString& stdoutText,
                     QString& stderrText) {
    SignatureDocument document(scanCatalog(values.appDir), values);
    const Catalog& catalog = document.catalog();
    if (request.list) {
        for (const QString& name : catalog.styleNames())
            stdoutText += name + u'\n';
        return 0;
    }
    if (!request.style.isEmpty()) {
        const int index = int(catalog.styleNames().indexOf(request.style));
        if (index < 0) {
            stderrText += QStringLiteral("no style named %1 (see --list)\n").arg(request.style);
            return 2;
        }
        document.chooseStyle(index);
    }
    if (request.background) {
        if (*request.background >= catalog.backgrounds.size()) {
            stderrText += QStringLiteral("no background at position %1\n").arg(*request.background);
            return 2;
        }
        document.chooseBackground(*request.background);
    }
    if (request.size)
        document.confirmSizeText(*request.size);
    if (request.color)
        document.setInk(QColor(*request.color));
    document.setChineseName(request.cn.value_or(QString()));
    document.setLatinName(request.en.value_or(QString()));
    if (request.at.x || request.at.y)
        document.moveTextTo(QPoint(request.at.x.value_or(0), request.at.y.value_or(0)));

    ImageCanvas canvas(kCanvasPixels);
    QtFontRegistry fonts;
    const std::optional<QRectF> handle = renderSignature(document.drawingInputs(), canvas, fonts);
    if (!canvas.image().save(request.output)) {
        stderrText += QStringLiteral("cannot write %1\n").arg(request.output);
        return 1;
    }
    const QRectF overlay = handle.value_or(QRectF());
    const QSizeF size = canvas.sizeTwips();
    const QJsonObject json{
        {"canvas", QJsonObject{{"width", size.width()}, {"height", size.height()}}},
        {"overlay", QJsonObject{{"left", overlay.left()},
                                {"top", overlay.top()},
                                {"width", overlay.width()},
                                {"height", overlay.height()}}}};
    stdoutText += QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Compact)) + u'\n';
    return 0;
}

} // namespace moqian
