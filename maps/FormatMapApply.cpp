// A format map applied to the page or the selection: the drawing takes the
// map (its former one recorded first), every branch takes the values that
// changed and, when its kind's form changed, the new form; a branch whose
// topic then reaches another moves clear, in the same step.
#include "maps/FormatMapApply.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "document/Drawing.h"
#include "document/FormatMap.h"
#include "document/Page.h"
#include "document/UndoHistory.h"
#include "document/UndoPayloads.h"
#include "document/UndoRecord.h"
#include "document/VelmoraDoc.h"
#include "engine/render/ProgressSink.h"
#include "engine/render/UndoKinds.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Paint.h"
#include "maps/BranchForm.h"
#include "maps/MapBranchLook.h"
#include "maps/MapBranches.h"
#include "maps/MapUndo.h"
#include "maps/MapViewRole.h"
#include "platform/base/Exceptions.h"
#include "resources/DocumentIds.h"

namespace format_map {

namespace {

// The objects the run walks: the selection's, or the page's top level.
std::vector<CPaint*> ObjectsToFormat(CMapViewRole& view, BOOL bSelectionOnly)
{
    std::vector<CPaint*> objects;
    if (bSelectionOnly) {
        for (int i = 0; i < view.GetMapSelectionCount(); ++i) {
            if (CPaint* pShape = view.GetMapSelected(i))
                objects.push_back(pShape);
        }
        return objects;
    }
    if (CGroup* pGroup = view.GetMapPageGroup()) {
        for (int i = 0; i < pGroup->GetMemberCount(); ++i) {
            if (CPaint* pShape = pGroup->GetMember(i))
                objects.push_back(pShape);
        }
    }
    return objects;
}

// Whether an earlier step took the object off its group (a form change
// replaces the branch it changes).
bool IsStillPlaced(const CPaint* pShape)
{
    const CGroup* pGroup = dynamic_cast<const CGroup*>(pShape->GetParent());
    return pGroup == nullptr || pGroup->IndexOfMember(pShape) >= 0;
}

// One object: the shown levels raised to reach it, then the changed values
// and, when its kind's form changed, the form. Answers the shape that
// stands in its place.
CPaint* FormatObject(CMapViewRole& view, CMapBranches& branches, CBranchForm& forms, const CFormatMap& map,
                     CPaint* pShape)
{
    CGroup* pPageGroup = view.GetMapPageGroup();
    if (pPageGroup != nullptr) {
        const int nShown = pPageGroup->GetBranchLevels();
        if (nShown != -1 && nShown < pShape->GetMapLevel())
            view.ShowBranchLevels(pShape->GetMapLevel());
    }
    const int nRole = pShape->GetRole();
    const bool bMain = IsMainBranchRole(nRole);
    if (!bMain && !IsSubBranchRole(nRole))
        return pShape;
    branches.FormatBranch(pShape, FALSE);
    const CFormatInt& form = bMain ? map.topic_shape : map.sub_shape;
    if (!form.IsChanged())
        return pShape;
    CPaint* pNew = forms.ChangeBranchForm(pShape, bMain ? map.GetTopicRole() : map.GetSubTopicRole());
    return pNew != nullptr ? pNew : pShape;
}

// A form larger than the one it replaced may reach the central theme or a
// neighbour where the branch stands: such a branch moves clear, main
// branches first, since their sub-branches move with them. The others stay
// where the user put them.
void KeepTopicsClear(const std::vector<CPaint*>& objects)
{
    std::vector<CPaint*> branches;
    for (CPaint* pShape : objects)
        if (IsStillPlaced(pShape)
            && (IsMainBranchRole(pShape->GetRole()) || IsSubBranchRole(pShape->GetRole())))
            branches.push_back(pShape);
    std::stable_sort(branches.begin(), branches.end(),
                     [](const CPaint* a, const CPaint* b) { return a->GetMapLevel() < b->GetMapLevel(); });
    for (CPaint* pBranch : branches)
        if (!pBranch->IsTopicClear())
            pBranch->KeepTopicClear();
}

}  // namespace

void ApplyFormatMap(CMapViewRole& view, const CFormatMap& map, BOOL bSelectionOnly)
{
    CVelmoraDoc* pDoc = view.GetMapDocument();
    CDrawing* pDrawing = pDoc != nullptr ? pDoc->GetDrawing() : nullptr;
    if (pDrawing == nullptr)
        return;
    CFormatMap& drawingMap = pDrawing->GetFormatMap();
    CGroup* pPageGroup = view.GetMapPageGroup();
    const int nLevelsBefore = pPageGroup != nullptr ? pPageGroup->GetBranchLevels() : -1;

    pDoc->BeginWaitCursor();
    const std::vector<CPaint*> selected = map_undo::Selection(view);
    map_undo::Begin(view);
    // Undo puts the former map back, flags included.
    map_undo::Add(view,
                  std::make_unique<CUndoRecord>(UNDO_KIND_FORMAT_MAP, nullptr,
                                                std::make_unique<CUndoFormatMapData>(drawingMap)));
    drawingMap.Assign(map);

    std::vector<CPaint*> objects = ObjectsToFormat(view, bSelectionOnly);
    CProgressSink* pProgress = view.CreateMapProgress();
    if (pProgress != nullptr) {
        CString strText;
        strText.LoadString(IDS_ACTION_FORMAT_MAP);
        pProgress->SetRange(0, static_cast<int>(objects.size()));
        pProgress->SetText(strText);
    }
    CMapBranches branches(view);
    // One for the run, so that the masters it missed are named once.
    CBranchForm forms(view);
    bool bCancelled = false;
    try {
        for (CPaint*& pShape : objects) {
            if (IsStillPlaced(pShape))
                pShape = FormatObject(view, branches, forms, drawingMap, pShape);
            if (pProgress != nullptr)
                pProgress->StepIt();
        }
        KeepTopicsClear(objects);
    } catch (CCancelException&) {
        bCancelled = true;
        view.DestroyMapProgress(pProgress);
        pProgress = nullptr;
    }
    drawingMap.ClearChanged();
    map_undo::EndWithSelection(view, selected);
    pDoc->EndWaitCursor();

    if (bCancelled) {
        // Taken back whole, the drawing's map too, with nothing to redo.
        map_undo::TakeBack(view);
        if (pPageGroup != nullptr && pPageGroup->GetBranchLevels() != nLevelsBefore)
            view.ShowBranchLevels(nLevelsBefore);
        throw CCancelException();
    }
    if (CViewContext* pContext = view.GetMapContext()) {
        pContext->SetShapesChanged(1);
        if (CPage* pPage = dynamic_cast<CPage*>(pContext->GetPage()))
            pPage->UpdateChanged();
    }
    pDoc->UpdateAllScrollBars();
    view.RefreshMapViews();
    view.DestroyMapProgress(pProgress);
    forms.ReportMissingMasters();
}

}  // namespace format_map
