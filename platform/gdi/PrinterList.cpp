// Printers through libcups, and the print-to-file printer.
#include "platform/gdi/PrinterList.h"

#include "platform/gdi/Printer.h"

namespace platform {

std::vector<PrinterInfo> EnumPrinters(PrinterListState* pState)
{
    if (pState)
        *pState = PrinterListState::kNoService;
    return {};
}

BOOL FindPrinter(const char* /*pszName*/, PrinterInfo* /*pInfo*/)
{
    return FALSE;
}

std::string GetDefaultPrinterName()
{
    return kFilePrinterName;
}

PrinterMedia FilePrinterPaper()
{
    return PrinterMedia{};
}

const PrinterMedia& MatchMedia(const PrinterInfo& info, const DEVMODE& /*dm*/)
{
    static const PrinterMedia s_none;
    return info.media.empty() ? s_none : info.media.front();
}

short ClampScale(int nScale)
{
    return short(nScale);
}

DEVMODE DefaultDevModeFor(const PrinterInfo& /*info*/)
{
    return DEVMODE{};
}

}  // namespace platform
