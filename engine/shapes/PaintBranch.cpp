// The branch links of map objects as their glue formulas state them: the
// shape a formula names by id, the parent branch that control 1 is glued to,
// the levels of a branch and the branches below it, and the branch an
// attached object's position formulas name.
#include "engine/shapes/Paint.h"

#include <unordered_set>

#include "engine/render/ViewContext.h"
#include "engine/shapes/BranchWalk.h"
#include "engine/shapes/ShapeIdIndex.h"

namespace {

// The n of the first "ObjID<n>." of the text; 0 when there is none or n is
// not a plain decimal id the pages could have handed out.
int ReferencedID(const CString& strFormula)
{
    const int nAt = strFormula.Find("ObjID");
    if (nAt < 0)
        return 0;
    const int nStart = nAt + 5;
    const int nDot = strFormula.Find('.', nStart);
    if (nDot <= nStart)
        return 0;
    long long nID = 0;
    for (int i = nStart; i < nDot; ++i) {
        const char ch = strFormula[i];
        if (ch < '0' || ch > '9')
            return 0;
        nID = nID * 10 + (ch - '0');
        if (nID > 0x7FFFFFFF)
            return 0;
    }
    return static_cast<int>(nID);
}

// The shape with the id, looked up from the topmost group above pFrom.
CPaint* FindFromTop(const CPaint* pFrom, int nID)
{
    if (nID == 0 || pFrom->GetParent() == nullptr)
        return nullptr;
    CPaint* pTop = pFrom->GetParent();
    while (pTop->GetParent() != nullptr)
        pTop = pTop->GetParent();
    // A page's root answers from the page's id index, not by a walk: the
    // branch tree of a whole map is read back through here.
    if (const CShapeIdIndex* pIndex = pTop->GetIdIndex())
        return pIndex->Find(pTop, nID);
    return pTop->FindByID(nID);
}

}  // namespace

CPaint* CPaint::FindShapeByFormula(const CString& strFormula) const
{
    return FindFromTop(this, ReferencedID(strFormula));
}

BOOL CPaint::IsBranchLinkCell(const CCell* pCell) const
{
    if (pCell == nullptr || !IsMapObject() || !m_2D || m_Controls.size() < 2)
        return FALSE;
    const CShapeControl& control = *m_Controls[0];
    if (pCell != &control.X && pCell != &control.Y)
        return FALSE;
    return pCell->IsFlag20Formula();
}

CPaint* CPaint::GetParentBranch() const
{
    if (m_Controls.empty() || !IsBranchLinkCell(&m_Controls[0]->X) || !IsBranchLinkCell(&m_Controls[0]->Y))
        return nullptr;
    // A shape has one id: two cells name the same shape only with the same
    // id, which is looked up once.
    const int nID = ReferencedID(m_Controls[0]->X.GetFormulaText());
    if (nID == 0 || nID != ReferencedID(m_Controls[0]->Y.GetFormulaText()))
        return nullptr;
    CPaint* pParent = FindFromTop(this, nID);
    if (pParent == nullptr || pParent->GetType() == SHAPE_GUIDE)
        return nullptr;
    return pParent;
}

void CPaint::UpdateLevel()
{
    // A parent's level is set before its children read it.
    std::unordered_set<const CPaint*> visited;
    WalkBranchesOnce(this, m_Context, visited, [](CPaint* pShape) {
        const CPaint* pParent = pShape->GetParentBranch();
        pShape->m_Level = pParent != nullptr ? pParent->m_Level + 1 : 0;
    });
}

void CPaint::CheckAttachment()
{
    if (GetRole() != ROLE_ATTACHED)
        return;
    // The shape both cells' formulas name; a plain value names none.
    auto attach = [this](const CCell& x, const CCell& y) {
        if (x.IsPlainValue() || y.IsPlainValue())
            return false;
        CPaint* pByX = FindShapeByFormula(x.GetFormulaText());
        if (pByX == nullptr || pByX != FindShapeByFormula(y.GetFormulaText()))
            return false;
        SetOwnerObject(pByX, 0);
        return true;
    };
    bool bAttached = false;
    if (m_2D) {
        bAttached = attach(m_Xform.PinX, m_Xform.PinY);
    } else if (m_ConnectBegin == nullptr || m_ConnectEnd == nullptr) {
        // A line glued at both ends belongs to what it connects. Otherwise
        // the free begin names the owner, or else the end does.
        bAttached = m_ConnectBegin == nullptr && attach(BeginX, BeginY);
        if (!bAttached)
            bAttached = attach(EndX, EndY);
    }
    // An owner from an earlier run is let go with the role, so that no
    // branch lists an ordinary shape and no formulas tie it again.
    if (!bAttached)
        SetOwnerObject(nullptr, 0);
}
