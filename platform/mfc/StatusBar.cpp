// CStatusBar: creating the bar on its control, its size along the frame's
// side, the parts' layout handed to the control, the window text as the
// message pane, owner-drawn panes and the idle-time update of the panes.
#include "platform/mfc/StatusBar.h"

#include <algorithm>

#include "platform/gdi/GdiText.h"
#include "platform/mfc/CmdUI.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/user/Paint.h"
#include "platform/user/SystemValues.h"

IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

BEGIN_MESSAGE_MAP(CStatusBar, CControlBar)
ON_MESSAGE(WM_SETTEXT, OnSetText)
ON_MESSAGE(WM_GETTEXT, OnGetText)
ON_MESSAGE(WM_GETTEXTLENGTH, OnGetTextLength)
ON_WM_SIZE()
ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {

// The room the control keeps above the parts, and between two of them.
constexpr int kTopMargin = 2;
constexpr int kPartGap = 2;

// What a pane takes around its text: border and margin on each side.
constexpr int kPaneExtra = 2 * (platform::kStatusPartBorder + platform::kStatusTextMargin);

// A pane's item as an update handler sees it: Enable shows or blanks the
// text, SetCheck pops the pane out, SetText sets it.
class CStatusCmdUI : public CCmdUI {
public:
    CStatusBar* m_pBar = nullptr;  // not owned

    void Enable(BOOL bOn) override
    {
        m_bEnableChanged = TRUE;
        const UINT nStyle = m_pBar->GetPaneStyle(static_cast<int>(m_nIndex));
        m_pBar->SetPaneStyle(static_cast<int>(m_nIndex),
                             bOn ? nStyle & ~SBPS_DISABLED : nStyle | SBPS_DISABLED);
    }
    void SetCheck(int nCheck) override
    {
        const UINT nStyle = m_pBar->GetPaneStyle(static_cast<int>(m_nIndex));
        m_pBar->SetPaneStyle(static_cast<int>(m_nIndex),
                             nCheck != 0 ? nStyle | SBPS_POPOUT : nStyle & ~SBPS_POPOUT);
    }
    void SetText(LPCTSTR lpszText) override { m_pBar->SetPaneText(static_cast<int>(m_nIndex), lpszText); }
};

}  // namespace

CStatusBar::~CStatusBar()
{
    // The control's window goes while this object can still hear of it.
    if (m_hWnd != nullptr)
        DestroyWindow();
}

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    // The CBRS_ bits share the low word with the control's styles: they
    // stay the bar's, and the control gets the window's bits only.
    SetBarStyle(dwStyle & CBRS_ALL);
    DWORD dwCtrlStyle = dwStyle & ~CBRS_ALL;
    if (pParentWnd != nullptr && (pParentWnd->GetStyle() & WS_THICKFRAME) != 0)
        dwCtrlStyle |= SBARS_SIZEGRIP;
    if (!CWnd::CreateEx(0, STATUSCLASSNAME, nullptr, dwCtrlStyle | WS_CHILD, CRect(0, 0, 0, 0), pParentWnd,
                        nID))
        return FALSE;
    if (pParentWnd != nullptr && pParentWnd->m_hWnd != nullptr)
        SendMessage(WM_SETFONT, static_cast<WPARAM>(pParentWnd->SendMessage(WM_GETFONT)));
    return TRUE;
}

CSize CStatusBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    // One line of the bar's font, with the parts' borders and the room above.
    TEXTMETRIC tm{};
    if (m_hWnd != nullptr) {
        HDC hdc = ::GetDC(m_hWnd);
        HFONT hFont = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
        HGDIOBJ hOld = ::SelectObject(hdc, hFont != nullptr ? hFont : ::GetStockObject(SYSTEM_FONT));
        ::GetTextMetrics(hdc, &tm);
        ::SelectObject(hdc, hOld);
        ::ReleaseDC(m_hWnd, hdc);
    }
    CSize size(0, tm.tmHeight + kTopMargin + 2 * platform::kStatusPartBorder + 2);
    if (bStretch && bHorz) {
        size.cx = 32767;
    } else {
        for (const Pane& pane : m_panes)
            size.cx += pane.cxText + kPaneExtra + kPartGap;
    }
    return size;
}

void CStatusBar::UpdateAllPanes(BOOL bUpdateRects, BOOL bUpdateText)
{
    if (m_hWnd == nullptr || m_panes.empty())
        return;
    if (bUpdateRects) {
        CRect rcClient;
        GetClientRect(&rcClient);
        int cxEnd = rcClient.right;
        // The grip's corner is no pane's.
        if ((GetStyle() & SBARS_SIZEGRIP) != 0) {
            const HWND hWndTop = ::GetAncestor(m_hWnd, GA_ROOT);
            if (hWndTop != nullptr && !::IsZoomed(hWndTop))
                cxEnd -= ::GetSystemMetrics(SM_CXVSCROLL);
        }
        int cxFixed = 0;
        for (const Pane& pane : m_panes)
            cxFixed += pane.cxText + kPaneExtra;
        cxFixed += kPartGap * (static_cast<int>(m_panes.size()) - 1);
        // The first stretching pane takes what the others leave.
        int cxExtra = std::max(cxEnd - cxFixed, 0);
        std::vector<int> rights(m_panes.size());
        int x = 0;
        for (size_t i = 0; i < m_panes.size(); ++i) {
            x += m_panes[i].cxText + kPaneExtra;
            if ((m_panes[i].nStyle & SBPS_STRETCH) != 0) {
                x += cxExtra;
                cxExtra = 0;
            }
            rights[i] = x;
            x += kPartGap;
        }
        SendMessage(SB_SETPARTS, rights.size(), reinterpret_cast<LPARAM>(rights.data()));
    }
    if (bUpdateText) {
        for (int i = 0; i < GetCount(); ++i)
            UpdatePaneText(i);
    }
}

void CStatusBar::UpdatePaneText(int nIndex)
{
    const Pane* pPane = PaneAt(nIndex);
    if (pPane == nullptr || m_hWnd == nullptr)
        return;
    const UINT nType = pPane->nStyle & (SBT_NOBORDERS | SBT_POPOUT | SBT_OWNERDRAW);
    // A disabled pane shows nothing; an owner-drawn one is told its pane.
    LPARAM lParam = 0;
    if ((pPane->nStyle & SBPS_DISABLED) == 0)
        lParam = reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(pPane->strText));
    SendMessage(SB_SETTEXT, static_cast<WPARAM>(nIndex) | nType, lParam);
}

void CStatusBar::DrawItem(LPDRAWITEMSTRUCT)
{
}

BOOL CStatusBar::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message != WM_DRAWITEM)
        return CControlBar::OnChildNotify(message, wParam, lParam, pResult);
    DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    if (pResult != nullptr)
        *pResult = TRUE;
    return TRUE;
}

void CStatusBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL)
{
    CStatusCmdUI state;
    state.m_pBar = this;
    state.m_pOther = this;
    state.m_nIndexMax = static_cast<UINT>(GetCount());
    for (int i = 0; i < GetCount(); ++i) {
        state.m_nIndex = static_cast<UINT>(i);
        state.m_nID = m_panes[static_cast<size_t>(i)].nID;
        // A pane the program fills has no command.
        if (state.m_nID == ID_SEPARATOR)
            continue;
        state.m_bEnableChanged = FALSE;
        if (CWnd::OnCmdMsg(state.m_nID, static_cast<int>(CN_UPDATE_COMMAND_UI), &state, nullptr))
            continue;
        state.DoUpdate(pTarget, FALSE);
    }
}

LRESULT CStatusBar::OnSetText(WPARAM, LPARAM lParam)
{
    const int nIndex = CommandToIndex(ID_SEPARATOR);
    if (nIndex < 0)
        return FALSE;
    return SetPaneText(nIndex, reinterpret_cast<LPCTSTR>(lParam));
}

LRESULT CStatusBar::OnGetText(WPARAM wParam, LPARAM lParam)
{
    auto* psz = reinterpret_cast<LPTSTR>(lParam);
    if (psz == nullptr || wParam == 0)
        return 0;
    const int nIndex = CommandToIndex(ID_SEPARATOR);
    const CString strText = nIndex >= 0 ? GetPaneText(nIndex) : CString();
    const size_t n = std::min<size_t>(static_cast<size_t>(strText.GetLength()), wParam - 1);
    std::copy_n(static_cast<LPCTSTR>(strText), n, psz);
    psz[n] = '\0';
    return static_cast<LRESULT>(n);
}

LRESULT CStatusBar::OnGetTextLength(WPARAM, LPARAM)
{
    const int nIndex = CommandToIndex(ID_SEPARATOR);
    return nIndex >= 0 ? GetPaneText(nIndex).GetLength() : 0;
}

void CStatusBar::OnSize(UINT nType, int cx, int cy)
{
    CControlBar::OnSize(nType, cx, cy);
    UpdateAllPanes(TRUE, FALSE);
}

void CStatusBar::OnPaint()
{
    // The control keeps every pane's text: it paints them itself.
    Default();
}
