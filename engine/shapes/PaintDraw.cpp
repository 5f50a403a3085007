// CPaint: whether a shape takes part in a drawing pass, and the outline
// feedback the view shows while shapes are selected, moved, resized or
// connected. The feedback uses only the shape's cells, m_DragSize,
// m_DragAnchor and the interaction state, so the same call draws the same
// figure again and an XOR pen erases it.
#include "engine/shapes/Paint.h"

#include <cmath>
#include <optional>

#include "engine/render/DeviceSelectGuard.h"
#include "engine/render/DrawDevice.h"
#include "engine/render/ViewContext.h"
#include "platform/gdi/Gdi.h"
#include "platform/mfc/GdiObject.h"

namespace {

// Whether the two rectangles (either corner order) overlap or touch.
bool RectsMeet(const CDRect& a, const CDRect& b)
{
    return std::fmin(a.left, a.right) <= std::fmax(b.left, b.right)
        && std::fmin(b.left, b.right) <= std::fmax(a.left, a.right)
        && std::fmin(a.top, a.bottom) <= std::fmax(b.top, b.bottom)
        && std::fmin(b.top, b.bottom) <= std::fmax(a.top, a.bottom);
}

void MoveTo(CDrawDevice& device, const POINT& pt)
{
    device.MoveTo(pt.x, pt.y);
}

void LineTo(CDrawDevice& device, const POINT& pt)
{
    device.LineTo(pt.x, pt.y);
}

// A frame of w x h from the local origin through map (local point to device
// point): a vertical line when w is at most half a pixel, a horizontal one
// when h is, else the four sides.
template <typename Map>
void DrawBox(CDrawDevice& device, const CViewContext& context, double w, double h, Map map)
{
    MoveTo(device, map(CDPoint(0.0, 0.0)));
    if (context.PageToDeviceX(w) <= 0.5) {
        LineTo(device, map(CDPoint(0.0, h)));
        return;
    }
    if (context.PageToDeviceY(h) <= 0.5) {
        LineTo(device, map(CDPoint(w, 0.0)));
        return;
    }
    LineTo(device, map(CDPoint(w, 0.0)));
    LineTo(device, map(CDPoint(w, h)));
    LineTo(device, map(CDPoint(0.0, h)));
    LineTo(device, map(CDPoint(0.0, 0.0)));
}

// The grey dotted pen of mode 3.
constexpr int kOwnPenMode = 3;
constexpr COLORREF kOwnPenColor = RGB(150, 150, 150);

// An outline's frame drawn with solid lines, in the caller's pen or (mode
// 3) the grey one; nothing for a shape on a hidden layer.
void StrokeOutline(CPaint& shape, int nMode, void (CPaint::*pFrame)())
{
    CDrawDevice* pDevice = shape.GetReadyDevice();
    if (pDevice == nullptr || (shape.GetLayer() != -1 && shape.CheckLayer(CViewContext::kLayerHidden)))
        return;
    // Outlines are plain lines whatever pattern the shape draws with.
    std::optional<CPen> ownPen;
    if (nMode == kOwnPenMode)
        ownPen.emplace(PS_DOT, 1, kOwnPenColor);
    CDeviceSelectGuard guard(pDevice);
    guard.SetLinePattern(1);
    if (ownPen)
        guard.SelectPen(&*ownPen);
    (shape.*pFrame)();
}

// The mode of drag feedback.
constexpr int kFeedbackMode = 5;
// Half the arm of the cross that stands for a shape without extent.
constexpr int kCrossArm = 7;
constexpr double kNoExtent = 0.000001;

}  // namespace

int CPaint::Draw()
{
    if (CheckLayer(CViewContext::kLayerHidden))
        return 0;
    if (m_Context == nullptr || IsOmittedFromOutput())
        return 0;
    const CDRect& update = m_Context->GetInvalidRect();
    if (update.IsEmpty())
        return 0;
    // The frame as the cells place it now: the stored bounds and handle box
    // are only made again when the shape is laid out or invalidated, and a
    // shape recalculated since must not vanish from a paint where they lag
    // behind (or were never made, all zero). They still count where they
    // are made, for a path that reaches beyond its frame.
    CDPoint lo;
    CDPoint hi;
    GetTransformedBox(m_ParentTransform, lo, hi);
    AddShadowBounds(lo, hi);
    const CDRect frame(lo.x, lo.y, hi.x, hi.y);
    const CDRect bounds(m_BoundsMin.x, m_BoundsMin.y, m_BoundsMax.x, m_BoundsMax.y);
    const bool bMeets = RectsMeet(frame, update) || (!m_HandleBox.IsNull() && RectsMeet(m_HandleBox, update))
        || (!bounds.IsNull() && RectsMeet(bounds, update));
    return bMeets ? 1 : 0;
}

BOOL CPaint::IsOmittedFromOutput() const
{
    if (!TestMisc(NON_PRINTING) || m_Context == nullptr)
        return FALSE;
    const CDrawDevice* pDevice = m_Context->GetDevice();
    const bool bPrinter = pDevice != nullptr && pDevice->GetDC() != nullptr && pDevice->IsPrinting();
    return bPrinter || m_Context->IsExportMode() ? TRUE : FALSE;
}

void CPaint::DrawOutline(int nMode)
{
    if (m_InteractionState == INTERACT_RESIZE) {
        DrawTrackedOutline(nMode);
        return;
    }
    StrokeOutline(*this, nMode, &CPaint::DrawFrame);
}

void CPaint::DrawTrackedOutline(int nMode)
{
    StrokeOutline(*this, nMode, &CPaint::DrawTrackedFrame);
}

CDrawDevice* CPaint::GetReadyDevice() const
{
    return m_Context != nullptr ? m_Context->GetReadyDevice() : nullptr;
}

void CPaint::DrawFrame()
{
    CDrawDevice* pDevice = GetReadyDevice();
    if (pDevice == nullptr)
        return;
    if (!IsMapObject()) {
        DrawBox(*pDevice, *m_Context, m_Xform.Width.GetValue(), m_Xform.Height.GetValue(),
                [this](const CDPoint& p) { return LocalToDevice(p); });
        return;
    }
    // A map object's branch line: from control 1 to control 2 and on to the
    // end of its last member (its line to the topic).
    const int nMembers = GetMemberCount();
    if (m_Controls.size() < 2 || nMembers < 1)
        return;
    const CPaint* pLast = GetMember(nMembers - 1);
    const CDPoint p0 = LocalToPage(CDPoint(m_Controls[0]->X.GetValue(), m_Controls[0]->Y.GetValue()));
    const CDPoint p1 = LocalToPage(CDPoint(m_Controls[1]->X.GetValue(), m_Controls[1]->Y.GetValue()));
    CDPoint p2 = pLast->ParentToPagePoint(CDPoint(pLast->EndX.GetValue(), pLast->EndY.GetValue()));
    // The last piece goes on in the direction of the first instead of
    // doubling back.
    if ((p1.x > p0.x && p2.x < p1.x) || (p1.x < p0.x && p2.x > p1.x))
        p2.x = 2.0 * p1.x - p2.x;
    MoveTo(*pDevice, m_Context->PageToDevicePoint(p0));
    LineTo(*pDevice, m_Context->PageToDevicePoint(p1));
    const int nRole = GetRole();
    if ((nRole >= ROLE_FIRST_MAP_OBJECT && nRole <= ROLE_MAIN_ARROW) || nRole == ROLE_SUB_ARROW)
        LineTo(*pDevice, m_Context->PageToDevicePoint(p2));
}

void CPaint::DrawTrackedFrame()
{
    CDrawDevice* pDevice = GetReadyDevice();
    if (pDevice == nullptr)
        return;
    DrawBox(*pDevice, *m_Context, m_DragSize.x, m_DragSize.y, [this](const CDPoint& p) {
        CDPoint page;
        AnchorLocalToParent(page, m_ParentTransform, p);
        return static_cast<POINT>(m_Context->PageToDevicePoint(page));
    });
}

void CPaint::DrawOutlineIfIdle(int nMode)
{
    if (m_InteractionState == INTERACT_IDLE)
        DrawOutline(nMode);
}

void CPaint::DrawTracking(const std::vector<CVertexRef>*)
{
    CDrawDevice* pDevice = GetReadyDevice();
    if (pDevice == nullptr)
        return;
    switch (m_InteractionState) {
    case INTERACT_IDLE:
        return;
    case INTERACT_RESIZE:
        DrawTrackedOutline(kFeedbackMode);
        return;
    case INTERACT_DRAW_1D:
    case INTERACT_END_POINT: {
        CPen pen(PS_DOT, 1, RGB(255, 255, 255));
        CDeviceSelectGuard guard(pDevice);
        guard.SelectPen(&pen);
        const int nOldMode = pDevice->SetBkMode(TRANSPARENT);
        MoveTo(
            *pDevice,
            m_Context->PageToDevicePoint(ParentToPagePoint(CDPoint(BeginX.GetValue(), BeginY.GetValue()))));
        LineTo(*pDevice,
               m_Context->PageToDevicePoint(ParentToPagePoint(CDPoint(EndX.GetValue(), EndY.GetValue()))));
        pDevice->SetBkMode(nOldMode);
        return;
    }
    case INTERACT_MOVE:
        break;
    default:
        DrawOutline(kFeedbackMode);
        return;
    }
    const CDPoint begin(BeginX.GetValue(), BeginY.GetValue());
    const CDPoint end(EndX.GetValue(), EndY.GetValue());
    if (GetRole() == ROLE_ATTACHED && m_Owner != nullptr) {
        // The topic of the branch the object moves with, and the lines from
        // its centre to the points of the object that follow the branch.
        CRect topic(0, 0, 0, 0);
        m_Owner->GetBranchAnchorDevice(topic);
        if (!topic.IsRectNull()) {
            pDevice->MoveTo(topic.left, topic.top);
            pDevice->LineTo(topic.left, topic.bottom);
            pDevice->LineTo(topic.right, topic.bottom);
            pDevice->LineTo(topic.right, topic.top);
            pDevice->LineTo(topic.left, topic.top);
        }
        DrawAttachmentLinks();
    }
    if (!m_2D && begin != end) {
        CDeviceSelectGuard guard(pDevice);
        guard.SetLinePattern(1);
        MoveTo(*pDevice, m_Context->PageToDevicePoint(ParentToPagePoint(begin)));
        LineTo(*pDevice, m_Context->PageToDevicePoint(ParentToPagePoint(end)));
        return;
    }
    if (std::fabs(m_Xform.Width.GetValue()) <= kNoExtent
        && std::fabs(m_Xform.Height.GetValue()) <= kNoExtent) {
        const CDPoint pin(m_Xform.PinX.GetValue(), m_Xform.PinY.GetValue());
        const CPoint pt = m_Context->PageToDevicePoint(ParentToPagePoint(pin));
        CDeviceSelectGuard guard(pDevice);
        guard.SetLinePattern(1);
        pDevice->MoveTo(pt.x, pt.y + kCrossArm);
        pDevice->LineTo(pt.x, pt.y - kCrossArm);
        pDevice->MoveTo(pt.x + kCrossArm, pt.y);
        pDevice->LineTo(pt.x - kCrossArm, pt.y);
        return;
    }
    DrawOutline(kFeedbackMode);
}
