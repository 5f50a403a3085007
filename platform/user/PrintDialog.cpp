// The Print and Print Setup dialogs. Both list every printer with its state
// and location; Print adds "Print to file" and the page range, Print Setup
// the printer's papers, the orientation and the scale. The choice goes back
// in the caller's device mode and device names blocks (new ones when it gave
// none); nothing is written when the dialog is cancelled.
#include "platform/user/PrintDialog.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/base/GlobalMemory.h"
#include "platform/base/Resource.h"
#include "platform/gdi/PrinterList.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/ControlMessages.h"
#include "platform/user/Dialog.h"
#include "platform/user/Keyboard.h"
#include "platform/user/MessageBox.h"
#include "platform/user/PrintDialogBlocks.h"
#include "platform/user/ResourceText.h"
#include "resources/PlatformIds.h"

namespace {

// Runs both dialogs through one procedure and one PrintDialogState, which lives on the stack of
// PrintDlg, or of OnSetup for a Print Setup opened from Print, and is reached through DWLP_USER.
// PrintDlg picks the starting printer and device mode, the handlers change the state's copies, and
// OnOk checks and takes up the fields before the dialog may close. WriteBlocks then hands the
// printer and mode to the caller. List positions double as indexes into the printers and their
// media, so the combo boxes must keep the order in which they are filled.
constexpr int kMinScale = 10;
constexpr int kMaxScale = 400;

// Borrowed, not copied. While it is set, ListPrinters returns this list and s_testListState and
// does not ask EnumPrinters.
const std::vector<platform::PrinterInfo>* s_pTestPrinters = nullptr;
platform::PrinterListState s_testListState = platform::PrinterListState::kPrinters;

std::vector<platform::PrinterInfo> ListPrinters(platform::PrinterListState* pState)
{
    if (s_pTestPrinters != nullptr) {
        *pState = s_testListState;
        return *s_pTestPrinters;
    }
    return platform::EnumPrinters(pState);
}

// The working state of one open dialog. It can be copied freely: pd points to the caller's
// structure and is not owned, while the printers and the device mode are the state's own.
struct PrintDialogState {
    LPPRINTDLG pd = nullptr;
    std::vector<platform::PrinterInfo> printers;
    platform::PrinterListState listState = platform::PrinterListState::kPrinters;
    // Index into printers and also the position in the printer combo box. It must be valid before
    // Chosen is called.
    size_t nPrinter = 0;
    DEVMODE dm{};
    bool bSetup = false;
};

// Null until OnInit has stored the state, so messages that arrive before WM_INITDIALOG find
// nothing.
PrintDialogState* StateOf(HWND hDlg)
{
    return reinterpret_cast<PrintDialogState*>(GetWindowLongPtr(hDlg, DWLP_USER));
}

// Has no range check of its own. It relies on PrintDlg refusing an empty list and on
// OnPrinterChange refusing positions outside it. The reference follows nPrinter at the time of the
// call, so it must be fetched again after a change of printer.
const platform::PrinterInfo& Chosen(const PrintDialogState& s)
{
    return s.printers[s.nPrinter];
}

// Refuses the dialog's OK with a message and puts the focus in the field.
void Refuse(HWND hDlg, int nField, const CString& text)
{
    MessageBox(hDlg, text, nullptr, MB_OK | MB_ICONEXCLAMATION);
    const HWND hField = GetDlgItem(hDlg, nField);
    SetFocus(hField);
    // 0 to -1 selects the whole text, so the next key typed replaces the refused value.
    SendMessage(hField, EM_SETSEL, 0, -1);
}

// Fills the paper list in the order of info.media, which OnOk needs to turn the selected position
// back into a medium. A dialog without the field is left alone.
void ShowPapers(HWND hDlg, PrintDialogState& s)
{
    const HWND hPaper = GetDlgItem(hDlg, IDC_PRINT_PAPER);
    if (hPaper == nullptr)
        return;
    SendMessage(hPaper, CB_RESETCONTENT, 0, 0);
    const platform::PrinterInfo& info = Chosen(s);
    // A printer that reports no media leaves the list empty, and OnOk then keeps the paper already
    // in the device mode.
    if (info.media.empty())
        return;
    const platform::PrinterMedia& current = platform::MatchMedia(info, s.dm);
    for (size_t i = 0; i < info.media.size(); ++i) {
        const platform::PrinterMedia& media = info.media[i];
        SendMessage(hPaper, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(media.strDisplay.c_str()));
        // Compared by address, so two media with the same display text are still told apart.
        if (&media == &current)
            SendMessage(hPaper, CB_SETCURSEL, i, 0);
    }
}

// The chosen printer's state and location, and whether printing to a file
// is a choice at all (the file printer prints to nothing else).
void ShowPrinter(HWND hDlg, PrintDialogState& s)
{
    const platform::PrinterInfo& info = Chosen(s);
    SetDlgItemText(hDlg, IDC_PRINT_STATE, info.strState.c_str());
    SetDlgItemText(hDlg, IDC_PRINT_LOCATION, info.strLocation.c_str());
    if (const HWND hToFile = GetDlgItem(hDlg, IDC_PRINT_TO_FILE)) {
        const bool bHidden = (s.pd->Flags & PD_HIDEPRINTTOFILE) != 0;
        // SW_SHOWNA shows the box without activating it.
        ShowWindow(hToFile, bHidden ? SW_HIDE : SW_SHOWNA);
        // The file printer's box is checked and then disabled, so it cannot be cleared and OnOk
        // reads it as set.
        if (info.bFilePrinter)
            CheckDlgButton(hDlg, IDC_PRINT_TO_FILE, BST_CHECKED);
        EnableWindow(hToFile, !info.bFilePrinter && (s.pd->Flags & PD_DISABLEPRINTTOFILE) == 0);
    }
    ShowPapers(hDlg, s);
}

void OnPrinterChange(HWND hDlg, PrintDialogState& s)
{
    const LRESULT nSel = SendDlgItemMessage(hDlg, IDC_PRINT_PRINTER, CB_GETCURSEL, 0, 0);
    // No selection gives a negative position. Choosing the same printer again is ignored too,
    // since going on would reset its mode to the defaults.
    if (nSel < 0 || static_cast<size_t>(nSel) >= s.printers.size() || static_cast<size_t>(nSel) == s.nPrinter)
        return;
    // The new printer's defaults, keeping the orientation and scale chosen;
    // the paper is the same paper where the new printer has it.
    const DEVMODE old = s.dm;
    // Read before nPrinter moves, because Chosen would answer for the new printer afterwards.
    const bool bWasFilePrinter = Chosen(s).bFilePrinter != FALSE;
    s.nPrinter = static_cast<size_t>(nSel);
    s.dm = platform::printdlg::DevModeFor(Chosen(s));
    s.dm.dmOrientation = old.dmOrientation;
    s.dm.dmScale = old.dmScale;
    // Matched against the old mode, since s.dm now carries the new printer's default paper.
    const platform::PrinterMedia& media = platform::MatchMedia(Chosen(s), old);
    platform::printdlg::SetPaper(s.dm, media);
    // Leaving the file printer leaves its forced "Print to file" behind.
    if (bWasFilePrinter && !Chosen(s).bFilePrinter)
        CheckDlgButton(hDlg, IDC_PRINT_TO_FILE, BST_UNCHECKED);
    ShowPrinter(hDlg, s);
}

void OnInit(HWND hDlg, PrintDialogState& s)
{
    // Stored before any control is filled, because filling them can send WM_COMMAND back to the
    // procedure, which needs the state.
    SetWindowLongPtr(hDlg, DWLP_USER, reinterpret_cast<LONG_PTR>(&s));
    const HWND hList = GetDlgItem(hDlg, IDC_PRINT_PRINTER);
    for (const platform::PrinterInfo& info : s.printers)
        SendMessage(hList, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(info.strName.c_str()));
    SendMessage(hList, CB_SETCURSEL, s.nPrinter, 0);
    // PrintDlg has already refused an empty list, so this note stands beside at least one printer
    // that can be chosen.
    if (s.listState != platform::PrinterListState::kPrinters) {
        SetDlgItemText(hDlg, IDC_PRINT_NOTE,
                       platform::wm::LoadText(s.listState == platform::PrinterListState::kNoService
                                                  ? IDS_PRINTDLG_NO_SERVICE
                                                  : IDS_PRINTDLG_NO_PRINTERS));
    }
    const LPPRINTDLG pd = s.pd;
    if (s.bSetup) {
        CheckRadioButton(hDlg, IDC_PRINT_PORTRAIT, IDC_PRINT_LANDSCAPE,
                         s.dm.dmOrientation == DMORIENT_LANDSCAPE ? IDC_PRINT_LANDSCAPE : IDC_PRINT_PORTRAIT);
        // The limit only bounds the typing: 9999 still fits, and OnOk is what refuses it.
        SendDlgItemMessage(hDlg, IDC_PRINT_SCALE, EM_LIMITTEXT, 4, 0);
        SetDlgItemInt(hDlg, IDC_PRINT_SCALE, platform::printdlg::ScaleOf(s.dm), FALSE);
    } else {
        if (pd->Flags & PD_PRINTTOFILE)
            CheckDlgButton(hDlg, IDC_PRINT_TO_FILE, BST_CHECKED);
        // PD_NOPAGENUMS overrides PD_PAGENUMS: the choice falls back to all pages and the range
        // controls are disabled with their fields unfilled.
        const bool bPages = (pd->Flags & PD_PAGENUMS) != 0 && (pd->Flags & PD_NOPAGENUMS) == 0;
        CheckRadioButton(hDlg, IDC_PRINT_ALL, IDC_PRINT_PAGES, bPages ? IDC_PRINT_PAGES : IDC_PRINT_ALL);
        if (pd->Flags & PD_NOPAGENUMS) {
            for (int nId : {IDC_PRINT_PAGES, IDC_PRINT_FROM, IDC_PRINT_TO})
                EnableWindow(GetDlgItem(hDlg, nId), FALSE);
        } else {
            SetDlgItemInt(hDlg, IDC_PRINT_FROM, pd->nFromPage, FALSE);
            SetDlgItemInt(hDlg, IDC_PRINT_TO, pd->nToPage, FALSE);
        }
    }
    // Comes after the flags have set "Print to file", so that a file printer can still force the
    // box on.
    ShowPrinter(hDlg, s);
}

// Reads a page field; FALSE, with the message shown, when it is not a page
// of the document.
bool ReadPage(HWND hDlg, const PRINTDLG& pd, int nId, WORD* pnPage)
{
    BOOL bNumber = FALSE;
    const UINT nPage = GetDlgItemInt(hDlg, nId, &bNumber, FALSE);
    // Page 0 is refused even when nMinPage is 0, and the message then gives 1 as the lowest page.
    // With nMinPage 0 and nMaxPage 12, both 0 and 13 are refused and the message names 1 to 12. A
    // page that passes is at most nMaxPage, so it fits a WORD; on refusal pnPage is not written.
    if (!bNumber || nPage < pd.nMinPage || nPage > pd.nMaxPage || nPage == 0) {
        CString text;
        text.Format(static_cast<UINT>(IDS_PRINTDLG_PAGE_RANGE),
                    static_cast<unsigned>(std::max<WORD>(pd.nMinPage, 1)),
                    static_cast<unsigned>(pd.nMaxPage));
        Refuse(hDlg, nId, text);
        return false;
    }
    *pnPage = static_cast<WORD>(nPage);
    return true;
}

// False means a field was refused and the dialog has to stay open. Print Setup changes only the
// state's device mode, whereas Print writes the page range and flags straight into the caller's
// structure.
bool OnOk(HWND hDlg, PrintDialogState& s)
{
    const LPPRINTDLG pd = s.pd;
    if (s.bSetup) {
        BOOL bNumber = FALSE;
        const UINT nScale = GetDlgItemInt(hDlg, IDC_PRINT_SCALE, &bNumber, FALSE);
        // Both limits are allowed: 10 and 400 pass, 9 and 401 are refused, as is a field that
        // holds no number.
        if (!bNumber || nScale < kMinScale || nScale > kMaxScale) {
            CString text;
            text.Format(static_cast<UINT>(IDS_PRINTDLG_SCALE_RANGE), kMinScale, kMaxScale);
            Refuse(hDlg, IDC_PRINT_SCALE, text);
            return false;
        }
        s.dm.dmScale = static_cast<SHORT>(nScale);
        // dmFields tells which members of a device mode count, so the scale and orientation are
        // marked along with being set.
        s.dm.dmFields |= DM_SCALE | DM_ORIENTATION;
        s.dm.dmOrientation = IsDlgButtonChecked(hDlg, IDC_PRINT_LANDSCAPE) == BST_CHECKED ? DMORIENT_LANDSCAPE
                                                                                          : DMORIENT_PORTRAIT;
        // With no paper selected the position is negative and the mode keeps its paper.
        const LRESULT nPaper = SendDlgItemMessage(hDlg, IDC_PRINT_PAPER, CB_GETCURSEL, 0, 0);
        if (nPaper >= 0 && static_cast<size_t>(nPaper) < Chosen(s).media.size())
            platform::printdlg::SetPaper(s.dm, Chosen(s).media[static_cast<size_t>(nPaper)]);
    } else {
        // Read into locals first, so that a bad second field leaves the caller's range as it was.
        WORD nFrom = pd->nFromPage;
        WORD nTo = pd->nToPage;
        const bool bPages = IsDlgButtonChecked(hDlg, IDC_PRINT_PAGES) == BST_CHECKED;
        if (bPages) {
            // A refused first page skips the second, so only one message appears and the focus
            // stays in the field it is about.
            if (!ReadPage(hDlg, *pd, IDC_PRINT_FROM, &nFrom) || !ReadPage(hDlg, *pd, IDC_PRINT_TO, &nTo))
                return false;
            // A range typed backwards means the same pages.
            if (nFrom > nTo)
                std::swap(nFrom, nTo);
            // Typing 9 to 3 stores 3 to 9.
            pd->nFromPage = nFrom;
            pd->nToPage = nTo;
        }
        // All three flags are cleared and then set from the controls, so a flag the caller passed
        // in does not outlive a changed choice. PD_SELECTION is not set again, the choice here
        // being between all pages and a range.
        pd->Flags &= ~static_cast<DWORD>(PD_PAGENUMS | PD_SELECTION | PD_PRINTTOFILE);
        if (bPages)
            pd->Flags |= PD_PAGENUMS;
        if (IsDlgButtonChecked(hDlg, IDC_PRINT_TO_FILE) == BST_CHECKED)
            pd->Flags |= PD_PRINTTOFILE;
    }
    return true;
}

// Declared ahead because OnSetup opens a dialog with this procedure, which in turn calls OnSetup.
INT_PTR PrintDialogProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);

HINSTANCE PlatformModule()
{
    const platform::ResourceModule* pModule = platform::FindResourceModule("platform");
    return pModule != nullptr ? platform::ResourceModuleHandle(*pModule) : nullptr;
}

// Print's Setup: Print Setup over the printer and mode chosen so far; its
// OK changes them (the paper and orientation too), its Cancel nothing.
void OnSetup(HWND hDlg, PrintDialogState& s)
{
    // Print Setup works on a copy, so cancelling it simply drops the copy. The copy shares pd, but
    // the setup branch of OnOk does not write to it.
    PrintDialogState setup = s;
    setup.bSetup = true;
    if (DialogBoxParam(PlatformModule(), MAKEINTRESOURCE(IDD_PRINT_SETUP_DIALOG), hDlg, &PrintDialogProc,
                       reinterpret_cast<LPARAM>(&setup))
        != IDOK)
        return;
    const bool bWasFilePrinter = Chosen(s).bFilePrinter != FALSE;
    s.nPrinter = setup.nPrinter;
    s.dm = setup.dm;
    // CB_SETCURSEL sends no CBN_SELCHANGE, so OnPrinterChange does not run and replace the mode
    // just taken over with the printer's defaults.
    SendDlgItemMessage(hDlg, IDC_PRINT_PRINTER, CB_SETCURSEL, s.nPrinter, 0);
    if (bWasFilePrinter && !Chosen(s).bFilePrinter)
        CheckDlgButton(hDlg, IDC_PRINT_TO_FILE, BST_UNCHECKED);
    ShowPrinter(hDlg, s);
}

INT_PTR PrintDialogProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    // DialogBoxParam passes the state in lParam of this one message; later messages find it
    // through StateOf. TRUE leaves the initial focus to the dialog manager.
    if (message == WM_INITDIALOG) {
        OnInit(hDlg, *reinterpret_cast<PrintDialogState*>(lParam));
        return TRUE;
    }
    PrintDialogState* pState = StateOf(hDlg);
    if (pState == nullptr || message != WM_COMMAND)
        return FALSE;
    const int nId = LOWORD(wParam);
    const UINT nCode = HIWORD(wParam);
    switch (nId) {
    case IDC_PRINT_PRINTER:
        if (nCode == CBN_SELCHANGE)
            OnPrinterChange(hDlg, *pState);
        return TRUE;
    // OnInit's filling of these fields raises EN_CHANGE as well. The focus test tells it from
    // typing; without it, opening the dialog would already choose the page range.
    case IDC_PRINT_FROM:
    case IDC_PRINT_TO:
        // Typing a page chooses the range.
        if (nCode == EN_CHANGE && GetFocus() == GetDlgItem(hDlg, nId))
            CheckRadioButton(hDlg, IDC_PRINT_ALL, IDC_PRINT_PAGES, IDC_PRINT_PAGES);
        return TRUE;
    case IDC_PRINT_SETUP:
        if (nCode == BN_CLICKED)
            OnSetup(hDlg, *pState);
        return TRUE;
    // The dialog closes only when OnOk has accepted the fields.
    case IDOK:
        if (OnOk(hDlg, *pState))
            EndDialog(hDlg, IDOK);
        return TRUE;
    case IDCANCEL:
        EndDialog(hDlg, IDCANCEL);
        return TRUE;
    default:
        return FALSE;
    }
}

// The printer the caller's blocks name (the device names' device decides),
// else the default printer: the list's own mark, then the name the printers
// give as the default.
size_t InitialPrinter(const PRINTDLG& pd, const std::vector<platform::PrinterInfo>& printers)
{
    // An empty name skips the first search. A named printer that is no longer in the list falls
    // through to the default like no name at all.
    const std::string strWanted = platform::printdlg::DeviceNameOf(pd.hDevNames, pd.hDevMode);
    for (size_t i = 0; i < printers.size() && !strWanted.empty(); ++i) {
        if (printers[i].strName == strWanted)
            return i;
    }
    for (size_t i = 0; i < printers.size(); ++i) {
        if (printers[i].bDefault)
            return i;
    }
    const std::string strDefault = platform::GetDefaultPrinterName();
    for (size_t i = 0; i < printers.size(); ++i) {
        if (printers[i].strName == strDefault)
            return i;
    }
    // With no default found either, the first printer is taken, which is a valid index only
    // because PrintDlg refuses an empty list.
    return 0;
}

}  // namespace

// The list must outlive its use by the dialogs, as only the pointer is kept. Null goes back to the
// real printers.
void platform::SetPrintDialogPrintersForTest(const std::vector<PrinterInfo>* pPrinters,
                                             PrinterListState state)
{
    s_pTestPrinters = pPrinters;
    s_testListState = state;
}

// FALSE covers refused input, no printer, a cancelled dialog and blocks that could not be written
// alike.
BOOL PrintDlg(LPPRINTDLG pd)
{
    if (pd == nullptr || pd->lStructSize != sizeof(PRINTDLG))
        return FALSE;
    PrintDialogState state;
    state.pd = pd;
    state.bSetup = (pd->Flags & PD_PRINTSETUP) != 0;
    state.printers = ListPrinters(&state.listState);
    if (state.printers.empty() || !platform::IsPrinterInstalled())
        return FALSE;
    if (pd->Flags & PD_RETURNDEFAULT) {
        // Only new blocks: the caller's would be lost.
        if (pd->hDevMode != nullptr || pd->hDevNames != nullptr)
            return FALSE;
        // A fresh structure names no printer, so InitialPrinter goes straight to the default one.
        PRINTDLG empty;
        state.nPrinter = InitialPrinter(empty, state.printers);
        state.dm = platform::printdlg::DevModeFor(Chosen(state));
    } else {
        state.nPrinter = InitialPrinter(*pd, state.printers);
        state.dm = platform::printdlg::DevModeFrom(pd->hDevMode, Chosen(state));
        const platform::ResourceModule* pModule = platform::FindResourceModule("platform");
        const HINSTANCE hModule = pModule != nullptr ? platform::ResourceModuleHandle(*pModule) : nullptr;
        const INT_PTR nResult =
            DialogBoxParam(hModule, MAKEINTRESOURCE(state.bSetup ? IDD_PRINT_SETUP_DIALOG : IDD_PRINT_DIALOG),
                           pd->hwndOwner, &PrintDialogProc, reinterpret_cast<LPARAM>(&state));
        // Anything but IDOK, a dialog that could not be created included, returns before any block
        // is written.
        if (nResult != IDOK)
            return FALSE;
    }
    if (!platform::printdlg::WriteBlocks(*pd, Chosen(state), state.dm))
        return FALSE;
    // Has to follow WriteBlocks, since the DC is made from the handles now in the caller's
    // structure.
    if (pd->Flags & PD_RETURNDC)
        pd->hDC = CreatePrinterDCFromHandles(pd->hDevNames, pd->hDevMode);
    return TRUE;
}
