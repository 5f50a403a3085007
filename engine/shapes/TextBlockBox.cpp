// The text box: the mappings beside TextToShape and PageToText, its handles
// and hit tests, moving and turning it, growing it around its text and
// giving it back its shape's box, with the undo records of those edits.
#include "engine/shapes/TextBlock.h"

#include <algorithm>
#include <cmath>

#include "engine/cells/GeometryMath.h"
#include "engine/render/DrawingBase.h"
#include "engine/render/UndoKinds.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/HandleGlyphs.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/ShapeUndoData.h"
#include "engine/shapes/TextBlockBoxSteps.h"
#include "engine/shapes/TransformOps.h"
#include "engine/shapes/geometry/RowView.h"

namespace {

// The glyph row of the text box's edge handles; its corners take the
// rotation glyph, as dragging them turns the box.
constexpr int kGlyphRowTextEdge = 48;

CDPoint OriginOf(const CTextBlock& block)
{
    return CDPoint(block.TextOriginX.GetValue(), block.TextOriginY.GetValue());
}

CDPoint PinOf(const CTextBlock& block)
{
    return CDPoint(block.TextPinX.GetValue(), block.TextPinY.GetValue());
}

}  // namespace

namespace textbox {

// Null for a block without an owner, so drawing and invalidating code has to test the result and
// give up early.
CViewContext* Context(const CTextBlock& block)
{
    return block.GetOwner() != nullptr ? block.GetOwner()->GetViewContext() : nullptr;
}

// The product is negative only when exactly one axis is mirrored; two mirrors together amount to a
// half turn and keep the sense of rotation. So flips of -1 and -1 give 1, while -1 and 1 give -1.
int FlipSign(const CTextBlock& block)
{
    const CTransform t = block.GetOwner() != nullptr ? block.GetOwner()->GetLocalToPageTransform()
                                                     : block.GetTransform();
    return t.flipX * t.flipY < 0 ? -1 : 1;
}

// Edits call this before SetValue, so that a formula does not stay behind the number they write.
// With an owner the change goes through its undoable setter; without one the cell is cleared only
// if it is neither plain nor locked.
void MakePlain(CTextBlock& block, CCell& cell)
{
    if (block.GetOwner() != nullptr)
        block.GetOwner()->SetCellValueUndoable(&cell, 1);
    else if (!cell.IsPlainValue() && !cell.IsLocked())
        cell.Clear();
}

// To be called once the new value is in the cell. With an owner, the recalculation is queued
// before the owner hears of the change; a block on its own is notified directly.
void Touch(CTextBlock& block, CCell& cell)
{
    CPaint* pOwner = block.GetOwner();
    if (pOwner == nullptr) {
        block.OnCellChanged(&cell);
        return;
    }
    if (CViewContext* pContext = pOwner->GetViewContext())
        pContext->QueueRecalc(&cell, pOwner);
    pOwner->OnCellChanged(&cell);
}

// Subtracting the image of the page's zero point cancels the translation, so only turning and
// mirroring act on the offset. If (0,0) maps to (-3,-4) and (10,0) to (7,-4), the result is
// (10,0).
CDPoint PageOffsetToShape(const CTextBlock& block, const CDPoint& offset)
{
    // Through the box and back: the owner's placement, or the block's own
    // transform without an owner.
    const CDPoint to = block.TextToShape(block.PageToText(offset));
    const CDPoint from = block.TextToShape(block.PageToText(CDPoint(0.0, 0.0)));
    return CDPoint(to.x - from.x, to.y - from.y);
}

// Maps a point measured from the box's corner into the shape, using the block's stored offset
// instead of the pin cells. With offset (-20,-10), text origin (50,40) and no turn, the corner
// (0,0) lands on (30,30).
CDPoint BoxToShape(const CTextBlock& block, CDPoint p)
{
    p.x += block.GetOrigin().x;
    p.y += block.GetOrigin().y;
    RotatePoint(p, block.TextAngle.GetValue());
    return CDPoint(p.x + block.TextOriginX.GetValue(), p.y + block.TextOriginY.GetValue());
}

void InvalidateBox(const CTextBlock& block)
{
    CViewContext* pContext = Context(block);
    const CRect box = block.GetDeviceRect();
    if (pContext == nullptr || box.IsRectEmpty())
        return;
    // The conversion can swap opposite edges, so the rectangle is normalized before it is joined
    // to the invalid area.
    CDRect page = pContext->DeviceToPageRect(box);
    page.Normalize();
    pContext->JoinInvalidRect(page);
}

// Puts the box's near corner at a point given in the shape's coordinates. The text origin is first
// set on the corner itself with a zero offset; if either pin is not relative it stays there and
// the flag records that state. The sizes must already hold their new values.
void PlaceCorner(CTextBlock& block, const CDPoint& corner)
{
    MakePlain(block, block.TextOriginX);
    MakePlain(block, block.TextOriginY);
    block.TextOriginX.SetValue(corner.x);
    block.TextOriginY.SetValue(corner.y);
    block.SetOrigin(CDPoint(0.0, 0.0));
    if (!block.TextPinX.IsRelative() || !block.TextPinY.IsRelative()) {
        block.AddFlags(CTextBlock::kTextOriginFromPin);
        return;
    }
    // Relative pins are worked out afresh, then the text origin moves onto the pin while the
    // corner stays put. With corner (30,30), no turn and a new pin of (25,10), the origin becomes
    // (55,40) and the offset (-25,-10), which still gives (30,30). The offset is replaced last
    // because BoxToShape needs the zero one.
    block.TextPinX.Recalculate();
    block.TextPinY.Recalculate();
    const CDPoint origin = BoxToShape(block, PinOf(block));
    block.TextOriginX.SetValue(origin.x);
    block.TextOriginY.SetValue(origin.y);
    block.SetOrigin(CDPoint(-block.TextPinX.GetValue(), -block.TextPinY.GetValue()));
}

}  // namespace textbox

using namespace textbox;

// Undoes the placement in reverse order: take off the text origin, turn back, then add the pin.
// With origin (50,40), pin (20,10) and no turn, the shape point (30,30) becomes (0,0), the box's
// corner.
CDPoint CTextBlock::ShapeToText(CDPoint p) const
{
    p.x -= TextOriginX.GetValue();
    p.y -= TextOriginY.GetValue();
    RotatePoint(p, -TextAngle.GetValue());
    return CDPoint(p.x + TextPinX.GetValue(), p.y + TextPinY.GetValue());
}

// Takes a point measured from m_DragCorner along the box's own axes. It is turned into the shape's
// axes, shifted by the corner and then carried through the transform passed in, which need not be
// the current placement.
CDPoint CTextBlock::DragToPage(const CTransform& transform, double x, double y) const
{
    CDPoint p(x, y);
    RotatePoint(p, TextAngle.GetValue());
    CTransform point(p.x + m_DragCorner.x, p.y + m_DragCorner.y, 0.0, 1, 1);
    ApplyTransform(point, transform);
    return CDPoint(point.x, point.y);
}

// The way back from DragToPage, but through the block's current placement; the two are inverse
// only while the transform given there matches that placement.
CDPoint CTextBlock::PageToDrag(const CDPoint& pagePoint) const
{
    const CDPoint inShape = TextToShape(PageToText(pagePoint));
    CDPoint p(inShape.x - m_DragCorner.x, inShape.y - m_DragCorner.y);
    RotatePoint(p, -TextAngle.GetValue());
    return p;
}

// The flips stay 1, so mirroring shows only in the sign of the angle: 0.5 on a shape flipped along
// one axis becomes -0.5.
CTransform CTextBlock::GetTextTransform() const
{
    return CTransform(TextOriginX.GetValue(), TextOriginY.GetValue(), TextAngle.GetValue() * FlipSign(*this),
                      1, 1);
}

// Handle positions are kept in box coordinates and depend on the sizes alone, so they go stale
// whenever the width or height changes.
void CTextBlock::ComputeBox()
{
    const double w = TextWidth.GetValue();
    const double h = TextHeight.GetValue();
    for (size_t i = 0; i < m_Handles.size(); ++i)
        m_Handles[i].m_Pos = CPaint::FramePoint(static_cast<int>(i), w, h);
}

// The offset is the negated pin, which makes the pin point of the box fall on the text origin.
void CTextBlock::UpdateBox()
{
    ComputeBox();
    m_Origin = CDPoint(-TextPinX.GetValue(), -TextPinY.GetValue());
}

// The cells are normalized first because UpdateBox reads its sizes and pins from them.
void CTextBlock::Relink()
{
    NormalizeCells();
    UpdateBox();
}

void CTextBlock::DrawHandles(const std::vector<CVertexRef>* pMarks, int nColor, int nMarkKind)
{
    CViewContext* pContext = Context(*this);
    if (pContext == nullptr)
        return;
    const bool bPlain = IsPlainTextBox() != FALSE;
    // Stays -1, which matches no handle, unless the first mark fits; further marks are ignored.
    // The mark's kind has to agree with its handle: an edge index with kind 6 marks nothing. Kinds
    // 1 and 2 count only on a plain text box.
    int nMarked = -1;
    if (pMarks != nullptr && !pMarks->empty()) {
        const int n = pMarks->front().nIndex;
        const bool bEdge = !CPaint::IsCornerHandle(n);
        const bool bEdgeKind = nMarkKind == 5 || (bPlain && nMarkKind == 1);
        const bool bCornerKind = nMarkKind == 6 || (bPlain && nMarkKind == 2);
        if ((bEdge && bEdgeKind) || (!bEdge && bCornerKind))
            nMarked = n;
    }
    // Stops at the first handle that is not present, so present handles must come first in the
    // array. HitTestHandles stops in the same way, which keeps drawing and hitting in step.
    for (size_t i = 0; i < m_Handles.size() && m_Handles[i].m_bPresent; ++i) {
        const int n = static_cast<int>(i);
        const CPoint pt = pContext->PageToDevicePoint(TextToParent(m_Handles[i].m_Pos));
        DrawGlyphCell(pt.x, pt.y, pContext, CPaint::IsCornerHandle(n) ? GLYPH_ROW_ROTATE : kGlyphRowTextEdge,
                      n == nMarked ? GLYPH_COLOR_MARKED : nColor);
    }
    // Drawn last, so the pin lies over any handle at the same spot.
    const CPoint pin = pContext->PageToDevicePoint(GetPinInShape());
    DrawGlyphCell(pin.x, pin.y, pContext, GLYPH_ROW_PIN, GLYPH_COLOR_INNER);
}

// Hits only a band around the border, not the inside. With a width and height of 100 and a
// tolerance of 3, (98,50) hits and (50,50) does not; a box no wider or no higher than twice the
// tolerance has no inside left.
int CTextBlock::HitTestFrame(const CDPoint& pagePoint) const
{
    const double t = RowHandleTolerance(m_Owner);
    const CDPoint p = PageToText(pagePoint);
    // Truncation goes towards zero, so -2.9 counts as -2 and still hits with a tolerance of 2.
    const double x = std::trunc(p.x);
    const double y = std::trunc(p.y);
    const double w = TextWidth.GetValue();
    const double h = TextHeight.GetValue();
    if (x < -t || x > w + t || y < -t || y > h + t)
        return 0;
    const bool bNearEdge = std::fabs(x) <= t || std::fabs(x - w) <= t || std::fabs(y) <= t
        || std::fabs(y - h) <= t;
    return bNearEdge ? 1 : 0;
}

// The lowest index wins where handles overlap, and the reach is a square around each handle. On a
// miss the hit structure is left untouched.
int CTextBlock::HitTestHandles(const CDPoint& pagePoint, HandleHit& hit) const
{
    const double t = RowHandleTolerance(m_Owner);
    for (size_t i = 0; i < m_Handles.size() && m_Handles[i].m_bPresent; ++i) {
        const CDPoint at = TextToParent(m_Handles[i].m_Pos);
        if (std::fabs(pagePoint.x - at.x) > t || std::fabs(pagePoint.y - at.y) > t)
            continue;
        const int n = static_cast<int>(i);
        // A plain text box is the shape's own: its handles resize and turn
        // the shape, and the text box moves with it.
        const bool bPlain = IsPlainTextBox() != FALSE;
        hit.nHandle = n;
        hit.point = at;
        if (CPaint::IsCornerHandle(n))
            hit.nHitCode = bPlain ? HANDLE_HIT_ROTATE : CTextBlock::kDragRotate;
        else
            hit.nHitCode = bPlain ? HANDLE_HIT_RESIZE : CTextBlock::kDragResize;
        return 1;
    }
    return 0;
}

// Changes the values only: no redraw, no notice and no undo record. Move wraps it with the redraw
// and the notices.
void CTextBlock::MoveBy(const CDPoint& pageDelta)
{
    const CDPoint d = PageOffsetToShape(*this, pageDelta);
    TextOriginX.SetValue(TextOriginX.GetValue() + d.x);
    TextOriginY.SetValue(TextOriginY.GetValue() + d.y);
}

// The angle is given as the page sees it and the centre in the shape's coordinates. Angle and
// origin take the same signed turn, so the box moves as a rigid whole: half a turn about (10,10)
// takes an origin of (14,10) to (6,10).
void CTextBlock::RotateAbout(double dAngle, const CDPoint& centre)
{
    const double dTurn = dAngle * FlipSign(*this);
    TextAngle.SetValue(NormalizeAngle(TextAngle.GetValue() + dTurn));
    const CDPoint origin = RotatePointAbout(centre, OriginOf(*this), dTurn);
    TextOriginX.SetValue(origin.x);
    TextOriginY.SetValue(origin.y);
}

void CTextBlock::Move(const CDPoint& pageDelta)
{
    if (m_Owner != nullptr)
        m_Owner->Invalidate();
    // The values go in first, then the origin is rebased, and only then are the cells announced,
    // so listeners meet the finished state.
    MoveBy(pageDelta);
    RebaseOrigin();
    Touch(*this, TextOriginX);
    Touch(*this, TextOriginY);
}

void CTextBlock::Rotate(double dAngle, const CDPoint& centre)
{
    if (m_Owner != nullptr)
        m_Owner->Invalidate();
    MakePlain(*this, TextAngle);
    RotateAbout(dAngle, centre);
    RebaseOrigin();
    Touch(*this, TextAngle);
    Touch(*this, TextOriginX);
    Touch(*this, TextOriginY);
}

// Takes the same three points that GrowBox and ResetBox store in their frame records, and adds no
// frame record of its own.
void CTextBlock::SetBoxState(const CDPoint& origin, const CDPoint& size, const CDPoint& offset)
{
    if (m_Owner != nullptr)
        m_Owner->Invalidate();
    MakePlain(*this, TextOriginX);
    MakePlain(*this, TextOriginY);
    TextOriginX.SetValue(origin.x);
    TextOriginY.SetValue(origin.y);
    // The sizes first, so that following the owner takes their factors.
    TextWidth.SetValue(size.x);
    TextHeight.SetValue(size.y);
    RebaseSize();
    // Set directly, not derived from the pin as UpdateBox would do, because PlaceCorner can leave
    // a zero offset that the pin would not give.
    m_Origin = offset;
    for (CDoubleCell* pCell : {&TextOriginX, &TextOriginY, &TextWidth, &TextHeight})
        Touch(*this, *pCell);
    m_Flags |= kTextOriginFromPin;
}

// An anchor of -1 keeps the far side in place, 0 the middle and 1 the near side. A locked size is
// left out while the other may still grow; if neither can change, nothing is touched and 0 is
// returned.
int CTextBlock::GrowBox(double dw, double dh, int nAnchorX, int nAnchorY)
{
    const bool bWidth = dw != 0.0 && !TextWidth.IsLocked();
    const bool bHeight = dh != 0.0 && !TextHeight.IsLocked();
    if (!bWidth && !bHeight)
        return 0;
    if (bWidth)
        MakePlain(*this, TextWidth);
    if (bHeight)
        MakePlain(*this, TextHeight);
    MakePlain(*this, TextOriginX);
    MakePlain(*this, TextOriginY);
    // Recorded after the cells are made plain but before any amount changes, so the record holds
    // the old box and is undone ahead of the cell snapshots.
    if (CDrawingBase* pDrawing = GetRecordingDrawing()) {
        auto pState = std::make_unique<CDPointTriple>();
        pState->m_Pin = OriginOf(*this);
        pState->m_Size = CDPoint(TextWidth.GetValue(), TextHeight.GetValue());
        pState->m_Offset = m_Origin;
        pDrawing->AddUndoRecord(UNDO_KIND_TEXT_FRAME, m_Owner, 0, std::move(pState));
    }
    // Has to be read before the sizes change and the pins are recalculated, as the mapping depends
    // on the old placement.
    const CDPoint corner = TextToShape(CDPoint(0.0, 0.0));
    // How far the near corner moves along the box's own axis. Growing a width of 100 by 20 about
    // its middle moves the corner by -10, and the middle stays at -10 + 60 = 50.
    auto shift = [](double d, int nAnchor) { return nAnchor < 0 ? -d : nAnchor == 0 ? -d / 2 : 0.0; };
    CDPoint step(bWidth ? shift(dw, nAnchorX) : 0.0, bHeight ? shift(dh, nAnchorY) : 0.0);
    // The step runs along the box's axes, while the corner is in the shape's, so it is turned
    // before the two are added.
    RotatePoint(step, TextAngle.GetValue());
    if (bWidth)
        TextWidth.SetValue(TextWidth.GetValue() + dw);
    if (bHeight)
        TextHeight.SetValue(TextHeight.GetValue() + dh);
    PlaceCorner(*this, CDPoint(corner.x + step.x, corner.y + step.y));
    for (CDoubleCell* pCell : {&TextWidth, &TextHeight, &TextOriginX, &TextOriginY})
        Touch(*this, *pCell);
    m_Flags |= kTextRebaseSize | kTextRebaseOrigin;
    return 1;
}

// Resets angle, size and origin in that order, skipping whatever is locked or already right. The
// result is 1 if at least one of them changed.
int CTextBlock::ResetBox()
{
    if (m_Owner == nullptr)
        return 0;
    CDrawingBase* pDrawing = GetRecordingDrawing();
    CTransformCells& shape = *m_Owner->GetTransformCells();
    const CDPoint oldOrigin = OriginOf(*this);
    int bChanged = 0;
    // Each record is added after the cell snapshots of the cells it
    // changes: undo runs newest first, so the amount is taken back before
    // a formula returns.
    if (TextAngle.GetValue() != 0.0 && !TextAngle.IsLocked()) {
        const double dOld = TextAngle.GetValue();
        MakePlain(*this, TextAngle);
        TextAngle.SetValue(0.0);
        Touch(*this, TextAngle);
        if (pDrawing != nullptr) {
            // Kind 12 turns by its angle as the page sees it (times the
            // flip signs) about a centre that the origin is turned about.
            // Undone last, it finds the origin back in its old place: a
            // turn about that place gives back the old angle and leaves
            // the origin where it is, on a mirrored shape too.
            auto pTurn = std::make_unique<CUndoRotateData>();
            pTurn->m_Point = oldOrigin;
            // The sign is applied here and again on undo, so it cancels: 0.5 on a mirrored shape
            // is stored as -0.5 and comes back as 0.5.
            pTurn->m_dAngle = dOld * FlipSign(*this);
            pDrawing->AddUndoRecord(UNDO_KIND_ROTATE_TEXT, m_Owner, 0, std::move(pTurn));
        }
        bChanged = 1;
    }
    const double w = shape.Width.GetValue();
    const double h = shape.Height.GetValue();
    const bool bWidth = TextWidth.GetValue() != w && !TextWidth.IsLocked();
    const bool bHeight = TextHeight.GetValue() != h && !TextHeight.IsLocked();
    if (bWidth || bHeight) {
        if (bWidth)
            MakePlain(*this, TextWidth);
        if (bHeight)
            MakePlain(*this, TextHeight);
        if (pDrawing != nullptr) {
            auto pState = std::make_unique<CDPointTriple>();
            pState->m_Pin = OriginOf(*this);
            pState->m_Size = CDPoint(TextWidth.GetValue(), TextHeight.GetValue());
            pState->m_Offset = m_Origin;
            pDrawing->AddUndoRecord(UNDO_KIND_TEXT_FRAME, m_Owner, 0, std::move(pState));
        }
        if (bWidth) {
            TextWidth.SetValue(w);
            m_Owner->SetCellFromCell(&TextWidth, &shape.Width);
            Touch(*this, TextWidth);
        }
        if (bHeight) {
            TextHeight.SetValue(h);
            m_Owner->SetCellFromCell(&TextHeight, &shape.Height);
            Touch(*this, TextHeight);
        }
        bChanged = 1;
    }
    // Taken from the text's own size after the step above, so a locked width still counts. In a
    // shape 200 wide the middle is normally 100, but a text width locked at 80 gives 40.
    const CDPoint middle(TextWidth.GetValue() * 0.5, TextHeight.GetValue() * 0.5);
    const bool bOriginX = TextOriginX.GetValue() != middle.x && !TextOriginX.IsLocked();
    const bool bOriginY = TextOriginY.GetValue() != middle.y && !TextOriginY.IsLocked();
    if (bOriginX || bOriginY) {
        const CDPoint from = OriginOf(*this);
        if (bOriginX) {
            MakePlain(*this, TextOriginX);
            TextOriginX.SetValue(middle.x);
        }
        if (bOriginY) {
            MakePlain(*this, TextOriginY);
            TextOriginY.SetValue(middle.y);
        }
        if (pDrawing != nullptr) {
            // Kind 43 moves by a page offset: the step from the new origin
            // back to the old one, through the owner's placement.
            const CDPoint back = m_Owner->LocalToPage(from);
            const CDPoint now = m_Owner->LocalToPage(OriginOf(*this));
            auto pMove = std::make_unique<CUndoRotateData>();
            pMove->m_Point = CDPoint(back.x - now.x, back.y - now.y);
            pDrawing->AddUndoRecord(UNDO_KIND_MOVE_TEXT, m_Owner, 0, std::move(pMove));
        }
        RebaseOrigin();
        Touch(*this, TextOriginX);
        Touch(*this, TextOriginY);
        bChanged = 1;
    }
    if (bChanged) {
        // The pins come before UpdateBox, which derives the offset from them and the handles from
        // the final sizes.
        RecalcPinX();
        RecalcPinY();
        UpdateBox();
        m_Owner->Invalidate();
    }
    return bChanged;
}

// Only ever asks for growth: text smaller than the box gives zero steps, and GrowBox then returns
// 0.
int CTextBlock::GrowBoxToText(BOOL bWidth, BOOL bHeight)
{
    const CString strText = GetText();
    if (strText.IsEmpty())
        return 0;
    const double w = TextWidth.GetValue();
    const double h = TextHeight.GetValue();
    double dw = 0.0;
    double dh = 0.0;
    if (bWidth)
        dw = std::max(0.0, MeasureTextWidth(strText, w, FALSE) - w);
    if (bHeight)
        dh = std::max(0.0, MeasureTextHeight(strText, w + dw) - h);
    // Left (top) aligned text keeps its near side, centred text its middle,
    // right (bottom) aligned text its far side.
    auto anchor = [](int nAlign) { return nAlign == 1 ? 0 : nAlign == 2 ? -1 : 1; };
    // The first paragraph alone decides the horizontal anchor, even if later ones are aligned
    // differently; without a paragraph the near side is kept.
    const CParagraphRun* pFirst = GetParagraphRun(0);
    const int nAnchorX = anchor(pFirst != nullptr ? pFirst->HAlign.GetValue() : 0);
    const int nAnchorY = anchor(m_Format.VerticalAlign.GetValue());
    return GrowBox(dw, dh, nAnchorX, nAnchorY);
}

// The layout is redone first, and without an owner too, so that the owner's bounds and redraw
// follow the new text.
void CTextBlock::RefreshLayout()
{
    LayoutText(nullptr);
    if (m_Owner == nullptr)
        return;
    m_Owner->UpdateBounds();
    m_Owner->Invalidate();
}
