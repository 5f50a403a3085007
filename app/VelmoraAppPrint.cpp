// The application's printer: its metrics in page units, the orientation and
// scale printing asks for, and Page Setup.
#include <algorithm>

#include "app/AppOptions.h"
#include "app/MainFrame.h"
#include "app/VelmoraApp.h"
#include "document/VelmoraDoc.h"
#include "platform/base/GlobalMemory.h"
#include "platform/gdi/Printer.h"
#include "platform/gdi/PrinterList.h"
#include "platform/mfc/CmdUI.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/MDIChildWnd.h"
#include "platform/mfc/MDIFrameWnd.h"
#include "platform/user/Paint.h"

namespace {

// Tenths of a millimetre of v device units at r units per inch, truncated
// toward zero.
int ToPageUnits(int v, int r)
{
    // The product is formed in 64 bits, since v times 254 can exceed an int. 300 units at 600 per
    // inch give 300 * 254 / 600 = 127, which is 12.7 mm. A resolution of zero or less gives 0
    // instead of a division by zero.
    return r > 0 ? static_cast<int>(static_cast<long long>(v) * 254 / r) : 0;
}

}  // namespace

void CVelmoraApp::UpdatePrinterMetrics(BOOL bReset)
{
    // Cleared before anything can fail, so the return without a printer leaves zeros here and not
    // the figures of the previous one.
    m_rcPrinterMargins = {0, 0, 0, 0};
    m_szPrintable = {0, 0};
    if (bReset) {
        if (m_hDevMode != nullptr)
            ::GlobalFree(m_hDevMode);
        if (m_hDevNames != nullptr)
            ::GlobalFree(m_hDevNames);
        // Nulled once freed, so that the test below sees them as absent and fetches the default
        // printer's.
        m_hDevMode = nullptr;
        m_hDevNames = nullptr;
    }
    // Both blocks are needed to name and set up a printer, so one missing is enough to ask again.
    // The local PRINTDLG is dropped; what counts is the handles the call leaves in the
    // application.
    if (m_hDevMode == nullptr || m_hDevNames == nullptr) {
        PRINTDLG pd{};
        GetPrinterDeviceDefaults(&pd);
    }
    CDC dc;
    if (!CreatePrinterDC(dc)) {
        // No printer: printing code accepts the zero sizes.
        m_szPaper = {0, 0};
        m_nMaxMargin = 0;
        // Orientation, scale and the active document stay as they were on this path, and
        // GetPrinterMetrics answers FALSE.
        m_bHavePrinterMetrics = FALSE;
        return;
    }
    // The two axes are converted apart, since a printer may have different resolutions across and
    // down.
    const int nResX = dc.GetDeviceCaps(LOGPIXELSX);
    const int nResY = dc.GetDeviceCaps(LOGPIXELSY);
    POINT ptOffset{0, 0};
    POINT ptPhysical{0, 0};
    ::Escape(dc.GetSafeHdc(), GETPRINTINGOFFSET, 0, nullptr, &ptOffset);
    ::Escape(dc.GetSafeHdc(), GETPHYSPAGESIZE, 0, nullptr, &ptPhysical);
    const int nPrintableX = dc.GetDeviceCaps(HORZRES);
    const int nPrintableY = dc.GetDeviceCaps(VERTRES);
    RECT& rc = m_rcPrinterMargins;
    rc.left = ToPageUnits(ptOffset.x, nResX);
    rc.top = ToPageUnits(ptOffset.y, nResY);
    // The right margin is what the left offset and the printable width leave of the sheet. With
    // 5100 physical, 100 offset and 4900 printable at 600 per inch, 100 units remain, or 42 page
    // units.
    rc.right = ToPageUnits(ptPhysical.x - nPrintableX - ptOffset.x, nResX);
    rc.bottom = ToPageUnits(ptPhysical.y - nPrintableY - ptOffset.y, nResY);
    // Taken from the sheet less both margins: in the same example 5000 units are 2116, less 42
    // gives 2074.
    m_szPrintable.cx = ToPageUnits(ptPhysical.x - ptOffset.x, nResX) - rc.right;
    m_szPrintable.cy = ToPageUnits(ptPhysical.y - ptOffset.y, nResY) - rc.bottom;
    m_szPaper = {ToPageUnits(ptPhysical.x, nResX), ToPageUnits(ptPhysical.y, nResY)};
    m_nMaxMargin = std::max(std::max(rc.left, rc.top), std::max(rc.right, rc.bottom));
    m_bHavePrinterMetrics = TRUE;

    // Without a device mode, or when it cannot be locked, the orientation and scale keep their
    // earlier values.
    if (m_hDevMode != nullptr) {
        if (const auto* pMode = static_cast<const DEVMODE*>(::GlobalLock(m_hDevMode))) {
            m_nPrintOrientation = pMode->dmOrientation;
            m_nPrintScale = pMode->dmScale;
            ::GlobalUnlock(m_hDevMode);
        }
    }
    // The active map prints as the printer is set.
    auto* pFrame = dynamic_cast<CMDIFrameWnd*>(m_pMainWnd);
    // The active child is asked for only while the main window is an MDI frame with a live window;
    // otherwise there is no document to update.
    CMDIChildWnd* pChild = pFrame != nullptr && pFrame->GetSafeHwnd() != nullptr ? pFrame->MDIGetActive()
                                                                                 : nullptr;
    if (auto* pDoc = pChild != nullptr ? dynamic_cast<CVelmoraDoc*>(pChild->GetActiveDocument()) : nullptr) {
        pDoc->SetPrintOrientation(static_cast<BYTE>(m_nPrintOrientation));
        pDoc->SetPrintScale(m_nPrintScale);
        pDoc->RefreshAllPages();
    }
}

void CVelmoraApp::SetPrinterOrientationAndScale(short nOrientation, short nScale)
{
    // Compared with the values last read from the device mode; equal ones save the new device
    // context and the repaint.
    if (nOrientation == m_nPrintOrientation && nScale == m_nPrintScale)
        return;
    if (m_hDevMode == nullptr || m_hDevNames == nullptr) {
        PRINTDLG pd{};
        GetPrinterDeviceDefaults(&pd);
    }
    // With no default printer either, there is no device mode to write into, and the request is
    // dropped.
    if (m_hDevMode == nullptr)
        return;
    if (auto* pMode = static_cast<DEVMODE*>(::GlobalLock(m_hDevMode))) {
        pMode->dmOrientation = nOrientation;
        // A stored scale of thousands would make the metrics absurd.
        if (pMode->dmScale != 0)
            pMode->dmScale = platform::ClampScale(nScale);
        ::GlobalUnlock(m_hDevMode);
    }
    // FALSE matters: a reset would free the device mode just edited. This call also reads the
    // orientation and scale back into the members, which are not set directly here.
    UpdatePrinterMetrics(FALSE);
    if (m_pMainWnd != nullptr && m_pMainWnd->GetSafeHwnd() != nullptr)
        ::RedrawWindow(m_pMainWnd->GetSafeHwnd(), nullptr, nullptr,
                       RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void CVelmoraApp::ShowSymbolsBarForPreview(BOOL bShow)
{
    // A bar the user has switched off is neither hidden for the preview nor brought up after it.
    if (!GetAppOptions().m_bViewSymbolsBar)
        return;
    CMainFrame* pFrame = GetMainFrame();
    if (pFrame == nullptr || pFrame->GetSafeHwnd() == nullptr || pFrame->GetSymbolsBar() == nullptr)
        return;
    // The last FALSE asks for the change at once, not delayed.
    pFrame->ShowControlBar(pFrame->GetSymbolsBar(), bShow, FALSE);
}

void CVelmoraApp::SetPrintOutsidePage(BOOL bAdd)
{
    GetAppOptions().m_bPrintOption = bAdd ? 1 : 0;
}

void CVelmoraApp::OnFilePrintSetup()
{
    CWinApp::OnFilePrintSetup();
    // The dialog's outcome is not known here, so the metrics are worked out again even after a
    // cancel. The handles are kept, as they hold what the user chose.
    UpdatePrinterMetrics(FALSE);
    if (m_pMainWnd != nullptr && m_pMainWnd->GetSafeHwnd() != nullptr)
        ::RedrawWindow(m_pMainWnd->GetSafeHwnd(), nullptr, nullptr,
                       RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void CVelmoraApp::OnUpdateFilePrintSetup(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
}
