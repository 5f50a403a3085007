// CPaint: the note and hyperlink marks of a map node, where they lie, their
// hit tests and their drawing. The marks are measured partly in page units
// (their distance from the text) and partly in device pixels (their size),
// so their page rectangles depend on the view context's zoom.
#include "engine/shapes/Paint.h"

#include "engine/render/DrawDevice.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/TextBlock.h"
#include "platform/gdi/Gdi.h"

namespace {

enum MarkKind : int { kNoteMark = 0, kLinkMark = 1 };

// A mark's picture is kMarkSide pixels square, its top edge kMarkRaise
// pixels above the anchor. The hit rectangle reaches one pixel left of the
// picture and one right of it, 5 pixels above the anchor and 8 below.
constexpr int kMarkSide = 10;
constexpr int kMarkRaise = kMarkSide / 3;
constexpr double kHitLeft = 1.0;
constexpr double kHitRight = 11.0;
constexpr double kHitAbove = 5.0;
constexpr double kHitBelow = 8.0;
// The gap between the text and the first mark, in page units at drawing
// scale 1.
constexpr double kMarkGap = 5.0;
// In the hyperlink-mark bitmap: the pictures' column and the row of the
// Internet links.
constexpr int kLinkPictureColumn = 10;
constexpr int kInternetRow = 10;

// Whether the hyperlink mark stands for the link: not for "no hyperlink"
// nor for a page of the same document.
bool IsMarkedLink(const CHyperlink* pLink)
{
    return pLink != nullptr && pLink->m_nLinkType != LINK_NONE && pLink->m_nLinkType != LINK_PAGE;
}

struct MarkPlace {
    CDRect rect;    // the hit rectangle, page units
    CDPoint point;  // the picture's left edge at the anchor's height, page units
};

// Where the mark lies when the shape shows it; false when it does not.
bool FindShownMark(CPaint& shape, int nMark, MarkPlace& place)
{
    // The layer test comes last: a group asks all its members, and every
    // group's hit test asks for its marks.
    CViewContext* pContext = shape.GetViewContext();
    if (pContext == nullptr)
        return false;
    const bool bNote = !shape.GetDesc().IsEmpty();
    if (nMark == kNoteMark ? !bNote : !IsMarkedLink(shape.GetEffectiveHyperlink()))
        return false;
    CDPoint anchor;
    if (!shape.GetMarkAnchor(anchor) || shape.CheckLayer(CViewContext::kLayerHidden))
        return false;
    const double px = pContext->GetPixelSizeX();
    const double py = pContext->GetPixelSizeY();
    const double gap = kMarkGap * pContext->GetDrawingScale();
    double x0 = anchor.x + gap;
    if (nMark == kLinkMark && bNote)
        x0 += gap + kHitRight * px;
    place.point = CDPoint(x0, anchor.y);
    place.rect =
        CDRect(x0 - kHitLeft * px, anchor.y - kHitAbove * py, x0 + kHitRight * px, anchor.y + kHitBelow * py);
    place.rect.Normalize();
    return true;
}

CPaint* HitMark(CPaint& shape, int nMark, CDPoint& point, int nSnap)
{
    MarkPlace place;
    if (!FindShownMark(shape, nMark, place))
        return nullptr;
    const CDRect* pMarquee = shape.GetViewContext()->GetMarqueeRect();
    if (pMarquee != nullptr && !pMarquee->IsEmpty()) {
        CDRect marquee = *pMarquee;
        marquee.Normalize();
        CDRect meet;
        return meet.Intersect(marquee, place.rect) ? &shape : nullptr;
    }
    if (!place.rect.ContainsPoint(point))
        return nullptr;
    if (nSnap)
        point =
            CDPoint((place.rect.left + place.rect.right) / 2.0, (place.rect.top + place.rect.bottom) / 2.0);
    return &shape;
}

// The device the mark is drawn on, the bitmap's device and the picture's
// top-left device corner; false when there is nothing to draw or to draw
// with.
bool PrepareMarkDrawing(CPaint& shape, int nMark, CDrawDevice*& pDevice, CDrawDevice*& pSource,
                        CPoint& corner)
{
    MarkPlace place;
    if (!FindShownMark(shape, nMark, place))
        return false;
    CViewContext* pContext = shape.GetViewContext();
    pDevice = pContext->GetDevice();
    pSource = pContext->GetMarkSourceDevice();
    if (pDevice == nullptr || pDevice->GetDC() == nullptr || pSource->GetDC() == nullptr)
        return false;
    corner = pContext->PageToDevicePoint(place.point);
    corner.y -= kMarkRaise;
    return true;
}

}  // namespace

BOOL CPaint::GetMarkAnchor(CDPoint& anchor)
{
    const int nRole = GetRole();
    if (nRole < ROLE_CENTRAL_THEME || nRole > ROLE_LAST_MAP_OBJECT)
        return FALSE;
    CTextBlock* pText = GetTextBlock(0);
    if (pText == nullptr)
        return FALSE;
    anchor = nRole == ROLE_CENTRAL_THEME ? LocalToPage(CDPoint(m_Xform.Width.GetValue(), 0.0))
                                         : pText->TextToParent(CDPoint(pText->TextWidth.GetValue(), 0.0));
    return TRUE;
}

CPaint* CPaint::HitNoteMark(CDPoint& point, int nSnap)
{
    return HitMark(*this, kNoteMark, point, nSnap);
}

CPaint* CPaint::HitHyperlinkMark(CDPoint& point, int nSnap)
{
    return HitMark(*this, kLinkMark, point, nSnap);
}

void CPaint::DrawNoteMark()
{
    CDrawDevice* pDevice = nullptr;
    CDrawDevice* pSource = nullptr;
    CPoint corner;
    if (PrepareMarkDrawing(*this, kNoteMark, pDevice, pSource, corner))
        pDevice->BitBlt(corner.x, corner.y, kMarkSide, kMarkSide, pSource, 0, 0, SRCCOPY);
}

void CPaint::DrawHyperlinkMark()
{
    CDrawDevice* pDevice = nullptr;
    CDrawDevice* pSource = nullptr;
    CPoint corner;
    if (!PrepareMarkDrawing(*this, kLinkMark, pDevice, pSource, corner))
        return;
    const int nRow = GetEffectiveHyperlink()->m_nLinkType == LINK_INTERNET ? kInternetRow : 0;
    pDevice->MaskBlt(corner.x, corner.y, kMarkSide, kMarkSide, pSource, kLinkPictureColumn, nRow, pSource, 0,
                     nRow);
}

BOOL CPaint::HitMapMarks(const CDPoint& point)
{
    // The caller's point is not snapped to the mark.
    CDPoint p = point;
    return HitNoteMark(p, 0) != nullptr || HitHyperlinkMark(p, 0) != nullptr ? TRUE : FALSE;
}
