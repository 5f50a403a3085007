// CVelmoraView as the document and its undo engine reach it (CMapViewBase):
// the page shown, picked handles, the selection checked against the page,
// the editor's follow-up calls, closing and the settings a save keeps.
#include <algorithm>

#include "document/UndoPayloads.h"
#include "document/VelmoraDoc.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "platform/mfc/FrameWnd.h"
#include "view/MapViewServices.h"
#include "view/VelmoraView.h"

CPaint* CVelmoraView::GetRootShape() const
{
    return m_pPageGroup;
}

BOOL CVelmoraView::IsSelected(const CPaint* pObject) const
{
    return FindInSelection(pObject) >= 0;
}

void CVelmoraView::SelectShape(CPaint* pObject)
{
    SelectShape(pObject, FALSE);
}

void CVelmoraView::DeselectAll()
{
    DeselectAll(-1);
}

void CVelmoraView::ForgetMultiSelection()
{
    // The object made of the selection may list the object going away.
    ReleaseSelectionObject();
}

void CVelmoraView::RecheckHandles(CPaint* pObject)
{
    // The picks live in the entry of the top object, also when the change
    // was made on its active member.
    const int n = FindInSelection(pObject);
    if (n >= 0)
        ValidatePickedPoints(m_selection[static_cast<size_t>(n)]->m_pShape);
}

void CVelmoraView::RevalidateSelection()
{
    // An entry whose object left the page shown (undone, moved to another
    // page) is dropped without touching the object.
    const auto isOnPage = [this](const CPaint* pObject) {
        for (const CPaint* p = pObject; p != nullptr; p = p->GetParent())
            if (p == m_pPageGroup)
                return p != pObject;
        return false;
    };
    const size_t nErased = m_selection.EraseIf(
        [&](const CSelItem& item) { return m_pPageGroup == nullptr || !isOnPage(item.m_pShape); });
    if (nErased != 0)
        ReleaseSelectionObject();
}

BOOL CVelmoraView::IsTextModified() const
{
    return m_pTextEditShape != nullptr && m_pTextEdit != nullptr && m_pTextEdit->GetModify();
}

void CVelmoraView::CloseWindow()
{
    if (CFrameWnd* pFrame = GetParentFrame())
        pFrame->PostMessage(WM_CLOSE);
}

void CVelmoraView::SetRootShape(CPaint* pRoot)
{
    // A group of the page shown instead of its root (null: the page's
    // root again).
    auto* pGroup = dynamic_cast<CGroup*>(pRoot);
    if (pGroup == nullptr) {
        CPage* pPage = dynamic_cast<CPage*>(m_pContext->GetPage());
        pGroup = pPage != nullptr ? pPage->GetRootGroup() : nullptr;
    }
    m_pPageGroup = pGroup;
    InvalidateView();
}

double CVelmoraView::GetPageWidth() const
{
    return m_pContext->GetPageWidth();
}

double CVelmoraView::GetPageHeight() const
{
    return m_pContext->GetPageHeight();
}

void CVelmoraView::RedrawSelectionMarks()
{
    const int nTool = m_pContext->GetMode();
    for (const auto& pItem : m_selection)
        MarkForRepaint(pItem->m_pSubShape != nullptr ? pItem->m_pSubShape : pItem->m_pShape, nTool);
    InvalidateChanged();
}

void CVelmoraView::MarkSheetRefit()
{
    // The page breaks are laid out at each paint; the whole view repaints so
    // that no line of the old grid stays.
    m_bRedrawAll = 1;
}

void CVelmoraView::UpdateZoomRange()
{
    // The drawing scale changed: the zoom's limits with it.
    ResetZoom();
}

void CVelmoraView::GetFileViewSettings(CLoadedViewSettings& settings) const
{
    settings.dGridSpacingX = m_dGridBaseX;
    settings.dGridSpacingY = m_dGridBaseY;
    settings.dGridOriginX = m_dGridOriginX;
    settings.dGridOriginY = m_dGridOriginY;
    settings.nGridDensityX = m_bGridFlagA;
    settings.nGridDensityY = m_bGridFlagB;
    settings.nNonFixed = m_bShowFineGrid;
    settings.nFixed = m_bPrintGrid;
    settings.bSnap = m_bSnap;
    std::copy(m_snapFlags.begin(), m_snapFlags.end(), settings.SnapOptions.begin());
    settings.bGlue = m_pContext->IsGlueOn() ? 1 : 0;
    for (int i = 0; i < CViewContext::kGlueOptionCount; ++i)
        settings.GlueOptions[static_cast<size_t>(i)] = m_pContext->GetGlueOption(i);
}
