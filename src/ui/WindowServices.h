#pragma once

#include "desktop/BrowseFile.h"
#include "desktop/Clipboard.h"
#include "desktop/ColorDialog.h"
#include "desktop/ExportDialog.h"
#include "desktop/ExportPicture.h"
#include "desktop/PrintSignature.h"
#include "ui/CanvasPlayback.h"
#include "ui/GalleryRenderer.h"

#include <functional>

namespace moqian {

using Printer = std::function<PrintOutcome(const QImage& picture, QSizeF outerTwips)>;
using PagePrinter = std::function<PrintOutcome(const PrintPage& page)>;

// What the window reaches outside itself for: dialogs, the printer, the clipboard, the
// exporter and the gallery's painter. The defaults are the real ones; tests give their own.
struct WindowServices {
    SaveDialog saveDialog = runSaveDialog;
    ColorDialog colorDialog = runColorDialog;
    Printer printer = printOnDefaultPrinter;
    PagePrinter pagePrinter = printPageOnDefaultPrinter; // the practice sheet
    ExportOptionsDialog exportDialog = runExportDialog;
    Exporter exporter = exportPicture;
    ClipboardWriter clipboardWriter = writeClipboard;
    // Called on the gallery's worker thread.
    ThumbnailPainter thumbnailPainter = paintThumbnail;
    // The time 演示写法 plays by.
    PlaybackClock playbackClock = steadySeconds;
};

} // namespace moqian
