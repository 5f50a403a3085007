// The ruler as a window: creation, layout, its off-screen buffer, and the
// guide dragged out of it into the view.
#include "view/RulerBar.h"

#include "document/Drawing.h"
#include "document/VelmoraDoc.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/ShapeCodes.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/user/Cursor.h"
#include "platform/user/Keyboard.h"
#include "platform/user/Paint.h"
#include "platform/user/SystemValues.h"
#include "platform/user/Window.h"
#include "resources/ViewIds.h"
#include "view/VelmoraView.h"

// clang-format off
BEGIN_MESSAGE_MAP(CRulerBar, CControlBar)
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_CREATE()
    ON_WM_ERASEBKGND()
    ON_WM_SYSCOLORCHANGE()
    ON_WM_WINDOWPOSCHANGING()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()
// clang-format on

namespace {

constexpr int kCharset = 204;

// The ruler's faces, through the layer's substitution like every face.
std::unique_ptr<CFont> MakeFont(LPCTSTR pszFace, int nHeight, int nAngle)
{
    auto pFont = std::make_unique<CFont>();
    // The angle goes in as both escapement and orientation, in tenths of a degree, so 900 turns
    // the text a quarter turn to read upward. A negative height asks for that character height,
    // not the height of the whole cell.
    pFont->CreateFont(nHeight, 0, nAngle, nAngle, FW_NORMAL, FALSE, FALSE, FALSE, kCharset,
                      OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DRAFT_QUALITY, VARIABLE_PITCH | FF_SWISS,
                      pszFace);
    return pFont;
}

bool SpaceHeld()
{
    // GetKeyState sets the high bit while a key is down, which makes the SHORT negative; the
    // toggle bit alone leaves it positive.
    return ::GetKeyState(VK_SPACE) < 0;
}

}  // namespace

CRulerBar::CRulerBar() = default;

CRulerBar::~CRulerBar() = default;

BOOL CRulerBar::CreateRuler(CWnd* pParentWnd, DWORD dwStyle, int nGuide, UINT nID)
{
    // This must come before IsHorizontal, which reads m_dwStyle and decides the cursor below.
    m_dwStyle = dwStyle & CBRS_ALL;
    const BOOL bHorz = IsHorizontal();
    UINT nCursor = IDC_CUR_ARROW;
    // With 1, m_nGuideState keeps its initial -1 until the first mouse move sets it to 1 or 0. Any
    // other value stores kNoGuides, and OnMouseMove then leaves the cursor alone.
    if (nGuide == 1)
        nCursor = bHorz ? IDC_CUR_RULER_HORZ : IDC_CUR_RULER_VERT;
    else
        m_nGuideState = kNoGuides;
    LPCTSTR lpszClass = AfxRegisterWndClass(0, ::LoadCursor(nullptr, MAKEINTRESOURCE(nCursor)),
                                            reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1), nullptr);
    // OnCreate runs inside this call, so the fonts and a first buffer exist when it returns. The
    // rectangle is empty here; the real size arrives later through OnSize.
    return CWnd::Create(lpszClass, nullptr, dwStyle | WS_CLIPSIBLINGS, CRect(0, 0, 0, 0), pParentWnd, nID);
}

CSize CRulerBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    CSize size = CControlBar::CalcFixedLayout(bStretch, bHorz);
    (bHorz ? size.cy : size.cx) = kThickness;
    return size;
}

void CRulerBar::OnUpdateCmdUI(CFrameWnd*, BOOL)
{
}

CVelmoraView* CRulerBar::GetActiveView() const
{
    CFrameWnd* pFrame = AfxGetParentFrame(this);
    // The cast gives null when the active view is of another class, so callers have to test the
    // result.
    return pFrame != nullptr ? dynamic_cast<CVelmoraView*>(pFrame->GetActiveView()) : nullptr;
}

int CRulerBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CControlBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_pFontHorz = MakeFont("Arial", -9, 0);
    m_pFontVert = MakeFont("Arial", -9, 900);
    m_pFontUnits = MakeFont("Times New Roman", -10, 0);
    RecreateBuffer();
    return 0;
}

void CRulerBar::RecreateBuffer()
{
    // m_rcBuffer records the client size the bitmap was made for; OnSize compares against it.
    GetClientRect(&m_rcBuffer);
    m_bmpBuffer.DeleteObject();
    // The screen's DC gives the bitmap the display's colour format. A fresh memory DC holds a
    // monochrome bitmap and would yield a monochrome buffer.
    const HDC hScreen = ::GetDC(nullptr);
    // An empty client area still gets a 10 by 10 bitmap, because OnPaint draws nothing without
    // one. m_rcBuffer stays empty, so the first real size makes OnSize build the buffer again.
    const int cx = m_rcBuffer.IsRectEmpty() ? 10 : m_rcBuffer.Width();
    const int cy = m_rcBuffer.IsRectEmpty() ? 10 : m_rcBuffer.Height();
    m_bmpBuffer.CreateCompatibleBitmap(CDC::FromHandle(hScreen), cx, cy);
    ::ReleaseDC(nullptr, hScreen);
}

void CRulerBar::OnSize(UINT nType, int cx, int cy)
{
    CControlBar::OnSize(nType, cx, cy);
    CRect rc;
    GetClientRect(&rc);
    if (rc != m_rcBuffer)
        RecreateBuffer();
    // The old line went with the old picture.
    m_ptMarker = CPoint(-1, -1);
}

BOOL CRulerBar::OnEraseBkgnd(CDC*)
{
    // The buffer covers the whole client area.
    return TRUE;
}

void CRulerBar::OnSysColorChange()
{
    CControlBar::OnSysColorChange();
    // OnPaint asks for the system colours each time, so a repaint is enough to pick up the new
    // ones.
    Invalidate(TRUE);
}

void CRulerBar::OnWindowPosChanging(WINDOWPOS* lpwndpos)
{
    CControlBar::OnWindowPosChanging(lpwndpos);
    // The end of the bottom edge moves with the width: the strips at the
    // old and the new end are drawn again.
    CRect rc;
    GetClientRect(&rc);
    // With SWP_NOSIZE the structure's cx does not count, so the present width stands for both
    // ends.
    const int cxNew = (lpwndpos->flags & SWP_NOSIZE) != 0 ? rc.Width() : lpwndpos->cx;
    // Growing from 300 to 400 invalidates x 298 to 300 and 398 to 400, each over the bottom 6
    // pixels.
    for (int x : {std::min(rc.Width(), cxNew), std::max(rc.Width(), cxNew)}) {
        CRect rcStrip(x - 2, rc.bottom - 6, x, rc.bottom);
        InvalidateRect(&rcStrip, TRUE);
    }
}

void CRulerBar::OnLButtonDown(UINT, CPoint)
{
    // The capture keeps mouse moves coming after the pointer leaves the ruler, and OnMouseMove
    // takes it as the sign that a press began here.
    SetCapture();
}

void CRulerBar::OnLButtonUp(UINT, CPoint)
{
    // OnMouseMove may have given up the capture already, so only one still held by this window is
    // released.
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
}

BOOL CRulerBar::CanDragGuide(CVelmoraView* pView) const
{
    if (pView == nullptr || pView->GetContext() == nullptr)
        return FALSE;
    const CVelmoraDoc* pDoc = pView->GetDocument();
    if (pDoc == nullptr || pDoc->GetDrawing()->GetShowGuides() == 0)
        return FALSE;
    return pView->GetContext()->GetMode() != TOOL_SCROLL_HAND && !SpaceHeld();
}

void CRulerBar::OnMouseMove(UINT nFlags, CPoint point)
{
    CVelmoraView* pView = GetActiveView();
    const BOOL bHorz = IsHorizontal();
    if (m_nGuideState != kNoGuides) {
        // Worked out again on each move, since the tool, the space key or the guides' visibility
        // may have changed since the last one.
        m_nGuideState = CanDragGuide(pView) ? 1 : 0;
        UINT nCursor = IDC_CUR_ARROW;
        if (m_nGuideState == 1)
            nCursor = bHorz ? IDC_CUR_RULER_HORZ : IDC_CUR_RULER_VERT;
        HCURSOR hCursor = ::LoadCursor(nullptr, MAKEINTRESOURCE(nCursor));
        ::SetClassLongPtr(m_hWnd, GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(hCursor));
        ::SetCursor(hCursor);
    }

    CRect rcRuler;
    GetClientRect(&rcRuler);
    // A guide starts only once the pointer, pressed on the ruler, has left it. Until then moves
    // just update the cursor.
    if (::GetCapture() != m_hWnd || rcRuler.PtInRect(point) || pView == nullptr
        || pView->GetSafeHwnd() == nullptr)
        return;
    CPoint ptView = point;
    ClientToScreen(&ptView);
    pView->ScreenToClient(&ptView);
    CRect rcView;
    pView->GetClientRect(&rcView);
    // Outside the view the capture is kept, so the same drag can still enter the view later.
    if (!rcView.PtInRect(ptView))
        return;

    // A running text edit is ended and its changes painted at once, before the guide starts.
    if (pView->IsEditingTextShape() != nullptr) {
        pView->EndTextEdit(FALSE);
        pView->InvalidateChanged();
        pView->UpdateWindow();
    }
    ::ReleaseCapture();

    // The capture is already gone here, so a refusal below ends the drag until the next press. A
    // null page group passes; one with a nonzero ObjID does not.
    const CGroup* pRoot = pView->GetPageGroup();
    const CViewContext* pContext = pView->GetContext();
    if ((pRoot != nullptr && pRoot->ObjID() != 0) || pContext == nullptr
        || pContext->GetMode() == TOOL_SCROLL_HAND || SpaceHeld())
        return;
    pView->m_nMouseFlags = nFlags;
    pView->BeginGuideFromRuler(ptView.x, ptView.y, bHorz);
}
