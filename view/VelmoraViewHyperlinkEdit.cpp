// Insert/Edit HyperLink: the HyperLink dialog on one object, the chosen
// link stored with the object's double click kept in step, all in one undo
// step, and the link followed at once after Go To.
#include <memory>
#include <new>

#include "document/Drawing.h"
#include "document/UndoRecord.h"
#include "document/VelmoraDoc.h"
#include "engine/cells/LinkBaseFolder.h"
#include "engine/cells/PathUtil.h"
#include "engine/render/UndoKinds.h"
#include "engine/shapes/Hyperlink.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/ShapeUndoData.h"
#include "platform/mfc/CmdUI.h"
#include "platform/user/MessageBox.h"
#include "resources/DocumentIds.h"
#include "view/LinkServices.h"
#include "view/VelmoraView.h"

namespace {

// The record the dialog's answer makes; null without memory. Only the
// kind, the address (with its alias for documents and files) and the
// autoparsing flag come from the dialog.
std::unique_ptr<CHyperlink> MakeChosenLink(const CMapHyperlinkDialog& dlg, const CHyperlink* pOld)
{
    std::unique_ptr<CHyperlink> pLink(new (std::nothrow) CHyperlink);
    if (pLink == nullptr)
        return nullptr;
    pLink->m_nLinkType = dlg.m_nKind;
    pLink->m_strAddress = dlg.m_strAddress;
    if (dlg.m_nKind == LINK_DOCUMENT || dlg.m_nKind == LINK_FILE)
        pLink->m_FileAlias.MakeAlias(dlg.m_strAddress);
    pLink->m_bUrlAutoParse = dlg.m_bUrlAutoParse;
    // The dialog cannot edit a page link and leaves it as it was: it keeps
    // the page it leads to, which a fresh record would lose.
    if (dlg.m_nKind == LINK_PAGE && pOld != nullptr && pOld->m_nLinkType == LINK_PAGE)
        pLink->m_nPage = pOld->m_nPage;
    return pLink;
}

void ReportNoMemory()
{
    AfxMessageBox(IDS_NOT_ENOUGH_MEMORY, MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace

void CVelmoraView::MatchDblClickToLink(CPaint& shape, BOOL bLinked)
{
    const int nAction = shape.GetDblClickAction();
    if ((nAction == DBLCLICK_FOLLOW_HYPERLINK) == (bLinked != FALSE))
        return;
    CVelmoraDoc* pDoc = GetDocument();
    CDrawing* pDrawing = pDoc != nullptr ? pDoc->GetDrawing() : nullptr;
    const int nTarget = shape.GetDblClickTarget();
    if (pDrawing != nullptr && pDrawing->IsUndoTransactionOpen())
        pDrawing->AddUndoRecord(UNDO_KIND_DBL_CLICK, &shape, 0,
                                std::make_unique<CUndoInts>(nAction, nTarget));
    if (!bLinked) {
        // The link is gone: the double click does what a new object's does.
        shape.InitDefaults();
        return;
    }
    // The action's target stays for when the user picks that action again.
    if (pDoc == nullptr) {
        shape.SetDblClickAction(DBLCLICK_FOLLOW_HYPERLINK);
        return;
    }
    CUndoRecord follow(UNDO_KIND_DBL_CLICK, &shape,
                       std::make_unique<CUndoInts>(static_cast<int>(DBLCLICK_FOLLOW_HYPERLINK), nTarget));
    pDoc->ApplyUndoRecord(follow, 1);
}

CString CVelmoraView::GetHyperlinkDialogFolder() const
{
    // A map never saved has no folder: the last one a map was loaded from.
    const CString strFolder = GetLinkBaseFolder();
    return strFolder.IsEmpty() ? ::GetLinkBaseFolder() : strFolder;
}

void CVelmoraView::EditHyperlink(CPaint* pObject)
{
    if (pObject == nullptr)
        pObject = GetFirstNonGuideSubject();
    CVelmoraDoc* pDoc = GetDocument();
    const MapHyperlinkDialogMaker& maker = GetMapHyperlinkDialogMaker();
    if (pObject == nullptr || pDoc == nullptr || !maker)
        return;
    // A branch is followed through the shape holding its text, which gets
    // the link, and through its symbol, which gets a copy.
    CPaint* pBranch = nullptr;
    if (pObject->IsMapObject()) {
        pBranch = pObject;
        if (CPaint* pHolder = pObject->GetTextHolder())
            pObject = pHolder;
    }

    std::unique_ptr<CMapHyperlinkDialog> pDlg = maker(this);
    if (pDlg == nullptr) {
        ReportNoMemory();
        return;
    }
    pDlg->m_nKind = LINK_NONE;
    pDlg->m_strFolder = GetHyperlinkDialogFolder();
    if (CMapLinkServices* pServices = GetMapLinkServices()) {
        pDlg->m_strBrowser = pServices->GetBrowserPath();
        pDlg->m_strSearchAddress = pServices->GetSearchAddress();
    }
    if (const CHyperlink* pOld = pObject->GetHyperlink()) {
        pDlg->m_nKind = pOld->m_nLinkType;
        pDlg->m_strAddress = pOld->m_strAddress;
        pDlg->m_bUrlAutoParse = pOld->m_bUrlAutoParse;
    }
    if (pDlg->DoModal() != IDOK) {
        pDoc->RefreshAllViews();
        return;
    }

    std::unique_ptr<CHyperlink> pLink = MakeChosenLink(*pDlg, pObject->GetHyperlink());
    CPaint* pSymbol = pBranch != nullptr ? pBranch->GetSymbolGroup() : nullptr;
    if (pSymbol == pObject)
        pSymbol = nullptr;
    std::unique_ptr<CHyperlink> pSymbolLink =
        pSymbol != nullptr ? MakeChosenLink(*pDlg, pSymbol->GetHyperlink()) : nullptr;
    if (pLink == nullptr || (pSymbol != nullptr && pSymbolLink == nullptr)) {
        // Nothing is stored: both objects keep their links.
        ReportNoMemory();
        pDoc->RefreshAllViews();
        return;
    }
    const BOOL bLinked = pDlg->m_nKind != LINK_NONE;
    pDoc->BeginUndoTransaction();
    pObject->SetHyperlinkUndoable(std::move(pLink), UNDO_KIND_HYPERLINK_EDITED);
    MatchDblClickToLink(*pObject, bLinked);
    if (pBranch != nullptr) {
        if (pSymbol != nullptr)
            pSymbol->SetHyperlinkUndoable(std::move(pSymbolLink), UNDO_KIND_HYPERLINK_EDITED);
        if (pBranch != pObject)
            MatchDblClickToLink(*pBranch, bLinked);
    }
    pDoc->EndUndoTransaction();
    // Go To follows what was just stored; "No HyperLink" has nothing to
    // follow (following it would open this dialog again).
    if (pDlg->m_bGoTo && bLinked)
        OpenHyperlink(pObject);
    pDlg.reset();
    pDoc->RefreshAllViews();
}

void CVelmoraView::OnEditHyperlink()
{
    EditHyperlink(nullptr);
}

void CVelmoraView::OnUpdateEditHyperlink(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_pTextEditShape == nullptr && CountSelectedNonGuides() > 0);
}
