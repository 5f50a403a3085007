// DeleteSelection and ReportDeleteRefusal: the selection deleted in one undo
// step, picked points first (vertices, connection points, controls) and
// whole objects when nothing was picked, with the question before central
// themes go and one message for everything that was refused.
#include "view/VelmoraView.h"

#include "document/VelmoraDoc.h"
#include "engine/render/DrawDevice.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Paint.h"
#include "maps/ShapeDeletion.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/MessageBox.h"
#include "resources/ViewIds.h"
#include "view/MapViewServices.h"
#include "view/ViewInternal.h"

namespace {

// Protection kind of the LockDelete bit.
constexpr int kLockDeleteKind = 7;

// The kinds of picks a deletion removes one by one.
bool IsDeletablePointKind(int nKind)
{
    return nKind == pointVertex || nKind == pointConnection || nKind == pointControl;
}

using view_support::LoadText;

HWND OwnerOf(CWnd* pWnd)
{
    CWnd* pMain = AfxGetMainWnd();
    if (pMain != nullptr && pMain->GetSafeHwnd() != nullptr)
        return pMain->GetSafeHwnd();
    return pWnd != nullptr ? pWnd->GetSafeHwnd() : nullptr;
}

// The entry at index n, null once deletions shrank the list below it.
CSelItem* EntryAt(const CSelectionList& selection, int n)
{
    return n >= 0 && n < static_cast<int>(selection.size()) ? selection[static_cast<size_t>(n)].get()
                                                            : nullptr;
}

void ClearPicks(CSelItem* pItem)
{
    if (pItem == nullptr)
        return;
    pItem->m_points.clear();
    pItem->m_nPointKind = pointNone;
}

}  // namespace

int CVelmoraView::DeleteSelection(BOOL bUndo, BOOL bObjectsOnly)
{
    CVelmoraDoc* pDoc = GetDocument();
    if (m_selection.empty() || pDoc == nullptr)
        return 0;
    CWaitCursor wait;
    int nRefused = CShapeDeletion::kDeleted;

    // One question covers every selected central theme.
    int nThemeAnswer = IDNO;
    for (int i = GetSelectionCount() - 1; i >= 0; --i) {
        const CSelItem& item = *m_selection[static_cast<size_t>(i)];
        if (item.m_pSubShape == item.m_pShape && !IsDeletablePointKind(item.m_nPointKind)
            && item.m_pShape->IsRole1()) {
            nThemeAnswer = ::MessageBox(OwnerOf(this), LoadText(IDS_DELETE_CENTRAL_THEMES),
                                        LoadText(IDS_DELETE_OBJECT), MB_YESNO | MB_ICONEXCLAMATION);
            break;
        }
    }

    if (bUndo)
        pDoc->BeginUndoTransaction();
    pDoc->RedrawAllViews();
    m_pContext->BeginRecalc();

    // Picked points go first; only a selection without any leaves whole
    // objects to the second pass. DeleteShape takes deleted objects out of
    // the list, so each pass walks it by index from the end.
    bool bPointLevel = false;
    if (!bObjectsOnly) {
        for (int i = GetSelectionCount() - 1; i >= 0; --i) {
            CSelItem* pItem = EntryAt(m_selection, i);
            if (pItem == nullptr)
                continue;
            CPaint* pShape = pItem->m_pShape;
            pShape->SetViewContext(m_pContext.get());
            if (pShape->GetInteraction() != INTERACT_IDLE || pShape->IsLocked(kLockDeleteKind)
                || pItem->m_pSubShape != pShape)
                continue;
            const int nKind = pItem->m_nPointKind;
            std::vector<CVertexRef> marks;
            if (IsDeletablePointKind(nKind))
                for (const CSelPoint& point : pItem->m_points)
                    marks.push_back(CVertexRef{point.nHandle, point.nRow, point.nPoint});
            const bool bDeleted = pShape->DeleteSelectedPoints(marks, nKind) != 0;
            if (bDeleted || !marks.empty())
                bPointLevel = true;
            if (bDeleted && IsDeletablePointKind(nKind)) {
                ClearPicks(pItem);
            } else if (IsDeletablePointKind(nKind) && !pItem->m_points.empty()) {
                // The object cannot lose those points: it goes whole.
                nRefused |= DeleteShape(pShape, bUndo);
                // A refused object keeps its entry; a deleted one took it along.
                ClearPicks(FindPickEntry(pShape));
            }
        }
    }

    if (!bPointLevel) {
        for (int i = GetSelectionCount() - 1; i >= 0; --i) {
            CSelItem* pItem = EntryAt(m_selection, i);
            if (pItem == nullptr || pItem->m_pSubShape != pItem->m_pShape)
                continue;
            if (pItem->m_pShape->IsRole1() && nThemeAnswer != IDYES)
                continue;
            nRefused |= DeleteShape(pItem->m_pShape, bUndo);
        }
    }

    if (bUndo)
        pDoc->EndUndoTransaction();
    m_pContext->SetShapesChanged(1);
    m_pContext->EndRecalc();
    UpdatePointSelectionFlag();
    if (GetSafeHwnd() != nullptr) {
        if (CDC* pDC = GetDC()) {
            OnPrepareDC(pDC);
            CDrawDevice screen(pDC);
            UpdateCursor(m_ptCurRaw);
            DrawGlueTargetFeedback(&screen);
            ReleaseDC(pDC);
        }
        InvalidateChanged();
    }
    wait.Restore();
    pDoc->UpdateAllScrollBars();

    if (nRefused != CShapeDeletion::kDeleted)
        ReportDeleteRefusal(nRefused);

    // The text-note bar lets go of a note whose branch is no longer selected.
    CMapViewServices* pServices = GetMapViewServices();
    CTextNoteLink* pNotes = pServices != nullptr ? pServices->GetTextNoteBar() : nullptr;
    if (pNotes != nullptr && pNotes->IsShown()) {
        bool bMapNode = false;
        for (const auto& pItem : m_selection)
            bMapNode = bMapNode || pItem->m_pShape->IsRole1() || pItem->m_pShape->IsMapObject();
        if (!bMapNode)
            pNotes->Unbind();
    }
    return 1;
}

void CVelmoraView::ReportDeleteRefusal(int nCode)
{
    // Both refusals at once tell both reasons, the group's first.
    const int nKnown = CShapeDeletion::kOnlyMember | CShapeDeletion::kDeleteLocked;
    if (nCode == 0 || (nCode & ~nKnown) != 0)
        return;
    const CString strCaption = LoadText(IDS_DELETE_OBJECT);
    if (nCode & CShapeDeletion::kOnlyMember)
        ::MessageBox(OwnerOf(this), LoadText(IDS_DELETE_ONLY_MEMBER), strCaption, MB_OK | MB_ICONWARNING);
    if (nCode & CShapeDeletion::kDeleteLocked)
        ::MessageBox(OwnerOf(this), LoadText(IDS_DELETE_LOCKED), strCaption, MB_OK | MB_ICONWARNING);
}
