// CPaint: a dropped control point glued to a connection point of another
// shape of its group or to guide lines, by glue formulas that keep it there
// when either moves; and the branch test that keeps a branch from gluing to
// a branch below itself.
#include <cmath>
#include <unordered_set>
#include <vector>

#include "engine/cells/Measure.h"
#include "engine/render/DrawingBase.h"
#include "engine/render/UndoKinds.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Guide.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/geometry/RowView.h"

namespace {

// Whether a coordinate may take a glue formula: a plain value that its
// behaviour does not hold.
bool TakesGlue(const CCell& cell, const CByteCell& behaviour)
{
    return cell.IsPlainValue() && !CPaint::IsHeldBehaviour(behaviour.GetValue());
}

// Moves the coordinates that the behaviours do not hold to the local point.
void MoveUnheld(CShapeControl& control, const CDPoint& local)
{
    if (!CPaint::IsHeldBehaviour(control.XBehaviour.GetValue()))
        control.X.SetValue(local.x);
    if (!CPaint::IsHeldBehaviour(control.YBehaviour.GetValue()))
        control.Y.SetValue(local.y);
}

}  // namespace

CString CPaint::FormatConnectionGlue(int nAxis, int nID, int nPoint)
{
    // Formulas count connection points from 1.
    const int n = nPoint + 1;
    CString strFormula;
    strFormula.Format("_LOCAL%c(ObjID%d._WORLDX(ObjID%d.Connect.X%d;ObjID%d.Connect.Y%d);"
                      "ObjID%d._WORLDY(ObjID%d.Connect.X%d;ObjID%d.Connect.Y%d))",
                      nAxis == 0 ? 'X' : 'Y', nID, nID, n, nID, n, nID, nID, n, nID, n);
    return strFormula;
}

void CPaint::WriteGlueFormula(CCell& cell, const CString& strFormula)
{
    DropCellReference(&cell);
    cell.SetFormulaText(strFormula);
    cell.SetFlag20();
    if (!cell.CompileFormula(this))
        cell.Clear();
}

BOOL CPaint::IsBranchDescendant(const CPaint* pOther) const
{
    if (pOther == nullptr || m_Context == nullptr || !IsMapObject() || !pOther->IsMapObject())
        return FALSE;
    std::unordered_set<const CPaint*> visited{this};
    std::vector<const CPaint*> pending{this};
    while (!pending.empty()) {
        const CPaint* pBranch = pending.back();
        pending.pop_back();
        const std::vector<CCellOwner*>* pChildren = m_Context->GetConnections(pBranch);
        if (pChildren == nullptr)
            continue;
        for (CCellOwner* pOwner : *pChildren) {
            const CPaint* pChild = FromOwner(pOwner);
            if (pChild == pOther)
                return TRUE;
            // Only a map object has branches below it.
            if (pChild->IsMapObject() && visited.insert(pChild).second)
                pending.push_back(pChild);
        }
    }
    return FALSE;
}

void CPaint::GlueControl(CShapeControl* pControl)
{
    if (pControl == nullptr || m_Parent == nullptr || m_Context == nullptr || !m_Context->IsGlueOn())
        return;
    CShapeControl& control = *pControl;
    if (!control.X.IsPlainValue() && !control.Y.IsPlainValue())
        return;
    const CTransform identity;
    CDPoint p;
    LocalToParent(p, identity, CDPoint(control.X.GetValue(), control.Y.GetValue()));
    const double h = RowHandleTolerance(this);
    const bool bFirst = !m_Controls.empty() && m_Controls[0].get() == pControl;
    CString strFormula;

    const int nMembers = m_Parent->GetMemberCount();
    for (int i = 0; i < nMembers; ++i) {
        CPaint* pMember = m_Parent->GetMember(i);
        if (pMember == nullptr || pMember == this || IsBranchDescendant(pMember))
            continue;
        CDPoint q;
        pMember->ParentToLocal(q, identity, p);
        const CCellPointList& points = pMember->GetConnections();
        for (size_t j = 0; j < points.size(); ++j) {
            const double cx = points[j]->X.GetValue();
            const double cy = points[j]->Y.GetValue();
            if (!IsPointInBox(cx - h, cy - h, cx + h, cy + h, q.x, q.y))
                continue;
            CDPoint onPoint;
            pMember->LocalToParent(onPoint, identity, CDPoint(cx, cy));
            CDPoint local;
            ParentToLocal(local, identity, onPoint);
            MoveUnheld(control, local);
            const int m = pMember->ObjID();
            const int n = static_cast<int>(j);
            if (TakesGlue(control.X, control.XBehaviour))
                WriteGlueFormula(control.X, FormatConnectionGlue(0, m, n));
            if (TakesGlue(control.Y, control.YBehaviour))
                WriteGlueFormula(control.Y, FormatConnectionGlue(1, m, n));
            // The first control of a branch names its parent. A map object
            // whose control 2 was deleted has no line to link.
            if (bFirst && m_2D && IsMapObject() && m_Controls.size() >= 2) {
                // The new order and role come with their records. Replaying
                // a control move (undo, redo) glues again while nothing
                // records, and must leave both to the records that follow:
                // a change made there would be what their inverses keep.
                CDrawingBase* pDrawing = m_Context->GetDrawing();
                const bool bRecording = pDrawing != nullptr && pDrawing->IsUndoTransactionOpen();
                m_Context->AddConnection(pMember, this, bRecording ? 1 : 0);
                if (bRecording && pMember->GetRole() == ROLE_NONE) {
                    pMember->SetRole(ROLE_CENTRAL_THEME);
                    pDrawing->AddUndoRecord(UNDO_KIND_ROLE, pMember, ROLE_NONE, nullptr);
                }
                LinkSecondControl(pMember);
            }
            return;
        }
    }

    // Guides lie at the top level of a page; the start of a branch belongs
    // on its parent, never on a guide.
    if (m_Parent->ObjID() != 0 || (bFirst && IsMapObject()))
        return;
    const CGuide* pVertical = nullptr;
    const CGuide* pHorizontal = nullptr;
    for (int i = 0; i < nMembers; ++i) {
        CPaint* pMember = m_Parent->GetMember(i);
        if (pMember == nullptr || pMember->GetType() != SHAPE_GUIDE)
            continue;
        const auto* pGuide = static_cast<const CGuide*>(pMember);
        const CTransformCells& pin = *pGuide->GetTransformCells();
        // The last guide within reach of each kind counts.
        if (pGuide->IsHorizontal()) {
            if (std::fabs(pin.PinY.GetValue() - p.y) <= h)
                pHorizontal = pGuide;
        } else if (std::fabs(pin.PinX.GetValue() - p.x) <= h) {
            pVertical = pGuide;
        }
    }
    if (pVertical == nullptr && pHorizontal == nullptr)
        return;
    const bool bX = TakesGlue(control.X, control.XBehaviour);
    const bool bY = TakesGlue(control.Y, control.YBehaviour);
    CDPoint local;
    if (pVertical != nullptr && pHorizontal != nullptr) {
        const int v = pVertical->ObjID();
        const int w = pHorizontal->ObjID();
        ParentToLocal(local, identity,
                      CDPoint(pVertical->GetTransformCells()->PinX.GetValue(),
                              pHorizontal->GetTransformCells()->PinY.GetValue()));
        MoveUnheld(control, local);
        if (bX) {
            strFormula.Format("_LOCALX(ObjID%d.OriginX;ObjID%d.OriginY)", v, w);
            WriteGlueFormula(control.X, strFormula);
        }
        if (bY) {
            strFormula.Format("_LOCALY(ObjID%d.OriginX;ObjID%d.OriginY)", v, w);
            WriteGlueFormula(control.Y, strFormula);
        }
    } else if (pVertical != nullptr) {
        const int v = pVertical->ObjID();
        ParentToLocal(local, identity, CDPoint(pVertical->GetTransformCells()->PinX.GetValue(), p.y));
        // The other coordinate keeps its place as a constant.
        if (bX) {
            control.X.SetValue(local.x);
            strFormula.Format("_LOCALX(ObjID%d.OriginX;%f)", v, p.y);
            WriteGlueFormula(control.X, strFormula);
        }
        if (bY) {
            strFormula.Format("_LOCALY(ObjID%d.OriginX;%f)", v, p.y);
            WriteGlueFormula(control.Y, strFormula);
        }
    } else {
        const int w = pHorizontal->ObjID();
        ParentToLocal(local, identity, CDPoint(p.x, pHorizontal->GetTransformCells()->PinY.GetValue()));
        if (bY) {
            control.Y.SetValue(local.y);
            strFormula.Format("_LOCALY(%f;ObjID%d.OriginY)", p.x, w);
            WriteGlueFormula(control.Y, strFormula);
        }
        if (bX) {
            strFormula.Format("_LOCALX(%f;ObjID%d.OriginY)", p.x, w);
            WriteGlueFormula(control.X, strFormula);
        }
    }
}
