// What a connector end would glue to: the connector tools' search under the
// pointer (the object a press would act on, m_pGlueTarget, and the frame
// the feedback shows, m_rcGlueFeedback), and the same for the end that a
// connector or line drag holds. While glue is off nothing glues, so both
// find nothing and show no frame.
#include "view/VelmoraView.h"

#include <algorithm>

#include "engine/render/DrawingBase.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/TransformOps.h"
#include "resources/ViewIds.h"

namespace {

// The square's half side around a point, in pixels.
constexpr int kGlueSquare = 5;

// The rectangle normalised, a side without extent one pixel wide.
CRect GrowEmpty(CRect rc)
{
    rc.NormalizeRect();
    if (rc.Width() == 0)
        ++rc.right;
    if (rc.Height() == 0)
        ++rc.bottom;
    return rc;
}

bool IsShown(const CPaint* pObject)
{
    return pObject->CheckLayer(CViewContext::kLayerHidden) == 0;
}

}  // namespace

CRect CVelmoraView::GetGlueFrameRect(const CPaint* pObject) const
{
    CRect rc(0, 0, 0, 0);
    bool bFirst = true;
    for (int nHandle : {0, 2, 4, 6}) {
        const CPoint pt = m_pContext->PageToDevicePoint(pObject->GetHandlePagePoint(nHandle));
        if (bFirst) {
            rc.SetRect(pt.x, pt.y, pt.x, pt.y);
            bFirst = false;
            continue;
        }
        rc.left = std::min(rc.left, pt.x);
        rc.top = std::min(rc.top, pt.y);
        rc.right = std::max(rc.right, pt.x);
        rc.bottom = std::max(rc.bottom, pt.y);
    }
    return GrowEmpty(rc);
}

CRect CVelmoraView::GetGlueSquareRect(const CDPoint& ptPage) const
{
    const CPoint pt = m_pContext->PageToDevicePoint(ptPage);
    return GrowEmpty(CRect(pt.x - kGlueSquare, pt.y - kGlueSquare, pt.x + kGlueSquare, pt.y + kGlueSquare));
}

int CVelmoraView::FindGlueTargetAt(const CDPoint& pt)
{
    m_rcGlueFeedback.SetRectEmpty();
    m_pGlueTarget = nullptr;
    if (m_pContext == nullptr || m_pPageGroup == nullptr || !m_pContext->IsGlueOn())
        return 0;
    const int nCursor = m_pContext->GetMode() == TOOL_CONNECTOR ? IDC_CUR_CONNECTOR_GLUE : IDC_CUR_LINE_GLUE;
    auto found = [&](CPaint* pObject, const CRect& rc) {
        m_pGlueTarget = pObject;
        m_rcGlueFeedback = rc;
        // It redraws with its connection points.
        pObject->Invalidate();
        return nCursor;
    };

    // The page's objects from the topmost, two-dimensional ones first; then
    // the active members of selected groups, likewise.
    std::vector<CPaint*> candidates;
    for (int nDim : {1, 0}) {
        for (int i = m_pPageGroup->GetMemberCount() - 1; i >= 0; --i) {
            CPaint* pObject = m_pPageGroup->GetMember(i);
            if (pObject != nullptr && (pObject->Is2D() ? 1 : 0) == nDim)
                candidates.push_back(pObject);
        }
    }
    for (int nDim : {1, 0}) {
        for (const auto& pItem : m_selection) {
            CPaint* pSub = pItem->m_pSubShape;
            if (pSub != nullptr && pSub != pItem->m_pShape && (pSub->Is2D() ? 1 : 0) == nDim)
                candidates.push_back(pSub);
        }
    }
    for (CPaint* pObject : candidates) {
        if (pObject == m_pHitShape || !IsShown(pObject))
            continue;
        const int nPoint = pObject->FindConnectionPointAt(pt);
        if (nPoint >= 0 && nPoint < static_cast<int>(pObject->GetConnections().size())) {
            const CCellPoint& point = *pObject->GetConnections()[static_cast<size_t>(nPoint)];
            return found(
                pObject,
                GetGlueSquareRect(pObject->LocalToPage(CDPoint(point.X.GetValue(), point.Y.GetValue()))));
        }
        CDPoint ptTarget = pt;
        const int nTarget = pObject->FindGlueTarget(ptTarget, 0);
        if (nTarget == -2)
            return found(pObject, GetGlueFrameRect(pObject));
        if (nTarget >= 0)
            return found(pObject, GetGlueSquareRect(pObject->GetHandlePagePoint(nTarget)));
    }

    // With connection points shown on every object, their points and
    // centres and sides of idle objects glue too.
    const CDrawingBase* pDrawing = m_pContext->GetDrawing();
    if (pDrawing == nullptr || !pDrawing->IsWideGlueSearchOn())
        return 0;
    for (int nDim : {1, 0}) {
        for (int nPass = 0; nPass < 2; ++nPass) {
            for (int i = m_pPageGroup->GetMemberCount() - 1; i >= 0; --i) {
                CPaint* pObject = m_pPageGroup->GetMember(i);
                if (pObject == nullptr || pObject == m_pHitShape || !IsShown(pObject)
                    || pObject->GetInteraction() != INTERACT_IDLE || (pObject->Is2D() ? 1 : 0) != nDim)
                    continue;
                CDPoint ptTarget = pt;
                // The dragged object is left out of the members' searches too.
                CPaint* pFound = m_pHitShape;
                if (nPass == 0) {
                    if (pObject->FindGluePoint(ptTarget, pFound, nDim) >= 0)
                        return found(pObject, GetGlueSquareRect(ptTarget));
                    continue;
                }
                if (pObject->IsConnector())
                    continue;
                const int nTarget = pObject->FindGlueConnection(ptTarget, pFound, 0, nDim);
                if (nTarget == -2)
                    return found(pObject, GetGlueFrameRect(pFound != nullptr ? pFound : pObject));
                if (nTarget != -1)
                    return found(pObject, GetGlueSquareRect(ptTarget));
            }
        }
    }
    return 0;
}

int CVelmoraView::UpdateDraggedEndGlue()
{
    m_rcGlueFeedback.SetRectEmpty();
    m_pGlueTarget = nullptr;
    CPaint* pShape = m_pHitShape;
    if (pShape == nullptr)
        return IDC_CUR_LINE;
    const bool bConnector = pShape->IsConnector() != 0;
    if (m_pContext == nullptr || !m_pContext->IsGlueOn())
        return bConnector ? IDC_CUR_CONNECTOR : IDC_CUR_LINE;
    const bool bEnd = pShape->GetHotHandle() != 0;
    CPaint* pGlue = bEnd ? pShape->GetConnectEnd() : pShape->GetConnectBegin();
    if (pGlue == nullptr)
        return bConnector ? IDC_CUR_CONNECTOR : IDC_CUR_LINE;
    m_pGlueTarget = pGlue;
    if ((bEnd ? pShape->GetConnectTypeEnd() : pShape->GetConnectTypeBegin()) == 1) {
        m_rcGlueFeedback = GetGlueFrameRect(pGlue);
    } else {
        CTransform t(bEnd ? pShape->EndX.GetValue() : pShape->BeginX.GetValue(),
                     bEnd ? pShape->EndY.GetValue() : pShape->BeginY.GetValue(), 0.0);
        ApplyTransform(t, pShape->GetParentTransform());
        m_rcGlueFeedback = GetGlueSquareRect(CDPoint(t.x, t.y));
    }
    return bConnector ? IDC_CUR_CONNECTOR_GLUE : IDC_CUR_LINE_GLUE;
}
