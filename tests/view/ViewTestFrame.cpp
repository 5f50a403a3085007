// The map view tests' frames and rulers.
#include "tests/view/ViewTestFrame.h"

#include "platform/user/Paint.h"
#include "platform/user/SystemValues.h"

namespace viewtest {

// Supplies the MDI frames that host the view, with scroll-bar bars and, if asked for, one of two
// kinds of ruler. The static switches are read once, in OnCreate, so a test sets them before it
// makes a frame; the members set there then decide what the ruler getters return. The macros let
// the frames be created from their run-time class.
IMPLEMENT_DYNCREATE(CViewTestMainFrame, CMDIFrameWnd)
IMPLEMENT_DYNCREATE(CViewTestFrame, CMDIChildWnd)
IMPLEMENT_DYNCREATE(CInPlaceFrame, CViewTestFrame)

bool CViewTestFrame::s_bMakeRulers = false;
// Has no effect unless s_bMakeRulers is set too.
bool CViewTestFrame::s_bRulerBars = false;
int CViewTestFrame::s_nLive = 0;

// --- Rulers --------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CTestRuler, CControlBar)
ON_WM_PAINT()
END_MESSAGE_MAP()

BOOL CTestRuler::Create(CWnd* pParent, DWORD dwStyle, UINT nID)
{
    // Only the control-bar bits are kept here, among them the edge the bar is aligned to; the
    // window itself gets the full style.
    m_dwStyle = dwStyle & CBRS_ALL;
    // Win32 takes a system colour as a class brush only when 1 is added to its index.
    LPCTSTR lpszClass = AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    return CWnd::Create(lpszClass, nullptr, dwStyle, CRect(0, 0, 0, 0), pParent, nID);
}

CSize CTestRuler::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    // The base class works out the length, and only the thickness is replaced: the height of a
    // horizontal ruler or the width of a vertical one.
    CSize size = CControlBar::CalcFixedLayout(bStretch, bHorz);
    (bHorz ? size.cy : size.cx) = kThickness;
    return size;
}

void CTestRuler::OnPaint()
{
    ++m_nPaints;
    // Nothing is drawn, but the BeginPaint and EndPaint pair is needed to validate the window.
    // Without it WM_PAINT would keep coming and the count would keep rising.
    PAINTSTRUCT ps;
    ::BeginPaint(m_hWnd, &ps);
    ::EndPaint(m_hWnd, &ps);
}

// --- The child frame -----------------------------------------------------------

BEGIN_MESSAGE_MAP(CViewTestFrame, CMDIChildWnd)
ON_WM_CREATE()
END_MESSAGE_MAP()

CViewTestFrame::CViewTestFrame()
{
    // Paired with the destructor, so a test can see whether a frame outlived its use.
    ++s_nLive;
}

CViewTestFrame::~CViewTestFrame()
{
    --s_nLive;
}

int CViewTestFrame::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CMDIChildWnd::OnCreate(lpcs) == -1)
        return -1;
    m_bRulerBars = s_bMakeRulers && s_bRulerBars;
    if (m_bRulerBars
        && (!m_wndHorzRulerBar.CreateRuler(
                this, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM | CBRS_HIDE_INPLACE, 1, 0)
            || !m_wndVertRulerBar.CreateRuler(
                this, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT | CBRS_HIDE_INPLACE, 1, 0)))
        return -1;
    // Returning -1 from WM_CREATE makes the creation of the whole frame fail, so a frame that
    // exists has both bars.
    if (!m_wndHorzBar.Create(
            this, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP | CBRS_HIDE_INPLACE, kHorzBarId)
        || !m_wndVertBar.Create(
            this, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT | CBRS_HIDE_INPLACE,
            kVertBarId))
        return -1;
    // The two kinds exclude each other: with both switches set the frame gets the program's
    // rulers, with s_bMakeRulers alone the counting ones.
    m_bRulers = s_bMakeRulers && !m_bRulerBars;
    if (m_bRulers
        && (!m_wndHorzRuler.Create(this, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, kHorzRulerId)
            || !m_wndVertRuler.Create(this, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT, kVertRulerId)))
        return -1;
    RecalcLayout();
    return 0;
}

CWnd* CViewTestFrame::GetHorzRuler()
{
    if (m_bRulerBars)
        return &m_wndHorzRulerBar;
    return m_bRulers ? &m_wndHorzRuler : nullptr;
}

CWnd* CViewTestFrame::GetVertRuler()
{
    if (m_bRulerBars)
        return &m_wndVertRulerBar;
    return m_bRulers ? &m_wndVertRuler : nullptr;
}

CScrollBar* CViewTestFrame::GetScrollBarCtrl(int nBar) const
{
    // The method is const but callers need a control they can change, hence the cast.
    auto* pThis = const_cast<CViewTestFrame*>(this);
    CScrollBarBar* pBar = nBar == SB_HORZ ? &pThis->m_wndHorzBar
        : nBar == SB_VERT                 ? &pThis->m_wndVertBar
                                          : nullptr;
    // Null covers a value other than SB_HORZ and SB_VERT as well as a bar whose window does not
    // exist.
    if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr)
        return nullptr;
    return pBar->GetScrollBar();
}

}  // namespace viewtest
