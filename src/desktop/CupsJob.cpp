#include "desktop/CupsJob.h"

#ifdef MOQIAN_HAVE_CUPS
#include <QLibrary>
#include <QUrl>
#include <cups/cups.h>
#include <type_traits>
#endif

namespace moqian {

#ifdef MOQIAN_HAVE_CUPS

namespace {

// libcups, loaded at the first print, as Qt's print support loads it: linked into the program,
// it and its TLS, Kerberos and Avahi libraries would be loaded and relocated at every start.
struct Cups {
    decltype(&::cupsPrintFile2) printFile2 = nullptr;
    decltype(&::cupsAddOption) addOption = nullptr;
    decltype(&::cupsFreeOptions) freeOptions = nullptr;
    decltype(&::cupsLastError) lastError = nullptr;
    decltype(&::cupsLastErrorString) lastErrorString = nullptr;
    decltype(&::ippNewRequest) newRequest = nullptr;
    decltype(&::ippAddString) addString = nullptr;
    decltype(&::cupsDoRequest) doRequest = nullptr;
    decltype(&::ippFindAttribute) findAttribute = nullptr;
    decltype(&::ippGetString) getString = nullptr;
    decltype(&::ippDelete) deleteIpp = nullptr;

    bool complete() const {
        return printFile2 && addOption && freeOptions && lastError && lastErrorString &&
               newRequest && addString && doRequest && findAttribute && getString && deleteIpp;
    }
};

// Null when the library cannot be loaded; then Qt's own engine prints as before.
const Cups* cups() {
    static const Cups loaded = [] {
        QLibrary library(QStringLiteral("cups"), 2);
        Cups c;
        if (!library.load())
            return c;
        auto get = [&](auto& function, const char* name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(
                library.resolve(name));
        };
        get(c.printFile2, "cupsPrintFile2");
        get(c.addOption, "cupsAddOption");
        get(c.freeOptions, "cupsFreeOptions");
        get(c.lastError, "cupsLastError");
        get(c.lastErrorString, "cupsLastErrorString");
        get(c.newRequest, "ippNewRequest");
        get(c.addString, "ippAddString");
        get(c.doRequest, "cupsDoRequest");
        get(c.findAttribute, "ippFindAttribute");
        get(c.getString, "ippGetString");
        get(c.deleteIpp, "ippDelete");
        return c;
    }();
    return loaded.complete() ? &loaded : nullptr;
}

// What the queue's administrator wrote when stopping it (cupsreject -r), if anything.
QString queueMessage(const Cups& c, const QString& printer) {
    QUrl uri;
    uri.setScheme(QStringLiteral("ipp"));
    uri.setHost(QStringLiteral("localhost"));
    uri.setPath(QStringLiteral("/printers/") + printer);
    const QByteArray uriText = uri.toEncoded();
    ipp_t* request = c.newRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    c.addString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                uriText.constData());
    c.addString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                "printer-state-message");
    // cupsDoRequest takes the request and hands back a response of ours to delete.
    ipp_t* response = c.doRequest(CUPS_HTTP_DEFAULT, request, "/");
    ipp_attribute_t* message =
        response ? c.findAttribute(response, "printer-state-message", IPP_TAG_TEXT) : nullptr;
    const QString text =
        message ? QString::fromUtf8(c.getString(message, 0, nullptr)).trimmed() : QString();
    c.deleteIpp(response);
    // cupsreject's own text when no reason was given says nothing the Chinese reason does not.
    return text == QLatin1String("Rejecting Jobs") ? QString() : text;
}

// The common causes in the window's language; any other in the print system's own words.
QString refusalReason(const Cups& c, ipp_status_t status, const QString& printer,
                      const QString& detail) {
    switch (status) {
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS: {
        const QString why = queueMessage(c, printer);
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
    return cups() != nullptr;
}

std::optional<PrintOutcome> submitPdfToCups(const QString& printer, const QString& pdfPath,
                                            const QString& title, const QString& media) {
    const Cups* c = cups();
    if (!c)
        return std::nullopt;
    const QByteArray mediaKey = media.toUtf8();
    cups_option_t* options = nullptr;
    int optionCount = 0;
    if (!mediaKey.isEmpty())
        optionCount = c->addOption("media", mediaKey.constData(), optionCount, &options);
    const int job = c->printFile2(CUPS_HTTP_DEFAULT, printer.toUtf8().constData(),
                                  pdfPath.toLocal8Bit().constData(), title.toUtf8().constData(),
                                  optionCount, options);
    c->freeOptions(optionCount, options);
    if (job > 0)
        return std::nullopt;
    return PrintOutcome{
        false, JobRefused,
        refusalReason(*c, c->lastError(), printer, QString::fromUtf8(c->lastErrorString()))};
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
