// The commands of the view's own core: the hyperlink commands, the palette
// buttons' drop-down commands, the Page Breaks check, Esc while active in
// place, Copy Object, the format maps and the branch levels.
// Most forward to their workers; what is decided here is where each goes
// and when it is enabled or checked.
#include <memory>
#include <new>

#include "document/Drawing.h"
#include "document/FormatMap.h"
#include "document/VelmSrvrItem.h"
#include "document/VelmoraDoc.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Paint.h"
#include "maps/BranchLevels.h"
#include "maps/FormatMapList.h"
#include "platform/base/Exceptions.h"
#include "platform/mfc/CmdUI.h"
#include "platform/mfc/WinApp.h"
#include "platform/ole/Clipboard.h"
#include "platform/ole/OleException.h"
#include "platform/user/MessageBox.h"
#include "resources/DocumentIds.h"
#include "resources/ViewIds.h"
#include "view/LinkServices.h"
#include "view/VelmoraView.h"

namespace {

// The format-map commands: map n is command kFirstFormatMap + n.
constexpr UINT kFirstFormatMap = 34830;
// DeselectAllInViews' filter of the branch-levels command.
constexpr int kDeselectForLevels = -4;

// The format map the drawing uses: its name, "Default" when it has none.
CString DrawingFormatMapName(const CFormatMap& map)
{
    if (!map.GetName().IsEmpty())
        return map.GetName();
    CString strDefault;
    strDefault.LoadString(IDS_THEME_DEFAULT);
    return strDefault;
}

}  // namespace

CPaint* CVelmoraView::GetFirstNonGuideSubject() const
{
    int nFirst = -1;
    if (CountSelectedNonGuides(&nFirst) == 0 || nFirst < 0)
        return nullptr;
    const CSelItem& item = *m_selection[static_cast<size_t>(nFirst)];
    return item.m_pSubShape != nullptr ? item.m_pSubShape : item.m_pShape;
}

void CVelmoraView::OnOpenHyperlink()
{
    OpenHyperlink(nullptr);
}

void CVelmoraView::OnUpdateOpenHyperlink(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(CountSelectedNonGuides() > 0);
}

void CVelmoraView::OnUpdateRemoveHyperlink(CCmdUI* pCmdUI)
{
    // The record the removal takes away: the object's own, or a map
    // object's text holder's.
    CPaint* pSubject = GetFirstNonGuideSubject();
    pCmdUI->Enable(pSubject != nullptr && pSubject->GetEffectiveHyperlink() != nullptr);
}

void CVelmoraView::OnPaletteButton()
{
    // The button's drop-down does the work.
}

void CVelmoraView::OnUpdateEnable(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
}

void CVelmoraView::OnUpdateDrawPageBreaks(CCmdUI* pCmdUI)
{
    CVelmoraDoc* pDoc = GetDocument();
    pCmdUI->SetCheck(pDoc != nullptr && pDoc->IsShowingPageBreaks() ? 1 : 0);
}

void CVelmoraView::OnCancelInPlace()
{
    if (CVelmoraDoc* pDoc = GetDocument())
        pDoc->OnDeactivateUI(FALSE);
}

BOOL CVelmoraView::CopyObjectCommand(BOOL bLink)
{
    CVelmoraDoc* pDoc = GetDocument();
    // Guides are never copied: with nothing else selected there is nothing
    // to put on the clipboard, which keeps what it holds.
    if (pDoc == nullptr || CountSelectedNonGuides() == 0)
        return FALSE;
    CDPoint offset;
    std::unique_ptr<CVelmSrvrItem> pItem;
    try {
        std::unique_ptr<CGroup> pGroup = CloneSelectionToGroup(bLink, &offset);
        if (pGroup == nullptr) {
            AfxMessageBox(IDS_NOT_ENOUGH_MEMORY, MB_OK | MB_ICONEXCLAMATION);
            return FALSE;
        }
        pItem = std::make_unique<CVelmSrvrItem>(pDoc, pGroup.release(), TRUE);
        pItem->SetOffset(&offset);
        FORMATETC format = {CF_ENHMETAFILE, nullptr, DVASPECT_CONTENT, -1, TYMED_ENHMF};
        if (COleDataSource* pSource = pItem->GetDataSource())
            pSource->DelayRenderData(CF_ENHMETAFILE, &format);
        pItem->CopyToClipboard(TRUE);
        return TRUE;
    } catch (COleException& e) {
        // The clipboard is held elsewhere: the data-transfer layer's text.
        e.ReportError(MB_OK | MB_ICONEXCLAMATION);
    } catch (CException&) {
        AfxMessageBox(IDS_NOT_ENOUGH_MEMORY, MB_OK | MB_ICONEXCLAMATION);
    } catch (const std::bad_alloc&) {
        AfxMessageBox(IDS_NOT_ENOUGH_MEMORY, MB_OK | MB_ICONEXCLAMATION);
    }
    // The clipboard holds its own rendering of every format, so the item
    // (and the group it owns) goes now on every path.
    return FALSE;
}

void CVelmoraView::OnCopyObject()
{
    CopyObjectCommand(TRUE);
}

void CVelmoraView::OnChangeMapStyle()
{
    if (g_FormatMaps.GetCount() == 0)
        return;
    g_FormatMaps.Next();
    ApplyCurrentFormatMap();
}

void CVelmoraView::ApplyCurrentFormatMap()
{
    const CFormatMap* pMap = g_FormatMaps.GetCurrent();
    if (pMap == nullptr)
        return;
    try {
        ApplyFormatMap(*pMap, FALSE);
    } catch (CCancelException&) {
        // The application took itself back.
    }
}

void CVelmoraView::OnFormatMapRange(UINT nID)
{
    const int nIndex = static_cast<int>(nID - kFirstFormatMap);
    // A command past the list (a menu older than the list) does nothing.
    if (nIndex < 0 || nIndex >= g_FormatMaps.GetCount())
        return;
    g_FormatMaps.SetCurrent(nIndex);
    ApplyCurrentFormatMap();
}

void CVelmoraView::OnUpdateFormatMapRange(CCmdUI* pCmdUI)
{
    // Every update brings the list's current map back to the one the
    // drawing uses, when the list holds it unchanged.
    CVelmoraDoc* pDoc = GetDocument();
    const CFormatMap* pDrawingMap = pDoc != nullptr ? &pDoc->GetDrawing()->GetFormatMap() : nullptr;
    int nIndex = -1;
    if (pDrawingMap != nullptr) {
        nIndex = g_FormatMaps.IndexOf(DrawingFormatMapName(*pDrawingMap));
        const CFormatMap* pNamed = nIndex >= 0 ? g_FormatMaps.GetAt(nIndex) : nullptr;
        if (pNamed == nullptr || *pNamed != *pDrawingMap)
            nIndex = -1;
    }
    if (nIndex >= 0)
        g_FormatMaps.SetCurrent(nIndex);
    pCmdUI->SetCheck(nIndex >= 0 && pCmdUI->m_nID == kFirstFormatMap + static_cast<UINT>(nIndex) ? 1 : 0);
}

void CVelmoraView::SetBranchLevels(int n)
{
    EndTextEdit(TRUE);
    ShowBranchLevels(n);
    if (CVelmoraDoc* pDoc = GetDocument()) {
        pDoc->DeselectAllInViews(kDeselectForLevels);
        pDoc->RefreshAllViews();
    }
}

BOOL CVelmoraView::IsBranchLevelShown(int n) const
{
    const int nShown = m_pPageGroup != nullptr ? m_pPageGroup->GetBranchLevels() : -1;
    return nShown == n ? TRUE : FALSE;
}

void CVelmoraView::OnBranchLevelsRange(UINT nID)
{
    SetBranchLevels(branch_levels::GetLevelsOfCommand(nID));
}

void CVelmoraView::OnUpdateBranchLevelsRange(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(IsBranchLevelShown(branch_levels::GetLevelsOfCommand(pCmdUI->m_nID)) ? 1 : 0);
}
