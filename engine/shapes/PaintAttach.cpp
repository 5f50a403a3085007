// Objects attached to a branch: the two links between them (the owner on
// the object, the list on the branch), the formulas that make the object
// follow the end of its branch and mirror with it, and the size limits of a
// central theme.
#include "engine/shapes/Paint.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/render/DrawingBase.h"
#include "engine/render/UndoKinds.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"

namespace {

// The sides of a central theme, in drawing-scale units: the smaller side
// at least kThemeMin, the larger at most kThemeMax; a side of 0 first
// becomes kThemeZeroSide.
constexpr double kThemeMin = 100.0;
constexpr double kThemeMax = 500.0;
constexpr double kThemeZeroSide = 0.1;

}  // namespace

int CPaint::AddAttachedObject(CPaint* pShape)
{
    std::vector<CPaint*>& attached = ExtraLists().attached;
    if (std::find(attached.rbegin(), attached.rend(), pShape) != attached.rend())
        return 0;
    attached.push_back(pShape);
    return 1;
}

int CPaint::RemoveAttachedObject(CPaint* pShape)
{
    if (!m_pExtraLists)
        return 0;
    std::vector<CPaint*>& attached = m_pExtraLists->attached;
    const auto it = std::find(attached.rbegin(), attached.rend(), pShape);
    if (it == attached.rend())
        return 0;
    attached.erase(std::next(it).base());
    // A branch without attached objects keeps no list.
    if (attached.empty())
        std::vector<CPaint*>().swap(attached);
    return 1;
}

int CPaint::SetOwnerObject(CPaint* pOwner, int bReorder)
{
    if (m_Owner != nullptr)
        m_Owner->RemoveAttachedObject(this);
    m_Owner = pOwner;
    if (pOwner == nullptr) {
        SetRole(ROLE_NONE);
        return 1;
    }
    SetRole(ROLE_ATTACHED);
    pOwner->AddAttachedObject(this);
    auto* pGroup = dynamic_cast<CGroup*>(m_Parent);
    if (!bReorder || pGroup == nullptr || pOwner->GetParent() != m_Parent)
        return 1;
    // Drawn below every branch of the container, so that no branch line is
    // hidden by the object.
    const int nAt = pGroup->IndexOfMember(this);
    int nFirstBranch = -1;
    for (int i = 0; i < pGroup->GetMemberCount() && nFirstBranch < 0; i++)
        if (pGroup->GetMember(i)->IsMapObject())
            nFirstBranch = i;
    if (nFirstBranch < 0 || nFirstBranch >= nAt)
        return 1;
    CDrawingBase* pDrawing = m_Context != nullptr ? m_Context->GetDrawing() : nullptr;
    if (pDrawing != nullptr && pDrawing->IsUndoTransactionOpen())
        pDrawing->AddUndoRecord(UNDO_KIND_CHILD_INDEX, this, nAt, nullptr);
    MoveToZIndex(nFirstBranch);
    return 1;
}

void CPaint::ReleaseAttachmentLinks()
{
    // Roles stay: only the addresses of a shape that is going go.
    if (m_pExtraLists) {
        for (CPaint* pAttached : m_pExtraLists->attached)
            pAttached->m_Owner = nullptr;
        std::vector<CPaint*>().swap(m_pExtraLists->attached);
    }
    if (m_Owner != nullptr)
        m_Owner->RemoveAttachedObject(this);
    m_Owner = nullptr;
}

int CPaint::GlueToOwnerBranch()
{
    if (m_Owner == nullptr || !m_Owner->IsMapObject() || m_Owner->GetControls().size() < 2)
        return 0;
    if (!m_2D && m_ConnectBegin != nullptr && m_ConnectEnd != nullptr)
        return 0;
    const CShapeControlList& controls = m_Owner->GetControls();
    const CDPoint e1 = m_Owner->LocalToPage(CDPoint(controls[0]->X.GetValue(), controls[0]->Y.GetValue()));
    const CDPoint e2 = m_Owner->LocalToPage(CDPoint(controls[1]->X.GetValue(), controls[1]->Y.GetValue()));
    const bool bRight = e2.x >= e1.x;
    const int nID = m_Owner->ObjID();
    // The offset is taken on the side the formula picks now, so the object
    // stays put and mirrors when the branch turns to the other side. A
    // cell that has a formula already is left alone. The formulas are not
    // marked generated: on the page's root group a generated position
    // formula would become a value again when the page is prepared. No
    // "inf" or "nan" is ever written into a formula: such a cell keeps its
    // value.
    auto write = [this](CCell& cell, const CString& strFormula, double dOffset) {
        if (std::isfinite(dOffset))
            cell.SetAndCompileFormula(strFormula, this);
    };
    auto glueX = [&](CCell& cell) {
        if (!cell.IsPlainValue())
            return;
        const double dOffset = bRight ? cell.GetNumber() - e2.x : e2.x - cell.GetNumber();
        CString strFormula;
        strFormula.Format("_IF(ObjID%d.Controls.X2>=ObjID%d.Controls.X1;"
                          "ObjID%d._WorldX(ObjID%d.Controls.X2;ObjID%d.Controls.Y2)+%f;"
                          "ObjID%d._WorldX(ObjID%d.Controls.X2;ObjID%d.Controls.Y2)-%f)",
                          nID, nID, nID, nID, nID, dOffset, nID, nID, nID, dOffset);
        write(cell, strFormula, dOffset);
    };
    auto glueY = [&](CCell& cell) {
        if (!cell.IsPlainValue())
            return;
        const double dOffset = cell.GetNumber() - e2.y;
        CString strFormula;
        strFormula.Format("ObjID%d._WorldY(ObjID%d.Controls.X2;ObjID%d.Controls.Y2)+%f", nID, nID, nID,
                          dOffset);
        write(cell, strFormula, dOffset);
    };
    if (m_2D) {
        glueX(m_Xform.PinX);
        glueY(m_Xform.PinY);
        return 1;
    }
    if (m_ConnectBegin == nullptr) {
        glueX(BeginX);
        glueY(BeginY);
    }
    if (m_ConnectEnd == nullptr) {
        glueX(EndX);
        glueY(EndY);
    }
    return 1;
}

int CPaint::FitCentralThemeSize()
{
    if (GetRole() != ROLE_CENTRAL_THEME)
        return 0;
    const double s = m_Context != nullptr ? m_Context->GetDrawingScale() : 1.0;
    CTransformCells& x = m_Xform;
    double w = x.Width.GetNumber();
    double h = x.Height.GetNumber();
    // A side of 0 would make the factor 0; the proportions are those of
    // the corrected sides.
    if (w == 0.0)
        w = kThemeZeroSide * s;
    if (h == 0.0)
        h = kThemeZeroSide * s;
    const double dSmall = std::min(w, h);
    const double dLarge = std::max(w, h);
    double f = 1.0;
    if (dSmall < kThemeMin * s)
        f = dSmall / (kThemeMin * s);
    else if (dLarge > kThemeMax * s)
        f = dLarge / (kThemeMax * s);
    for (auto [pCell, dSide] : {std::pair{&x.Width, w}, std::pair{&x.Height, h}}) {
        SetCellValueUndoable(pCell, 1);
        pCell->SetValue(dSide / f);
        TouchCell(*pCell);
    }
    return 1;
}
