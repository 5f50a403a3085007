// The selection handles of the shape base: the handle box and guide marks,
// the glyphs drawn for the current tool, and the hit test that tells the
// view which handle a press grabs and what kind of drag it starts.
#include <algorithm>
#include <cmath>

#include "engine/render/ViewContext.h"
#include "engine/shapes/HandleGlyphs.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/geometry/RowView.h"

namespace {

// Selection handles are kept, drawn and hit-tested here, on state that all three steps share: the
// handle records, the controls, the lock cells and the display flags. UpdateHandles drops stale
// glue marks and recomputes the handle box from the current bounds and parent transform.
// DrawHandles and HitHandle then branch alike on the tool and on whether the shape is a box or a
// line. Where glyphs can overlap on a line or at a box's pin, the hit test tries them in the
// reverse of the drawing order, so the one on top wins. A change to a lock or tool rule in one of
// the two has to be matched in the other.
constexpr int kToolRotate = 1;

// Tools that show the selection handles: Select, Rectangle, Ellipse,
// Connector, Direct Connector and placing a library shape.
bool IsSelectionTool(int nTool)
{
    return nTool == 0 || nTool == 8 || nTool == 10 || nTool == 12 || nTool == 18 || nTool == 19;
}

// The connecting tools show and answer only the corners of a box.
bool IsCornersOnlyTool(int nTool)
{
    // These codes are a subset of those in IsSelectionTool, so such a tool takes the selection
    // branch first and is narrowed to corners there.
    return nTool == 12 || nTool == 18 || nTool == 19;
}

// The index of the first mark when the marks are of the kind, else -1.
int FirstMark(const std::vector<CVertexRef>* pMarks, int nMarkKind, int nKind)
{
    if (nMarkKind != nKind || pMarks == nullptr || pMarks->empty())
        return -1;
    // Only the first mark counts, so at most one handle is highlighted. The -1 for no mark matches
    // no handle, since handle indices start at 0.
    return pMarks->front().nIndex;
}

// Tests a square of half side t, edges included. Both points must be in the same coordinate
// system.
bool Within(const CDPoint& point, const CDPoint& handle, double t)
{
    return std::fabs(point.x - handle.x) <= t && std::fabs(point.y - handle.y) <= t;
}

}  // namespace

// Corners are even and sides odd: 0 is at (0, 0), 2 at (0, H), 4 at (W, H) and 6 at (W, 0), with 1
// between 0 and 2, and so on round. MarkHandlesOnGuide sets the glue marks; this method only
// clears them. Any compiled formula in a pin cell counts as still holding its axis.
void CPaint::UpdateHandles()
{
    // A handle is marked glued while the shape sits on a guide through its
    // pin formulas; the mark of the axis whose formula went is dropped.
    auto glued = [this](int n) { return m_Handles[size_t(n)].m_bGlued != 0; };
    auto unglue = [this](int a, int b) {
        m_Handles.SetGlued(size_t(a), 0);
        m_Handles.SetGlued(size_t(b), 0);
    };
    const bool bPinX = m_Xform.PinX.GetCompiledFormula() != nullptr;
    const bool bPinY = m_Xform.PinY.GetCompiledFormula() != nullptr;
    if (!bPinX && !bPinY) {
        // The size test below also protects the fixed indices up to 7 that the clean-up uses.
        m_Handles.SetAllGlued(0);
    } else if (m_Handles.size() >= 8) {
        int nGlued = 0;
        for (const CHandleRecord handle : m_Handles)
            nGlued += handle.m_bGlued != 0 ? 1 : 0;
        // Five glued: a guide on each axis, three handles each, sharing a
        // corner. What stays is the row of three on the side still glued.
        if (nGlued == 5 && !bPinX) {
            // Example: handles 0, 1, 2 sat on a vertical guide and 6, 7, 0 on a horizontal one.
            // When PinX loses its formula, 1 goes here; 7 is still glued, so 2 goes too, and 6, 7,
            // 0 remain. The shared corner 0 must survive.
            unglue(1, 5);
            if (glued(7))
                unglue(2, 4);
            else
                unglue(0, 6);
        }
        if (nGlued == 5 && !bPinY) {
            // The same for a lost PinY, with the roles swapped: handle 1 tells whether the row 0,
            // 1, 2 or the row 4, 5, 6 stays. Only one of the two cases can run, as at least one
            // formula exists here, so nGlued needs no recount.
            unglue(3, 7);
            if (glued(1))
                unglue(4, 6);
            else
                unglue(0, 2);
        }
    }

    CDRect box(m_BoundsMin.x, m_BoundsMin.y, m_BoundsMax.x, m_BoundsMax.y);
    // The box must be ordered before the min and max below can widen it.
    box.Normalize();
    if (TestMisc(SHOW_ALIGN_BOX) || TestMisc(SHOW_SHAPE_HANDLES)) {
        // The frame's corners on the page.
        CDPoint lo, hi;
        GetTransformedBox(m_ParentTransform, lo, hi);
        // Collapsing both corners to a point already in the box makes the widening below do
        // nothing.
        if (HasHandlesOnBounds())
            lo = hi = CDPoint(box.left, box.top);
        box.left = std::min(box.left, lo.x);
        box.right = std::max(box.right, hi.x);
        box.top = std::min(box.top, lo.y);
        box.bottom = std::max(box.bottom, hi.y);
    }
    constexpr double kGrow = 2.0;
    // The margin is added on every side: bounds of 10 to 30 with a frame of 5 to 30 give 3 to 32.
    m_HandleBox = CDRect(box.left - kGrow, box.top - kGrow, box.right + kGrow, box.bottom + kGrow);
}

// Later glyphs cover earlier ones, so the order of the blocks matters: box or line handles first,
// then the pin, and control handles last. nMarkKind says which sort of handle the indices in
// pMarks refer to, so marks of another kind highlight nothing.
void CPaint::DrawHandles(const std::vector<CVertexRef>* pMarks, int nColor, int nMarkKind)
{
    if (m_Context == nullptr || CheckLayer(1) || m_InteractionState != INTERACT_IDLE)
        return;
    if (TestMisc(SHOW_ALIGN_BOX))
        DrawOutline(nColor);
    const int nTool = m_Context->GetMode();
    const double w = m_Xform.Width.GetValue();
    const double h = m_Xform.Height.GetValue();
    auto glyph = [this](const POINT& pt, int nRow, int nGlyphColor) {
        DrawGlyphCell(pt.x, pt.y, m_Context, nRow, nGlyphColor);
    };
    auto padlock = [this](const POINT& pt) { DrawLockGlyph(pt.x, pt.y, m_Context); };
    auto atLocal = [this](const CDPoint& p) { return LocalToDevice(p); };
    // The end point cells hold parent coordinates, unlike the box handles and controls, which are
    // local. Passing them through atLocal would apply the shape's own transform a second time.
    auto atParent = [this](double x, double y) -> POINT {
        return m_Context->PageToDevicePoint(ParentToPagePoint(CDPoint(x, y)));
    };
    const bool bLockWidth = IsLocked(5) != FALSE;
    const bool bLockHeight = IsLocked(6) != FALSE;
    const bool bLockRotate = IsLocked(1) != FALSE;
    // A side handle held by the lock of its side.
    auto sideLocked = [&](int i) { return IsWidthHandle(i) ? bLockWidth : bLockHeight; };
    const bool bThickness = !bLockHeight && !IsConnector();
    // Handle 7 at (W/2, 0) and 3 at (W/2, H); marked by a kind-1 mark.
    auto drawThickness = [&]() {
        if (!bThickness)
            return;
        const int nMarked = FirstMark(pMarks, nMarkKind, 1);
        for (int i : {7, 3})
            glyph(atLocal(FramePoint(i, w, h)), GLYPH_ROW_SQUARE, i == nMarked ? GLYPH_COLOR_MARKED : nColor);
    };

    if (TestMisc(SHOW_SHAPE_HANDLES) && IsSelectionTool(nTool) && m_2D) {
        const int nMarked = FirstMark(pMarks, nMarkKind, 1);
        const bool bAllLocked = IsLocked(10) || CheckLayer(2);
        // The loop stops at the first absent handle, so the present ones must fill the front of
        // the list.
        for (int i = 0; i < int(m_Handles.size()) && m_Handles[size_t(i)].m_bPresent; i++) {
            if (IsCornersOnlyTool(nTool) && !CPaint::IsCornerHandle(i))
                continue;
            const CHandleRecord handle = m_Handles[size_t(i)];
            const int nGlyphColor = i == nMarked ? GLYPH_COLOR_MARKED
                : handle.m_bGlued                ? GLYPH_COLOR_GLUED
                                                 : nColor;
            const POINT pt = atLocal(HandlePoint(i));
            bool bPadlock = bAllLocked;
            // A corner changes both sizes, so one locked side is enough to lock it. With only the
            // width locked, corners and width handles get padlocks while 3 and 7 keep their
            // squares, the two that HitHandle still answers.
            if (!bAllLocked && (bLockWidth || bLockHeight))
                bPadlock = CPaint::IsCornerHandle(i) || sideLocked(i);
            if (bPadlock)
                padlock(pt);
            else
                glyph(pt, GLYPH_ROW_SQUARE, nGlyphColor);
        }
    } else if (TestMisc(SHOW_SHAPE_HANDLES) && IsSelectionTool(nTool)) {
        // A thin line's thickness handles go over its end points.
        const bool bThicknessFirst = h > 2.0;
        if (bThicknessFirst)
            drawThickness();
        const int nMarked = FirstMark(pMarks, nMarkKind, 3);
        struct End {
            bool bLocked;
            CPaint* pTarget;
            int nGlueType;
            int nRow;
            POINT pt;
        };
        // Index 0 is the begin and 1 the end, the numbering used by kind-3 marks and by
        // HitHandle's answer. The tests below run by priority: lock, inner colour, mark, then
        // glue.
        const End ends[2] = {
            {IsLocked(8) != FALSE, m_ConnectBegin, m_ConnectTypeBegin, GLYPH_ROW_BEGIN,
             atParent(BeginX.GetValue(), BeginY.GetValue())},
            {IsLocked(9) != FALSE, m_ConnectEnd, m_ConnectTypeEnd, GLYPH_ROW_END,
             atParent(EndX.GetValue(), EndY.GetValue())},
        };
        for (int n = 0; n < 2; n++) {
            const End& end = ends[n];
            if (end.bLocked)
                padlock(end.pt);
            else if (nColor == GLYPH_COLOR_INNER)
                glyph(end.pt, end.nRow, GLYPH_COLOR_INNER);
            else if (nMarked == n)
                glyph(end.pt, end.nRow, GLYPH_COLOR_MARKED);
            else if (end.pTarget != nullptr && end.nGlueType == 1)
                glyph(end.pt, GLYPH_ROW_SHAPE_GLUE, GLYPH_COLOR_MARKED);
            else if (end.pTarget != nullptr)
                glyph(end.pt, end.nRow, GLYPH_COLOR_GLUED);
            else
                glyph(end.pt, end.nRow, nColor);
        }
        if (!bThicknessFirst)
            drawThickness();
    } else if (TestMisc(SHOW_SHAPE_HANDLES) && nTool == kToolRotate) {
        if (m_2D) {
            const int nMarkedCorner = FirstMark(pMarks, nMarkKind, 2);
            const int nMarkedEdge = FirstMark(pMarks, nMarkKind, 1);
            // Lock 0 together with either size lock holds all four sides; without it each size
            // lock holds only its own pair.
            const bool bSidesHeld = IsLocked(0) && (bLockWidth || bLockHeight);
            for (int i = 0; i < int(m_Handles.size()) && m_Handles[size_t(i)].m_bPresent; i++) {
                const CHandleRecord handle = m_Handles[size_t(i)];
                // With this tool corners rotate and sides resize, so the two are marked by
                // different kinds.
                const int nMarked = CPaint::IsCornerHandle(i) ? nMarkedCorner : nMarkedEdge;
                const int nGlyphColor = i == nMarked ? GLYPH_COLOR_MARKED
                    : handle.m_bGlued                ? GLYPH_COLOR_GLUED
                                                     : nColor;
                const POINT pt = atLocal(HandlePoint(i));
                if (CPaint::IsCornerHandle(i) ? bLockRotate : (bSidesHeld || sideLocked(i)))
                    padlock(pt);
                else
                    glyph(pt, CPaint::IsCornerHandle(i) ? GLYPH_ROW_ROTATE : GLYPH_ROW_SQUARE, nGlyphColor);
            }
        } else {
            drawThickness();
            const int nMarked = FirstMark(pMarks, nMarkKind, 2);
            const POINT ends[2] = {atParent(BeginX.GetValue(), BeginY.GetValue()),
                                   atParent(EndX.GetValue(), EndY.GetValue())};
            for (int n = 0; n < 2; n++) {
                if (bLockRotate)
                    padlock(ends[n]);
                else
                    glyph(ends[n], GLYPH_ROW_ROTATE, nMarked == n ? GLYPH_COLOR_MARKED : nColor);
            }
        }
        const POINT pin = atLocal(CDPoint(m_Xform.LocPinX.GetValue(), m_Xform.LocPinY.GetValue()));
        if (bLockRotate)
            padlock(pin);
        else if (!m_2D)
            glyph(pin, GLYPH_ROW_PIN, GLYPH_COLOR_INNER);
        else
            glyph(pin, GLYPH_ROW_PIN, nMarkKind == 4 ? GLYPH_COLOR_MARKED : nColor);
    }

    if (TestMisc(SHOW_CONTROL_HANDLES) && (IsSelectionTool(nTool) || nTool == kToolRotate)) {
        // Unlike the handles above, several controls can be marked at once.
        const std::vector<CVertexRef>* pControlMarks = nMarkKind == 9 ? pMarks : nullptr;
        for (int i = 0; i < int(m_Controls.size()); i++) {
            const CShapeControl& control = *m_Controls[size_t(i)];
            if (control.XBehaviour.GetValue() > 4 || control.YBehaviour.GetValue() > 4 || !control.m_bActive)
                continue;
            // One managed coordinate is enough to show the control as glued.
            const bool bGlued = ((control.X.GetKind() | control.Y.GetKind()) & CELL_KIND_MANAGED) != 0;
            const int nGlyphColor = IsMarkedIndex(pControlMarks, i) ? GLYPH_COLOR_MARKED
                : bGlued                                            ? GLYPH_COLOR_GLUED
                                                                    : nColor;
            glyph(atLocal(CDPoint(control.X.GetValue(), control.Y.GetValue())), GLYPH_ROW_CONTROL,
                  nGlyphColor);
        }
    }
}

// Returns 1 with the handle and drag kind in hit, or 0 with hit untouched. The point is in page
// coordinates. Control handles are tried first because they are drawn last, and they answer even
// when the shape handles are off.
int CPaint::HitHandle(const CDPoint& point, HandleHit& hit, const std::vector<CVertexRef>*, int bRecordHot)
{
    // Clearing first means a miss leaves no hot handle behind.
    if (bRecordHot)
        m_HotHandle = -1;
    const int nTool = m_Context != nullptr ? m_Context->GetMode() : 0;
    const double t = RowHandleTolerance(this);
    const CDPoint local = PageToLocal(point);
    const double w = m_Xform.Width.GetValue();
    const double h = m_Xform.Height.GetValue();
    // nIndex is what the caller gets and nHot what the shape remembers; they differ only for
    // corners of a mirrored box.
    auto answer = [&](int nIndex, int nKind, int nHot) {
        hit.nHandle = nIndex;
        hit.nHitCode = nKind;
        if (bRecordHot)
            m_HotHandle = nHot;
        return 1;
    };

    if (TestMisc(SHOW_CONTROL_HANDLES) && (IsSelectionTool(nTool) || nTool == kToolRotate)) {
        for (int i = 0; i < int(m_Controls.size()); i++) {
            const CShapeControl& control = *m_Controls[size_t(i)];
            if (control.XBehaviour.GetValue() > 4 || control.YBehaviour.GetValue() > 4)
                continue;
            if (Within(local, CDPoint(control.X.GetValue(), control.Y.GetValue()), t))
                return answer(i, HANDLE_HIT_CONTROL, i);
        }
    }
    if (!TestMisc(SHOW_SHAPE_HANDLES))
        return 0;

    const bool bLockWidth = IsLocked(5) != FALSE;
    const bool bLockHeight = IsLocked(6) != FALSE;
    const bool bLockRotate = IsLocked(1) != FALSE;
    auto present = [this](int i) { return i < int(m_Handles.size()) && m_Handles[size_t(i)].m_bPresent; };
    auto onHandle = [&](int i) { return Within(local, HandlePoint(i), t); };
    // The end points, begin then end, each unless its lock holds it.
    auto hitEnds = [&](int nKind, bool bHeld0, bool bHeld1) {
        const bool held[2] = {bHeld0, bHeld1};
        // End points are compared in page coordinates with the raw point, not with local.
        const CDPoint ends[2] = {ParentToPagePoint(CDPoint(BeginX.GetValue(), BeginY.GetValue())),
                                 ParentToPagePoint(CDPoint(EndX.GetValue(), EndY.GetValue()))};
        for (int n = 0; n < 2; n++) {
            if (!held[n] && Within(point, ends[n], t)) {
                if (nKind == HANDLE_HIT_END_POINT)
                    hit.point = ends[n];
                return answer(n, nKind, n);
            }
        }
        return 0;
    };
    // The thickness handles of a line: 7 first when the local pin lies on
    // the top edge, else 3 first.
    auto hitThickness = [&]() {
        if (bLockHeight || IsConnector())
            return 0;
        // The order matters only when the line is so thin that both handles lie within the
        // tolerance.
        const bool bTopFirst = h == m_Xform.LocPinY.GetValue();
        for (int i : {bTopFirst ? 7 : 3, bTopFirst ? 3 : 7})
            if (Within(local, FramePoint(i, w, h), t))
                return answer(i, HANDLE_HIT_RESIZE, i);
        return 0;
    };

    if (IsSelectionTool(nTool) && m_2D) {
        // Controls have already been tested, so this lock stops only the box handles.
        if (IsLocked(10))
            return 0;
        if (!IsCornersOnlyTool(nTool)) {
            // Sides go before corners, so on a box small enough for the squares to overlap a side
            // wins.
            for (int i : {1, 3, 5, 7}) {
                if (!present(i))
                    break;
                const bool bHeld = (i == 1 || i == 5) ? bLockWidth : bLockHeight;
                if (!bHeld && onHandle(i))
                    return answer(i, HANDLE_HIT_RESIZE, i);
            }
        }
        // A corner drag changes both sizes, so either lock rules it out.
        if (bLockWidth || bLockHeight)
            return 0;
        for (int i : {0, 2, 4, 6}) {
            if (!present(i))
                break;
            if (!onHandle(i))
                continue;
            // Report the corner drawn at this place on a mirrored shape.
            int nShown = i;
            // A flip of the shape and a flip of its parent cancel out, hence the inequality.
            const bool bMirrorX = (m_Xform.FlipX.GetValue() != 0) != (m_ParentTransform.flipX < 0);
            const bool bMirrorY = (m_Xform.FlipY.GetValue() != 0) != (m_ParentTransform.flipY < 0);
            // Mirroring in X swaps 0 with 6 and 2 with 4; mirroring in Y swaps 0 with 2 and 4 with
            // 6. With both, corner 0 becomes 6 and then 4, the opposite corner.
            if (bMirrorX)
                nShown = 6 - nShown;
            if (bMirrorY)
                nShown = (nShown == 0 || nShown == 2) ? 2 - nShown : 10 - nShown;
            // The caller gets the mirrored corner, while the hot handle keeps the index into
            // m_Handles.
            return answer(nShown, HANDLE_HIT_RESIZE, i);
        }
        return 0;
    }
    if (IsSelectionTool(nTool)) {
        // The 2.0 must match DrawHandles: a thicker line has its end points drawn on top, so they
        // are tried first. With the height locked there are no thickness handles, and the order is
        // irrelevant. The || stops at the first hit, so a later test cannot overwrite it.
        if (h > 2.0 || bLockHeight)
            return hitEnds(HANDLE_HIT_END_POINT, IsLocked(8), IsLocked(9)) || hitThickness();
        return hitThickness() || hitEnds(HANDLE_HIT_END_POINT, IsLocked(8), IsLocked(9));
    }
    if (nTool == kToolRotate && m_2D) {
        // The pin is drawn over the box handles and so is tested before them. It has no index,
        // hence -1. A line's pin is drawn but never answers.
        if (!bLockRotate && Within(local, CDPoint(m_Xform.LocPinX.GetValue(), m_Xform.LocPinY.GetValue()), t))
            return answer(-1, HANDLE_HIT_PIN, -1);
        const bool bSidesHeld = IsLocked(0) && (bLockWidth || bLockHeight);
        for (int i = 0; present(i); i++) {
            if (!onHandle(i))
                continue;
            // A corner held by the rotate lock does not end the search; the loop goes on to any
            // other handle under the point.
            if (CPaint::IsCornerHandle(i) && !bLockRotate)
                return answer(i, HANDLE_HIT_ROTATE, i);
            const bool bHeld = (i == 1 || i == 5) ? bLockWidth : bLockHeight;
            if (!CPaint::IsCornerHandle(i) && !bSidesHeld && !bHeld)
                return answer(i, HANDLE_HIT_RESIZE, i);
        }
        return 0;
    }
    // The rotate lock holds both ends together, but the thickness handles can still be grabbed.
    if (nTool == kToolRotate)
        return hitEnds(HANDLE_HIT_ROTATE, bLockRotate, bLockRotate) || hitThickness();
    return 0;
}
