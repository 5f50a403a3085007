// The About box's web links, and starting the browser on an address.
#include "app/WebLink.h"

#include "app/AppOptions.h"
#include "app/FileMessages.h"
#include "app/VelmoraApp.h"
#include "platform/mfc/DC.h"
#include "platform/os/Opener.h"
#include "platform/user/MessageBox.h"
#include "platform/user/Paint.h"
#include "platform/user/SystemValues.h"
#include "platform/user/WindowTypes.h"
#include "resources/KestravIds.h"
#include "resources/ViewIds.h"

namespace {

constexpr UINT kLinkId = 0xFFFF;

}  // namespace

CString OpenFailureText(int nResult)
{
    switch (nResult) {
    case SE_ERR_FNF:
        return "The system cannot find the file specified.";
    case SE_ERR_PNF:
        return "The system cannot find the path specified.";
    case SE_ERR_ACCESSDENIED:
        return "Access is denied.";
    case SE_ERR_OOM:
        return "Not enough memory resources are available to process this command.";
    case SE_ERR_NOASSOC:
        return "No application is associated with the specified file for this operation.";
    // Any other code lands here too: 32, for example, is still a failure but has no case of its
    // own.
    default:
        return "The program could not be started.";
    }
}

BEGIN_MESSAGE_MAP(CWebLink, CStatic)
ON_WM_PAINT()
END_MESSAGE_MAP()

BOOL CWebLink::Create(int nLeft, int nTop, int nRight, int nBottom, CWnd* pParent)
{
    m_pParent = pParent;
    m_ptCorner = {nLeft, nTop};
    // Without WS_VISIBLE the window stays hidden and gets no mouse input itself, so clicks have to
    // come through HandleClick.
    CStatic::Create("", WS_CHILD, CRect(nLeft, nTop, nRight, nBottom), pParent, kLinkId);
    return TRUE;
}

// Works by shifting the parent's coordinates by the stored corner: with the corner at (20, 100), a
// press at (25, 110) is tested as (5, 10). The right and bottom edges count as outside, as
// PtInRect excludes them.
BOOL CWebLink::HitTest(int x, int y) const
{
    // Before Create there is no client area to measure, so nothing is hit.
    if (GetSafeHwnd() == nullptr)
        return FALSE;
    CRect rc;
    GetClientRect(&rc);
    return rc.PtInRect(CPoint(x - m_ptCorner.x, y - m_ptCorner.y));
}

void CWebLink::HandleClick(UINT /*nFlags*/, int x, int y, UINT nAddressID)
{
    if (!HitTest(x, y))
        return;
    OpenWebAddress(m_pParent, appfiles::LoadText(nAddressID));
    Invalidate();
}

void CWebLink::OnPaint()
{
    PAINTSTRUCT ps{};
    const HDC hdc = ::BeginPaint(m_hWnd, &ps);
    {
        CDC dc;
        dc.Attach(hdc);
        CRect rc;
        GetClientRect(&rc);
        CBrush brush(::GetSysColor(COLOR_ACTIVEBORDER));
        dc.FrameRect(&rc, &brush);
        // EndPaint releases this device context, so the CDC must let go of it first or its
        // destructor would delete it.
        dc.Detach();
    }
    ::EndPaint(m_hWnd, &ps);
}

int LaunchBrowser(const CString& strAddress)
{
    const CString& strBrowser = GetAppOptions().m_strPathBrowser;
    if (strBrowser.IsEmpty())
        return platform::OpenWithDesktop(strAddress, "");
    return platform::LaunchProgram(strBrowser, strAddress);
}

void ReportBrowserFailure(CWnd* pWnd, int nResult)
{
    // A null window gives message boxes without an owner.
    const HWND hwnd = pWnd != nullptr ? pWnd->GetSafeHwnd() : nullptr;
    ::MessageBox(hwnd, OpenFailureText(nResult), appfiles::LoadText(IDS_WARNING), MB_OK | MB_ICONSTOP);
    ::MessageBox(hwnd, appfiles::LoadText(IDS_CHECK_BROWSER), appfiles::LoadText(IDS_HYPERLINK),
                 MB_OK | MB_ICONINFORMATION);
}

BOOL OpenWebAddress(CWnd* pWnd, const CString& strAddress)
{
    // Must come before the launch, since LaunchBrowser reads the configured path. A refusal here
    // ends without ReportBrowserFailure; with no application object the check is skipped.
    if (CVelmoraApp* pApp = GetVelmoraApp(); pApp != nullptr && !pApp->EnsureBrowserConfigured())
        return FALSE;
    const int nResult = LaunchBrowser(strAddress);
    // Follows the ShellExecute convention: 33 counts as started, while 2 is reported as a file not
    // found.
    if (nResult > 32)
        return TRUE;
    ReportBrowserFailure(pWnd, nResult);
    return FALSE;
}
