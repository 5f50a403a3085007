// CPaint: what the ends of a line are glued to, found again from where they
// lie after an end was dragged or dropped, or the shape recalculated: a
// connection point under the end, a side middle (made a connection point
// when asked) or a shape's centre (glue to the whole shape). Also the glue
// a newly drawn line's begin takes where the mouse was pressed.
#include "engine/shapes/Paint.h"

#include <functional>
#include <vector>

#include "engine/render/DrawingBase.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/GlueSearchIndex.h"
#include "engine/shapes/ShapeCodes.h"

namespace {

// One end of a line as a search changes it.
struct CEndGlue {
    CPaint*& pTarget;
    int& nType;
    CDoubleCell& x;
    CDoubleCell& y;
    CConnectCell& refX;
    CConnectCell& refY;
    // The line's page-to-parent conversion.
    std::function<CDPoint(const CDPoint&)> toParent;

    // The end follows connection point n of the shape (point glue); an
    // index the shape does not have leaves it following none.
    void FollowPoint(CPaint* pShape, int n)
    {
        CCellPointList& points = pShape->GetConnections();
        if (n < 0 || n >= static_cast<int>(points.size()))
            return;
        refX.SetTarget(&points[static_cast<size_t>(n)]->X);
        refY.SetTarget(&points[static_cast<size_t>(n)]->Y);
        nType = 0;
    }
    void MoveTo(const CDPoint& pagePoint)
    {
        const CDPoint p = toParent(pagePoint);
        x.SetValue(p.x);
        y.SetValue(p.y);
    }
};

// The shapes an end may glue to, asked in turn until test answers true:
// the container's two-dimensional members, its one-dimensional ones, then
// the view's extra candidates the same two ways. The line itself is never
// asked. bFromLast walks the members from the last (the extra candidates
// always in list order); bIdleOnly leaves out busy shapes; bExtrasOnly
// asks the extra candidates alone.
CPaint* FirstCandidate(const CPaint& line, bool bFromLast, bool bIdleOnly,
                       const std::function<bool(CPaint*)>& test, bool bExtrasOnly = false)
{
    const CPaint* pParent = line.GetParent();
    CViewContext* pContext = line.GetViewContext();
    const int nMembers = pParent != nullptr ? pParent->GetMemberCount() : 0;
    const int nExtras = pContext != nullptr ? static_cast<int>(pContext->GetExtraGlueCandidates().size()) : 0;
    for (int nList = bExtrasOnly ? 1 : 0; nList < 2; nList++) {
        const int nCount = nList == 0 ? nMembers : nExtras;
        for (int nDim = 1; nDim >= 0; nDim--) {
            for (int j = 0; j < nCount; j++) {
                CPaint* pShape = nList == 0
                    ? pParent->GetMember(bFromLast ? nCount - 1 - j : j)
                    : CPaint::FromOwner(pContext->GetExtraGlueCandidates()[static_cast<size_t>(j)]);
                if (pShape == nullptr || pShape == &line || (pShape->Is2D() ? 1 : 0) != nDim)
                    continue;
                if (bIdleOnly && pShape->GetInteraction() != INTERACT_IDLE)
                    continue;
                if (test(pShape))
                    return pShape;
            }
        }
    }
    return nullptr;
}

// The first candidate with a side middle on the page point (as
// FirstCandidate asks them, idle ones only). A preparation's index picks
// the group's members near the point; the extra candidates are few.
CPaint* FindSideCandidate(const CPaint& line, const CDPoint& p)
{
    auto onSide = [&p](CPaint* pShape) {
        CDPoint q = p;
        return pShape->FindGlueSide(q) >= 0;
    };
    CPaint* pParent = line.GetParent();
    CGlueSearchIndex* pIndex = CGlueSearchIndex::GetActive();
    if (pIndex == nullptr || pParent == nullptr)
        return FirstCandidate(line, false, true, onSide);
    for (int nDim = 1; nDim >= 0; nDim--) {
        CPaint* pFound = nullptr;
        int nSide = -1;
        if (!pIndex->FindMemberGlue(pParent, const_cast<CPaint*>(&line), p, true, nDim, false, pFound, nSide))
            return FirstCandidate(line, false, true, onSide);
        if (pFound != nullptr)
            return pFound;
    }
    // FindGlueSide answers nothing for a busy shape: the index's answer
    // is the idle walk's. What is left are the view's extra candidates.
    return FirstCandidate(line, false, true, onSide, true);
}

// FirstCandidate of the idle shapes, members from the first, for a test
// that answers only near the page point (a connection point's, the
// centre's or a side middle's hit square): a preparation's index picks
// the group's members near the point, asked in the walk's order.
CPaint* FirstPointCandidate(const CPaint& line, const CDPoint& p, const std::function<bool(CPaint*)>& test)
{
    CPaint* pParent = line.GetParent();
    CGlueSearchIndex* pIndex = CGlueSearchIndex::GetActive();
    std::vector<CPaint*> near;
    if (pIndex == nullptr || pParent == nullptr || !pIndex->FindPointCandidates(pParent, p, near))
        return FirstCandidate(line, false, true, test);
    for (int nDim = 1; nDim >= 0; nDim--) {
        for (CPaint* pShape : near) {
            if (pShape == nullptr || pShape == &line || (pShape->Is2D() ? 1 : 0) != nDim)
                continue;
            if (pShape->GetInteraction() != INTERACT_IDLE)
                continue;
            if (test(pShape))
                return pShape;
        }
    }
    return FirstCandidate(line, false, true, test, true);
}

// How an end found its point glue.
enum GlueFind { FOUND_NONE, FOUND_POINT, FOUND_CENTRE_OR_SIDE };

// The candidate's connection point under the page point, else its centre
// or a side middle (with bAdd made a connection point to follow). The
// centre gives glue to the whole shape with bCentre, the end on it.
GlueFind TakePointGlue(CEndGlue& end, CPaint* pShape, const CDPoint& p, int bAdd, bool bCentre)
{
    int k = pShape->FindConnectionPointAt(p);
    if (k != -1) {
        end.pTarget = pShape;
        end.FollowPoint(pShape, k);
        return FOUND_POINT;
    }
    CDPoint q = p;
    k = pShape->FindGlueTarget(q, bAdd);
    if (k == -1)
        return FOUND_NONE;
    end.pTarget = pShape;
    if (bAdd && k != -2)
        end.FollowPoint(pShape, k);
    if (k == -2 && bCentre) {
        end.MoveTo(q);
        end.nType = 1;
    }
    return FOUND_CENTRE_OR_SIDE;
}

// The widest search, while the drawing's two glue settings are on: every
// member but the line answers for its connection points (its own members'
// too), then for its centre and side middles; two-dimensional answers
// first. bByDimension asks only members of the pass's dimension.
GlueFind WidePointSearch(CPaint& line, CEndGlue& end, const CDPoint& p, int bAdd, bool bCentre,
                         bool bFromLast, bool bByDimension)
{
    const CPaint* pParent = line.GetParent();
    const int nCount = pParent != nullptr ? pParent->GetMemberCount() : 0;
    // The line itself marks "nothing found yet"; the searches leave it out.
    CPaint* pFound = &line;
    GlueFind how = FOUND_NONE;
    for (int nPass = 0; nPass < 4 && pFound == &line; nPass++) {
        const int nDim = nPass < 2 ? 1 : 0;
        const bool bSides = nPass % 2 == 1;
        for (int j = 0; j < nCount && pFound == &line; j++) {
            CPaint* pShape = pParent->GetMember(bFromLast ? nCount - 1 - j : j);
            if (pShape == nullptr || pShape == &line || (bByDimension && (pShape->Is2D() ? 1 : 0) != nDim))
                continue;
            CDPoint q = p;
            const int k = bSides ? pShape->FindGlueConnection(q, pFound, bAdd, nDim)
                                 : pShape->FindGluePoint(q, pFound, nDim);
            if (k == -1 || pFound == &line)
                continue;
            how = bSides ? FOUND_CENTRE_OR_SIDE : FOUND_POINT;
            if (!bSides || (bAdd && k != -2))
                end.FollowPoint(pFound, k);
            if (bSides && k == -2 && bCentre)
                end.nType = 1;
        }
    }
    end.pTarget = pFound == &line ? nullptr : pFound;
    return end.pTarget != nullptr ? how : FOUND_NONE;
}

}  // namespace

void CPaint::UpdateEndGlue(int nFlags)
{
    if (m_2D)
        return;
    const int bAdd = (nFlags & kGlueSearchAddPoint) != 0 ? 1 : 0;
    const bool bCentre = (nFlags & kGlueSearchCentre) != 0;
    const CDrawingBase* pDrawing = m_Context != nullptr ? m_Context->GetDrawing() : nullptr;
    const bool bWide = pDrawing != nullptr && pDrawing->IsWideGlueSearchOn();
    auto toParent = [this](const CDPoint& q) { return PageToParentPoint(q); };
    CEndGlue ends[2] = {
        {m_ConnectBegin, m_ConnectTypeBegin, BeginX, BeginY, m_ConnectBeginX, m_ConnectBeginY, toParent},
        {m_ConnectEnd, m_ConnectTypeEnd, EndX, EndY, m_ConnectEndX, m_ConnectEndY, toParent},
    };
    const bool bAsked[2] = {(nFlags & kGlueSearchBegin) != 0, (nFlags & kGlueSearchEnd) != 0};
    for (int nEnd = 0; nEnd < 2; nEnd++) {
        if (!bAsked[nEnd])
            continue;
        CEndGlue& end = ends[nEnd];
        const CDPoint p = ParentToPagePoint(CDPoint(end.x.GetValue(), end.y.GetValue()));
        end.refX.SetTarget(nullptr);
        end.refY.SetTarget(nullptr);
        if (end.nType == 0) {
            end.pTarget = nullptr;
            FirstPointCandidate(*this, p, [&](CPaint* pShape) {
                return TakePointGlue(end, pShape, p, bAdd, bCentre) != FOUND_NONE;
            });
            if (end.pTarget == nullptr && bWide)
                WidePointSearch(*this, end, p, bAdd, bCentre, false, false);
            continue;
        }
        // Shape glue stays while the end lies on a side middle of its
        // target; the end waits on the centre until the sides are chosen.
        if (end.pTarget != nullptr) {
            CDPoint q = p;
            if (end.pTarget->FindGlueSide(q) >= 0)
                end.MoveTo(end.pTarget->GetPageCenter());
            else
                end.pTarget = nullptr;
        }
        if (end.pTarget == nullptr) {
            end.pTarget = FindSideCandidate(*this, p);
            if (end.pTarget != nullptr)
                end.MoveTo(end.pTarget->GetPageCenter());
        }
        if (end.pTarget == nullptr && bWide && m_Parent != nullptr) {
            CPaint* pFound = this;
            for (int nDim = 1; nDim >= 0 && pFound == this; nDim--) {
                for (int i = 0; i < m_Parent->GetMemberCount() && pFound == this; i++) {
                    CPaint* pShape = m_Parent->GetMember(i);
                    if (pShape != nullptr && pShape != this)
                        pShape->FindGlueForShapeIdle(p, pFound, nDim);
                }
            }
            end.pTarget = pFound == this ? nullptr : pFound;
        }
        if (end.pTarget == nullptr)
            end.nType = 0;
    }
    CheckEndGlue();
    // Point glue: the end goes exactly onto its connection point.
    for (int nEnd = 0; nEnd < 2; nEnd++) {
        const CEndGlue& end = ends[nEnd];
        CDPoint page;
        if (!bAsked[nEnd] || !GetFollowedPagePoint(end.pTarget, end.refX, end.refY, FALSE, page))
            continue;
        const CDPoint p = PageToParentPoint(page);
        end.x.SetValue(p.x);
        end.y.SetValue(p.y);
    }
}

void CPaint::BeginDrawnLine()
{
    auto toParent = [this](const CDPoint& q) { return PageToParentPoint(q); };
    CEndGlue begin{m_ConnectBegin,  m_ConnectTypeBegin, BeginX,  BeginY,
                   m_ConnectBeginX, m_ConnectBeginY,    toParent};
    const CDPoint p = ParentToPagePoint(CDPoint(BeginX.GetValue(), BeginY.GetValue()));
    // Glue the begin already has is kept; otherwise, unless the view's glue
    // switch is off, the shapes under the press are asked, the group's
    // topmost first.
    if (m_ConnectBegin == nullptr && (m_Context == nullptr || m_Context->IsGlueOn())) {
        GlueFind how = FOUND_NONE;
        FirstCandidate(*this, true, false, [&](CPaint* pShape) {
            how = TakePointGlue(begin, pShape, p, 1, true);
            return how != FOUND_NONE;
        });
        const CDrawingBase* pDrawing = m_Context != nullptr ? m_Context->GetDrawing() : nullptr;
        if (m_ConnectBegin == nullptr && pDrawing != nullptr && pDrawing->IsWideGlueSearchOn())
            how = WidePointSearch(*this, begin, p, 1, true, true, true);
        // A begin on a centre or a side takes its side now.
        if (how == FOUND_CENTRE_OR_SIDE)
            CheckEndGlue();
    }
    if (m_ConnectBegin != nullptr) {
        if (m_Context != nullptr)
            m_Context->AddReference(this, m_ConnectBegin);
        CDPoint page;
        if (GetFollowedPagePoint(m_ConnectBegin, m_ConnectBeginX, m_ConnectBeginY, FALSE, page))
            begin.MoveTo(page);
    }
    m_HotHandle = 1;
}
