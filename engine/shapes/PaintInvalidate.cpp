// CPaint: the page area a shape repaints after a change, the marks a tool
// shows on it, and the hyperlink that its marks stand for.
#include "engine/shapes/Paint.h"

#include "engine/render/ViewContext.h"
#include "engine/shapes/TextBlock.h"

namespace {

// The square of 1 page unit on each side of a point: the area of a point
// mark.
CDRect MarkAround(const CDPoint& p)
{
    return CDRect(p.x - 1.0, p.y - 1.0, p.x + 1.0, p.y + 1.0);
}

void Join(CDRect& rc, const CDRect& other)
{
    rc.UnionRect(rc, other);
}

}  // namespace

void CPaint::RefreshAll()
{
    ForEachRowUpdate();
    UpdateBounds();
    Invalidate();
}

void CPaint::Invalidate()
{
    if (m_Context == nullptr)
        return;
    if (m_BoundsMin.x == 0.0 && m_BoundsMin.y == 0.0 && m_BoundsMax.x == 0.0 && m_BoundsMax.y == 0.0)
        return;
    CDRect area;
    UpdateHandles();
    Join(area, m_HandleBox);
    for (const auto& pPoint : m_Connections)
        Join(area, MarkAround(LocalToPage(CDPoint(pPoint->X.GetValue(), pPoint->Y.GetValue()))));
    CDPoint anchor;
    if (GetMarkAnchor(anchor)) {
        // The note and hyperlink marks stand right of the text's top edge.
        const double dPixelX = m_Context->GetPixelSizeX();
        const double dPixelY = m_Context->GetPixelSizeY();
        const double dMark = 5.0 * m_Context->GetDrawingScale() + 10.0 * dPixelX;
        double dMarks = 0.0;
        if (!GetDesc().IsEmpty())
            dMarks += dMark;
        const CHyperlink* pLink = GetEffectiveHyperlink();
        if (pLink != nullptr && pLink->m_nLinkType != LINK_NONE && pLink->m_nLinkType != LINK_PAGE)
            dMarks += dMark;
        if (dMarks > 0.0)
            Join(area,
                 CDRect(anchor.x - dPixelX, anchor.y - 5.0 * dPixelY, anchor.x + dMarks + dPixelX,
                        anchor.y + 8.0 * dPixelY));
    }
    // An attached object's feedback joins it to its branch's topic.
    if (GetRole() == ROLE_ATTACHED && m_Owner != nullptr) {
        CDRect topic;
        m_Owner->GetBranchAnchor(topic);
        Join(area, topic);
    }
    m_Context->JoinInvalidRect(area);
}

void CPaint::InvalidateRect(CDRect& rc, int nTool)
{
    switch (nTool) {
    case TOOL_ROTATE:
        Join(rc, MarkAround(LocalToPage(CDPoint(m_Xform.LocPinX.GetValue(), m_Xform.LocPinY.GetValue()))));
        break;
    case TOOL_EDIT_TEXT:
    case TOOL_TEXT_BOX:
        if (CTextBlock* pText = GetTextBlock(0)) {
            // The text block reports its box in device pixels.
            if (m_Context != nullptr) {
                CRect box = pText->GetDeviceRect();
                if (!box.IsRectEmpty()) {
                    CDRect page = m_Context->DeviceToPageRect(box);
                    page.Normalize();
                    Join(rc, page);
                }
            }
            if (nTool == TOOL_TEXT_BOX)
                Join(rc, MarkAround(pText->GetPinInShape()));
        }
        break;
    case TOOL_SECTOR:
    case TOOL_LINE:
    case TOOL_ARC:
    case TOOL_SPLINE:
    case TOOL_INSERT_VERTEX:
        ForEachRowNotify(rc, nTool);
        break;
    default:
        break;
    }
    if (TestMisc(SHOW_CONTROL_HANDLES))
        for (const auto& pControl : m_Controls)
            Join(rc, MarkAround(LocalToPage(CDPoint(pControl->X.GetValue(), pControl->Y.GetValue()))));
    if (!m_2D) {
        Join(rc, MarkAround(ParentToPagePoint(CDPoint(BeginX.GetValue(), BeginY.GetValue()))));
        Join(rc, MarkAround(ParentToPagePoint(CDPoint(EndX.GetValue(), EndY.GetValue()))));
    }
}

CHyperlink* CPaint::GetEffectiveHyperlink()
{
    if (m_Hyperlink != nullptr)
        return m_Hyperlink.get();
    if (!IsMapObject())
        return nullptr;
    CPaint* pHolder = GetTextHolder();
    return pHolder != nullptr ? pHolder->GetHyperlink() : nullptr;
}
