// The branch form change and the form commands.
#include "maps/BranchForm.h"

#include <algorithm>
#include <memory>
#include <new>

#include "document/Drawing.h"
#include "document/Page.h"
#include "document/UndoHistory.h"
#include "document/UndoPayloads.h"
#include "document/UndoRecord.h"
#include "document/VelmoraDoc.h"
#include "engine/render/UndoKinds.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/TextBlock.h"
#include "engine/shapes/TextRuns.h"
#include "maps/BranchMasterNames.h"
#include "maps/BranchSymbols.h"
#include "maps/BranchTopic.h"
#include "maps/BuiltInLibraries.h"
#include "maps/MapBranchLook.h"
#include "maps/MapUndo.h"
#include "maps/MapViewRole.h"
#include "maps/MapsInternal.h"
#include "maps/ShapeDeletion.h"
#include "platform/user/MessageBox.h"
#include "resources/DocumentIds.h"
#include "resources/MapsIds.h"

namespace {

using map_support::Touch;

constexpr int kPathType = 2;
// Protection kind of the LockDelete bit.
constexpr int kLockDeleteKind = 7;
// The double-click action that jumps to a page: it keeps its target.
constexpr int kDblClickGoToPage = 5;

// The form commands, in the order of their ids, and their role codes.
constexpr UINT kFirstFormCommand = 35147;
constexpr int kFormRoles[] = {
    ROLE_SUB_CURVED,         ROLE_MAIN_CURVED,      ROLE_SUB_ANGLED,    ROLE_SUB_RECTANGULAR,
    ROLE_MAIN_CURVED_NARROW, ROLE_MAIN_CURVED_WIDE, ROLE_MAIN_STRAIGHT, ROLE_MAIN_STRAIGHT_NARROW,
    ROLE_MAIN_STRAIGHT_WIDE, ROLE_MAIN_ARROW,       ROLE_MAIN_CLOUDY,   ROLE_MAIN_RECTANGULAR,
    ROLE_MAIN_ROUND,         ROLE_MAIN_STAR,        ROLE_SUB_ARROW,
};

// The fill the filled forms take after a form command: fill colour,
// pattern colour, pattern (52 a two-colour graded fill).
struct FormFill {
    int nRole;
    BYTE nColor;
    BYTE nPatColor;
    int nPattern;
};
constexpr FormFill kFormFills[] = {
    {ROLE_MAIN_ARROW, 7, 15, 52},      {ROLE_SUB_ARROW, 7, 15, 52}, {ROLE_MAIN_CLOUDY, 5, 15, 52},
    {ROLE_MAIN_RECTANGULAR, 1, 2, 52}, {ROLE_MAIN_ROUND, 5, 4, 52}, {ROLE_MAIN_STAR, 2, 1, 52},
};

const FormFill* FillOfRole(int nRole)
{
    for (const FormFill& fill : kFormFills)
        if (fill.nRole == nRole)
            return &fill;
    return nullptr;
}

void ApplyFill(CPaint& shape, const FormFill& fill)
{
    shape.SetFillColor(fill.nColor);
    shape.SetFillPatColor(fill.nPatColor);
    shape.SetFillPattern(fill.nPattern);
}

bool IsFormRole(int nRole)
{
    return IsSubBranchRole(nRole) || IsMainBranchRole(nRole);
}

// The part of a branch whose line, fill and shadow make its look: the path
// holding its text (the topic box of the boxed forms), else the path that
// carries the fill.
CPaint* LookSource(CPaint* pBranch)
{
    CPaint* pHolder = pBranch->GetTextHolder();
    if (pHolder != nullptr && pHolder->GetType() == kPathType)
        return pHolder;
    CPaint* pPath = GetFillPath(pBranch);
    return pPath != nullptr ? pPath : pBranch;
}

// The text and its format go to the new form; where the text stands in its
// block (the vertical alignment and the margins) stays the new master's: a
// line's text sits on the line, a box's in the middle of the box.
void CopyTextInto(CTextBlock& to, const CTextBlock& from)
{
    CTextBlockFormat own;
    own.Copy(*to.GetFormat());
    to.CopyTextAndFormat(from, TRUE);
    CTextBlockFormat& format = *to.GetFormat();
    format.VerticalAlign.Copy(own.VerticalAlign);
    format.TopMargin.Copy(own.TopMargin);
    format.BottomMargin.Copy(own.BottomMargin);
    format.LeftMargin.Copy(own.LeftMargin);
    format.RightMargin.Copy(own.RightMargin);
}

// The placement cells the new shape takes over, by value.
struct SavedTransform {
    explicit SavedTransform(CTransformCells& xf)
        : values{xf.PinX.GetNumber(),    xf.PinY.GetNumber(),  xf.LocPinX.GetNumber(),
                 xf.LocPinY.GetNumber(), xf.Width.GetNumber(), xf.Height.GetNumber(),
                 xf.Angle.GetNumber(),   xf.FlipX.GetNumber(), xf.FlipY.GetNumber()}
    {
    }
    static std::array<CCell*, 9> Cells(CTransformCells& xf)
    {
        return {&xf.PinX,   &xf.PinY,  &xf.LocPinX, &xf.LocPinY, &xf.Width,
                &xf.Height, &xf.Angle, &xf.FlipX,   &xf.FlipY};
    }
    std::array<double, 9> values;
};

// A cell of a shape on no history becomes a plain value.
void SetPlain(CPaint& shape, CCell& cell, double dValue)
{
    shape.DropCellReference(&cell);
    cell.Clear();
    cell.SetResult(dValue);
}

}  // namespace

namespace map_support {

void Touch(CViewContext& context, CPaint& shape, CCell& cell)
{
    context.QueueRecalc(&cell, &shape);
    shape.OnCellChanged(&cell);
}

}  // namespace map_support

// The symbols of a branch that carry a name: the special symbol and the
// quick symbols.
std::vector<CBranchForm::Symbol> CBranchForm::RememberSymbols(CPaint& branch)
{
    std::vector<Symbol> symbols;
    CPaint* pGroup = branch.GetSymbolGroup();
    for (int i = 0; pGroup != nullptr && i < pGroup->GetMemberCount(); i++) {
        const CPaint* pMember = pGroup->GetMember(i);
        const int nRole = pMember != nullptr ? pMember->GetRole() : ROLE_NONE;
        if (nRole == ROLE_SPECIAL_SYMBOL || nRole > ROLE_ATTACHED)
            symbols.push_back({nRole, pMember->GetName()});
    }
    return symbols;
}

CBranchForm::CBranchForm(CMapViewRole& view)
    : m_view(view)
{
}

int CBranchForm::RoleOfCommand(UINT nID)
{
    const UINT nCount = static_cast<UINT>(std::size(kFormRoles));
    if (nID < kFirstFormCommand || nID >= kFirstFormCommand + nCount)
        return -1;
    return kFormRoles[nID - kFirstFormCommand];
}

void CBranchForm::ReportMissingMasters()
{
    if (m_missing.empty())
        return;
    CString strNames;
    for (const CString& strName : m_missing) {
        if (!strNames.IsEmpty())
            strNames += "\", \"";
        strNames += strName;
    }
    m_missing.clear();
    CString strFormat;
    strFormat.LoadString(IDS_MISSING_MASTER);
    CString strMessage;
    strMessage.Format(strFormat, static_cast<const char*>(strNames), map_support::kBranchesLibrary);
    AfxMessageBox(strMessage, MB_OK | MB_ICONEXCLAMATION);
}

CPaint* CBranchForm::ChangeBranchForm(CPaint* pOld, int nRole)
{
    if (pOld == nullptr || pOld->GetRole() == nRole || !pOld->IsMapObject() || !IsFormRole(nRole))
        return pOld;
    CVelmoraDoc* pDoc = m_view.GetMapDocument();
    CViewContext* pContext = m_view.GetMapContext();
    auto* pGroup = dynamic_cast<CGroup*>(pOld->GetParent());
    const int nIndex = pGroup != nullptr ? pGroup->IndexOfMember(pOld) : -1;
    if (pContext == nullptr || nIndex < 0)
        return pOld;
    // A branch that may not be deleted keeps its form.
    if (pOld->IsLocked(kLockDeleteKind) || pOld->GetInteraction() != -1
        || (pGroup->GetMemberCount() == 1 && pGroup->ObjID() != 0))
        return pOld;

    const CString strMaster = BranchMasterNames[static_cast<size_t>(nRole)];
    CPaint* pMaster = FindBranchMaster(strMaster);
    if (pMaster == nullptr) {
        if (std::find(m_missing.begin(), m_missing.end(), strMaster) == m_missing.end())
            m_missing.push_back(strMaster);
        return pOld;
    }
    std::unique_ptr<CPaint> pOwned;
    try {
        pOwned = pMaster->Clone();
    } catch (const std::bad_alloc&) {
        pOwned.reset();
    }
    if (!pOwned) {
        AfxMessageBox(IDS_NOT_ENOUGH_MEMORY, MB_OK);
        return pOld;
    }
    CPaint* pNew = pOwned.get();

    const SavedTransform saved(*pOld->GetTransformCells());
    std::vector<CPaint*> children;
    if (const std::vector<CCellOwner*>* pList = pContext->GetConnections(pOld))
        for (CCellOwner* pOwner : *pList)
            if (auto* pChild = dynamic_cast<CPaint*>(pOwner);
                pChild != nullptr && pChild->GetControls().size() >= 2)
                children.push_back(pChild);

    pNew->SetParent(pGroup);
    pNew->SetViewContext(pContext);
    pNew->SetLayer(pOld->GetLayer());
    pNew->SetParentTransform(pGroup->GetLocalToPageTransform());
    pNew->SetRole(nRole);
    pNew->CopyHyperlinkFrom(*pOld);
    if (pOld->GetDblClickAction() == kDblClickGoToPage) {
        pNew->SetDblClickAction(kDblClickGoToPage);
        pNew->SetDblClickTarget(pOld->GetDblClickTarget());
    }

    // Inserted in front of the old shape, which then goes: the new one
    // stands where it stood. The old one's sub-branches are glued to the new
    // one before it goes, so that Undo finds it back when their formulas
    // return.
    pGroup->InsertMember(nIndex, std::move(pOwned));
    pNew->AllocateID();
    const std::vector<CPaint*> inserted{pNew};
    {
        map_undo::CRecordingOff off(m_view);
        if (pDoc != nullptr)
            pDoc->ImportFontMap(inserted, GetBranchesFontTable());
        CopyLook(*pOld, *pNew, nRole);
    }
    map_undo::Add(
        m_view,
        std::make_unique<CUndoRecord>(UNDO_KIND_OBJECT_ADDED, pNew, std::make_unique<CUndoShapeRef>(pGroup)));
    pNew->Recalculate(pContext, &inserted);
    {
        // Only once the copy measures its outline against its own size can
        // the outline follow the size its text gives it.
        map_undo::CRecordingOff off(m_view);
        FitTopicToText(*pNew, *pContext);
    }

    const std::vector<Symbol> symbols = RememberSymbols(*pOld);
    const std::vector<CPaint*> attached = pOld->GetAttachedObjects();
    CPaint* pParent = pOld->GetParentBranch();
    CDPoint start, end;
    pOld->GetControlOnPage(0, start);
    pOld->GetControlOnPage(1, end);

    m_view.ReplaceMapSelected(pOld, pNew);
    Place(*pNew, saved.values, pParent, start, end);
    ReglueChildren(*pNew, children);
    RecreateSymbols(*pNew, symbols);

    // The old shape goes with its attached objects let go (recorded), then
    // they are attached to the new one.
    CShapeDeletion(m_view).DeleteShape(pOld, TRUE);
    ReattachObjects(*pNew, attached);

    pNew->UpdateBounds();
    pNew->Invalidate();
    return pNew;
}

void CBranchForm::CopyLook(CPaint& old, CPaint& shape, int nRole)
{
    CPaint& source = *LookSource(&old);
    const CFillRecord& fill = *source.GetFillRecord();
    if (nRole == ROLE_SUB_ARROW) {
        ApplyFill(shape, *FillOfRole(ROLE_SUB_ARROW));
    } else {
        shape.SetFillColor(fill.FillColor.GetValue());
        shape.SetFillPatColor(fill.FillPatColor);
        shape.SetFillPattern(fill.FillPattern);
    }
    const CLineFormat& line = *source.GetLineFormat();
    shape.SetLineColor(line.LineColor);
    shape.SetShadowColor(fill.ShadowColor);
    shape.SetShadowPatColor(fill.ShadowPatColor);
    shape.SetShadowPattern(fill.ShadowPattern);
    shape.SetLinePattern(line.LinePattern);
    shape.SetLineWeight(line.LineWeight);
    shape.SetLineBegin(line.LineBegin);
    shape.SetLineEnd(line.LineEnd);
    shape.SetLineEndSize(line.LineEndSize);

    CTextBlock* pFrom = old.GetTextBlock(0);
    CTextBlock* pTo = shape.GetTextBlock(0);
    if (pFrom != nullptr && pTo != nullptr)
        CopyTextInto(*pTo, *pFrom);
    shape.SetLevel(old.GetMapLevel());
}

void CBranchForm::Place(CPaint& shape, const std::array<double, 9>& transform, CPaint* pParent,
                        const CDPoint& start, const CDPoint& end)
{
    CViewContext& context = *m_view.GetMapContext();
    CTransformCells& xf = *shape.GetTransformCells();
    const std::array<CCell*, 9> cells = SavedTransform::Cells(xf);
    context.BeginRecalc();
    for (size_t i = 0; i < cells.size(); i++) {
        SetPlain(shape, *cells[i], transform[i]);
        Touch(context, shape, *cells[i]);
    }
    shape.ResetHandles();
    shape.AddFlags(kUpdRelativeB | kUpdEndPointsDone);
    if (CTextBlock* pText = shape.GetTextBlock(0)) {
        CPaint* pHolder = pText->GetOwner() != nullptr ? pText->GetOwner() : &shape;
        Touch(context, *pHolder, *pText->GetTextCell());
    }
    context.EndRecalc();

    // Both ends where the old line had them; the start glued to the parent
    // again, the end following the start.
    CShapeControl& first = *shape.GetControls()[0];
    CShapeControl& second = *shape.GetControls()[1];
    const CDPoint a = shape.PageToLocal(start);
    const CDPoint b = shape.PageToLocal(end);
    context.BeginRecalc();
    SetPlain(shape, first.X, a.x);
    SetPlain(shape, first.Y, a.y);
    SetPlain(shape, second.X, b.x);
    SetPlain(shape, second.Y, b.y);
    for (CCell* pCell : {&first.X, &first.Y, &second.X, &second.Y})
        Touch(context, shape, *pCell);
    context.EndRecalc();

    const int nPoint = pParent != nullptr ? pParent->AddChildConnection() : -1;
    context.BeginRecalc();
    if (nPoint >= 0) {
        GlueStart(shape, *pParent, nPoint);
        // Registered without moving it in the drawing order: the new shape
        // keeps the old one's place.
        context.AddConnection(pParent, &shape, 0);
    }
    shape.LinkSecondControl(nPoint >= 0 ? pParent : nullptr);
    Touch(context, shape, second.X);
    Touch(context, shape, second.Y);
    context.EndRecalc();
    shape.UpdateBounds();
}

void CBranchForm::GlueStart(CPaint& shape, CPaint& parent, int nPoint)
{
    CViewContext& context = *m_view.GetMapContext();
    CShapeControl& first = *shape.GetControls()[0];
    const CDPoint before(first.X.GetValue(), first.Y.GetValue());
    shape.WriteGlueFormula(first.X, CPaint::FormatConnectionGlue(0, parent.ObjID(), nPoint));
    first.X.Recalculate();
    shape.WriteGlueFormula(first.Y, CPaint::FormatConnectionGlue(1, parent.ObjID(), nPoint));
    first.Y.Recalculate();
    // A formula that did not take leaves the start where it was.
    if (!first.X.IsFormula())
        first.X.SetResult(before.x);
    if (!first.Y.IsFormula())
        first.Y.SetResult(before.y);
    Touch(context, shape, first.X);
    Touch(context, shape, first.Y);
}

void CBranchForm::ReglueChildren(CPaint& shape, const std::vector<CPaint*>& children)
{
    if (children.empty())
        return;
    CViewContext& context = *m_view.GetMapContext();
    int nPoint = -1;
    {
        // The point is the new shape's own, gone with it on Undo: a record
        // of its own would take it out a second time.
        map_undo::CRecordingOff off(m_view);
        nPoint = shape.AddChildConnection();
    }
    if (nPoint < 0)
        return;
    const auto& own = shape.GetControls();
    const bool bRightward = own[1]->X.GetValue() >= own[0]->X.GetValue();
    for (CPaint* pChild : children) {
        CShapeControl& first = *pChild->GetControls()[0];
        CShapeControl& second = *pChild->GetControls()[1];
        pChild->RecordCellChange(&first.X);
        pChild->RecordCellChange(&first.Y);
        pChild->RecordCellChange(&second.X);
        context.BeginRecalc();
        GlueStart(*pChild, shape, nPoint);
        // The end keeps its distance from the start, on the side the new
        // parent's line points to now; the formula the end had named the old
        // shape.
        const double x1 = first.X.GetValue();
        const double x2 = second.X.GetValue();
        const double d = bRightward ? x2 - x1 : x1 - x2;
        CString strFormula;
        strFormula.Format("_IF(ObjID%d.Controls.X2>=ObjID%d.Controls.X1;Controls.X1+%f;Controls.X1-%f)",
                          shape.ObjID(), shape.ObjID(), d, d);
        pChild->DropCellReference(&second.X);
        second.X.SetFormulaText(strFormula);
        second.X.SetKind(CELL_KIND_GENERATED);
        if (!second.X.CompileFormula(pChild))
            second.X.Clear();
        second.X.Recalculate();
        Touch(context, *pChild, second.X);
        context.EndRecalc();
        context.AddConnection(&shape, pChild, 0);
    }
}

void CBranchForm::RecreateSymbols(CPaint& shape, const std::vector<Symbol>& symbols)
{
    auto* pGroup = dynamic_cast<CGroup*>(shape.GetSymbolGroup());
    if (pGroup == nullptr)
        return;
    CBranchSymbols placer(m_view);
    for (const Symbol& symbol : symbols) {
        CPaint* pMaster = GetSymbolMaster(symbol.nRole);
        if (pMaster == nullptr)
            continue;
        std::unique_ptr<CPaint> pCopy;
        try {
            pCopy = pMaster->Clone();
        } catch (const std::bad_alloc&) {
            pCopy.reset();
        }
        if (!pCopy) {
            AfxMessageBox(IDS_NOT_ENOUGH_MEMORY, MB_OK);
            return;
        }
        pCopy->SetRole(symbol.nRole);
        pCopy->SetName(symbol.strName);
        placer.AttachObjectToBranch(pCopy.release(), pGroup, FALSE);
    }
}

void CBranchForm::ReattachObjects(CPaint& shape, const std::vector<CPaint*>& attached)
{
    for (CPaint* pObject : attached) {
        // The deletion dropped the formulas that tied it: it stands where it
        // stood, and is tied to the new shape from there.
        pObject->SetOwnerObject(&shape, 0);
        map_undo::Add(m_view, std::make_unique<CUndoRecord>(UNDO_KIND_OWNER_ATTACHED, pObject));
        for (CCell* pCell : TieCells(*pObject))
            pObject->RecordCellChange(pCell);
        pObject->GlueToOwnerBranch();
    }
}

std::vector<CCell*> CBranchForm::TieCells(CPaint& object)
{
    if (object.Is2D())
        return {&object.GetTransformCells()->PinX, &object.GetTransformCells()->PinY};
    std::vector<CCell*> cells;
    if (object.GetConnectBegin() == nullptr)
        cells.insert(cells.end(), {&object.BeginX, &object.BeginY});
    if (object.GetConnectEnd() == nullptr)
        cells.insert(cells.end(), {&object.EndX, &object.EndY});
    return cells;
}

void CBranchForm::SetBranchForm(int nRole)
{
    if (m_view.GetMapSelectionCount() == 0)
        return;
    CPaint* pReference = m_view.GetMapSelected(0);
    if (pReference == nullptr || !pReference->IsMapObject())
        return;
    const bool bSub = IsSubBranchRole(pReference->GetRole());
    CVelmoraDoc* pDoc = m_view.GetMapDocument();
    if (pDoc != nullptr)
        pDoc->BeginWaitCursor();
    const std::vector<CPaint*> selected = map_undo::Selection(m_view);
    map_undo::Begin(m_view);
    map_undo::AddValue(m_view, UNDO_KIND_NAME, IDS_CHANGE_BRANCH_FORM);
    const FormFill* pFill = FillOfRole(nRole);
    for (int i = 0; i < m_view.GetMapSelectionCount(); i++) {
        CPaint* pShape = m_view.GetMapSelected(i);
        if (pShape == nullptr || pShape->GetRole() == nRole)
            continue;
        const bool bTaken = pShape == pReference
            || (bSub ? IsSubBranchRole(pShape->GetRole()) : IsMainBranchRole(pShape->GetRole()));
        if (!bTaken)
            continue;
        CPaint* pNew = ChangeBranchForm(pShape, nRole);
        if (pNew != pShape && pFill != nullptr) {
            map_undo::CRecordingOff off(m_view);
            ApplyFill(*pNew, *pFill);
        }
    }
    map_undo::EndWithSelection(m_view, selected);
    if (pDoc != nullptr)
        pDoc->EndWaitCursor();

    CViewContext* pContext = m_view.GetMapContext();
    if (pContext != nullptr) {
        pContext->SetShapesChanged(1);
        if (CPage* pPage = dynamic_cast<CPage*>(pContext->GetPage()))
            pPage->UpdateChanged();
    }
    if (pDoc != nullptr)
        pDoc->UpdateAllScrollBars();
    m_view.RefreshMapViews();
    ReportMissingMasters();
}
