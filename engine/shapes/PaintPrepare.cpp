// CPaint: preparing a loaded, pasted or inserted shape for its page: every
// formula compiled against it, relative cells re-bound to its size, handles
// and cached transforms rebuilt, the role checked, and the glue of a line's
// ends found again from where the ends lie. Also the searches that find the
// connection point or side an end lies on.
#include "engine/shapes/Paint.h"

#include <algorithm>
#include <cmath>

#include "engine/render/DrawingBase.h"
#include "engine/render/PageBase.h"
#include "engine/render/ProgressSink.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/GlueSearchIndex.h"

namespace {

// Connection points and sides match within these distances, local units.
constexpr double kNearPoint = 0.0001;
constexpr double kOnPoint = 1e-6;

bool Within(const CDPoint& a, const CDPoint& b, double d, bool bStrict)
{
    const double dx = std::fabs(a.x - b.x);
    const double dy = std::fabs(a.y - b.y);
    return bStrict ? (dx < d && dy < d) : (dx <= d && dy <= d);
}

}  // namespace

int CPaint::FindConnectionPointNear(const CDPoint& pagePoint)
{
    const CDPoint p = PageToLocal(pagePoint);
    for (size_t i = 0; i < m_Connections.size(); i++) {
        const CCellPoint& point = *m_Connections[i];
        if (Within(CDPoint(point.X.GetValue(), point.Y.GetValue()), p, kNearPoint, true))
            return static_cast<int>(i);
    }
    return -1;
}

int CPaint::FindGlueSide(CDPoint& pagePoint)
{
    if (m_InteractionState != -1 || IsConnector())
        return -1;
    const CDPoint p = PageToLocal(pagePoint);
    const double w = m_Xform.Width.GetValue();
    const double h = m_Xform.Height.GetValue();
    for (int nHandle : CPaint::kSideHandles) {
        const CDPoint side = FramePoint(nHandle, w, h);
        if (Within(side, p, kNearPoint, true)) {
            pagePoint = LocalToPage(side);
            return nHandle;
        }
    }
    return -1;
}

int CPaint::FindGlueForShape(const CDPoint& pagePoint, CPaint*& rFound, int nDim)
{
    if (m_2D != nDim || rFound == this)
        return -1;
    const CDPoint p = PageToLocal(pagePoint);
    for (size_t i = 0; i < m_Connections.size(); i++) {
        const CCellPoint& point = *m_Connections[i];
        if (Within(CDPoint(point.X.GetValue(), point.Y.GetValue()), p, kOnPoint, false)) {
            rFound = this;
            return static_cast<int>(i);
        }
    }
    return -1;
}

int CPaint::FindGlueForShapeIdle(const CDPoint& pagePoint, CPaint*& rFound, int nDim)
{
    if (m_InteractionState != -1 || m_2D != nDim || rFound == this || IsConnector())
        return -1;
    const CDPoint p = PageToLocal(pagePoint);
    const double w = m_Xform.Width.GetValue();
    const double h = m_Xform.Height.GetValue();
    for (int nHandle : CPaint::kSideHandles) {
        if (Within(FramePoint(nHandle, w, h), p, kNearPoint, false)) {
            rFound = this;
            return nHandle;
        }
    }
    return -1;
}

void CPaint::PrepareCells()
{
    CompileListCells();
    CompileTransformCells();
}

void CPaint::CheckRole()
{
    // A map object needs its two controls and the group that holds its
    // parts; without them it is an ordinary shape.
    if (IsMapObject() && m_Controls.size() < 2)
        SetRole(0);
    if (IsMapObject() && GetType() != SHAPE_GROUP)
        SetRole(0);
    HandOverHyperlink();
}

void CPaint::Recalculate(CViewContext* pContext, const std::vector<CPaint*>* pInserted)
{
    SetViewContext(pContext);
    if (pContext != nullptr)
        pContext->MakeCurrent();
    PrepareCells();
    ResetHandles();
    CTransformCells& x = m_Xform;
    SetLocPinCache(-x.LocPinX.GetValue(), -x.LocPinY.GetValue());
    SetParentTransform(m_ParentTransform);
    MakeRelativeToParentB();
    MakeRelativeToParentA();
    CheckPageLink();
    CheckRole();
    if (!m_2D)
        PrepareEnds(pInserted);
    CheckAttachment();
    CDrawingBase* pDrawing = m_Context != nullptr ? m_Context->GetDrawing() : nullptr;
    if (CProgressSink* pProgress = pDrawing != nullptr ? pDrawing->GetProgressDlg() : nullptr)
        pProgress->StepIt();
}

void CPaint::PrepareEnds(const std::vector<CPaint*>* pInserted)
{
    for (CCell* pCell : {&BeginX, &BeginY, &EndX, &EndY})
        CompileOrClear(*pCell);
    MakeRelativeToParentA();
    ForgetEndTargets();
    // The shape itself marks an end whose target is still to be found.
    m_ConnectBegin = this;
    m_ConnectEnd = this;
    for (int nEnd = 0; nEnd < 2; nEnd++) {
        SearchEndGlue(nEnd, pInserted);
        CPaint*& pTarget = nEnd == 0 ? m_ConnectBegin : m_ConnectEnd;
        if (pTarget == this) {
            (nEnd == 0 ? m_ConnectTypeBegin : m_ConnectTypeEnd) = 0;
            pTarget = nullptr;
        }
    }
    CheckEndGlue();
    for (int nEnd = 0; nEnd < 2; nEnd++) {
        CPaint* pTarget = nEnd == 0 ? m_ConnectBegin : m_ConnectEnd;
        CConnectCell& refX = nEnd == 0 ? m_ConnectBeginX : m_ConnectEndX;
        CConnectCell& refY = nEnd == 0 ? m_ConnectBeginY : m_ConnectEndY;
        if (pTarget == nullptr || refX.GetTarget() == nullptr || refY.GetTarget() == nullptr)
            continue;
        const CDPoint p = PageToParentPoint(
            pTarget->LocalToPage(CDPoint(refX.GetTarget()->GetNumber(), refY.GetTarget()->GetNumber())));
        (nEnd == 0 ? BeginX : EndX).SetValue(p.x);
        (nEnd == 0 ? BeginY : EndY).SetValue(p.y);
    }
    if (m_Context != nullptr) {
        if (m_ConnectBegin != nullptr)
            m_Context->AddReference(this, m_ConnectBegin);
        if (m_ConnectEnd != nullptr)
            m_Context->AddReference(this, m_ConnectEnd);
    }
}

void CPaint::FindEndGlueAsLoaded()
{
    for (int i = 0; i < GetMemberCount(); i++)
        if (CPaint* pMember = GetMember(i))
            pMember->FindEndGlueAsLoaded();
    if (m_2D)
        return;
    if (m_Context != nullptr) {
        if (m_ConnectBegin != nullptr)
            m_Context->RemoveReference(this, m_ConnectBegin, 1);
        if (m_ConnectEnd != nullptr)
            m_Context->RemoveReference(this, m_ConnectEnd, 2);
    }
    PrepareEnds(nullptr);
}

void CPaint::GlueFreeEndsAsLoaded()
{
    for (int i = 0; i < GetMemberCount(); i++)
        if (CPaint* pMember = GetMember(i))
            pMember->GlueFreeEndsAsLoaded();
    if (m_2D)
        return;
    for (int nEnd = 0; nEnd < 2; nEnd++) {
        CPaint*& pTarget = nEnd == 0 ? m_ConnectBegin : m_ConnectEnd;
        if (pTarget != nullptr || (nEnd == 0 ? m_ConnectTypeBegin : m_ConnectTypeEnd) != 0)
            continue;
        // The shape itself marks an end whose target is still to be found.
        pTarget = this;
        SearchEndGlue(nEnd, nullptr);
        if (pTarget == this)
            pTarget = nullptr;
        else if (m_Context != nullptr)
            m_Context->AddReference(this, pTarget);
    }
}

void CPaint::SearchEndGlue(int nEnd, const std::vector<CPaint*>* pInserted)
{
    const bool bBegin = nEnd == 0;
    CPaint*& pTarget = bBegin ? m_ConnectBegin : m_ConnectEnd;
    CDoubleCell& cellX = bBegin ? BeginX : EndX;
    CDoubleCell& cellY = bBegin ? BeginY : EndY;
    CConnectCell& refX = bBegin ? m_ConnectBeginX : m_ConnectEndX;
    CConnectCell& refY = bBegin ? m_ConnectBeginY : m_ConnectEndY;
    const bool bShapeGlue = (bBegin ? m_ConnectTypeBegin : m_ConnectTypeEnd) != 0;
    CDPoint p = ParentToPagePoint(CDPoint(cellX.GetValue(), cellY.GetValue()));

    // The candidates: the shapes inserted together with this one when it is
    // among them, else the members of its group. The end walks every list
    // from its last element to its first. Listed only when a pass walks
    // them: the index answers for a large group.
    CGlueSearchIndex* pIndex = CGlueSearchIndex::GetActive();
    bool bAmongInserted = false;
    if (pInserted != nullptr)
        bAmongInserted = pIndex != nullptr
            ? pIndex->IsListed(*pInserted, this)
            : std::find(pInserted->begin(), pInserted->end(), this) != pInserted->end();
    std::vector<CPaint*> candidates;
    bool bListed = false;
    auto listCandidates = [&]() -> const std::vector<CPaint*>& {
        if (bListed)
            return candidates;
        bListed = true;
        if (bAmongInserted) {
            candidates = *pInserted;
        } else if (m_Parent != nullptr) {
            for (int i = 0; i < m_Parent->GetMemberCount(); i++)
                candidates.push_back(m_Parent->GetMember(i));
        }
        if (!bBegin)
            std::reverse(candidates.begin(), candidates.end());
        return candidates;
    };

    // Shape glue sits at the target's centre (handle 3's x, handle 1's y).
    auto placeAtCentre = [&](CPaint* pShape) {
        const CTransformCells& t = *pShape->GetTransformCells();
        const CDPoint local(FramePoint(3, t.Width.GetValue(), t.Height.GetValue()).x,
                            FramePoint(1, t.Width.GetValue(), t.Height.GetValue()).y);
        const CDPoint q = PageToParentPoint(pShape->LocalToPage(local));
        cellX.SetValue(q.x);
        cellY.SetValue(q.y);
        return q;
    };
    auto glueToPoint = [&](CPaint* pShape, int nIndex) {
        const CCellPoint* pPoint = pShape->GetConnectionPoint(nIndex);
        refX.SetTarget(const_cast<CDoubleCell*>(&pPoint->X));
        refY.SetTarget(const_cast<CDoubleCell*>(&pPoint->Y));
    };

    // Passes 1 and 2: the group's (or the inserted) two- and then
    // one-dimensional shapes; the first match wins.
    for (int nPass = 1; nPass <= 2 && pTarget == this; nPass++) {
        CPaint* pFound = nullptr;
        int nFound = -1;
        const int nDim = nPass == 1 ? 1 : 0;
        const bool bIndexed = pIndex != nullptr
            && (bAmongInserted
                    ? pIndex->FindListGlue(*pInserted, this, p, bShapeGlue, nDim, !bBegin, pFound, nFound)
                    : m_Parent != nullptr
                        && pIndex->FindMemberGlue(m_Parent, this, p, bShapeGlue, nDim, !bBegin, pFound,
                                                  nFound));
        if (bIndexed) {
            if (pFound != nullptr) {
                pTarget = pFound;
                if (bShapeGlue)
                    placeAtCentre(pFound);
                else
                    glueToPoint(pFound, nFound);
            }
            continue;
        }
        for (CPaint* pShape : listCandidates()) {
            if (pShape == nullptr || (pShape->Is2D() ? 1 : 2) != nPass || pShape == this)
                continue;
            if (bShapeGlue) {
                CDPoint q = p;
                if (pShape->FindGlueSide(q) >= 0) {
                    pTarget = pShape;
                    placeAtCentre(pShape);
                    break;
                }
            } else {
                const int nIndex = pShape->FindConnectionPointNear(p);
                if (nIndex != -1) {
                    pTarget = pShape;
                    glueToPoint(pShape, nIndex);
                    break;
                }
            }
        }
    }
    // Passes 3 and 4: the whole page (or every inserted shape) answers; a
    // group answers for its members, and a later match replaces an earlier.
    std::vector<CPaint*> root;
    if (pInserted == nullptr && m_Context != nullptr && m_Context->GetPage() != nullptr) {
        if (CCellOwner* pRoot = m_Context->GetPage()->GetRootGroup())
            root.push_back(FromOwner(pRoot));
    }
    const std::vector<CPaint*>& asked = pInserted != nullptr ? *pInserted : root;
    // Asks one shape; TRUE when a shape glue moved the point searched.
    auto askShape = [&](CPaint* pShape, int nDim) {
        if (pShape == nullptr)
            return false;
        const int nAnswer = pIndex != nullptr ? pIndex->AskShape(pShape, p, pTarget, nDim, bShapeGlue)
            : bShapeGlue                      ? pShape->FindGlueForShapeIdle(p, pTarget, nDim)
                                              : pShape->FindGlueForShape(p, pTarget, nDim);
        if (bShapeGlue) {
            if (nAnswer >= 0) {
                p = ParentToPagePoint(placeAtCentre(pTarget));
                return true;
            }
        } else if (nAnswer != -1 && pTarget != this) {
            glueToPoint(pTarget, nAnswer);
        }
        return false;
    };
    std::vector<size_t> near;
    for (int nDim = 1; nDim >= 0 && pTarget == this; nDim--) {
        // Of a long inserted list only the entries near the point can
        // answer; they are asked again from the next one when the point
        // moves.
        size_t nNext = 0;
        while (pInserted != nullptr && pIndex != nullptr && nNext < asked.size()
               && pIndex->FindListEntries(*pInserted, p, bShapeGlue, nNext, near)) {
            nNext = asked.size();
            for (size_t nEntry : near) {
                if (askShape(asked[nEntry], nDim)) {
                    nNext = nEntry + 1;
                    break;
                }
            }
        }
        if (nNext == 0) {
            for (CPaint* pShape : asked)
                askShape(pShape, nDim);
        }
    }
}

void CPaint::RecalcHandles(CViewContext* pContext)
{
    SetViewContext(pContext);
    if (pContext != nullptr)
        pContext->MakeCurrent();
    ResetHandles();
    CTransformCells& x = m_Xform;
    SetLocPinCache(-x.LocPinX.GetValue(), -x.LocPinY.GetValue());
    SetParentTransform(m_ParentTransform);
    if (GetRole() != ROLE_ATTACHED) {
        auto compileAndRecalc = [this](CCell& cell) {
            if (cell.CompileFormula(this) == 0)
                cell.Clear();
            else
                cell.Recalculate();
        };
        if (!m_2D)
            for (CCell* pCell : {&BeginX, &BeginY, &EndX, &EndY})
                compileAndRecalc(*pCell);
        compileAndRecalc(x.PinX);
        compileAndRecalc(x.PinY);
    }
    CheckRole();
}
