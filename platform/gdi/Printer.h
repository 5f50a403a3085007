// Printers: the device mode and device names records, the one printer every
// installation has (printing to a file), its DCs and their page metrics, and
// the test switch that makes the process behave as if no printer were
// installed.
#pragma once

#include "platform/base/WinTypes.h"
#include "platform/gdi/Gdi.h"

// Device mode: what a printer prints with. Only the fields below exist; a
// field counts when its DM_ bit is set in dmFields.
#define CCHDEVICENAME 32
#define DM_ORIENTATION 0x00000001
#define DM_PAPERSIZE 0x00000002
#define DM_PAPERLENGTH 0x00000004
#define DM_PAPERWIDTH 0x00000008
#define DM_SCALE 0x00000010
#define DM_COPIES 0x00000100
#define DM_PRINTQUALITY 0x00000400
#define DM_COLOR 0x00000800
#define DM_YRESOLUTION 0x00002000
#define DMORIENT_PORTRAIT 1
#define DMORIENT_LANDSCAPE 2
#define DMPAPER_LETTER 1
#define DMPAPER_TABLOID 3
#define DMPAPER_LEGAL 5
#define DMPAPER_A3 8
#define DMPAPER_A4 9
#define DMPAPER_A5 11
#define DMCOLOR_MONOCHROME 1
#define DMCOLOR_COLOR 2

struct DEVMODE {
    char dmDeviceName[CCHDEVICENAME];
    WORD dmSize;         // sizeof(DEVMODE)
    WORD dmDriverExtra;  // bytes of driver data after the record: always 0 here
    DWORD dmFields;      // DM_ bits of the fields that hold values
    SHORT dmOrientation;
    SHORT dmPaperSize;    // DMPAPER_*
    SHORT dmPaperLength;  // tenths of a millimetre, with DM_PAPERLENGTH
    SHORT dmPaperWidth;   // tenths of a millimetre, with DM_PAPERWIDTH
    SHORT dmScale;        // per cent; 0 when the printer cannot scale
    SHORT dmCopies;
    SHORT dmPrintQuality;  // dots per inch across
    SHORT dmColor;
    SHORT dmYResolution;  // dots per inch down
};
using LPDEVMODE = DEVMODE*;

// Device names: three offsets (in characters from the record's start) to the
// driver, device and output port names, which follow the record.
#define DN_DEFAULTPRN 0x0001
struct DEVNAMES {
    WORD wDriverOffset;
    WORD wDeviceOffset;
    WORD wOutputOffset;
    WORD wDefault;  // DN_DEFAULTPRN for the default printer
};
using LPDEVNAMES = DEVNAMES*;

// The print dialog's record: the settings a caller hands in and gets back
// (PrintDlg in platform/user/PrintDialog.h runs the dialogs).
#define PD_ALLPAGES 0x00000000
#define PD_SELECTION 0x00000001
#define PD_PAGENUMS 0x00000002
#define PD_NOSELECTION 0x00000004
#define PD_NOPAGENUMS 0x00000008
#define PD_COLLATE 0x00000010
#define PD_PRINTTOFILE 0x00000020
#define PD_PRINTSETUP 0x00000040
#define PD_NOWARNING 0x00000080
#define PD_RETURNDC 0x00000100
#define PD_RETURNDEFAULT 0x00000400
#define PD_DISABLEPRINTTOFILE 0x00080000
#define PD_HIDEPRINTTOFILE 0x00100000
struct PRINTDLG {
    DWORD lStructSize = sizeof(PRINTDLG);
    HWND hwndOwner = nullptr;
    HGLOBAL hDevMode = nullptr;   // owned by whoever asked for it
    HGLOBAL hDevNames = nullptr;  // owned by whoever asked for it
    HDC hDC = nullptr;
    DWORD Flags = 0;
    WORD nFromPage = 0;
    WORD nToPage = 0;
    WORD nMinPage = 0;
    WORD nMaxPage = 0;
    WORD nCopies = 1;
};
using LPPRINTDLG = PRINTDLG*;

// Old printer escapes: the physical page and the printable area's offset,
// device pixels, as a POINT in pvOut.
#define QUERYESCSUPPORT 8
#define GETPHYSPAGESIZE 12
#define GETPRINTINGOFFSET 13
int Escape(HDC hdc, int nEscape, int cbInput, LPCSTR pvIn, LPVOID pvOut);

// A DC for the named printer (the device name decides; the driver and port
// are not checked) with the device mode's settings, or the printer's own
// defaults when pDevMode is null. Null when no such printer is installed.
// Drawing on it is recorded and kept until DeleteDC. The driver "DISPLAY"
// (any letter case) gives a new DC on the screen instead, as GetScreenDC.
HDC CreateDC(LPCSTR pszDriver, LPCSTR pszDevice, LPCSTR pszPort, const DEVMODE* pDevMode);
// A DC from device names and a device mode held in global memory blocks
// (the mode block may be null). Null for blocks too small to hold their
// records or a name that does not end inside its block.
HDC CreatePrinterDCFromHandles(HGLOBAL hDevNames, HGLOBAL hDevMode);

namespace platform {

// The print-to-file printer's names ("Print to File" on port "FILE:").
extern const char* const kFilePrinterDriver;
extern const char* const kFilePrinterName;
extern const char* const kFilePrinterPort;

// The default printer's device mode and device names as two new movable
// global blocks the caller frees. FALSE, with both left null, when no printer
// is installed.
BOOL GetDefaultPrinterSettings(HGLOBAL* phDevMode, HGLOBAL* phDevNames);

// The test switch: with FALSE the process behaves as with no printer
// installed (no defaults, no printer DCs; DCs already made keep working).
// Printers are installed again by ResetPrinters.
void SetPrinterInstalled(BOOL bInstalled);
BOOL IsPrinterInstalled();
void ResetPrinters();

}  // namespace platform
