// The installed printers as CUPS names them, read with a bounded wait, and
// the print-to-file printer that every installation has. Papers are in
// tenths of a millimetre, portrait; margins are what the printer cannot
// print on each side of them.
#pragma once

#include <string>
#include <vector>

#include "platform/base/WinTypes.h"

struct DEVMODE;

namespace platform {

struct PrinterMedia {
    std::string strName;     // the media's own name ("iso_a4_210x297mm")
    std::string strDisplay;  // the name the dialogs show
    short nPaperCode = 0;    // DMPAPER_* for a known paper, 0 for others
    SIZE size{0, 0};
    RECT rcMargins{0, 0, 0, 0};  // left, top, right, bottom
};

struct PrinterInfo {
    std::string strName;  // the destination's name; decides over DEVMODE's
    std::string strLocation;
    std::string strState;  // "Idle", "Printing", "Stopped"
    std::string strPort;   // the device URI, "FILE:" for the file printer
    BOOL bDefault = FALSE;
    BOOL bFilePrinter = FALSE;
    BOOL bColor = TRUE;
    BOOL bTakesPdf = TRUE;  // FALSE: jobs go as PostScript
    int nDpiX = 300;        // 300 when the printer states none
    int nDpiY = 300;
    std::vector<PrinterMedia> media;
    int nDefaultMedia = 0;  // index into media
};

// Why no printer but the file printer is offered.
enum class PrinterListState { kPrinters, kNoService, kNoPrinters };

// Every printer: the scheduler's destinations (waiting about a second at
// most), then "Print to File". Empty only with the test switch off.
std::vector<PrinterInfo> EnumPrinters(PrinterListState* pState = nullptr);
// The named printer (the full name, whatever its length); FALSE when none.
BOOL FindPrinter(const char* pszName, PrinterInfo* pInfo);
// The default printer's name: the scheduler's default, else the file printer.
std::string GetDefaultPrinterName();
// The file printer's paper: LC_PAPER's when it names one, else A4.
PrinterMedia FilePrinterPaper();

// A device mode's media on a printer: its paper code's, or the media of its
// width and length; the printer's default media when none matches.
const PrinterMedia& MatchMedia(const PrinterInfo& info, const DEVMODE& dm);
// A device mode holds its scale in 10..400 (0 or less: 100).
short ClampScale(int nScale);
// The device mode of a printer's defaults.
DEVMODE DefaultDevModeFor(const PrinterInfo& info);

}  // namespace platform
