// CDialogBar: the bar's window made by the dialog manager from a template
// turned into a plain child, its size, and the idle update of its controls.
#include "platform/mfc/DialogBar.h"

#include "platform/base/Resource.h"
#include "platform/base/ResourceRecords.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/user/ControlStyles.h"
#include "platform/user/Dialog.h"

IMPLEMENT_DYNAMIC(CDialogBar, CControlBar)

namespace {

// The bar's dialog procedure: the focus stays where it is when the bar is
// made (a bar is no dialog the user turns to), everything else is left to
// the map and the dialog manager.
INT_PTR DialogBarProc(HWND, UINT, WPARAM, LPARAM)
{
    return FALSE;
}

}  // namespace

CDialogBar::~CDialogBar()
{
    if (m_hWnd != nullptr)
        DestroyWindow();
}

BOOL CDialogBar::Create(CWnd* pParentWnd, LPCTSTR lpszTemplateName, UINT nStyle, UINT nID)
{
    UINT nIDTemplate = 0;
    if (lpszTemplateName == nullptr || !platform::ResourceNumber(lpszTemplateName, nIDTemplate))
        return FALSE;
    return Create(pParentWnd, nIDTemplate, nStyle, nID);
}

BOOL CDialogBar::Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID)
{
    const platform::DialogResource* pTemplate = platform::FindDialogResource(nullptr, nIDTemplate);
    if (pTemplate == nullptr || pParentWnd == nullptr || m_hWnd != nullptr)
        return FALSE;
    // The template as a child that the frame's layout places: no caption,
    // frame or centring, hidden until it has its id and size.
    platform::DialogResource child = *pTemplate;
    child.style &= ~static_cast<DWORD>(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_VISIBLE
                                       | DS_MODALFRAME | DS_CENTER | DS_CENTERMOUSE);
    child.style |= WS_CHILD | WS_CLIPSIBLINGS;
    child.exStyle &= ~static_cast<DWORD>(WS_EX_DLGMODALFRAME);
    SetBarStyle(nStyle & CBRS_ALL);
    HWND hWnd = nullptr;
    {
        CCreationHookScope scope(this);
        hWnd = platform::CreateDialogFromRecord(nullptr, child, pParentWnd->m_hWnd, &DialogBarProc, 0);
        if (!scope.Attached())
            return FALSE;
    }
    if (hWnd == nullptr || m_hWnd == nullptr)
        return FALSE;
    SetDlgCtrlID(static_cast<int>(nID));
    CRect rect;
    GetWindowRect(&rect);
    m_sizeDefault = rect.Size();
    // Shown now; the frame's layout gives it its place.
    ShowWindow(SW_SHOWNOACTIVATE);
    return TRUE;
}

CSize CDialogBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    if (!bStretch)
        return m_sizeDefault;
    return bHorz ? CSize(32767, m_sizeDefault.cy) : CSize(m_sizeDefault.cx, 32767);
}

void CDialogBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    UpdateDialogControls(pTarget, bDisableIfNoHndler);
}
