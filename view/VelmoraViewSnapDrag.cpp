// Snapping whole things being dragged: the moved selection, a text block and
// the objects an OLE drag carries. Several of their points are snapped and
// the best one decides how far the drag is shifted.
#include <cmath>
#include <memory>

#include "engine/cells/ShapeRecords.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/TextBlock.h"
#include "engine/shapes/TransformOps.h"
#include "platform/user/Messages.h"
#include "view/VelmoraView.h"
#include "view/VelmoraViewSnapIndex.h"
#include "view/ViewInternal.h"

namespace {

// Up to this many moved objects snap their own points; more snap the frame
// around them.
constexpr int kMaxTrackedObjects = 12;
// Pages with fewer members are walked plainly.
constexpr int kIndexedMembers = 64;

// The best snap of a set of points: only codes at least the level count, a
// higher code raises the level and forgets the winner so far, and between
// equals the smaller shift wins (the earlier on a tie).
struct CSnapTracker {
    int nLevel = 1;
    bool bHave = false;
    double dBest = 0.0;
    CDPoint offset;

    void Offer(CVelmoraView& view, const CDPoint& point)
    {
        CDPoint snapped = point;
        const int nCode = view.SnapPoint(snapped);
        if (nCode < nLevel)
            return;
        if (nCode > nLevel) {
            nLevel = nCode;
            bHave = false;
        }
        const CDPoint shift = snapped - point;
        const double d = std::sqrt(shift.x * shift.x + shift.y * shift.y);
        if (!bHave || d < dBest) {
            bHave = true;
            dBest = d;
            offset = shift;
        }
    }
    // After the corners: the middles that follow win only with a better
    // code.
    void RaiseAfterCorners()
    {
        if (bHave)
            nLevel++;
    }
};

// The index of the page for the points of one drag step, while it lasts.
class CSnapIndexScope {
public:
    // bMove: the step of a move of objects, which keeps its index in the
    // view for the next steps.
    explicit CSnapIndexScope(CVelmoraView& view, bool bMove = false)
        : m_View(view)
        , m_pPrevious(view.m_pSnapIndex)
    {
        CPaint* pRoot = view.GetPageGroup();
        if (!CVelmoraView::IsSnapIndexEnabled() || pRoot == nullptr
            || pRoot->GetMemberCount() < kIndexedMembers)
            return;
        const auto& flags = view.m_snapFlags;
        const bool bObjects = flags[2] != 0 || flags[4] != 0 || flags[5] != 0 || flags[6] != 0;
        const double dReach = view.GetSnapDistance();
        const int nMembers = pRoot->GetMemberCount();
        if (bMove && view.m_pMoveSnapIndex && view.m_dMoveSnapReach == dReach
            && view.m_bMoveSnapObjects == bObjects && view.m_pMoveSnapRoot == pRoot
            && view.m_nMoveSnapMembers == nMembers) {
            m_pIndex = view.m_pMoveSnapIndex;
        } else {
            m_pIndex = std::make_shared<CSnapIndex>(pRoot, bObjects, dReach);
            if (bMove) {
                view.m_pMoveSnapIndex = m_pIndex;
                view.m_dMoveSnapReach = dReach;
                view.m_bMoveSnapObjects = bObjects;
                view.m_pMoveSnapRoot = pRoot;
                view.m_nMoveSnapMembers = nMembers;
            }
        }
        view.m_pSnapIndex = m_pIndex.get();
    }
    ~CSnapIndexScope() { m_View.m_pSnapIndex = m_pPrevious; }
    CSnapIndexScope(const CSnapIndexScope&) = delete;
    CSnapIndexScope& operator=(const CSnapIndexScope&) = delete;

private:
    CVelmoraView& m_View;
    const CSnapIndex* m_pPrevious;
    std::shared_ptr<const CSnapIndex> m_pIndex;
};

CDPoint ParentToPage(const CPaint* pShape, double x, double y)
{
    CTransform t(x, y, 0.0);
    ApplyTransform(t, pShape->GetParentTransform());
    return CDPoint(t.x, t.y);
}

using view_support::GetCentre;

// The corners of a frame, then its edge middles and centre, in the order of
// the handles: (left, top), (left, bottom), (right, bottom), (right, top).
void OfferFrame(CVelmoraView& view, const CDRect& rc, const CDPoint& shift, CSnapTracker& tracker)
{
    const double mx = (rc.left + rc.right) / 2.0;
    const double my = (rc.top + rc.bottom) / 2.0;
    const CDPoint corners[4] = {CDPoint(rc.left, rc.top), CDPoint(rc.left, rc.bottom),
                                CDPoint(rc.right, rc.bottom), CDPoint(rc.right, rc.top)};
    for (const CDPoint& p : corners)
        tracker.Offer(view, p + shift);
    tracker.RaiseAfterCorners();
    const CDPoint middles[5] = {CDPoint(rc.left, my), CDPoint(mx, rc.bottom), CDPoint(rc.right, my),
                                CDPoint(mx, rc.top), CDPoint(mx, my)};
    for (const CDPoint& p : middles)
        tracker.Offer(view, p + shift);
}

// The edge middles (handles 1, 3, 5, 7) and the centre of an object.
void OfferMiddles(CVelmoraView& view, const CPaint* pShape, const CDPoint& shift, CSnapTracker& tracker)
{
    for (int nHandle = 1; nHandle < 8; nHandle += 2)
        tracker.Offer(view, pShape->GetHandlePagePoint(nHandle) + shift);
    tracker.Offer(view, GetCentre(pShape) + shift);
}

// The second tracker's winner when the first has none or a lower level.
bool Choose(const CSnapTracker& first, const CSnapTracker& second, CDPoint& offset)
{
    if (second.bHave && (!first.bHave || second.nLevel > first.nLevel)) {
        offset = second.offset;
        return true;
    }
    if (first.bHave) {
        offset = first.offset;
        return true;
    }
    return false;
}

}  // namespace

CDPoint CVelmoraView::SnapDragOffset()
{
    m_ptCur = m_ptCurRaw;
    CDPoint O = m_ptCur + m_ptMoveOffset - m_ptDown;
    if (IsSnapActive()) {
        CSnapIndexScope scope(*this, true);
        CDPoint shift;
        bool bSnapped = false;
        if (m_nTrackCount <= kMaxTrackedObjects) {
            CSnapTracker first;
            CSnapTracker second;
            for (const CMoveRecord& moved : m_tempShapes) {
                const CPaint* pShape = moved.m_pShape;
                if (pShape == nullptr)
                    continue;
                if (pShape->IsMapObject()) {
                    // A branch's start only when it hangs from no parent;
                    // its tip always.
                    CDPoint point;
                    if (pShape->GetParentBranch() == nullptr && pShape->GetControlOnPage(0, point))
                        first.Offer(*this, point + O);
                    if (pShape->GetControlOnPage(1, point))
                        first.Offer(*this, point + O);
                } else if (pShape->GetType() == SHAPE_GUIDE) {
                    first.Offer(*this, pShape->GetHandlePagePoint(0) + O);
                } else if (!pShape->Is2D()) {
                    // An end held by its handle does not snap.
                    if (pShape->GetHotHandle() != -2)
                        first.Offer(*this,
                                    ParentToPage(pShape, pShape->BeginX.GetValue(), pShape->BeginY.GetValue())
                                        + O);
                    if (pShape->GetHotHandle() != -3)
                        first.Offer(*this,
                                    ParentToPage(pShape, pShape->EndX.GetValue(), pShape->EndY.GetValue())
                                        + O);
                } else {
                    for (int nHandle = 0; nHandle < 8; nHandle += 2)
                        first.Offer(*this, pShape->GetHandlePagePoint(nHandle) + O);
                }
                if (!pShape->IsMapObject() && pShape->GetType() != SHAPE_GUIDE && !pShape->IsConnector())
                    OfferMiddles(*this, pShape, O, second);
            }
            bSnapped = Choose(first, second, shift);
        } else {
            CSnapTracker tracker;
            OfferFrame(*this, m_rcRubberBand, O, tracker);
            bSnapped = tracker.bHave;
            shift = tracker.offset;
        }
        if (bSnapped) {
            O = O + shift;
            m_ptCur = m_ptCur + shift;
        }
    }
    if ((m_nMouseFlags & MK_SHIFT) != 0) {
        // Along the axis the pointer has gone further on since the press.
        if (std::fabs(m_ptCur.y - m_ptDown.y) <= std::fabs(m_ptCur.x - m_ptDown.x)) {
            O = CDPoint(m_ptCur.x + m_ptMoveOffset.x - m_ptDown.x, m_ptMoveOffset.y);
            m_ptMoveOffset = CDPoint(m_ptDown.x - m_ptCur.x, 0.0);
        } else {
            O = CDPoint(m_ptMoveOffset.x, m_ptCur.y + m_ptMoveOffset.y - m_ptDown.y);
            m_ptMoveOffset = CDPoint(0.0, m_ptDown.y - m_ptCur.y);
        }
    } else {
        m_ptMoveOffset = m_ptDown - m_ptCur;
    }
    return O;
}

CDPoint CVelmoraView::SnapTextDragOffset()
{
    CTextBlock* pText = m_pHitShape != nullptr ? m_pHitShape->GetTextBlock(0) : nullptr;
    if (pText == nullptr)
        return m_ptCurRaw + m_ptMoveOffset - m_ptDown;
    m_ptCur = m_ptCurRaw;
    CDPoint O = m_ptCur + m_ptMoveOffset - m_ptDown;
    if (IsSnapActive()) {
        CSnapIndexScope scope(*this);
        CSnapTracker tracker;
        const double w = pText->TextWidth.GetValue();
        const double h = pText->TextHeight.GetValue();
        for (int nHandle = 0; nHandle < 8; nHandle += 2)
            tracker.Offer(*this, pText->TextToParent(CPaint::FramePoint(nHandle, w, h)) + O);
        tracker.RaiseAfterCorners();
        for (int nHandle = 1; nHandle < 8; nHandle += 2)
            tracker.Offer(*this, pText->TextToParent(CPaint::FramePoint(nHandle, w, h)) + O);
        tracker.Offer(*this, pText->TextToParent(CDPoint(w / 2.0, h / 2.0)) + O);
        if (tracker.bHave) {
            O = O + tracker.offset;
            m_ptCur = m_ptCur + tracker.offset;
        }
    }
    m_ptMoveOffset = m_ptDown - m_ptCur;
    return O;
}

CDPoint CVelmoraView::SnapDropOffset()
{
    m_ptCur = m_ptCurRaw;
    const CDPoint d = m_ptCurRaw - m_ptPrev;
    if (!IsSnapActive())
        return d;
    CSnapIndexScope scope(*this);
    CDPoint shift;
    bool bSnapped = false;
    if (m_nTrackCount <= kMaxTrackedObjects) {
        CSnapTracker corners;
        CSnapTracker sides;
        for (const CPaint* pShape : m_dropShapes) {
            if (pShape == nullptr)
                continue;
            if (!pShape->Is2D()) {
                corners.Offer(*this,
                              ParentToPage(pShape, pShape->BeginX.GetValue(), pShape->BeginY.GetValue()) + d);
                corners.Offer(*this,
                              ParentToPage(pShape, pShape->EndX.GetValue(), pShape->EndY.GetValue()) + d);
            } else {
                for (int nHandle = 0; nHandle < 8; nHandle += 2)
                    corners.Offer(*this, pShape->GetHandlePagePoint(nHandle) + d);
            }
            if (!pShape->IsConnector())
                OfferMiddles(*this, pShape, d, sides);
        }
        bSnapped = Choose(corners, sides, shift);
    } else {
        CSnapTracker tracker;
        const CDRect& rc = m_rcRubberBand;
        const CDPoint frame[4] = {CDPoint(rc.left, rc.top), CDPoint(rc.left, rc.bottom),
                                  CDPoint(rc.right, rc.bottom), CDPoint(rc.right, rc.top)};
        for (const CDPoint& p : frame)
            tracker.Offer(*this, p + d);
        bSnapped = tracker.bHave;
        shift = tracker.offset;
    }
    if (!bSnapped)
        return d;
    m_ptCur = m_ptCur + shift;
    return d + shift;
}
