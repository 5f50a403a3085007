// What a printer DC knows beyond its metrics: the printer, the media and
// the turn, which its print job needs. Private to the GDI.
#pragma once

#include <string>

#include "platform/base/WinTypes.h"

namespace platform::gdi {

struct PrinterDCInfo {
    std::string strPrinter;  // the destination's full name
    std::string strMedia;    // the media's own name, for the queue
    bool bFilePrinter = false;
    bool bTakesPdf = true;
    bool bLandscape = false;
    int nDpiX = 300;  // device pixels per inch, whatever the scale
    int nDpiY = 300;
};

// Set by CreateDC for each printer DC; null for other DCs.
void SetPrinterDCInfo(HDC hdc, const PrinterDCInfo& info);
const PrinterDCInfo* GetPrinterDCInfo(HDC hdc);

}  // namespace platform::gdi
