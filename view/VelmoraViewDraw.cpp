// How the map view paints: every screen paint is composed in the off-screen
// picture of the client area, layer by layer (desk, page, grid, border,
// contents, page breaks), and copied to the window with one blit; the
// selection marks are drawn on the window after the copy. A printer DC gets
// the grid, the contents and the page breaks only.
#include "view/VelmoraView.h"

#include <algorithm>
#include <cmath>

#include "document/VelmoraDoc.h"
#include "engine/render/DrawDevice.h"
#include "engine/render/PageBase.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "platform/base/NumberText.h"
#include "platform/mfc/Wnd.h"
#include "platform/user/Paint.h"
#include "platform/user/SystemValues.h"
#include "view/MapViewServices.h"
#include "view/VelmoraViewDrawInternal.h"

namespace viewdraw {

COLORREF DeskColor()
{
    // Asked of Windows at each fill, so a change of the system colours shows at the next paint.
    return ::GetSysColor(COLOR_APPWORKSPACE);
}

// Zero, negative, infinite and NaN lengths all become 0, so the sizes built on this are never
// below zero.
double PageLength(double dLength)
{
    return std::isfinite(dLength) && dLength > 0.0 ? dLength : 0.0;
}

int ClampPixels(double dValue)
{
    // NaN has to go first: it compares false with both bounds, so the clamp would hand it on to
    // the integer conversion. Infinities need no test, as the clamp turns them into the bound.
    if (std::isnan(dValue))
        return 0;
    return platform::DoubleToInt(std::clamp(dValue, -kMaxPixels, kMaxPixels));
}

}  // namespace viewdraw

using viewdraw::ClampPixels;
using viewdraw::PageLength;

namespace {

// The drawing flag of the document held for one paint; a paint that starts
// while it is set draws nothing.
class CDrawingFlag {
public:
    // Sets the flag for the lifetime of the object, so every return path of a paint clears it
    // again. The destructor writes FALSE instead of an earlier value, so two of these must not be
    // nested on one document; OnDraw tests IsPaintBlocked before it makes one.
    explicit CDrawingFlag(CVelmoraDoc* pDoc)
        : m_pDoc(pDoc)
    {
        if (m_pDoc != nullptr)
            m_pDoc->SetDrawing(TRUE);
    }
    ~CDrawingFlag()
    {
        if (m_pDoc != nullptr)
            m_pDoc->SetDrawing(FALSE);
    }
    // A copy would clear the flag at its own end while the first holder is still painting.
    CDrawingFlag(const CDrawingFlag&) = delete;
    CDrawingFlag& operator=(const CDrawingFlag&) = delete;

private:
    CVelmoraDoc* m_pDoc;
};

}  // namespace

BOOL CVelmoraView::IsPaintBlocked() const
{
    const CVelmoraDoc* pDoc = GetDocument();
    // A view without a document is not blocked.
    return pDoc != nullptr && pDoc->IsDrawing();
}

BOOL CVelmoraView::IsShowingGrid() const
{
    const CVelmoraDoc* pDoc = GetDocument();
    return pDoc != nullptr && pDoc->GetShowGrid() != 0;
}

BOOL CVelmoraView::IsShowingPageBreaks() const
{
    const CVelmoraDoc* pDoc = GetDocument();
    return pDoc != nullptr && pDoc->IsShowingPageBreaks();
}

void CVelmoraView::OnDraw(CDC* pDC)
{
    // A printout or a drag feedback is drawing: the window waits for the
    // next paint.
    if (pDC == nullptr || IsPaintBlocked() || !m_pContext)
        return;
    const bool bPicture = m_dcMem.GetSafeHdc() != nullptr;
    OnPrepareDC(pDC);
    // Both DCs get the same preparation, since the copy uses the same coordinates in source and
    // target.
    if (bPicture)
        OnPrepareDC(&m_dcMem);
    m_bIgnoreScrollMsg = 0;

    if (pDC->IsPrinting()) {
        CDrawingFlag flag(GetDocument());
        CDrawDevice* pDevice = m_pContext->GetDevice();
        m_pContext->SetDC(pDC);
        if (IsShowingGrid())
            DrawGrid(pDevice, nullptr);
        DrawPageContents();
        if (IsShowingPageBreaks())
            DrawPageBreaks(pDevice);
        // The DC belongs to the caller, so the context lets go of it before returning.
        m_pContext->SetDC(nullptr);
        EndWaitCursor();
        return;
    }

    // Without its picture (before WM_CREATE made it) the view paints
    // nothing on the screen.
    if (!bPicture)
        return;
    CDrawDevice screen(pDC);
    CDrawDevice memory(&m_dcMem);
    CDrawingFlag flag(GetDocument());
    CRect rcClient;
    GetClientRect(&rcClient);
    // A context without a device rectangle borrows the client area for this paint; it is emptied
    // again at the end, so that the next paint takes the client size of its own time.
    const bool bSetClient = m_pContext->GetDeviceRect().IsRectEmpty() != FALSE;
    if (bSetClient)
        m_pContext->SetDeviceRect(rcClient);
    // The whole client area counts as invalid, in page units, because the picture is composed anew
    // in full.
    m_pContext->SetInvalidRect(m_pContext->DeviceToPageRect(rcClient));
    m_pContext->SetDC(&m_dcMem);
    DrawBuffered(&screen, &memory, &rcClient, nullptr);
    // The copy has just painted over any square drawn earlier, so none is left on the window to be
    // taken off.
    m_rcGlueFeedbackPrev.SetRectEmpty();
    DrawGlueTargetFeedback(&screen);
    m_pContext->SetDC(nullptr);
    m_pContext->SetInvalidRect(CDRect());
    if (bSetClient)
        m_pContext->SetDeviceRect(CRect(0, 0, 0, 0));
}

// Composes the area prc in the picture and copies it to the same place on the screen. A null pClip
// stands for the whole of prc; a region passed in may come back smaller, with the editor's window
// cut out. On return the context is left on the screen DC, and the caller must reset it.
void CVelmoraView::DrawBuffered(CDrawDevice* pScreen, CDrawDevice* pMem, CRect* prc, CRgn* pClip)
{
    if (m_pPageGroup == nullptr || pScreen == nullptr || pMem == nullptr || prc == nullptr)
        return;
    CRgn rgnArea;
    if (pClip == nullptr) {
        rgnArea.CreateRectRgnIndirect(prc);
        pClip = &rgnArea;
    }
    pMem->SelectClipRgn(pClip);
    ComposeBackground(pMem, *prc, FALSE);
    DrawPageContents();
    if (IsShowingPageBreaks())
        DrawPageBreaks(pMem);
    // The picture keeps no clip for whoever draws on it next.
    pMem->SelectClipRgn(nullptr);

    // The copy leaves the in-place editor's window alone.
    CWnd* pEditor = m_pTextEdit != nullptr ? m_pTextEdit->GetEditorWindow() : nullptr;
    if (m_pTextEditShape != nullptr && pEditor != nullptr
        && (m_pTextEdit->GetEditFlags() & CTextEditCtrl::kRebuildAfterPaint) == 0) {
        CRect rcEditor;
        pEditor->GetWindowRect(&rcEditor);
        // The window rectangle comes in screen coordinates, while the clip region counts from the
        // client corner.
        ScreenToClient(&rcEditor);
        CRgn rgnEditor;
        rgnEditor.CreateRectRgnIndirect(&rcEditor);
        pClip->CombineRgn(pClip, &rgnEditor, RGN_DIFF);
        // This clip stays selected after the copy, so the selection marks drawn below keep off the
        // editor too.
        pScreen->SelectClipRgn(pClip);
    }
    pScreen->BitBlt(prc->left, prc->top, prc->Width(), prc->Height(), pMem, prc->left, prc->top, SRCCOPY);

    // Moved from the picture to the window, so that the marks never enter the picture.
    m_pContext->SetDC(pScreen->GetDC());
    DrawSelection(pScreen, FALSE);

    if (m_pTextEditShape != nullptr && m_pTextEdit != nullptr
        && (m_pTextEdit->GetEditFlags() & CTextEditCtrl::kRebuildAfterPaint) != 0) {
        long nStart = 0;
        long nEnd = 0;
        m_pTextEdit->GetSel(nStart, nEnd);
        // The editor is rebuilt with an empty range at the start, and the full selection follows
        // once it exists: for 3 to 7 the caret is {3, 3}, then SetSel(3, 7).
        CHARRANGE caret{static_cast<LONG>(nStart), static_cast<LONG>(nStart)};
        if (BeginTextEdit(m_pTextEditShape, &caret, TRUE))
            m_pTextEdit->SetSel(nStart, nEnd);
        // Cleared even when the rebuild fails, or each later paint would try it again.
        m_pTextEdit->ClearEditFlags(CTextEditCtrl::kRebuildAfterPaint);
    }
}

void CVelmoraView::ComposeBackground(CDrawDevice* pMem, const CRect& rc, BOOL bClosedBorder, BOOL bGrid)
{
    const CRect rcPage = GetPageDeviceRect();
    CRect rcMeet;
    // Also fails for a page of zero width or height, which leaves only desk.
    if (!rcMeet.IntersectRect(&rcPage, &rc)) {
        pMem->FillSolidRect(rc, viewdraw::DeskColor());
        return;
    }
    const CVelmoraDoc* pDoc = GetDocument();
    pMem->FillSolidRect(rcMeet, pDoc != nullptr ? pDoc->GetPaperColor() : RGB(255, 255, 255));
    // Left and right strips run the full height, top and bottom the full width; they overlap at
    // the corners in one colour. For an area 0,0,800,600 and a page 100,50,500,400 the left strip
    // is 0,0,100,600 and the bottom one 0,400,800,600.
    const CRect strips[4] = {
        CRect(rc.left, rc.top, rcPage.left, rc.bottom),
        CRect(rcPage.right, rc.top, rc.right, rc.bottom),
        CRect(rc.left, rc.top, rc.right, rcPage.top),
        CRect(rc.left, rcPage.bottom, rc.right, rc.bottom),
    };
    for (const CRect& strip : strips) {
        // A page edge beyond the area gives an inverted strip, such as right = -20 with left = 0,
        // and there is no desk on that side.
        if (strip.left < strip.right && strip.top < strip.bottom)
            pMem->FillSolidRect(strip, viewdraw::DeskColor());
    }

    if (bGrid && IsShowingGrid()) {
        if (bClosedBorder)
            DrawGrid(pMem, &rcMeet);
        else
            DrawGrid(pMem, nullptr);
    }

    CPen pen(PS_SOLID, 1, viewdraw::kBorderColor);
    CPen* pOldPen = pMem->SelectPen(&pen);
    const int nOldPattern = pMem->SetLinePattern(1);
    if (bClosedBorder) {
        pMem->MoveTo(rcPage.left, rcPage.top);
        pMem->LineTo(rcPage.right, rcPage.top);
        pMem->LineTo(rcPage.right, rcPage.bottom);
        pMem->LineTo(rcPage.left, rcPage.bottom);
        pMem->LineTo(rcPage.left, rcPage.top);
    } else {
        // Each side cut to the area, so that no line runs far outside the
        // picture.
        const int xFrom = std::max(rc.left, rcPage.left);
        // With an area from 0 to 800 and a page from -300 to 500 the line runs from 0 to 500. The
        // overlap tested at the top guarantees that from lies below to on both axes.
        const int xTo = std::min(rcPage.right, rc.right);
        const int yFrom = std::max(rc.top, rcPage.top);
        const int yTo = std::min(rcPage.bottom, rc.bottom);
        pMem->MoveTo(xFrom, rcPage.top);
        pMem->LineTo(xTo, rcPage.top);
        pMem->MoveTo(xFrom, rcPage.bottom);
        pMem->LineTo(xTo, rcPage.bottom);
        pMem->MoveTo(rcPage.left, yFrom);
        pMem->LineTo(rcPage.left, yTo);
        pMem->MoveTo(rcPage.right, yFrom);
        pMem->LineTo(rcPage.right, yTo);
    }
    pMem->SetLinePattern(nOldPattern);
    // The local pen must be out of the device before its destructor deletes it.
    pMem->SelectPen(pOldPen);
}

// Draws on whatever DC the context holds, so the caller sets that first. Members go in index
// order, later ones over earlier ones.
void CVelmoraView::DrawPageContents()
{
    if (!m_pContext || m_pPageGroup == nullptr)
        return;
    m_pPageGroup->SetViewContext(m_pContext.get());
    const int nCount = m_pPageGroup->GetMemberCount();
    for (int i = 0; i < nCount; ++i) {
        if (CPaint* pMember = m_pPageGroup->GetMember(i))
            pMember->Draw();
    }
}

CRect CVelmoraView::GetPageDeviceRect() const
{
    if (!m_pContext)
        return CRect(0, 0, 0, 0);
    const CDPoint& offset = *m_pContext->GetScrollOffset();
    const CDPoint& origin = *m_pContext->GetOrigin();
    // Each part is made whole pixels before the sum, and the sum is taken in double, so two large
    // values cannot overflow an int. Offset -40 and origin 10 give left = -30.
    const int left = ClampPixels(static_cast<double>(ClampPixels(offset.x)) + ClampPixels(origin.x));
    const int top = ClampPixels(static_cast<double>(ClampPixels(offset.y)) + ClampPixels(origin.y));
    const double zoom = m_pContext->GetZoom();
    // The outer PageLength catches a product that is no longer finite. A width of 8.5 at zoom 2
    // and 96 pixels per unit gives 1632, and with left = -30 the right edge is 1602.
    const int width =
        ClampPixels(PageLength(PageLength(GetPageWidth()) * zoom * m_pContext->GetPixelsPerUnitX()));
    const int height =
        ClampPixels(PageLength(PageLength(GetPageHeight()) * zoom * m_pContext->GetPixelsPerUnitY()));
    return CRect(left, top, ClampPixels(static_cast<double>(left) + width),
                 ClampPixels(static_cast<double>(top) + height));
}

// Keeps the size as unrounded doubles, without the pixel limit that GetPageDeviceRect applies.
void CVelmoraView::CalcPageDeviceSize()
{
    if (!m_pContext)
        return;
    const double zoom = m_pContext->GetZoom();
    m_sizePageDev.x = PageLength(PageLength(GetPageWidth()) * zoom * m_pContext->GetPixelsPerUnitX());
    m_sizePageDev.y = PageLength(PageLength(GetPageHeight()) * zoom * m_pContext->GetPixelsPerUnitY());
}

void CVelmoraView::InvalidateView()
{
    if (GetSafeHwnd() == nullptr)
        return;
    // No background erase is needed, as the copy in OnDraw covers the client area.
    Invalidate(FALSE);
    ShowMeasurements();
    // The copy spares the editor's window, so it is redrawn separately, unless the coming paint is
    // to rebuild it.
    if (m_pTextEditShape != nullptr && m_pTextEdit != nullptr
        && (m_pTextEdit->GetEditFlags() & CTextEditCtrl::kRebuildAfterPaint) == 0)
        RedrawEditor();
}

void CVelmoraView::InvalidateChanged()
{
    if (!m_pContext)
        return;
    if (CVelmoraDoc* pDoc = GetDocument()) {
        // Every view of the page repaints the area; a copy, since this
        // view's repaint empties its own update rectangle on the way.
        const CDRect rcChanged = m_pContext->GetInvalidRect();
        CPaint* pRoot = m_pPageGroup;
        // The root of the context's page takes precedence; the view's own group serves when there
        // is no page or no root.
        if (CPageBase* pPage = m_pContext->GetPage())
            if (CCellOwner* pPageRoot = pPage->GetRootGroup())
                pRoot = CPaint::FromOwner(pPageRoot);
        pDoc->InvalidateRectInViews(pRoot, rcChanged);
    }
    // Another view's repaint points the group at that view's context, so it is set back to this
    // one.
    if (m_pPageGroup != nullptr)
        m_pPageGroup->SetViewContext(m_pContext.get());
    ShowMeasurements();
    if (m_pTextEditShape != nullptr)
        RedrawEditor();
}

void CVelmoraView::RedrawEditor()
{
    CWnd* pEditor = m_pTextEdit != nullptr ? m_pTextEdit->GetEditorWindow() : nullptr;
    // RDW_UPDATENOW paints the editor before the call returns, and RDW_FRAME includes its border.
    if (pEditor != nullptr && pEditor->GetSafeHwnd() != nullptr)
        ::RedrawWindow(pEditor->GetSafeHwnd(), nullptr, nullptr,
                       RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_FRAME);
}
