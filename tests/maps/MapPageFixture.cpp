// The map page of MapPageFixture.h.
#include "tests/maps/MapPageFixture.h"

#include "document/UndoHistory.h"
#include "document/UndoRecord.h"
#include "engine/cells/ActionUndoSwitch.h"
#include "engine/cells/FormulaEngine.h"
#include "engine/render/CurrentContext.h"

// Builds a one-page drawing in memory for tests, fills it with themes, branches and symbols, and
// reads back what a command left behind. The constructor links drawing, page, root group, view
// context and view, and the Add methods rely on those links. Shapes are owned by their parent
// group, so callers get raw pointers that last only while the shape stays there. Parentage on the
// page and the map's hierarchy are separate: every branch is a child of the root group, and only
// the context's connections say which branch hangs on which shape. Text, LastKinds and LastValues
// turn trees and undo records into plain values to compare.
std::unique_ptr<CPaint> CNamedGroup::Clone() const
{
    // Created as the derived type so that the copy still answers GetText with its name.
    auto pCopy = std::make_unique<CNamedGroup>();
    pCopy->CopyStyleFrom(this);
    return pCopy;
}

MapPage::MapPage()
{
    ResetFormulaEngine();
    ResetActionUndoSwitch();
    auto pPage = std::make_unique<CPage>();
    pPage->SetRootGroup(std::make_unique<CGroup>());
    pPage->SetPageNumber(0);
    // Taken before the move on the next line, which leaves pPage null.
    m_pPage = pPage.get();
    m_Drawing.AddPage(std::move(pPage));
    m_Context.SetPage(m_pPage);
    m_Context.SetDocument(&m_Drawing);
    m_pRoot = m_pPage->GetRootGroup();
    m_pRoot->SetViewContext(&m_Context);
    SetCurrentViewContext(&m_Context);
    m_View.m_pContext = &m_Context;
    m_View.m_pPageGroup = m_pRoot;
}

// Runs before any member is destroyed, so the current context is cleared while m_Context still
// exists. m_Context is declared first and so destroyed last, after the drawing whose shapes point
// to it.
MapPage::~MapPage()
{
    ResetCurrentViewContext();
    ResetActionUndoSwitch();
    ResetFormulaEngine();
}

namespace {

// Parent, context and ID are set before the group takes ownership. pRaw is read first because the
// move empties pShape.
template <class TShape>
TShape* AddTo(CGroup* pGroup, std::unique_ptr<TShape> pShape, CViewContext* pContext)
{
    TShape* pRaw = pShape.get();
    pRaw->SetParent(pGroup);
    pRaw->SetViewContext(pContext);
    pRaw->AllocateID();
    pGroup->AddChild(std::move(pShape));
    return pRaw;
}

}  // namespace

CNamedGroup* MapPage::AddTheme(const char* pszName, CDPoint lo, CDPoint hi)
{
    auto pTheme = std::make_unique<CNamedGroup>();
    pTheme->SetRole(ROLE_CENTRAL_THEME);
    pTheme->SetName(pszName);
    CNamedGroup* pRaw = AddTo(m_pRoot, std::move(pTheme), &m_Context);
    pRaw->SetBounds(lo, hi);
    return pRaw;
}

CNamedGroup* MapPage::AddBranch(const char* pszName, CPaint* pParent, bool bLeft, double dEnd, int nRole)
{
    auto pBranch = std::make_unique<CNamedGroup>();
    pBranch->SetRole(nRole);
    pBranch->SetName(pszName);
    CTransformCells* pCells = pBranch->GetTransformCells();
    pCells->Width.SetValue(100.0);
    pCells->Height.SetValue(40.0);
    pBranch->GetControls().push_back(std::make_unique<CShapeControl>());
    pBranch->GetControls().push_back(std::make_unique<CShapeControl>());
    CNamedGroup* pRaw = AddTo(m_pRoot, std::move(pBranch), &m_Context);
    // Control 2 at the page height; control 1 beside it.
    const CDPoint end = pRaw->PageToLocal(CDPoint(500.0, dEnd));
    pRaw->GetControls()[1]->X.SetValue(end.x);
    pRaw->GetControls()[1]->Y.SetValue(end.y);
    // The start lies 50 to the right of the tip for a left-pointing branch and 50 to the left
    // otherwise, at the same local y.
    pRaw->GetControls()[0]->X.SetValue(bLeft ? end.x + 50.0 : end.x - 50.0);
    pRaw->GetControls()[0]->Y.SetValue(end.y);
    // With dEnd 300 the bounds run from (450, 290) to (550, 310), centred on the tip.
    pRaw->SetBounds(CDPoint(450.0, dEnd - 10.0), CDPoint(550.0, dEnd + 10.0));
    if (pParent != nullptr)
        Hang(pParent, pRaw);
    return pRaw;
}

CGroup* MapPage::SymbolGroup(CGroup* pBranch)
{
    // A missing symbol group, or one that is not a CGroup, gives null here and a new group is
    // made.
    if (CGroup* pGroup = dynamic_cast<CGroup*>(pBranch->GetSymbolGroup()))
        return pGroup;
    auto pGroup = std::make_unique<CGroup>();
    CGroup* pRaw = pGroup.get();
    pRaw->GetTransformCells()->Width.SetValue(100.0);
    pRaw->GetTransformCells()->Height.SetValue(30.0);
    pRaw->SetParent(pBranch);
    pRaw->SetViewContext(&m_Context);
    pRaw->AllocateID();
    // Inserted at index 0 instead of going through AddTo, so the parent, context and ID are set by
    // hand above.
    pBranch->InsertMember(0, std::move(pGroup));
    // The masters' symbol groups hold a frame of their own, so that a
    // symbol is never the group's only member.
    auto pFrame = std::make_unique<CGroup>();
    pFrame->SetParent(pRaw);
    pFrame->SetViewContext(&m_Context);
    pFrame->AllocateID();
    pRaw->AddChild(std::move(pFrame));
    return pRaw;
}

// The code is stored as the symbol's role, and dWidth also serves as the height.
CPaint* MapPage::AddSymbol(CGroup* pGroup, int nCode, double dWidth, double dX)
{
    auto pSymbol = std::make_unique<CNamedGroup>();
    pSymbol->SetRole(nCode);
    pSymbol->GetTransformCells()->Width.SetValue(dWidth);
    pSymbol->GetTransformCells()->Height.SetValue(dWidth);
    pSymbol->GetTransformCells()->PinX.SetValue(dX);
    return AddTo(pGroup, std::move(pSymbol), &m_Context);
}

void MapPage::Glue(CPaint* pBranch, const CPaint* pParent)
{
    // The parent must already have its ID, since the formula refers to it by number: ID 7 gives
    // "ObjID7.Connect.X1".
    const std::string strID = "ObjID" + std::to_string(pParent->ObjID());
    CShapeControl& control = *pBranch->GetControls()[0];
    control.X.SetFormulaText((strID + ".Connect.X1").c_str());
    control.Y.SetFormulaText((strID + ".Connect.Y1").c_str());
    control.X.SetFlag20();
    control.Y.SetFlag20();
}

void MapPage::Hang(CPaint* pParent, CPaint* pChild)
{
    m_Context.AddConnection(pParent, pChild, 0);
}

// Recurses depth first: theme T with children a and b, where b has child c, gives "T(a b(c))". An
// invalid item gives "-".
std::string MapPage::Text(CShapeTreeItem item)
{
    if (!item.IsValid())
        return "-";
    std::string text = static_cast<LPCTSTR>(item.GetShape()->GetName());
    if (item.GetChildCount() == 0)
        return text;
    text += "(";
    for (int i = 0; i < item.GetChildCount(); i++) {
        CShapeTreeItem child;
        item.GetChild(i, child);
        text += (i > 0 ? " " : "") + Text(child);
    }
    return text + ")";
}

std::vector<int> MapPage::LastKinds() const
{
    std::vector<int> kinds;
    CUndoHistory* pHistory = m_Document.GetUndoHistory();
    // Takes the transaction at the highest index, whatever the history's current index is. An
    // empty history gives an empty list.
    const CUndoTransaction* pLast = pHistory->GetCount() > 0 ? pHistory->GetAt(pHistory->GetCount() - 1)
                                                             : nullptr;
    if (pLast != nullptr)
        for (int i = pLast->GetCount() - 1; i >= 0; i--)
            kinds.push_back(pLast->GetAt(i)->GetKind());
    return kinds;
}

// Walks the records in the same order as LastKinds and keeps repeated values. An empty result can
// mean no transaction or no record of that kind.
std::vector<int> MapPage::LastValues(int nKind) const
{
    std::vector<int> values;
    CUndoHistory* pHistory = m_Document.GetUndoHistory();
    const CUndoTransaction* pLast = pHistory->GetCount() > 0 ? pHistory->GetAt(pHistory->GetCount() - 1)
                                                             : nullptr;
    if (pLast != nullptr)
        for (int i = pLast->GetCount() - 1; i >= 0; i--)
            if (pLast->GetAt(i)->GetKind() == nKind)
                values.push_back(pLast->GetAt(i)->GetValue());
    return values;
}
