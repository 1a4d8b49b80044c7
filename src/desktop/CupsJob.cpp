#include "desktop/CupsJob.h"

#ifdef MOQIAN_HAVE_CUPS
#include <cups/cups.h>
#endif

namespace moqian {

#ifdef MOQIAN_HAVE_CUPS

namespace {

// What the queue's administrator wrote when stopping it (cupsreject -r), if anything.
QString queueMessage(const QString& printer) {
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0,
                     "/printers/%s", printer.toUtf8().constData());
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                 "printer-state-message");
    // cupsDoRequest takes the request and hands back a response of ours to delete.
    ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    ipp_attribute_t* message =
        response ? ippFindAttribute(response, "printer-state-message", IPP_TAG_TEXT) : nullptr;
    const QString text =
        message ? QString::fromUtf8(ippGetString(message, 0, nullptr)).trimmed() : QString();
    ippDelete(response);
    // cupsreject's own text when no reason was given says nothing the Chinese reason does not.
    return text == QLatin1String("Rejecting Jobs") ? QString() : text;
}

// The common causes in the window's language; any other in the print system's own words.
QString refusalReason(ipp_status_t status, const QString& printer, const QString& detail) {
    switch (status) {
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS: {
        const QString why = queueMessage(printer);
        return QStringLiteral("打印机现在不接受打印任务。") +
               (why.isEmpty() ? QString() : QStringLiteral("(") + why + QStringLiteral(")"));
    }
    case IPP_STATUS_ERROR_NOT_FOUND:
        return QStringLiteral("找不到默认打印机。");
    case IPP_STATUS_ERROR_FORBIDDEN:
    case IPP_STATUS_ERROR_NOT_AUTHORIZED:
    case IPP_STATUS_ERROR_NOT_AUTHENTICATED:
        return QStringLiteral("没有权限使用这台打印机。");
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
        return QStringLiteral("打印服务没有运行。");
    default:
        return QStringLiteral("打印机拒绝了打印任务。") +
               (detail.isEmpty() ? QString() : QStringLiteral("(") + detail + QStringLiteral(")"));
    }
}

} // namespace

bool printsThroughCups() {
    return true;
}

std::optional<PrintOutcome> submitPdfToCups(const QString& printer, const QString& pdfPath,
                                            const QString& title, const QString& media) {
    const QByteArray mediaKey = media.toUtf8();
    cups_option_t* options = nullptr;
    int optionCount = 0;
    if (!mediaKey.isEmpty())
        optionCount = cupsAddOption("media", mediaKey.constData(), optionCount, &options);
    const int job = cupsPrintFile2(CUPS_HTTP_DEFAULT, printer.toUtf8().constData(),
                                   pdfPath.toLocal8Bit().constData(), title.toUtf8().constData(),
                                   optionCount, options);
    cupsFreeOptions(optionCount, options);
    if (job > 0)
        return std::nullopt;
    return PrintOutcome{
        false, JobRefused,
        refusalReason(cupsLastError(), printer, QString::fromUtf8(cupsLastErrorString()))};
}

#else

bool printsThroughCups() {
    return false;
}

std::optional<PrintOutcome> submitPdfToCups(const QString&, const QString&, const QString&,
                                            const QString&) {
    return std::nullopt;
}

#endif

} // namespace moqian
