#pragma once

#include "BenchFixtures.h"
#include "app/ProcessValues.h"
#include "catalog/Catalog.h"
#include "document/SignatureDocument.h"
#include "ui/MainWindow.h"

namespace moqian::bench {

// The window as the program opens it: the document over the folder's catalogue, made first and
// outliving the window, drawing with the process's one font library.
struct OpenWindow {
    OpenWindow(const ProcessValues& values, MessageSink& messages)
        : document(scanCatalog(values.appDir), values), window(values, document, messages, benchFonts()) {}

    SignatureDocument document;
    MainWindow window;
};

} // namespace moqian::bench
