// CMapSort: the Sort Branches command.
#include "maps/MapSort.h"

#include <memory>
#include <vector>

#include "document/Page.h"
#include "document/UndoHistory.h"
#include "document/VelmoraDoc.h"
#include "engine/render/ProgressSink.h"
#include "engine/render/UndoKinds.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/ShapeCodes.h"
#include "maps/MapArrange.h"
#include "maps/MapSortedLayout.h"
#include "maps/MapTrees.h"
#include "maps/MapUndo.h"
#include "maps/MapViewRole.h"
#include "platform/base/Exceptions.h"
#include "platform/user/MessageBox.h"
#include "resources/DocumentIds.h"
#include "resources/MapsIds.h"

// Runs a sort in two stages: SortBranches gets the options from the dialog, and Sort applies them
// to the page. Both work on the caller's options through a reference, so a confirmed choice
// outlasts this object. For each central theme Sort builds a tree already in sorted order, and
// CMapSortedLayout then moves the branches while keeping that order. One undo transaction spans
// all the themes, so a cancel at a later one also undoes those before it.
CMapSort::CMapSort(CMapViewRole& view, CSortOptions& options)
    : m_view(view)
    , m_options(options)
{
}

int CMapSort::SortBranches()
{
    m_view.EndMapTextEdit();
    // The dialog edits a copy: only OK changes what the run remembers.
    CSortOptions options = m_options;
    INT_PTR nAnswer = IDCANCEL;
    try {
        CSortBranchesDlg dlg(options);
        nAnswer = dlg.DoModal();
    } catch (CCancelException&) {
        // A cancel passes through to the caller; the handler below would report it as a lack of
        // memory.
        throw;
    } catch (...) {
        AfxMessageBox(IDS_NOT_ENOUGH_MEMORY, MB_OK);
        return 0;
    }
    if (nAnswer != IDOK)
        return 0;
    // Stored before the call, because Sort reads m_options and not the local copy.
    m_options = options;
    return Sort();
}

int CMapSort::Sort()
{
    CViewContext* pContext = m_view.GetMapContext();
    CGroup* pGroup = m_view.GetMapPageGroup();
    if (pContext == nullptr || pGroup == nullptr)
        return 0;
    std::vector<CPaint*> themes;
    for (int i = 0; i < pGroup->GetMemberCount(); i++) {
        CPaint* pShape = pGroup->GetMember(i);
        if (pShape != nullptr && pShape->GetRole() == ROLE_CENTRAL_THEME)
            themes.push_back(pShape);
    }
    if (themes.empty())
        return 0;

    map_undo::Begin(m_view);
    CString strText;
    strText.LoadString(IDS_ACTION_SORT_BRANCHES);
    strText += "...";
    // Byte 0 is the sort method, where 3 groups by priority level; a nonzero byte 2 sorts the
    // sub-levels too.
    const int nMethod = m_options.m_bytes[0];
    const bool bAllLevels = m_options.m_bytes[2] != 0;
    CMapTrees trees(m_view);
    bool bCancelled = false;
    bool bUnbuilt = false;
    int nDone = 0;
    for (CPaint* pTheme : themes) {
        // Ties go by where the branches lie about the theme: its bounds are
        // taken as it stands now, not as it was last drawn.
        pTheme->UpdateBounds();
        std::unique_ptr<CShapeTree> pTree = trees.BuildSortedMapTree(pTheme, m_options);
        if (pTree == nullptr) {
            bUnbuilt = true;
            continue;
        }
        const int nNodes = CMapTrees::GetNodeCount(pTree->GetRoot());
        // A lone node has no branches to move.
        if (nNodes <= 1)
            continue;
        CProgressSink* pProgress = m_view.CreateMapProgress();
        if (pProgress != nullptr) {
            // The stacking steps once per tip it places, so 6 nodes give a range of 0 to 5.
            pProgress->SetRange(0, nNodes - 1);
            pProgress->SetText(strText);
        }
        try {
            CMapSortedLayout(*pContext, nMethod, bAllLevels).LayoutSortedTheme(pTree->GetRoot(), pProgress);
            // Reached only when the layout ran to its end, so a cancelled theme is not counted.
            nDone++;
        } catch (CCancelException&) {
            bCancelled = true;
        }
        m_view.DestroyMapProgress(pProgress);
        if (bCancelled)
            break;
    }
    map_undo::AddValue(m_view, UNDO_KIND_NAME, IDS_ACTION_SORT_BRANCHES);
    map_undo::End(m_view);

    if (bCancelled) {
        // Taking back comes after End, once the step is closed and named.
        map_undo::TakeBack(m_view);
    } else {
        CMapArrange::ShowRearrangedMap(m_view);
    }
    if (bUnbuilt)
        AfxMessageBox(IDS_NOT_ENOUGH_MEMORY, MB_OK);
    return bCancelled ? 0 : nDone;
}
