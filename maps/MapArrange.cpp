// CMapArrange: the Arrange Map commands.
#include "maps/MapArrange.h"

#include <memory>
#include <vector>

#include "document/Page.h"
#include "document/UndoHistory.h"
#include "document/VelmoraDoc.h"
#include "engine/render/DrawingBase.h"
#include "engine/render/ProgressSink.h"
#include "engine/render/UndoKinds.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/ShapeCodes.h"
#include "maps/MapLayout.h"
#include "maps/MapTrees.h"
#include "maps/MapUndo.h"
#include "maps/MapViewRole.h"
#include "platform/base/Exceptions.h"
#include "platform/user/MessageBox.h"
#include "resources/DocumentIds.h"

namespace {

// By style: the menu command, the toolbar command and the button image
// (Left and Right show images 2 and 1).
struct StyleCommands {
    UINT nMenu;
    UINT nButton;
    int nImage;
};
// The index is the style number, so the order of rows matters: 33389 and 33297 both mean style 2,
// whose button shows image 1.
constexpr StyleCommands kStyles[] = {
    {33387, 33295, 0}, {33388, 33296, 2}, {33389, 33297, 1}, {33390, 33298, 3}, {33391, 33299, 4},
};
constexpr int kStyleCount = static_cast<int>(sizeof(kStyles) / sizeof(kStyles[0]));

}  // namespace

CMapArrange::CMapArrange(CMapViewRole& view)
    : m_view(view)
{
}

int CMapArrange::GetStyle() const
{
    const CViewContext* pContext = m_view.GetMapContext();
    return pContext != nullptr ? pContext->GetArrangeStyle() : MAP_LAYOUT_RADIAL;
}

UINT CMapArrange::GetButtonCommand(int nStyle)
{
    return nStyle >= 0 && nStyle < kStyleCount ? kStyles[nStyle].nButton : 0;
}

int CMapArrange::GetButtonImage(int nStyle)
{
    return nStyle >= 0 && nStyle < kStyleCount ? kStyles[nStyle].nImage : 0;
}

// Menu and toolbar commands lead to the same style; -1 means the command is not an arrange
// command.
int CMapArrange::StyleOfCommand(UINT nID)
{
    for (int i = 0; i < kStyleCount; i++) {
        if (kStyles[i].nMenu == nID || kStyles[i].nButton == nID)
            return i;
    }
    return -1;
}

// Lays out the selected central themes, or all those directly in the page's group when none is
// selected, as one undo step. Answers how many themes were laid out, 0 after a cancel.
int CMapArrange::ArrangeMap(int nStyle)
{
    CViewContext* pContext = m_view.GetMapContext();
    if (pContext == nullptr)
        return 0;
    m_view.EndMapTextEdit();
    // Before the transaction: the style is neither undone nor cancelled.
    pContext->SetArrangeStyle(nStyle);

    std::vector<CPaint*> themes;
    for (int i = 0; i < m_view.GetMapSelectionCount(); i++) {
        CPaint* pShape = m_view.GetMapSelected(i);
        if (pShape != nullptr && pShape->GetRole() == ROLE_CENTRAL_THEME)
            themes.push_back(pShape);
    }
    if (themes.empty()) {
        if (CGroup* pGroup = m_view.GetMapPageGroup()) {
            for (int i = 0; i < pGroup->GetMemberCount(); i++) {
                CPaint* pShape = pGroup->GetMember(i);
                if (pShape != nullptr && pShape->GetRole() == ROLE_CENTRAL_THEME)
                    themes.push_back(pShape);
            }
        }
    }
    // Leaves before a transaction is opened, though the new style stays set.
    if (themes.empty())
        return 0;

    // Taken before the transaction begins, and handed to EndWithSelection when it closes.
    const std::vector<CPaint*> selected = map_undo::Selection(m_view);
    map_undo::Begin(m_view);
    CString strText;
    strText.LoadString(IDS_ACTION_ARRANGE_MAP);
    strText += "...";
    CMapTrees trees(m_view);
    bool bCancelled = false;
    bool bUnbuilt = false;
    int nDone = 0;
    for (CPaint* pTheme : themes) {
        std::unique_ptr<CShapeTree> pTree = trees.BuildMapTree(pTheme);
        // One theme without a tree does not stop the others; the message waits until the
        // transaction is closed.
        if (pTree == nullptr) {
            bUnbuilt = true;
            continue;
        }
        const int nNodes = CMapTrees::GetNodeCount(pTree->GetRoot());
        // A theme with no other node has nothing to arrange, so it is skipped and not counted.
        if (nNodes <= 1)
            continue;
        CProgressSink* pProgress = m_view.CreateMapProgress();
        if (pProgress != nullptr) {
            // The theme's own node is left out of the range: a tree of 6 nodes runs from 0 to 5.
            pProgress->SetRange(0, nNodes - 1);
            pProgress->SetText(strText);
        }
        // The layout reports a cancel by throwing. Catching it here lets the progress display be
        // destroyed and the transaction be closed before the function returns.
        try {
            CMapLayout(*pContext).LayoutTheme(pTree->GetRoot(), pProgress);
            nDone++;
        } catch (CCancelException&) {
            bCancelled = true;
        }
        m_view.DestroyMapProgress(pProgress);
        if (bCancelled)
            break;
    }
    map_undo::AddValue(m_view, UNDO_KIND_NAME, IDS_ACTION_ARRANGE_MAP);
    map_undo::EndWithSelection(m_view, selected);

    if (bCancelled) {
        // The step must already be closed here, as it is taken back whole: a cancel in the third
        // theme also undoes the first two, hence the result 0.
        map_undo::TakeBack(m_view);
    } else {
        CMapArrange::ShowRearrangedMap(m_view);
    }
    if (bUnbuilt)
        AfxMessageBox(IDS_NOT_ENOUGH_MEMORY, MB_OK);
    return bCancelled ? 0 : nDone;
}

// Static and given its view, so it relies on no CMapArrange object. The context, page and document
// are each optional, while the refresh and the change to the entire map happen regardless, after
// the page and scroll bars are updated.
void CMapArrange::ShowRearrangedMap(CMapViewRole& view)
{
    if (CViewContext* pContext = view.GetMapContext()) {
        pContext->SetShapesChanged(1);
        if (CPage* pPage = dynamic_cast<CPage*>(pContext->GetPage()))
            pPage->UpdateChanged();
    }
    if (CVelmoraDoc* pDoc = view.GetMapDocument())
        pDoc->UpdateAllScrollBars();
    view.RefreshMapViews();
    view.ViewEntireMap();
}
