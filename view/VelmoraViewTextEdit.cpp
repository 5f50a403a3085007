// CVelmoraView: starting and ending an in-place edit of a shape's text.
#include "view/VelmoraView.h"

#include <algorithm>

#include "engine/cells/GeometryMath.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/TextBlock.h"
#include "engine/shapes/TextRuns.h"
#include "platform/mfc/CmdUI.h"
#include "platform/user/KeyboardLayout.h"
#include "platform/user/Paint.h"
#include "view/MapViewServices.h"

namespace {

// The zoom steps of the zoom-in for small text.
constexpr double kZoomInStep = 0.25;

// The smallest Size of the block's character runs; 0 without runs.
int GetMinCharSize(const CTextBlock& text)
{
    int nMin = 0;
    for (int i = 0; i < text.GetCharRunCount(); ++i) {
        const int nSize = text.GetCharacterRun(i)->Size.GetValue();
        if (i == 0 || nSize < nMin)
            nMin = nSize;
    }
    return nMin;
}

// A run's range in a text of nLength characters: from the previous run's
// end to its own, both held inside the text and in order.
CHARRANGE RunRange(int32_t nPrevEnd, int32_t nEnd, long nLength)
{
    CHARRANGE range;
    range.cpMin = std::clamp<long>(nPrevEnd, 0, nLength);
    range.cpMax = std::clamp<long>(nEnd, range.cpMin, nLength);
    return range;
}

// The owner's part of the view is drawn again with the text.
void NotifyOwner(CTextBlock* pText)
{
    if (CPaint* pOwner = pText->GetOwner())
        pOwner->Invalidate();
}

}  // namespace

CTextBlock* CVelmoraView::GetEditedTextBlock() const
{
    return m_pTextEditShape != nullptr ? m_pTextEditShape->GetTextBlock(0) : nullptr;
}

double CVelmoraView::GetSmallTextZoom(int nMinSize, double dZoom) const
{
    const CMapViewServices* pServices = GetMapViewServices();
    const int nMinText = pServices != nullptr ? pServices->GetMinTextSize() : 7;
    if (nMinSize < 1 || RoundToInt(dZoom * nMinSize) >= nMinText)
        return dZoom;
    // A damaged setting (a huge size) never takes the zoom past the largest
    // the page allows, nor loops for ever.
    const double dLimit = GetZoomLimit();
    if (!(dZoom < dLimit))
        return dZoom;
    double z = dZoom;
    while (RoundToInt(nMinSize * z) < nMinText && z < dLimit)
        z += kZoomInStep;
    return std::min(z, dLimit);
}

BOOL CVelmoraView::BeginTextEdit(CPaint* pObject, const CHARRANGE* pSelection, BOOL bZoomIn)
{
    CTextEditCtrl* pEdit = m_pTextEdit.get();
    if (pEdit == nullptr || pEdit->GetSafeHwnd() == nullptr)
        return FALSE;
    // Guides are never edited: the first selected object that is not one.
    int nFirst = -1;
    if (pObject == nullptr && CountSelectedNonGuides(&nFirst) > 0 && nFirst >= 0)
        pObject = m_selection[static_cast<size_t>(nFirst)]->m_pShape;
    CTextBlock* pText = nullptr;
    if (pObject != nullptr && pObject->CheckLayer(3) == 0) {
        CPaint* pSub = GetSelectedSubShape(pObject);
        if (pSub != nullptr && pSub != pObject)
            pObject = pSub;
        pText = pObject->GetTextBlock(0);
    }
    CPaint* pOwner = pText != nullptr ? pText->GetOwner() : nullptr;
    if (pText == nullptr || pOwner == nullptr || !pOwner->GetShowText()) {
        m_pTextEditShape = nullptr;
        return FALSE;
    }

    // The editor is refilled below: a change still pending in it (an edit
    // running when another starts) is written back first, not lost.
    if (m_pTextEditShape != nullptr && pEdit->GetModify())
        CommitTextEdit(FALSE, TRUE);

    const HKL hLayout = GetKeyboardLayout(0);
    pEdit->m_fRestoreZoom = 0.0f;

    // Small text is edited at a zoom that makes it readable.
    const CMapViewServices* pServices = GetMapViewServices();
    if (bZoomIn && (pServices == nullptr || pServices->ZoomsSmallText())) {
        const double dZoom = m_dZoom;
        const double z = GetSmallTextZoom(GetMinCharSize(*pText), dZoom);
        if (z != dZoom) {
            pEdit->m_fRestoreZoom = static_cast<float>(dZoom);
            if (SetZoomFactor(z)) {
                pText->ResetDrawnExtent();
                // The place to return to: the scroll offset and the scroll
                // position the device origin stands for.
                m_ptSavedScroll.margin = *m_pContext->GetScrollOffset();
                const CDPoint* pOrigin = m_pContext->GetOrigin();
                m_ptSavedScroll.positions =
                    CSize(static_cast<int>(-pOrigin->x), static_cast<int>(-pOrigin->y));
                const double w = pText->TextWidth.GetValue();
                const double h = pText->TextHeight.GetValue();
                const CDPoint ptCenter = pText->TextToParent(CDPoint(w / 2.0, h / 2.0));
                ZoomCenterOn(&ptCenter, 1);
                UpdateZoomPreset(1);
            }
        }
    }

    pEdit->m_nVAlign = pText->GetFormat()->VerticalAlign.GetValue();
    pEdit->HideSelection(TRUE, FALSE);
    if (PlaceTextEditor(pText, nullptr, 0))
        InvalidateView();

    // The program fills the editor: nothing it reports meanwhile is a
    // change of the user's.
    pEdit->m_bBusy = 1;
    LockWindowUpdate(pEdit->GetSafeHwnd());
    pEdit->SetSel(0, pEdit->GetLimitText());
    pEdit->Clear();
    LoadTextEditor(pText);

    pEdit->ResetEditState();
    if (pText->GetTextCell()->IsLocked())
        pEdit->SetEditFlags(CTextEditCtrl::kReadOnlyText);

    pEdit->SetFocus();
    m_pTextEditShape = pOwner;
    SetTextEditorBackground(pText->GetFormat()->TextBkgnd.GetValue());
    if (pSelection != nullptr) {
        CHARRANGE range = *pSelection;
        pEdit->SetSel(range);
    } else {
        pEdit->SelectAllText();
    }
    pEdit->HideSelection(FALSE, FALSE);

    m_charFormat = CHARFORMAT{};
    pEdit->GetSelectionCharFormat(m_charFormat);
    m_nInputCharSet = (m_charFormat.dwMask & CFM_CHARSET) != 0 ? m_charFormat.bCharSet : 255;

    ActivateKeyboardLayout(hLayout, KLF_REORDER);
    LockWindowUpdate(nullptr);
    pEdit->m_bBusy = 0;
    pEdit->ShowWindow(SW_SHOWNORMAL);
    // A hidden window takes no focus: given again now that it shows.
    pEdit->SetFocus();
    SetActiveTextEditor(pEdit);
    SetTextEditorMargins(pText);
    pEdit->SetInsertMode(pServices != nullptr ? pServices->GetInsertMode() : TRUE);
    pEdit->RequestResize();
    // The height the editor asked for at its start is not one it changed
    // to during the edit: the first typed step is not written back early.
    m_bTextResized = 0;
    pEdit->SendMessage(WM_NCPAINT, 1, 0);
    NotifyOwner(pText);

    if (pObject->IsMapObject())
        pEdit->m_bMapObject = 1;
    return TRUE;
}

void CVelmoraView::LoadTextEditor(CTextBlock* pText)
{
    CTextEditCtrl* pEdit = m_pTextEdit.get();
    const CString& strText = pText->GetText();
    const long nLength = strText.GetLength();
    MakeCharFormat(m_charFormat, pText->GetCharacterRun(0));
    MakeParaFormat(m_paraFormat, pText->GetParagraphRun(0));
    pEdit->SetDefaultCharFormat(m_charFormat);
    pEdit->SetWindowText(strText);

    // Every character run goes in through its own charset, so the
    // characters of each read as the shape draws them.
    int32_t nPrevEnd = 0;
    for (int i = 0; i < pText->GetCharRunCount(); ++i) {
        const CCharacterRun* pRun = pText->GetCharacterRun(i);
        const CHARRANGE range = RunRange(nPrevEnd, pRun->m_nEnd, nLength);
        nPrevEnd = pRun->m_nEnd;
        if (i > 0)
            MakeCharFormat(m_charFormat, pRun);
        pEdit->SetSel(range.cpMin, range.cpMax);
        pEdit->SetSelectionCharFormat(m_charFormat);
        pEdit->ReplaceRange(strText.Mid(range.cpMin, range.cpMax - range.cpMin), m_charFormat, range.cpMin,
                            range.cpMax);
    }
    // Each paragraph run over its own range, the first one too: a first
    // character run shorter than the first paragraph run must not leave
    // paragraphs of it in the default format.
    nPrevEnd = 0;
    for (int i = 0; i < pText->GetParaRunCount(); ++i) {
        const CParagraphRun* pRun = pText->GetParagraphRun(i);
        const CHARRANGE range = RunRange(nPrevEnd, pRun->m_nEnd, nLength);
        nPrevEnd = pRun->m_nEnd;
        if (i > 0)
            MakeParaFormat(m_paraFormat, pRun);
        pEdit->SetSel(range.cpMin, range.cpMax);
        pEdit->SetParaFormat(m_paraFormat);
    }
    if (pText->GetParaRunCount() == 0)
        pEdit->SetParaFormat(m_paraFormat);
}

BOOL CVelmoraView::EndTextEdit(BOOL bRestoreZoom)
{
    CTextEditCtrl* pEdit = m_pTextEdit.get();
    if (pEdit == nullptr || pEdit->GetSafeHwnd() == nullptr || m_pTextEditShape == nullptr)
        return FALSE;
    // An editor hidden until the next paint places it after a zoom change
    // still holds a running edit.
    const BOOL bWaiting = (pEdit->GetEditFlags() & CTextEditCtrl::kRebuildAfterPaint) != 0;
    CTextBlock* pText = GetEditedTextBlock();
    if ((!pEdit->IsWindowVisible() && !bWaiting) || pText == nullptr)
        return FALSE;

    m_bTextResized = 0;
    // Busy until the next edit: nothing the hidden editor reports is acted
    // on.
    pEdit->m_bBusy = 1;
    pEdit->ShowWindow(SW_HIDE);
    pEdit->m_wEditFlags = 0;
    if (pEdit->GetModify())
        CommitTextEdit(TRUE, TRUE);

    pEdit->SetWindowText("");
    NotifyOwner(pText);
    KeepNewBranchClear();
    m_pTextEditShape = nullptr;
    if (GetActiveTextEditor() == pEdit)
        SetActiveTextEditor(nullptr);
    if (GetSafeHwnd() != nullptr)
        SetFocus();

    if (pEdit->m_fRestoreZoom > 0.0f) {
        if (bRestoreZoom && SetZoomFactor(pEdit->m_fRestoreZoom)) {
            RestoreScrollState(m_ptSavedScroll);
            UpdateZoomPreset(1);
        } else {
            pEdit->SetEditFlags(CTextEditCtrl::kZoomRestorePending);
        }
    }
    m_pContext->SetInteractionMode(0);
    return TRUE;
}

void CVelmoraView::KeepNewBranchClear()
{
    CPaint* pBranch = m_pNewBranch;
    m_pNewBranch = nullptr;
    bool bEdited = false;
    for (const CPaint* p = m_pTextEditShape; p != nullptr && !bEdited; p = p->GetParent())
        bEdited = p == pBranch;
    CVelmoraDoc* pDoc = GetDocument();
    if (!bEdited || pDoc == nullptr || pBranch->IsTopicClear())
        return;
    pDoc->BeginUndoTransaction();
    pBranch->KeepTopicClear();
    pDoc->EndUndoTransaction();
    InvalidateChanged();
}

// --- Commands -------------------------------------------------------------------

void CVelmoraView::OnEditText()
{
    if (m_selection.empty())
        return;
    if (m_pTextEditShape != nullptr) {
        if (EndTextEdit(TRUE))
            InvalidateChanged();
        return;
    }
    BeginTextEdit(nullptr, nullptr, TRUE);
}

void CVelmoraView::OnUpdateEditText(CCmdUI* pCmdUI)
{
    BOOL bEnable = FALSE;
    if (!m_selection.empty()) {
        CPaint* pObject = m_selection.front()->m_pShape;
        if (CPaint* pSub = GetSelectedSubShape(pObject))
            pObject = pSub;
        CTextBlock* pText = pObject != nullptr ? pObject->GetTextBlock(0) : nullptr;
        CPaint* pOwner = pText != nullptr ? pText->GetOwner() : nullptr;
        bEnable = pOwner != nullptr && pOwner->GetShowText() ? TRUE : FALSE;
    }
    pCmdUI->Enable(bEnable);
}

void CVelmoraView::SelectTextTool(int nTool)
{
    BeginToolChange();
    m_pContext->SetTool(nTool);
    m_nTool = nTool;
    ResetHandles();
    EndToolChange();
}

void CVelmoraView::OnToolEditText()
{
    SelectTextTool(kToolEditText);
}

void CVelmoraView::OnUpdateToolEditText(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_pContext->GetMode() == kToolEditText ? 1 : 0);
}

void CVelmoraView::OnToolTextBox()
{
    SelectTextTool(kToolTextBox);
}

void CVelmoraView::OnUpdateToolTextBox(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_pContext->GetMode() == kToolTextBox ? 1 : 0);
}
