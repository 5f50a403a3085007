// CTextBlock: the extent of the laid-out text on the page: its box for the
// owner's bounds, the hit test on it and its polygon for image maps.
#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/cells/GeometryMath.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/BoxUnion.h"
#include "engine/shapes/TextBlock.h"
#include "engine/shapes/TransformOps.h"
#include "engine/shapes/geometry/GeometryRecords.h"
#include "engine/shapes/geometry/RowGeometry.h"

namespace {

// The box's corners in drawing order: corner, along the width, far corner,
// along the height.
void ExtentCorners(const CDPoint& min, const CDPoint& max, CDPoint corners[4])
{
    // Neighbouring indices share an edge, and the hit test relies on this when it joins each
    // corner to the next.
    corners[0] = min;
    corners[1] = CDPoint(max.x, min.y);
    corners[2] = max;
    corners[3] = CDPoint(min.x, max.y);
}

// Applying it twice gives the point back (in a width of 10, x = 3 becomes 7 and then 3 again), so
// the same mirror serves both to and from the page.
CDPoint Mirror(CDPoint p, int nFlipX, int nFlipY, double dWidth, double dHeight)
{
    if (nFlipX < 0)
        p.x = dWidth - p.x;
    if (nFlipY < 0)
        p.y = dHeight - p.y;
    return p;
}

}  // namespace

// Undoes TextToParent step by step in reverse order. The mirror is not part of it, so a caller
// comparing with the text extent applies MirrorInBox afterwards.
CDPoint CTextBlock::PageToText(CDPoint p) const
{
    CDPoint inShape = p;
    if (m_Owner != nullptr) {
        inShape = m_Owner->PageToLocal(p);
    } else {
        // The block's own transform, undone: position, then turn, then flips.
        inShape = CDPoint(p.x - m_Transform.x, p.y - m_Transform.y);
        RotatePoint(inShape, -m_Transform.angle);
        inShape.x *= m_Transform.flipX;
        inShape.y *= m_Transform.flipY;
    }
    // TextToShape subtracts the pin, turns and adds the origin; here the origin comes off first,
    // the turn is reversed and the pin is added last.
    CDPoint q(inShape.x - TextOriginX.GetValue(), inShape.y - TextOriginY.GetValue());
    RotatePoint(q, -TextAngle.GetValue());
    return CDPoint(q.x + TextPinX.GetValue(), q.y + TextPinY.GetValue());
}

CDPoint CTextBlock::MirrorInBox(CDPoint p) const
{
    const CTransform t = m_Owner != nullptr ? m_Owner->GetLocalToPageTransform() : m_Transform;
    return Mirror(p, t.flipX, t.flipY, TextWidth.GetValue(), TextHeight.GetValue());
}

// Works from the extent the last layout stored. All four corners are mapped, because a turned box
// can have its extremes at any of them. Without bStart, min and max must already hold a valid box,
// which is only widened.
void CTextBlock::UnionTextExtent(CDPoint& min, CDPoint& max, BOOL bStart, const CTransform* pTransform) const
{
    CDPoint corners[4];
    ExtentCorners(m_ExtentMin, m_ExtentMax, corners);
    for (size_t i = 0; i < std::size(corners); ++i) {
        CDPoint p;
        if (pTransform != nullptr && m_Owner != nullptr) {
            // The flips of the mapping asked for: the owner's own and the
            // transform's.
            const CTransform own = m_Owner->GetTransform();
            // Two flips on the same axis cancel: -1 times -1 is 1, and the corner is not mirrored.
            const CDPoint mirrored = Mirror(corners[i], own.flipX * pTransform->flipX,
                                            own.flipY * pTransform->flipY, TextWidth.GetValue(),
                                            TextHeight.GetValue());
            m_Owner->LocalToParent(p, *pTransform, TextToShape(mirrored));
        } else {
            p = TextToParent(MirrorInBox(corners[i]));
        }
        if (bStart && i == 0) {
            min = p;
            max = p;
        } else {
            WidenToPoint(min, max, p);
        }
    }
}

// Tests the marquee when there is one that is not empty, otherwise the point. An extent without
// width or height is never hit.
int CTextBlock::HitTestText(const CDPoint& pagePoint) const
{
    if (GetText().IsEmpty() || m_ExtentMax.x <= m_ExtentMin.x || m_ExtentMax.y <= m_ExtentMin.y)
        return 0;
    CViewContext* pContext = m_Owner != nullptr ? m_Owner->GetViewContext() : nullptr;
    const CDRect* pMarquee = pContext != nullptr ? pContext->GetMarqueeRect() : nullptr;
    if (pMarquee == nullptr || pMarquee->IsEmpty()) {
        // The point is brought into the text's own coordinates, where the extent is upright even
        // if the shape is turned, so plain comparisons do. Points on the edge count as hits.
        const CDPoint p = MirrorInBox(PageToText(pagePoint));
        return p.x >= m_ExtentMin.x && p.x <= m_ExtentMax.x && p.y >= m_ExtentMin.y && p.y <= m_ExtentMax.y
            ? 1
            : 0;
    }
    // A copy is normalised, so the context's own marquee stays as it is.
    CDRect rect = *pMarquee;
    rect.Normalize();
    CDPoint corners[4];
    ExtentCorners(m_ExtentMin, m_ExtentMax, corners);
    for (CDPoint& corner : corners)
        corner = TextToParent(MirrorInBox(corner));
    for (size_t i = 0; i < std::size(corners); ++i) {
        if (rect.ContainsPoint(corners[i]))
            return 1;
    }
    // Catches a marquee that crosses the box without holding a corner; the modulo joins corner 3
    // back to corner 0.
    for (size_t i = 0; i < std::size(corners); ++i) {
        if (ClipSegmentToRect(corners[i], corners[(i + 1) % std::size(corners)], rect))
            return 1;
    }
    return 0;
}

void CTextBlock::AppendTextPolygon(DevicePointList* pList, const CDPoint& offset, const double scale[2]) const
{
    if (pList == nullptr)
        return;
    CDPoint corners[4];
    ExtentCorners(m_ExtentMin, m_ExtentMax, corners);
    // The list may already hold other points, so the start of this polygon is remembered to close
    // it.
    const int nFirst = pList->GetSize();
    for (const CDPoint& corner : corners) {
        const CDPoint p = TextToParent(MirrorInBox(corner));
        // The offset is in page units and comes off before scaling: 12 with offset 2 and scale 3
        // gives 30.
        pList->Add(ClampRowDeviceCoordinate((p.x - offset.x) * scale[0]),
                   ClampRowDeviceCoordinate((p.y - offset.y) * scale[1]));
    }
    // Closing with the stored point rather than a second conversion makes the fifth point equal
    // the first exactly.
    const POINT first = pList->GetAt(nFirst);
    pList->Add(first.x, first.y);
}
