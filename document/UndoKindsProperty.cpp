// The property kinds, each applied and inverted side by side: the shape's row
// lists (connection points, controls, variables, actions), protection locks
// and behaviour switches, the double-click action, line, fill and shadow
// formats, cells, controls' behaviour, flag and comment, hyperlinks and
// information texts; and their part of the table of kinds. Every step acts on
// the record's object, which is never null here.
#include "document/DocumentBase.h"
#include "document/UndoKindTable.h"
#include "document/UndoPayloads.h"
#include "document/UndoStep.h"
#include "engine/cells/CellSnapshot.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/ShapeUndoData.h"
#include "resources/DocumentIds.h"

bool IsFormatValueAccepted(int nKind, int nValue)
{
    auto upTo = [nValue](int nMax) { return nValue >= 0 && nValue <= nMax; };
    switch (nKind) {
    case UNDO_KIND_LINE_PATTERN:
        return upTo(16);
    case UNDO_KIND_LINE_WEIGHT:
        return upTo(500);
    case UNDO_KIND_LINE_BEGIN:
    case UNDO_KIND_LINE_END:
        return upTo(60);
    case UNDO_KIND_LINE_END_SIZE:
        return upTo(4);
    case UNDO_KIND_LINE_COLOR:
    case UNDO_KIND_SHADOW_COLOR:
    case UNDO_KIND_SHADOW_PAT_COLOR:
    case UNDO_KIND_FILL_PAT_COLOR:
    case UNDO_KIND_FILL_COLOR:
        return upTo(255);
    case UNDO_KIND_SHADOW_PATTERN:
    case UNDO_KIND_FILL_PATTERN:
        // The drawing engine's patterns and the five gradients.
        return upTo(38) || (nValue >= 50 && nValue <= 54);
    default:
        return false;
    }
}

namespace {

using Step = CUndoApplyStep;
using Back = CUndoInverseStep;
using RecordPtr = std::unique_ptr<CUndoRecord>;

// The kinds of the views' picked points that name connection points and
// controls.
constexpr int kPickedConnectionPoints = 8;
constexpr int kPickedControls = 9;

// --- Kinds 28 to 35: an element of one of the shape's lists put back at
// its index (the even kinds), or taken out into the inverse being built (the
// odd ones). The element taken out is still in its list while the inverse is
// made; the removal hands it over.

// Puts an element removed from a shape's list into the entry of the inverse
// being built, which owns it from then on; without one it is deleted.
template <class TElement>
void HandElement(const Step& step, std::unique_ptr<TElement> pElement)
{
    if (!pElement)
        return;
    if (auto* pEntry = step.InversePayload<CUndoListEntry<TElement>>())
        if (!pEntry->m_pElement)
            pEntry->m_pElement = std::move(pElement);
}

// The inverse of a removal: the element at its index taken out again.
template <class TEntry, int nAddedKind>
RecordPtr InverseRemoved(const Back& back)
{
    const TEntry* pEntry = back.Payload<TEntry>();
    return pEntry != nullptr ? Back::MakeValue(nAddedKind, back.Object(), pEntry->m_nIndex) : nullptr;
}

// The inverse of an addition: an empty entry that the removal fills.
template <class TEntry, int nRemovedKind>
RecordPtr InverseAdded(const Back& back)
{
    return Back::Make(nRemovedKind, back.Object(), std::make_unique<TEntry>(nullptr, back.Value()));
}

int ApplyConnectionRemoved(Step& step)
{
    auto* pEntry = step.Payload<CUndoConnectionEntry>();
    if (pEntry == nullptr || !pEntry->m_pElement)
        return 0;
    const int nIndex = pEntry->m_nIndex;
    step.Object()->InsertConnectionPointAt(pEntry->m_pElement, nIndex);
    step.Select();
    // Picked when it was deleted: picked again, the later picks renumbered.
    if (step.Selecting())
        step.Document().InsertPickedPointInViews(CHandleTriple{-1, -1, nIndex}, step.Object(),
                                                 kPickedConnectionPoints, TRUE);
    return 1;
}

int ApplyConnectionAdded(Step& step)
{
    // Outside Undo and Redo (no select) the point is deleted; within them
    // the inverse keeps it.
    const size_t nBefore = step.Object()->GetConnections().size();
    HandElement(step, step.Object()->RemoveConnectionPointAt(step.Value(), step.Selecting() ? 0 : 1));
    if (step.Object()->GetConnections().size() < nBefore)
        step.Document().RemovePickedPointInViews(step.Value(), step.Object(), kPickedConnectionPoints);
    step.Select();
    return 1;
}

int ApplyControlRemoved(Step& step)
{
    auto* pEntry = step.Payload<CUndoControlEntry>();
    if (pEntry == nullptr || !pEntry->m_pElement)
        return 0;
    step.Object()->InsertControlAt(pEntry->m_pElement, pEntry->m_nIndex);
    step.Select();
    return 1;
}

int ApplyControlAdded(Step& step)
{
    const size_t nBefore = step.Object()->GetControls().size();
    HandElement(step, step.Object()->RemoveControlAt(step.Value()));
    if (step.Object()->GetControls().size() < nBefore)
        step.Document().RemovePickedPointInViews(step.Value(), step.Object(), kPickedControls);
    return 1;
}

int ApplyVariableRemoved(Step& step)
{
    auto* pEntry = step.Payload<CUndoVariableEntry>();
    if (pEntry == nullptr || !pEntry->m_pElement)
        return 0;
    return step.Object()->InsertVariableAt(pEntry->m_pElement, pEntry->m_nIndex);
}

int ApplyVariableAdded(Step& step)
{
    std::unique_ptr<CShapeVariable> pRemoved = step.Object()->RemoveVariableAt(step.Value());
    if (!pRemoved)
        return 0;
    HandElement(step, std::move(pRemoved));
    return 1;
}

int ApplyActionRemoved(Step& step)
{
    auto* pEntry = step.Payload<CUndoActionEntry>();
    if (pEntry == nullptr || !pEntry->m_pElement)
        return 0;
    return step.Object()->InsertActionAt(pEntry->m_pElement, pEntry->m_nIndex);
}

int ApplyActionAdded(Step& step)
{
    std::unique_ptr<CShapeAction> pRemoved = step.Object()->RemoveActionAt(step.Value());
    if (!pRemoved)
        return 0;
    HandElement(step, std::move(pRemoved));
    return 1;
}

// --- Kind 36: an action was run; its record only selects the shape.

int ApplyActionRun(Step& step)
{
    step.Select();
    return 1;
}

RecordPtr InverseActionRun(const Back& back)
{
    return back.Same();
}

// --- Kinds 51 to 65, 67 and 119: protection locks and behaviour switches,
// the value in place the state to set (0 clears, anything else sets). The
// inverse holds the state as it is now.

// A lock that limits the handles: the selections drop the handles it now
// forbids.
template <void (CPaint::*SetLock)(BOOL)>
int ApplyHandleLock(Step& step)
{
    (step.Object()->*SetLock)(step.Value() != 0 ? TRUE : FALSE);
    step.Document().RecheckHandlesInViews(step.Object());
    return 1;
}

// A lock that the handles do not show.
template <void (CPaint::*SetLock)(BOOL)>
int ApplyLock(Step& step)
{
    (step.Object()->*SetLock)(step.Value() != 0 ? TRUE : FALSE);
    return 1;
}

// A behaviour switch: the shape is selected.
template <void (CPaint::*SetSwitch)(BOOL)>
int ApplySwitch(Step& step)
{
    (step.Object()->*SetSwitch)(step.Value() != 0 ? TRUE : FALSE);
    step.Select();
    return 1;
}

int ApplyResizeBehaviour(Step& step)
{
    step.Object()->SetResizeBehaviour(step.Value());
    step.Select();
    return 1;
}

int Apply2D(Step& step)
{
    step.Object()->Set2D(step.Value() != 0 ? 1 : 0);
    step.Select();
    return 1;
}

template <int (CPaint::*GetState)() const>
RecordPtr InverseState(const Back& back)
{
    return back.SameValue((back.Object()->*GetState)());
}

// --- Kind 68: the double-click action and its target.

int ApplyDblClick(Step& step)
{
    const CUndoInts* pPair = step.Payload<CUndoInts>();
    return pPair != nullptr ? step.Object()->ApplyActionRecord(pPair->m_n1, pPair->m_n2) : 0;
}

RecordPtr InverseDblClick(const Back& back)
{
    CPaint* pObject = back.Object();
    return back.Same(std::make_unique<CUndoInts>(pObject->GetDblClickAction(), pObject->GetDblClickTarget()));
}

// --- Kinds 69 to 80: line, fill and shadow formats through the shape's
// undoable setters; a value outside the kind's accepted range changes
// nothing. The inverse holds the format's value now.

template <int (CPaint::*SetFormat)(int)>
int ApplyFormat(Step& step)
{
    if (!IsFormatValueAccepted(step.Record().GetKind(), step.Value()))
        return 0;
    (step.Object()->*SetFormat)(step.Value());
    return 1;
}

template <auto CLineFormat::*Field>
RecordPtr InverseLine(const Back& back)
{
    return back.SameValue(back.Object()->GetLineFormat()->*Field);
}

template <auto CFillRecord::*Field>
RecordPtr InverseFill(const Back& back)
{
    return back.SameValue(back.Object()->GetFillRecord()->*Field);
}

RecordPtr InverseFillColor(const Back& back)
{
    return back.SameValue(back.Object()->GetFillRecord()->FillColor.GetValue());
}

// --- Kind 106: a cell's saved value or formula.

int ApplyCell(Step& step)
{
    const CCellSnapshot* pSnapshot = step.Record().GetSnapshot();
    return pSnapshot != nullptr ? step.Object()->RestoreCellSnapshot(*pSnapshot) : 0;
}

RecordPtr InverseCell(const Back& back)
{
    const CCellSnapshot* pSaved = back.Record().GetSnapshot();
    if (pSaved == nullptr)
        return nullptr;
    auto pInverse = back.Same();
    pInverse->SetSnapshot(MakeCellSnapshot(pSaved->GetCell(), pSaved->m_bReserved));
    return pInverse;
}

// --- Kinds 108 to 111: a control's X and Y behaviours, its glue flag and
// its comment, the control named by its index.

// The control at the index, or null outside the list.
CShapeControl* ControlAt(CPaint* pShape, int nIndex)
{
    CShapeControlList& controls = pShape->GetControls();
    if (nIndex < 0 || nIndex >= static_cast<int>(controls.size()))
        return nullptr;
    return controls[static_cast<size_t>(nIndex)].get();
}

int ApplyControlBehaviour(Step& step)
{
    const CUndoInts* pPair = step.Payload<CUndoInts>();
    if (pPair == nullptr || ControlAt(step.Object(), pPair->m_n1) == nullptr)
        return 0;
    step.Object()->SetControlBehaviour(pPair->m_n1, pPair->m_n2,
                                       step.Kind() == UNDO_KIND_CONTROL_Y_BEHAVIOUR);
    return 1;
}

int ApplyControlFlag(Step& step)
{
    const CUndoInts* pPair = step.Payload<CUndoInts>();
    CShapeControl* pControl = pPair != nullptr ? ControlAt(step.Object(), pPair->m_n1) : nullptr;
    if (pControl == nullptr)
        return 0;
    pControl->m_nFlag = static_cast<BYTE>(pPair->m_n2 & 0xFF);
    return 1;
}

RecordPtr InverseControlValue(const Back& back)
{
    const CUndoInts* pPair = back.Payload<CUndoInts>();
    const CShapeControl* pControl = pPair != nullptr ? ControlAt(back.Object(), pPair->m_n1) : nullptr;
    if (pControl == nullptr)
        return nullptr;
    const int nKind = back.Kind();
    const int nNow = nKind == UNDO_KIND_CONTROL_X_BEHAVIOUR ? pControl->XBehaviour.GetValue()
        : nKind == UNDO_KIND_CONTROL_Y_BEHAVIOUR            ? pControl->YBehaviour.GetValue()
                                                            : pControl->m_nFlag;
    return back.Same(std::make_unique<CUndoInts>(pPair->m_n1, nNow));
}

int ApplyControlComment(Step& step)
{
    const CUndoIndexedText* pText = step.Payload<CUndoIndexedText>();
    CShapeControl* pControl = pText != nullptr ? ControlAt(step.Object(), pText->m_nIndex) : nullptr;
    if (pControl == nullptr)
        return 0;
    pControl->m_strComment = pText->m_strText;
    return 1;
}

RecordPtr InverseControlComment(const Back& back)
{
    const CUndoIndexedText* pText = back.Payload<CUndoIndexedText>();
    const CShapeControl* pControl = pText != nullptr ? ControlAt(back.Object(), pText->m_nIndex) : nullptr;
    if (pControl == nullptr)
        return nullptr;
    auto pNow = std::make_unique<CUndoIndexedText>();
    pNow->m_nIndex = pText->m_nIndex;
    pNow->m_strText = pControl->m_strComment;
    return back.Same(std::move(pNow));
}

// --- Kinds 121 and 122: the hyperlink removed or edited. The records swap:
// the object takes the record's hyperlink, the inverse the one the object
// held (deleted outside Undo and Redo).

int ApplyHyperlink(Step& step)
{
    auto* pData = step.Payload<CUndoHyperlinkData>();
    if (pData == nullptr)
        return 0;
    std::unique_ptr<CHyperlink> pOld = step.Object()->ReplaceHyperlink(std::move(pData->m_pLink));
    if (auto* pInverse = step.InversePayload<CUndoHyperlinkData>())
        pInverse->m_pLink = std::move(pOld);
    return 1;
}

RecordPtr InverseHyperlink(const Back& back)
{
    // Applying the record hands the object's present hyperlink over.
    return back.Same(std::make_unique<CUndoHyperlinkData>());
}

// --- Kind 125: the shape's name and note.

int ApplyInfoTexts(Step& step)
{
    const CUndoTextPair* pPair = step.Payload<CUndoTextPair>();
    if (pPair == nullptr)
        return 0;
    step.Object()->SetName(pPair->m_strName);
    step.Object()->SetDesc(pPair->m_strNote);
    step.Select();
    return 1;
}

RecordPtr InverseInfoTexts(const Back& back)
{
    return back.Same(std::make_unique<CUndoTextPair>(back.Object()->GetName(), back.Object()->GetDesc()));
}

using R = UndoNameRule;
using P = CPaint;
using L = CLineFormat;
using FR = CFillRecord;
constexpr CUndoName kConnect = Named(IDS_ACTION_ADD_CONNECT, R::IfBelow2, 1);
constexpr CUndoName kProtection = Named(IDS_ACTION_PROTECTION, R::Set, 2);
constexpr CUndoName kBehaviour = Named(IDS_ACTION_BEHAVIOUR, R::Set, 2);
constexpr CUndoName kLineProperties = Named(IDS_ACTION_LINE_PROPERTIES, R::Set, 2);
constexpr CUndoName kFillStyle = Named(IDS_ACTION_FILL_STYLE, R::IfBelow2, 1);
constexpr CUndoName kFillProperties = Named(IDS_ACTION_FILL_PROPERTIES, R::Set, 2);
constexpr CUndoName kSetFormula = Named(IDS_ACTION_SET_FORMULA, R::IfBelow2, 1);

}  // namespace

std::span<const CUndoKindEntry> PropertyUndoKinds()
{
    constexpr UndoFamily F = UndoFamily::Property;
    static constexpr CUndoKindEntry kProperty[] = {
        {UNDO_KIND_CONNECTION_REMOVED, F, ApplyConnectionRemoved,
         InverseRemoved<CUndoConnectionEntry, UNDO_KIND_CONNECTION_ADDED>, kConnect},
        {UNDO_KIND_CONNECTION_ADDED, F, ApplyConnectionAdded,
         InverseAdded<CUndoConnectionEntry, UNDO_KIND_CONNECTION_REMOVED>, kConnect},
        {UNDO_KIND_CONTROL_REMOVED, F, ApplyControlRemoved,
         InverseRemoved<CUndoControlEntry, UNDO_KIND_CONTROL_ADDED>,
         Paired(IDS_ACTION_REMOVE_CONTROL, IDS_ACTION_ADD_CONTROL, R::IfBelow2, 1)},
        {UNDO_KIND_CONTROL_ADDED, F, ApplyControlAdded,
         InverseAdded<CUndoControlEntry, UNDO_KIND_CONTROL_REMOVED>,
         Paired(IDS_ACTION_ADD_CONTROL, IDS_ACTION_REMOVE_CONTROL, R::IfBelow2, 1)},
        {UNDO_KIND_VARIABLE_REMOVED, F, ApplyVariableRemoved,
         InverseRemoved<CUndoVariableEntry, UNDO_KIND_VARIABLE_ADDED>,
         Paired(IDS_ACTION_REMOVE_VARIABLE, IDS_ACTION_ADD_VARIABLE, R::IfBelow2, 1)},
        {UNDO_KIND_VARIABLE_ADDED, F, ApplyVariableAdded,
         InverseAdded<CUndoVariableEntry, UNDO_KIND_VARIABLE_REMOVED>,
         Paired(IDS_ACTION_ADD_VARIABLE, IDS_ACTION_REMOVE_VARIABLE, R::IfBelow2, 1)},
        {UNDO_KIND_ACTION_REMOVED, F, ApplyActionRemoved,
         InverseRemoved<CUndoActionEntry, UNDO_KIND_ACTION_ADDED>,
         Paired(IDS_ACTION_REMOVE_ACTION, IDS_ACTION_ADD_ACTION, R::IfBelow2, 1)},
        {UNDO_KIND_ACTION_ADDED, F, ApplyActionAdded,
         InverseAdded<CUndoActionEntry, UNDO_KIND_ACTION_REMOVED>,
         Paired(IDS_ACTION_ADD_ACTION, IDS_ACTION_REMOVE_ACTION, R::IfBelow2, 1)},
        {UNDO_KIND_ACTION_RUN, F, ApplyActionRun, InverseActionRun, Named(IDS_ACTION_ACTION, R::Set, 2)},
        // Protection locks.
        {UNDO_KIND_LOCK_BEGIN, F, ApplyHandleLock<&P::SetLockBegin>, InverseState<&P::GetLockBegin>,
         kProtection},
        {UNDO_KIND_LOCK_DELETE, F, ApplyLock<&P::SetLockDelete>, InverseState<&P::GetLockDelete>,
         kProtection},
        {UNDO_KIND_LOCK_END, F, ApplyHandleLock<&P::SetLockEnd>, InverseState<&P::GetLockEnd>, kProtection},
        {UNDO_KIND_LOCK_HEIGHT, F, ApplyHandleLock<&P::SetLockHeight>, InverseState<&P::GetLockHeight>,
         kProtection},
        {UNDO_KIND_LOCK_ASPECT, F, ApplyHandleLock<&P::SetLockAspect>, InverseState<&P::GetLockAspect>,
         kProtection},
        {UNDO_KIND_LOCK_ROTATE, F, ApplyHandleLock<&P::SetLockRotate>, InverseState<&P::GetLockRotate>,
         kProtection},
        {UNDO_KIND_LOCK_WIDTH, F, ApplyHandleLock<&P::SetLockWidth>, InverseState<&P::GetLockWidth>,
         kProtection},
        {UNDO_KIND_LOCK_MOVE_X, F, ApplyLock<&P::SetLockMoveX>, InverseState<&P::GetLockMoveX>, kProtection},
        {UNDO_KIND_LOCK_MOVE_Y, F, ApplyLock<&P::SetLockMoveY>, InverseState<&P::GetLockMoveY>, kProtection},
        {UNDO_KIND_LOCK_VERTEX, F, ApplyHandleLock<&P::SetLockVertex>, InverseState<&P::IsVertexLocked>,
         kProtection},
        {UNDO_KIND_LOCK_CALC_WH, F, ApplyLock<&P::SetLockCalcWH>, InverseState<&P::GetLockCalcWH>,
         kProtection},
        // Behaviour switches.
        {UNDO_KIND_SHOW_ALIGN_BOX, F, ApplySwitch<&P::SetShowAlignBox>, InverseState<&P::GetShowAlignBox>,
         kBehaviour},
        {UNDO_KIND_SHOW_CONTROL_HANDLES, F, ApplySwitch<&P::SetShowControlHandles>,
         InverseState<&P::GetShowControlHandles>, kBehaviour},
        {UNDO_KIND_SHOW_SHAPE_HANDLES, F, ApplySwitch<&P::SetShowShapeHandles>,
         InverseState<&P::GetShowShapeHandles>, kBehaviour},
        {UNDO_KIND_RESIZE_BEHAVIOUR, F, ApplyResizeBehaviour, InverseState<&P::GetResizeBehaviour>,
         kBehaviour},
        {UNDO_KIND_2D, F, Apply2D, InverseState<&P::Is2D>, kBehaviour},
        {UNDO_KIND_NON_PRINTING, F, ApplySwitch<&P::SetNonPrinting>, InverseState<&P::GetNonPrinting>,
         kBehaviour},
        {UNDO_KIND_DBL_CLICK, F, ApplyDblClick, InverseDblClick, Named(IDS_ACTION_DOUBLE_CLICK, R::Set, 1)},
        // Line, fill and shadow formats.
        {UNDO_KIND_LINE_PATTERN, F, ApplyFormat<&P::SetLinePatternUndoable>, InverseLine<&L::LinePattern>,
         Named(IDS_ACTION_LINE_STYLE, R::IfBelow2, 1)},
        {UNDO_KIND_LINE_WEIGHT, F, ApplyFormat<&P::SetLineWeightUndoable>, InverseLine<&L::LineWeight>,
         kLineProperties},
        {UNDO_KIND_LINE_COLOR, F, ApplyFormat<&P::SetLineColorUndoable>, InverseLine<&L::LineColor>,
         kLineProperties},
        {UNDO_KIND_LINE_BEGIN, F, ApplyFormat<&P::SetLineBeginUndoable>, InverseLine<&L::LineBegin>,
         kLineProperties},
        {UNDO_KIND_LINE_END, F, ApplyFormat<&P::SetLineEndUndoable>, InverseLine<&L::LineEnd>,
         kLineProperties},
        {UNDO_KIND_LINE_END_SIZE, F, ApplyFormat<&P::SetLineEndSizeUndoable>, InverseLine<&L::LineEndSize>,
         kLineProperties},
        {UNDO_KIND_SHADOW_PATTERN, F, ApplyFormat<&P::SetShadowPatternUndoable>,
         InverseFill<&FR::ShadowPattern>, kFillStyle},
        {UNDO_KIND_SHADOW_COLOR, F, ApplyFormat<&P::SetShadowColorUndoable>, InverseFill<&FR::ShadowColor>,
         kFillProperties},
        {UNDO_KIND_SHADOW_PAT_COLOR, F, ApplyFormat<&P::SetShadowPatColorUndoable>,
         InverseFill<&FR::ShadowPatColor>, kFillProperties},
        {UNDO_KIND_FILL_PAT_COLOR, F, ApplyFormat<&P::SetFillPatColorUndoable>,
         InverseFill<&FR::FillPatColor>, kFillProperties},
        {UNDO_KIND_FILL_PATTERN, F, ApplyFormat<&P::SetFillPatternUndoable>, InverseFill<&FR::FillPattern>,
         kFillStyle},
        {UNDO_KIND_FILL_COLOR, F, ApplyFormat<&P::SetFillColorUndoable>, InverseFillColor, kFillProperties},
        // Cells and controls.
        {UNDO_KIND_CELL, F, ApplyCell, InverseCell, kSetFormula},
        {UNDO_KIND_CONTROL_X_BEHAVIOUR, F, ApplyControlBehaviour, InverseControlValue, kSetFormula},
        {UNDO_KIND_CONTROL_Y_BEHAVIOUR, F, ApplyControlBehaviour, InverseControlValue, kSetFormula},
        {UNDO_KIND_CONTROL_FLAG, F, ApplyControlFlag, InverseControlValue, kSetFormula},
        {UNDO_KIND_CONTROL_COMMENT, F, ApplyControlComment, InverseControlComment, kSetFormula},
        // Hyperlinks and information texts.
        {UNDO_KIND_HYPERLINK_REMOVED, F, ApplyHyperlink, InverseHyperlink,
         Named(IDS_ACTION_REMOVE_HYPERLINK, R::Set, 2)},
        {UNDO_KIND_HYPERLINK_EDITED, F, ApplyHyperlink, InverseHyperlink,
         Named(IDS_ACTION_EDIT_HYPERLINK, R::Set, 2)},
        {UNDO_KIND_INFO_TEXTS, F, ApplyInfoTexts, InverseInfoTexts,
         Named(IDS_ACTION_EDIT_INFORMATION, R::Set, 1)},
    };
    return kProperty;
}
