// Branch shapes, central themes and the Add Branch command.
#include "maps/MapBranches.h"

#include <memory>

#include "document/Drawing.h"
#include "document/UndoPayloads.h"
#include "document/VelmoraDoc.h"
#include "engine/render/UndoKinds.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/TextBlock.h"
#include "maps/BranchMasterNames.h"
#include "maps/BuiltInLibraries.h"
#include "maps/MapBranchLook.h"
#include "maps/MapViewRole.h"
#include "maps/MapsInternal.h"
#include "platform/user/MessageBox.h"
#include "resources/DocumentIds.h"
#include "resources/MapsIds.h"

namespace {

using map_support::LoadText;

constexpr int kGuideType = 4;
// A double-click edits the text of the group (the theme's text box).
constexpr int kDblClickEditText = 2;

bool IsGuide(const CPaint* pShape)
{
    return pShape->GetType() == kGuideType;
}

// Whether the shape may take a new branch when the parent comes from the
// selection.
bool MayTakeBranch(const CPaint* pShape)
{
    // Attached objects and legends stand beside the map's tree, so a selection holding one of them
    // is searched further for a parent.
    const int nRole = pShape->GetRole();
    return !IsGuide(pShape) && nRole != ROLE_ATTACHED && nRole != ROLE_LEGEND;
}

}  // namespace

CMapBranches::CMapBranches(CMapViewRole& view)
    : m_view(view)
{
}

CDrawing* CMapBranches::GetDrawing() const
{
    CVelmoraDoc* pDoc = m_view.GetMapDocument();
    return pDoc != nullptr ? pDoc->GetDrawing() : nullptr;
}

// Used in pairs on one variable: the call with FALSE stores in rbWas whether a transaction is open
// and stops recording, and the call with TRUE restores that state. Outside a transaction recording
// therefore stays off afterwards. Without a drawing neither call does anything and rbWas keeps the
// caller's value.
void CMapBranches::SetRecording(BOOL bOn, BOOL& rbWas)
{
    CDrawing* pDrawing = GetDrawing();
    if (pDrawing == nullptr)
        return;
    CUndoHistory* pHistory = pDrawing->GetUndoHistory();
    if (!bOn) {
        rbWas = pHistory->IsTransactionOpen();
        pHistory->SetRecording(FALSE);
    } else {
        pHistory->SetRecording(rbWas);
    }
}

// Takes the first selected shape that qualifies, in selection order, and passes over the others.
// Null means that the new branch will stand free on the page.
CPaint* CMapBranches::FindSelectedParent() const
{
    for (int i = 0; i < m_view.GetMapSelectionCount(); i++) {
        CPaint* pShape = m_view.GetMapSelected(i);
        if (pShape != nullptr && MayTakeBranch(pShape))
            return pShape;
    }
    return nullptr;
}

// Puts the shape on the page, centres it in the view, then formats it and glues it to its parent.
// Every FALSE is returned before the page group takes the shape, so the caller still owns it then;
// after TRUE the group owns it and the caller must let go. The caller also opens and closes the
// undo transaction. A null pParent means that the selection supplies the parent.
BOOL CMapBranches::InsertBranchShape(CPaint* pShape, CFontTable* pFonts, CPaint* pParent)
{
    CVelmoraDoc* pDoc = m_view.GetMapDocument();
    CGroup* pGroup = m_view.GetMapPageGroup();
    CViewContext* pContext = m_view.GetMapContext();
    CDrawing* pDrawing = GetDrawing();
    if (pShape == nullptr || pDoc == nullptr || pGroup == nullptr || pContext == nullptr)
        return FALSE;
    if (pParent == nullptr)
        pParent = FindSelectedParent();
    // Checked before the parent is touched, so that a refused shape does not leave an ordinary
    // object turned into a central theme.
    if (pShape->GetControls().size() < 2 && pShape->Is2D())
        return FALSE;
    // The answer replaces pParent because the theme may be a new group wrapped around the old
    // shape. The member index below must be looked up after this, since wrapping reorders the page
    // group.
    if (pParent != nullptr && !pParent->IsMapObject()) {
        pParent = MakeCentralTheme(pParent);
        if (pParent == nullptr)
            return FALSE;
    }

    pDoc->BeginWaitCursor();
    const CDPoint target = m_view.GetMapViewCentre();

    // Drawn under its parent when the parent is a member of the page group.
    std::unique_ptr<CPaint> pOwned(pShape);
    const int nParentIndex = pParent != nullptr ? pGroup->IndexOfMember(pParent) : -1;
    pShape->SetParent(pGroup);
    pShape->SetViewContext(pContext);
    pShape->SetParentTransform(pGroup->GetLocalToPageTransform());
    if (nParentIndex >= 0)
        pGroup->InsertMember(nParentIndex, std::move(pOwned));
    else
        pGroup->AddChild(std::move(pOwned));
    pShape->AllocateID();
    pShape->SetLayer(pDrawing->GetActiveLayer());

    const std::vector<CPaint*> inserted{pShape};
    pShape->Recalculate(pContext, &inserted);
    // A drawing at another scale: the master's size is the scale's.
    if (pContext->GetDrawingScale() != 1.0) {
        pContext->BeginRecalc();
        pShape->ApplyDrawingScale();
        CTransformCells& xf = *pShape->GetTransformCells();
        for (CCell* pCell : {static_cast<CCell*>(&xf.Width), static_cast<CCell*>(&xf.Height)}) {
            pContext->QueueRecalc(pCell, pShape);
            pShape->OnCellChanged(pCell);
        }
        pContext->EndRecalc();
    }

    // The centre of the bounds is brought to the centre of the view: with x bounds 2 and 6 and a
    // target of 10, the shape moves by 10 - 4 = 6. The bounds have to be updated first, or the
    // scaling above would not be counted.
    pContext->BeginRecalc();
    pShape->ResetHandles();
    pShape->UpdateBounds();
    const CDPoint min = *pShape->GetBoundsMin();
    const CDPoint max = *pShape->GetBoundsMax();
    pShape->MoveByUndoable(target.x - (min.x + max.x) / 2, target.y - (min.y + max.y) / 2);
    if (pFonts != nullptr)
        pDoc->ImportFontMap(inserted, pFonts);
    // Its members' drawn outlines are made again where the move put them:
    // a free branch has no glue whose recalculation would do it.
    pShape->AddFlags(kUpdRelativeB | kUpdEndPointsDone | kUpdRows);
    pShape->UpdateTextLayout();
    if (CTextBlock* pText = pShape->GetTextBlock(0)) {
        CPaint* pHolder = pText->GetOwner() != nullptr ? pText->GetOwner() : pShape;
        pContext->QueueRecalc(pText->GetTextCell(), pHolder);
        pHolder->OnCellChanged(pText->GetTextCell());
    }
    // The formatting setters would otherwise add records of their own to the open step; the new
    // shape is recorded as a whole further down.
    BOOL bWas = FALSE;
    SetRecording(FALSE, bWas);
    FormatBranch(pShape, TRUE);
    SetRecording(TRUE, bWas);
    pContext->EndRecalc();

    if (pParent != nullptr) {
        if (pParent->IsMapObject()) {
            SetRecording(FALSE, bWas);
            pContext->BeginRecalc();
            CopyParentLook(pShape, pParent);
            pContext->EndRecalc();
            SetRecording(TRUE, bWas);
        }
        // A negative answer means that the parent gave no connection point. The branch then stays
        // unglued at the view's centre, and the insertion still succeeds.
        const int nPoint = pParent->AddChildConnection();
        if (nPoint >= 0) {
            pContext->BeginRecalc();
            GlueToConnection(pShape, pParent, nPoint, nullptr);
            pShape->AddFlags(kUpdControls);
            pShape->PlaceBranchEnd(pParent, 1);
            pContext->EndRecalc();
            pContext->AddConnection(pParent, pShape, 0);
            // Glued in memory as the saved map's reading glues it: the new
            // line to the parent and to its branch, and the parent's own
            // line to the child point now at its end (only found: its cells
            // stay as they are, so that Undo leaves them as they were).
            // What the lines held before is no state of the map's: it is
            // not recorded.
            SetRecording(FALSE, bWas);
            pShape->FindEndGlueAsLoaded();
            pParent->GlueFreeEndsAsLoaded();
            SetRecording(TRUE, bWas);
            pShape->UpdateLevel();
            // A text set before the insertion turns with the placed line.
            pShape->KeepTopicClear();
            // A new branch must not vanish below the displayed depth: with 2 levels shown and the
            // branch on level 3, the view is told to show 3. A value of -1 is exempt from this
            // comparison.
            const int nShown = pGroup->GetBranchLevels();
            if (nShown != -1 && pShape->GetMapLevel() > nShown)
                m_view.ShowBranchLevels(pShape->GetMapLevel());
        }
    }

    pDrawing->AddUndoRecord(UNDO_KIND_OBJECT_ADDED, pShape, 0, std::make_unique<CUndoShapeRef>(pGroup));
    pDrawing->AddUndoRecord(UNDO_KIND_NAME, nullptr, IDS_ACTION_ADD_BRANCH, nullptr);

    pContext->SetShapesChanged(1);
    pShape->UpdateBounds();
    pShape->Invalidate();
    pDoc->EndWaitCursor();
    pDoc->UpdateAllScrollBars();
    return TRUE;
}

// Moves the shape so that its first control lies on the parent's connection point, then ties the
// control there by formulas. With the point at (5, 4) and the control at (2, 1) on the page, the
// move is (3, 3). With pMoving the shape moves as part of that set. nPoint must be a valid index,
// and the formulas name the parent by its ID, which must already be allocated.
void CMapBranches::GlueToConnection(CPaint* pShape, CPaint* pParent, int nPoint,
                                    const std::vector<CPaint*>* pMoving)
{
    CShapeControl& first = *pShape->GetControls()[0];
    const CCellPoint& point = *pParent->GetConnections()[static_cast<size_t>(nPoint)];
    const CDPoint a = pParent->LocalToPage(CDPoint(point.X.GetValue(), point.Y.GetValue()));
    CDPoint c;
    pShape->GetControlOnPage(0, c);
    if (pMoving != nullptr)
        pShape->MoveWithGlue(a - c, *pMoving);
    else
        pShape->MoveByUndoable(a.x - c.x, a.y - c.y);

    pShape->WriteGlueFormula(first.X, CPaint::FormatConnectionGlue(0, pParent->ObjID(), nPoint));
    first.X.Recalculate();
    pShape->WriteGlueFormula(first.Y, CPaint::FormatConnectionGlue(1, pParent->ObjID(), nPoint));
    first.Y.Recalculate();
    // A formula that did not take: the control keeps a position by its
    // behaviour.
    if (!first.X.IsFormula())
        pShape->ApplyControlBehaviour(0, TRUE);
    if (!first.Y.IsFormula())
        pShape->ApplyControlBehaviour(0, FALSE);
    CViewContext* pContext = m_view.GetMapContext();
    // The cells are only queued here; InsertBranchShape calls this between BeginRecalc and
    // EndRecalc.
    pContext->QueueRecalc(&first.X, pShape);
    pContext->QueueRecalc(&first.Y, pShape);
    pShape->OnCellChanged(&first.X);
    pShape->OnCellChanged(&first.Y);
}

void CMapBranches::CopyParentLook(CPaint* pShape, CPaint* pParent)
{
    CopyBranchLook(*pShape, *pParent, IsSubBranchRole(pParent->GetRole()));
}

// Answers the theme, which need not be the shape passed in, so callers must go on with the
// returned pointer. A shape that already is a theme comes back unchanged and unrecorded. One with
// text keeps its identity and gets size formulas; one without text is wrapped in a group together
// with a text box. Null means that no theme could be made.
CPaint* CMapBranches::MakeCentralTheme(CPaint* pShape)
{
    if (pShape == nullptr)
        return nullptr;
    if (pShape->GetRole() == ROLE_CENTRAL_THEME)
        return pShape;
    CDrawing* pDrawing = GetDrawing();
    CViewContext* pContext = m_view.GetMapContext();
    if (pDrawing == nullptr || pContext == nullptr)
        return nullptr;

    CTextBlock* pText = pShape->GetTextBlock(0);
    if (pText == nullptr) {
        // The text box comes from the branches library: without it nothing
        // changes.
        CPaint* pMaster = FindBranchMaster(BranchMasterNames[kTextBoxRole]);
        if (pMaster == nullptr) {
            CString strMessage;
            strMessage.Format(LoadText(IDS_MISSING_MASTER), BranchMasterNames[kTextBoxRole], "Branches.tvl");
            AfxMessageBox(strMessage, MB_OK | MB_ICONEXCLAMATION);
            return nullptr;
        }
        pShape = WrapInThemeGroup(pShape, pMaster);
        if (pShape == nullptr)
            return nullptr;
    } else {
        // The text may belong to a member of the shape, so cells are recorded, compiled and queued
        // for that owner. The width follows the text, and the height follows the text as laid out
        // in Width. Only a shape that holds the text itself gets the reposition control.
        CPaint* pOwner = pText->GetOwner() != nullptr ? pText->GetOwner() : pShape;
        pOwner->RecordCellChange(&pText->TextWidth);
        pOwner->RecordCellChange(&pText->TextHeight);
        pText->TextWidth.SetAndCompileFormula("=_textwidth(thetext)", pOwner);
        pText->TextHeight.SetAndCompileFormula("=_textheight(thetext;Width)", pOwner);
        pContext->BeginRecalc();
        pContext->QueueRecalc(&pText->TextWidth, pOwner);
        pContext->QueueRecalc(&pText->TextHeight, pOwner);
        pOwner->OnCellChanged(&pText->TextWidth);
        pOwner->OnCellChanged(&pText->TextHeight);
        pContext->EndRecalc();
        if (pOwner == pShape)
            AddRepositionControl(*pShape, *pText, *pDrawing, *pContext);
    }

    // Read only now, because pShape may have become the new group, and the record must hold the
    // old role of the shape whose role changes.
    const int nOldRole = pShape->GetRole();
    pShape->SetRole(ROLE_CENTRAL_THEME);
    pDrawing->AddUndoRecord(UNDO_KIND_ROLE, pShape, nOldRole, nullptr);
    return pShape;
}

// Replaces the shape on the page by a group that holds it and a copy of the text box, and answers
// that group. The index is found and the box cloned before the page changes, so that a null answer
// leaves the drawing as it was.
CPaint* CMapBranches::WrapInThemeGroup(CPaint* pShape, CPaint* pMaster)
{
    CGroup* pGroup = dynamic_cast<CGroup*>(pShape->GetParent());
    CViewContext* pContext = m_view.GetMapContext();
    CDrawing* pDrawing = GetDrawing();
    CVelmoraDoc* pDoc = m_view.GetMapDocument();
    const int nIndex = pGroup != nullptr ? pGroup->IndexOfMember(pShape) : -1;
    std::unique_ptr<CPaint> pBox = pMaster->Clone();
    if (nIndex < 0 || !pBox)
        return nullptr;

    // The group takes the shape's place on the page and is drawn on top.
    auto pNewGroup = std::make_unique<CGroup>();
    CGroup* pTheme = pNewGroup.get();
    const CTransform outer = pGroup->GetLocalToPageTransform();
    std::unique_ptr<CPaint> pMember = pGroup->RemoveMember(nIndex);
    pTheme->SetParent(pGroup);
    pTheme->SetViewContext(pContext);
    pTheme->SetParentTransform(outer);
    pTheme->AddChild(std::move(pMember));
    pShape->SetParent(pTheme);
    pTheme->AllocateID();
    pTheme->SetLayer(pDrawing->GetActiveLayer());
    pTheme->ResetTransformFormulas();
    pGroup->AddChild(std::move(pNewGroup));
    pShape->SetParentTransform(pTheme->GetLocalToPageTransform());
    pShape->MakeRelativeToParentB();
    pShape->MakeRelativeToParentA();
    // The record needs both positions. For the shape at index 2 of five members, removal leaves
    // four and the group is appended at index 4: m_nIndex is 4 and m_Positions holds 2.
    const int nGroupIndex = pGroup->IndexOfMember(pTheme);
    auto pList = std::make_unique<CUndoListData>();
    pList->m_pParent = pGroup;
    pList->m_nIndex = nGroupIndex;
    pList->m_Positions.push_back(nIndex);
    pDrawing->AddUndoRecord(UNDO_KIND_UNGROUP, pTheme, 0, std::move(pList));

    // The text box, centred on the group's "Reposition Text" control.
    CTransformCells& xf = *pTheme->GetTransformCells();
    // A group of 4 by 2 puts the box's pin at (2, 1). The control made below starts at the same
    // place, so the box does not jump when its pin cells begin to follow the control.
    const double dHalfWidth = xf.Width.GetValue() * 0.5;
    const double dHalfHeight = xf.Height.GetValue() * 0.5;
    CPaint* pText = pBox.get();
    pText->SetParent(pTheme);
    pText->GetTransformCells()->PinX.SetValue(dHalfWidth);
    pText->GetTransformCells()->PinY.SetValue(dHalfHeight);
    pTheme->AddChild(std::move(pBox));
    pText->SetViewContext(pContext);
    pText->SetParentTransform(pTheme->GetLocalToPageTransform());
    pText->SetLayer(pDrawing->GetActiveLayer());
    pText->AllocateID();
    const std::vector<CPaint*> textList{pText};
    // The box was cloned from the branches library, so its fonts refer to that library's table and
    // have to be mapped to the document's.
    pDoc->ImportFontMap(textList, GetBranchesFontTable());
    pDrawing->AddUndoRecord(UNDO_KIND_OBJECT_ADDED, pText, 0, std::make_unique<CUndoShapeRef>(pTheme));

    const int nControl = AppendRepositionControl(*pTheme, dHalfWidth, dHalfHeight);
    CString strX, strY;
    strX.Format("Parent.Controls.X%d", nControl);
    strY.Format("Parent.Controls.Y%d", nControl);
    pText->GetTransformCells()->PinX.SetFormulaText(strX);
    pText->GetTransformCells()->PinY.SetFormulaText(strY);
    pText->Recalculate(pContext, &textList);

    pContext->BeginRecalc();
    if (CTextBlock* pBlock = pText->GetTextBlock(0)) {
        CPaint* pHolder = pBlock->GetOwner() != nullptr ? pBlock->GetOwner() : pText;
        const BYTE nCharSet = LocaleCharSet();
        pBlock->SetText(LoadText(IDS_MAIN_IDEA), nullptr, &nCharSet);
        pContext->QueueRecalc(pBlock->GetTextCell(), pHolder);
        pHolder->OnCellChanged(pBlock->GetTextCell());
    }
    pContext->EndRecalc();

    pTheme->ForEachRowReset();
    pTheme->UpdateBounds();
    pTheme->SetDblClickAction(kDblClickEditText);
    // A selection that held the shape must now hold the group, since the shape is no longer a
    // direct member of the page.
    pDoc->ReplaceInSelections(pShape, pTheme);
    pTheme->Invalidate();
    return pTheme;
}

// The mode decides where the branch goes. From the key, without Shift, a selected map object gets
// a sibling: the new branch is added to its parent branch, or to the object itself when it has
// none. Otherwise the selected shape is the parent.
void CMapBranches::AddBranch(BOOL bFromKey)
{
    CVelmoraDoc* pDoc = m_view.GetMapDocument();
    CDrawing* pDrawing = GetDrawing();
    if (pDoc == nullptr || pDrawing == nullptr || m_view.GetMapPageGroup() == nullptr)
        return;
    // Text editing ends before the selection is read and the undo transaction opened, so that it
    // does not run into the new step.
    m_view.EndMapTextEdit();
    CPaint* pParent = FindSelectedParent();
    const BOOL bShift = m_view.IsMapShiftDown();
    if (bFromKey && pParent != nullptr && pParent->IsMapObject() && !bShift) {
        if (CPaint* pUp = pParent->GetParentBranch()) {
            pParent = pUp;
            // The selection has to change along with pParent, because InsertBranchShape is called
            // without a parent and finds it from the selection again.
            m_view.ClearMapSelection();
            m_view.AddToMapSelection(pUp);
        }
    }
    const bool bMain = pParent != nullptr && !pParent->IsMapObject();
    const CFormatMap& map = pDrawing->GetFormatMap();
    // The role also serves as the index into BranchMasterNames, so the table must keep the order
    // of the role values. The topic role is used only for a parent that the insertion still has to
    // turn into a central theme; no parent at all gives the sub-topic role.
    const int nRole = bMain ? map.GetTopicRole() : map.GetSubTopicRole();
    CPaint* pMaster = FindBranchMaster(BranchMasterNames[static_cast<size_t>(nRole)]);
    if (pMaster == nullptr)
        return;
    std::unique_ptr<CPaint> pShape;
    try {
        pShape = pMaster->Clone();
    } catch (const std::bad_alloc&) {
        pShape.reset();
    }
    if (!pShape) {
        AfxMessageBox(IDS_NOT_ENOUGH_MEMORY, MB_OK);
        return;
    }
    pShape->SetRole(nRole);

    pDoc->BeginUndoTransaction();
    CPaint* pNew = pShape.get();
    if (!InsertBranchShape(pNew, GetBranchesFontTable(), nullptr)) {
        // A master the page cannot take: nothing was done.
        pDoc->CancelUndoTransaction();
        return;
    }
    // The page group owns the shape since the insertion succeeded; keeping it here as well would
    // delete it twice.
    pShape.release();
    pDoc->EndUndoTransaction();

    // In the remaining case, a command with a parent and no Shift, the parent stays selected, so
    // that repeating the command adds further children to it.
    if (bFromKey || pParent == nullptr || bShift) {
        m_view.ClearMapSelection();
        m_view.AddToMapSelection(pNew);
    }
    m_view.ScrollShapeIntoView(pNew);
    // The insertion only marked the area it changed: the views show the
    // new branch now, not at their next repaint.
    m_view.RefreshMapViews();
    m_view.BeginMapTextEdit(pNew);
}

// The first selected shape that is not a guide decides alone: an attached object in that place
// disables the command even if a possible parent follows it. With nothing selected, or only
// guides, a free branch can be added.
BOOL CMapBranches::CanAddBranch() const
{
    for (int i = 0; i < m_view.GetMapSelectionCount(); i++) {
        const CPaint* pShape = m_view.GetMapSelected(i);
        if (pShape == nullptr || IsGuide(pShape))
            continue;
        return pShape->GetRole() != ROLE_ATTACHED;
    }
    return TRUE;
}

// Only the first selected shape counts; a central theme further on in the selection does not
// enable the command.
BOOL CMapBranches::CanChangeImage() const
{
    const CPaint* pFirst = m_view.GetMapSelectionCount() > 0 ? m_view.GetMapSelected(0) : nullptr;
    return pFirst != nullptr && pFirst->GetRole() == ROLE_CENTRAL_THEME;
}
