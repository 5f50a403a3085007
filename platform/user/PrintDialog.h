// The Print and Print Setup dialogs, dialogs of ours from the platform's own
// templates like the other common dialogs, and the save dialog that asks for
// the file a print to file writes. They read and write the caller's device
// mode and device names blocks: the printer (with its state and location),
// "Print to file", All or Pages from-to; Print Setup: printer, paper from the
// printer's media, orientation, and the scale (10-400 %). With no print
// service or no printers only "Print to File" is offered, with the reason.
#pragma once

#include <string>
#include <vector>

#include "platform/gdi/Printer.h"
#include "platform/gdi/PrinterList.h"
#include "platform/user/WindowTypes.h"

// Controls of the print dialogs' templates.
#define IDC_PRINT_PRINTER 1136   // the printers' list
#define IDC_PRINT_STATE 1093     // the chosen printer's state
#define IDC_PRINT_LOCATION 1094  // and location
#define IDC_PRINT_NOTE 1095      // why no printer but the file printer is there
#define IDC_PRINT_TO_FILE 1040   // "Print to file"
#define IDC_PRINT_ALL 1056       // All
#define IDC_PRINT_PAGES 1058     // Pages from-to
#define IDC_PRINT_FROM 1152
#define IDC_PRINT_TO 1153
#define IDC_PRINT_SETUP 1024     // Print: Print Setup for the chosen printer
#define IDC_PRINT_PAPER 1137     // Print Setup: the paper
#define IDC_PRINT_PORTRAIT 1072  // Print Setup: orientation
#define IDC_PRINT_LANDSCAPE 1073
#define IDC_PRINT_SCALE 1154  // Print Setup: scale in per cent

// Runs Print (or Print Setup with PD_PRINTSETUP) as a modal dialog owned by
// hwndOwner; with PD_RETURNDEFAULT it only fills the blocks with the default
// printer's. TRUE on OK: the blocks (new ones when null were given) hold the
// choice and, with PD_RETURNDC, hDC a DC for it.
BOOL PrintDlg(LPPRINTDLG pPrintDlg);

namespace platform {

// Asks for the file a print to file writes (the save dialog with the
// print-to-file strings); FALSE when cancelled.
BOOL GetPrintToFileName(HWND hwndOwner, std::string* pstrFile);

// For tests: the dialogs list these printers, in this state, in place of
// the scheduler's (null goes back to the scheduler's). Not owned.
void SetPrintDialogPrintersForTest(const std::vector<PrinterInfo>* pPrinters,
                                   PrinterListState state = PrinterListState::kPrinters);

}  // namespace platform
