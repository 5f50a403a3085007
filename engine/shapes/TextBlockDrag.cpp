// The text box's own drags (the Draw Text Box tool): turning it by a corner,
// moving it, resizing it by an edge, and the point an edge handle follows.
// The owner keeps the interaction state and the handle; the drag writes
// plain values and leaves the re-basing to the pending update.
#include "engine/shapes/TextBlock.h"

#include <algorithm>
#include <cmath>

#include "engine/cells/GeometryMath.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/TextBlockBoxSteps.h"

using namespace textbox;

namespace {

int DragState(const CTextBlock& block)
{
    return block.GetOwner() != nullptr ? block.GetOwner()->GetInteraction() : INTERACT_IDLE;
}

int DragHandle(const CTextBlock& block)
{
    return block.GetOwner() != nullptr ? block.GetOwner()->GetHotHandle() : -1;
}

}  // namespace

void CTextBlock::BeginHandleDrag()
{
    switch (DragState(*this)) {
    case CTextBlock::kDragRotate:
        MakePlain(*this, TextAngle);
        break;
    case CTextBlock::kDragMove:
        MakePlain(*this, TextOriginX);
        MakePlain(*this, TextOriginY);
        break;
    case CTextBlock::kDragResize: {
        m_DragCorner = TextToShape(CDPoint(0.0, 0.0));
        m_DragSize = CDPoint(TextWidth.GetValue(), TextHeight.GetValue());
        MakePlain(*this, TextOriginX);
        MakePlain(*this, TextOriginY);
        const int nHandle = DragHandle(*this);
        if (CPaint::IsWidthHandle(nHandle))
            MakePlain(*this, TextWidth);
        else if (CPaint::IsHeightHandle(nHandle))
            MakePlain(*this, TextHeight);
        break;
    }
    default:
        break;
    }
}

void CTextBlock::TrackHandleDrag(const CDPoint& pagePoint)
{
    switch (DragState(*this)) {
    case CTextBlock::kDragRotate:
        // The step is the page's; a mirrored shape turns its box the other way.
        TextAngle.SetValue(NormalizeAngle(TextAngle.GetValue() + pagePoint.x * FlipSign(*this)));
        break;
    case CTextBlock::kDragMove:
        MoveBy(pagePoint);
        break;
    case CTextBlock::kDragResize: {
        // The box never gets narrower (lower) than one drawing-scale unit;
        // the near edge stops that far before the far one.
        const double m = GetDrawingScale();
        const CDPoint p = PageToDrag(pagePoint);
        switch (DragHandle(*this)) {
        case 1: {
            const double x = std::min(p.x, m_DragSize.x - m);
            m_DragSize.x -= x;
            m_DragCorner = DragToPage(CTransform(), x, 0.0);
            break;
        }
        case 5:
            m_DragSize.x = std::max(p.x, m);
            break;
        case 3:
            m_DragSize.y = std::max(p.y, m);
            break;
        case 7: {
            const double y = std::min(p.y, m_DragSize.y - m);
            m_DragSize.y -= y;
            m_DragCorner = DragToPage(CTransform(), 0.0, y);
            break;
        }
        default:
            break;
        }
        break;
    }
    default:
        break;
    }
}

void CTextBlock::EndHandleDrag()
{
    switch (DragState(*this)) {
    case CTextBlock::kDragRotate:
        MakePlain(*this, TextAngle);
        Touch(*this, TextAngle);
        break;
    case CTextBlock::kDragMove:
        Touch(*this, TextOriginX);
        Touch(*this, TextOriginY);
        m_Flags |= kTextRebaseOrigin;
        break;
    case CTextBlock::kDragResize: {
        InvalidateBox(*this);
        const int nHandle = DragHandle(*this);
        CDoubleCell* pSize = CPaint::IsWidthHandle(nHandle) ? &TextWidth
            : CPaint::IsHeightHandle(nHandle)               ? &TextHeight
                                                            : nullptr;
        if (pSize != nullptr) {
            MakePlain(*this, *pSize);
            pSize->SetValue(pSize == &TextWidth ? m_DragSize.x : m_DragSize.y);
        }
        PlaceCorner(*this, m_DragCorner);
        InvalidateBox(*this);
        if (pSize != nullptr)
            Touch(*this, *pSize);
        Touch(*this, TextOriginX);
        Touch(*this, TextOriginY);
        m_Flags |= kTextOriginFromPin | kTextRebaseSize | kTextRebaseOrigin;
        break;
    }
    default:
        break;
    }
}

int CTextBlock::ConstrainHandlePoint(CDPoint& out, const CDPoint& delta, int nHandle) const
{
    if (nHandle < 0 || nHandle >= static_cast<int>(m_Handles.size()))
        return 0;
    const CDPoint at = TextToParent(m_Handles[static_cast<size_t>(nHandle)].m_Pos);
    out = at;
    const CDoubleCell* pSize = CPaint::IsWidthHandle(nHandle) ? &TextWidth
        : CPaint::IsHeightHandle(nHandle)                     ? &TextHeight
                                                              : nullptr;
    if (pSize == nullptr || pSize->IsLocked())
        return 0;
    const CDPoint opposite = TextToParent(m_Handles[static_cast<size_t>((nHandle + 4) % 8)].m_Pos);
    const double dx = at.x - opposite.x;
    const double dy = at.y - opposite.y;
    const double dLength = std::hypot(dx, dy);
    // A box of no extent gives the line no direction.
    if (!(dLength > 0.0))
        return 0;
    const double d = delta.y != 0.0 ? delta.y : delta.x;
    out = CDPoint(at.x + dx / dLength * d, at.y + dy / dLength * d);
    return 1;
}
