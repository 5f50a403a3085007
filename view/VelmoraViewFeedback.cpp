// The figures a mouse gesture shows on top of the painted picture: the
// rubber band of a new rectangle, text box, ellipse or selection, the
// delayed picture of a paused drag, the frame of a glue or attach target and
// the frame of many moved objects. All are drawn with inverting raster
// operations straight on the window, so drawing a figure twice removes it;
// the picture in the off-screen bitmap never holds them.
#include "view/VelmoraView.h"

#include <algorithm>

#include "engine/render/DeviceSelectGuard.h"
#include "engine/render/DrawDevice.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/ShapeSet.h"
#include "engine/shapes/geometry/Geometry.h"
#include "engine/shapes/geometry/GeometryRow.h"
#include "platform/gdi/Gdi.h"
#include "view/VelmoraViewDrawInternal.h"
#include "view/ViewInternal.h"
#include "view/XorScope.h"

namespace viewdraw {

void DrawBandFigure(CDrawDevice* pDev, int nMode, const POINT& a, const POINT& b)
{
    auto x = [](LONG v) { return std::clamp<LONG>(v, CDrawDevice::kMinX, CDrawDevice::kMaxX); };
    auto y = [](LONG v) { return std::clamp<LONG>(v, CDrawDevice::kMinY, CDrawDevice::kMaxY); };
    const CRect rc(x(std::min(a.x, b.x)), y(std::min(a.y, b.y)), x(std::max(a.x, b.x)),
                   y(std::max(a.y, b.y)));
    switch (nMode) {
    case modeDrawRectangle:
    case modeDrawTextBox:
        pDev->MoveTo(a.x, a.y);
        pDev->LineTo(a.x, b.y);
        pDev->LineTo(b.x, b.y);
        pDev->LineTo(b.x, a.y);
        pDev->LineTo(a.x, a.y);
        break;
    case modeDrawEllipse:
    case modeRubberBand: {
        CDeviceSelectGuard guard(pDev);
        guard.SelectBrush(CBrush::FromHandle(static_cast<HBRUSH>(GetStockObject(NULL_BRUSH))));
        if (nMode == modeDrawEllipse)
            pDev->Ellipse(rc.left, rc.top, rc.right, rc.bottom);
        else
            pDev->Rectangle(rc);
        break;
    }
    default:
        break;
    }
}

}  // namespace viewdraw

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
// Rotated and resized objects are outlined in grey.
constexpr COLORREF kGrey = RGB(127, 127, 127);
// The glue-target frame: 3 pixels wide, inverting whatever is under it.
constexpr COLORREF kGlueFrameColor = RGB(255, 0, 0);
constexpr int kGlueFrameWidth = 3;
using view_support::kMaxOutlinedObjects;
// The outline kind of drag feedback (CPaint::DrawOutline).
constexpr int kFeedbackOutline = 5;

// The four sides of a device rectangle as one closed figure.
void DrawFrame(CDrawDevice* pDev, const CRect& rc)
{
    pDev->MoveTo(rc.left, rc.top);
    pDev->LineTo(rc.right, rc.top);
    pDev->LineTo(rc.right, rc.bottom);
    pDev->LineTo(rc.left, rc.bottom);
    pDev->LineTo(rc.left, rc.top);
}

// The path outline of an object: its own geometry, every visible section
// whole, solid, in the pen the caller selected; nothing for an object
// without geometry (a group's members are asked one by one) or on a hidden
// layer. The sections go out as one batch of lines, so an XOR pen inverts
// each joint once and drawing the outline again erases it.
void DrawPathOutline(CPaint* pShape)
{
    CDrawDevice* pDev = pShape->GetReadyDevice();
    if (pDev == nullptr || (pShape->GetLayer() != -1 && pShape->CheckLayer(CViewContext::kLayerHidden)))
        return;
    const int nOldPattern = pDev->SetLinePattern(1);
    pDev->BeginLineBatch();
    for (int s = 0; s < pShape->GetSectionCount(); s++) {
        const CGeometry* pSection = pShape->GetSection(s);
        if (pSection == nullptr || pSection->Visible.GetValue() == 0 || pSection->GetRowCount() < 2)
            continue;
        for (int r = 0; r < pSection->GetRowCount(); r++)
            pSection->GetRow(r)->DrawPath(nullptr, -1, nullptr, -1);
    }
    pDev->EndLineBatch();
    pDev->SetLinePattern(nOldPattern);
}

}  // namespace

void CVelmoraView::DrawTrackingShape()
{
    CDrawDevice* pDev = m_pContext ? m_pContext->GetReadyDevice() : nullptr;
    if (pDev == nullptr)
        return;
    const int nMode = m_pContext->GetInteractionMode();
    if (nMode != modeDrawRectangle && nMode != modeDrawTextBox && nMode != modeDrawEllipse
        && nMode != modeRubberBand)
        return;
    const CPoint down = m_pContext->PageToDevicePoint(m_ptDown);
    const CPoint prev = m_pContext->PageToDevicePoint(m_ptPrev);
    const CPoint cur = m_pContext->PageToDevicePoint(m_ptCur);
    CXorScope scope(pDev, kWhite);
    // At the first step the previous corner is the press point: there is
    // nothing to erase. The selection band compares device points.
    const bool bErase = nMode == modeRubberBand ? prev != down : m_ptPrev != m_ptDown;
    if (bErase)
        viewdraw::DrawBandFigure(pDev, nMode, down, prev);
    viewdraw::DrawBandFigure(pDev, nMode, down, cur);
}

void CVelmoraView::DrawRubberBand()
{
    CDrawDevice* pDev = m_pContext ? m_pContext->GetReadyDevice() : nullptr;
    if (pDev == nullptr)
        return;
    const CDRect& rc = m_rcRubberBand;
    const int nOldPattern = pDev->SetLinePattern(1);
    const CPoint tl = m_pContext->PageToDevicePoint(CDPoint(rc.left, rc.top));
    const CPoint br = m_pContext->PageToDevicePoint(CDPoint(rc.right, rc.bottom));
    pDev->MoveTo(tl.x, tl.y);
    // A band no wider than half a pixel is a vertical line, a flat one a
    // horizontal line.
    if (m_pContext->PageToDeviceX(rc.right - rc.left) > 0.5) {
        if (m_pContext->PageToDeviceY(rc.bottom - rc.top) > 0.5) {
            pDev->LineTo(tl.x, br.y);
            pDev->LineTo(br.x, br.y);
            pDev->LineTo(br.x, tl.y);
            pDev->LineTo(tl.x, tl.y);
        } else {
            pDev->LineTo(br.x, tl.y);
        }
    } else {
        pDev->LineTo(tl.x, br.y);
    }
    pDev->SetLinePattern(nOldPattern);
}

void CVelmoraView::DrawGlueTargetFeedback(CDrawDevice* pDev)
{
    if (pDev == nullptr || pDev->GetDC() == nullptr || !m_pContext)
        return;
    const int nTool = m_pContext->GetMode();
    const int nMode = m_pContext->GetInteractionMode();
    if (nTool != TOOL_CONNECTOR && nTool != TOOL_DIRECT_CONNECTOR && nMode != modeDragEndPoint
        && nMode != modeMoveObjects && nMode != modeDragControlHandle)
        return;
    // The same target again draws nothing, so the frame never flickers.
    if (m_rcGlueFeedback == m_rcGlueFeedbackPrev)
        return;
    {
        CXorScope scope(pDev, kGlueFrameColor, R2_NOT, kGlueFrameWidth);
        const int nOldPattern = pDev->SetLinePattern(1);
        // The new frame first, then the old one inverted back.
        if (!m_rcGlueFeedback.IsRectEmpty())
            DrawFrame(pDev, m_rcGlueFeedback);
        if (!m_rcGlueFeedbackPrev.IsRectEmpty())
            DrawFrame(pDev, m_rcGlueFeedbackPrev);
        pDev->SetLinePattern(nOldPattern);
    }
    m_rcGlueFeedbackPrev = m_rcGlueFeedback;
}

void CVelmoraView::InvertShownGlueFrame(CDrawDevice* pDev)
{
    if (pDev == nullptr || pDev->GetDC() == nullptr || m_rcGlueFeedbackPrev.IsRectEmpty())
        return;
    CXorScope scope(pDev, kGlueFrameColor, R2_NOT, kGlueFrameWidth);
    const int nOldPattern = pDev->SetLinePattern(1);
    DrawFrame(pDev, m_rcGlueFeedbackPrev);
    pDev->SetLinePattern(nOldPattern);
}

void CVelmoraView::DrawMovedOutline()
{
    if (m_nTrackCount > kMaxOutlinedObjects) {
        DrawRubberBand();
        return;
    }
    if (m_pContext->GetInteractionMode() == modeMoveObjects) {
        for (const CMoveRecord& moved : m_tempShapes) {
            if (IsDragFollower(moved.m_pShape))
                moved.m_pShape->DrawTracking(nullptr);
        }
    } else if (m_pHitShape != nullptr) {
        m_pHitShape->DrawTracking(nullptr);
    }
}

BOOL CVelmoraView::IsDragFollower(CPaint* pShape)
{
    // The move's steps leave objects on hidden or locked layers where they
    // are and draw nothing of them; the paused picture does the same.
    return pShape != nullptr && !pShape->CheckLayer(CViewContext::kLayerHiddenOrLocked);
}

void CVelmoraView::DrawDragFeedback(BOOL bUpdate)
{
    if (!m_bDragFeedback || !m_pContext || GetSafeHwnd() == nullptr)
        return;
    const int nMode = m_pContext->GetInteractionMode();
    if (nMode != modeMoveObjects && nMode != modeResizeObjects && nMode != modeRotateObjects
        && nMode != modeMoveTextBlock)
        return;
    if (nMode == modeMoveTextBlock && !m_pTextDragBitmap && !BuildDragPreview()) {
        // No picture can be made: no feedback until the operation ends.
        m_bDragFeedback = 0;
        return;
    }
    CDC* pDC = GetDC();
    if (pDC == nullptr)
        return;
    OnPrepareDC(pDC);
    CDrawDevice* pDev = m_pContext->GetDevice();
    // A caller drawing its own step keeps its device context.
    CDC* pOldDC = pDev->GetDC();
    m_pContext->SetDC(pDC);

    switch (nMode) {
    case modeMoveObjects: {
        CXorScope scope(pDev, kWhite);
        DrawMovedOutline();
        if (bUpdate) {
            // The objects are brought to where the drag has taken them, with
            // neither the page told nor their glue searched again, and the
            // drag goes on from there.
            std::vector<CPaint*> moved;
            m_pContext->BeginRecalc();
            for (const CMoveRecord& record : m_tempShapes) {
                if (!IsDragFollower(record.m_pShape))
                    continue;
                record.m_pShape->EndHandleDrag(0);
                record.m_pShape->RemoveFlags(kUpdNotifyPage);
                record.m_pShape->AddFlags(kUpdGlueGuard);
                moved.push_back(record.m_pShape);
            }
            m_pContext->EndRecalc();
            const CShapeSet movedSet(moved);
            for (CPaint* pShape : moved) {
                pShape->SetInteractionState(INTERACT_MOVE);
                pShape->BeginHandleDrag(&movedSet);
            }
        }
        for (const CMoveRecord& record : m_tempShapes) {
            if (!IsDragFollower(record.m_pShape))
                continue;
            DrawPathOutline(record.m_pShape);
            for (int i = 0; i < record.m_pShape->GetMemberCount(); i++) {
                if (CPaint* pMember = record.m_pShape->GetMember(i))
                    DrawPathOutline(pMember);
            }
        }
        break;
    }
    case modeResizeObjects:
    case modeRotateObjects: {
        CXorScope scope(pDev, kGrey);
        for (const CHandleDrag& drag : m_handleDrags) {
            CPaint* pShape = GetSelectedObject(drag.nSelection);
            if (pShape == nullptr)
                continue;
            // A turned connector shows its path only.
            const bool bOutline = nMode == modeResizeObjects || !pShape->IsConnector();
            if (bUpdate) {
                const int nState = pShape->GetInteraction();
                m_pContext->BeginRecalc();
                pShape->EndHandleDrag(0);
                pShape->RemoveFlags(kUpdNotifyPage);
                pShape->AddFlags(kUpdGlueGuard);
                m_pContext->EndRecalc();
                pShape->SetInteractionState(nState);
                if (bOutline)
                    pShape->DrawOutline(kFeedbackOutline);
                DrawPathOutline(pShape);
                pShape->BeginHandleDrag(nullptr);
            } else {
                DrawPathOutline(pShape);
                if (bOutline)
                    pShape->DrawOutline(kFeedbackOutline);
            }
        }
        break;
    }
    case modeMoveTextBlock: {
        CDC memDC;
        if (!memDC.CreateCompatibleDC(pDC))
            break;
        CBitmap* pOldBitmap = memDC.SelectObject(m_pTextDragBitmap.get());
        CDrawDevice image(&memDC);
        CXorScope scope(pDev, kWhite);
        auto drawImage = [&]() {
            // Only the part inside the client area is copied, from the
            // matching part of the picture.
            CRect rcClient;
            GetClientRect(&rcClient);
            const CRect rcImage(m_ptTextDragPos, m_sizeTextDrag);
            CRect rcShown;
            if (rcShown.IntersectRect(&rcClient, &rcImage))
                pDev->BitBlt(rcShown.left, rcShown.top, rcShown.Width(), rcShown.Height(), &image,
                             rcShown.left - rcImage.left, rcShown.top - rcImage.top, SRCINVERT);
        };
        if (bUpdate) {
            DrawMovedOutline();
            m_ptTextDragPos = m_pContext->PageToDevicePoint(m_ptTextDragOrigin - m_ptMoveOffset);
            drawImage();
        } else {
            drawImage();
            DrawMovedOutline();
        }
        memDC.SelectObject(pOldBitmap);
        break;
    }
    default:
        break;
    }

    m_pContext->SetDC(pOldDC);
    ReleaseDC(pDC);
}
