// The Text command (32926): the text format sheet on the in-place editor's
// selection, or on the whole text of every selected object, each change an
// undo record of one transaction; the changed values also become the
// drawing's default text formats. And the bracket that makes a format change
// during an edit one undo step with the editor's range before and after.
#include "view/VelmoraView.h"

#include <algorithm>
#include <memory>
#include <new>

#include "dialogs/FontTextSheet.h"
#include "document/Drawing.h"
#include "document/UndoPayloads.h"
#include "document/UndoRecord.h"
#include "document/VelmoraDoc.h"
#include "engine/render/UndoKinds.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/TextBlock.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/MessageBox.h"
#include "resources/DocumentIds.h"
#include "resources/ViewIds.h"
#include "view/MapViewServices.h"

namespace {

// The pages' colour tables point into the drawing only while the sheet
// runs.
class CSheetPalettes {
public:
    CSheetPalettes(CFontTextSheet& sheet, COLORREF* pColors)
    {
        CFontPage::set_palette(pColors);
        CTextBlockPage::set_palette(pColors);
        sheet.m_pFontPage->m_nPaletteSize = CDrawing::kPaletteSize;
        sheet.m_pTextBlockPage->m_nPaletteSize = CDrawing::kPaletteSize;
    }
    ~CSheetPalettes()
    {
        CFontPage::set_palette(nullptr);
        CTextBlockPage::set_palette(nullptr);
    }
    CSheetPalettes(const CSheetPalettes&) = delete;
    CSheetPalettes& operator=(const CSheetPalettes&) = delete;
};

// The text an entry of the selection shows on the sheet: its object's (for
// a map object the member that carries its text), or null.
CTextBlock* SourceTextOf(CPaint* pObject)
{
    if (pObject == nullptr)
        return nullptr;
    if (pObject->IsMapObject()) {
        pObject = pObject->GetTextHolder();
        if (pObject == nullptr)
            return nullptr;
    }
    return pObject->GetTextBlock(0);
}

BOOL EndedWithChanges(CFontTextSheet& sheet)
{
    return sheet.DoModal() == IDOK && sheet.WasModified();
}

}  // namespace

void CVelmoraView::OnFormatText()
{
    CVelmoraDoc* pDoc = GetDocument();
    if (pDoc == nullptr)
        return;
    CDrawing* pDrawing = pDoc->GetDrawing();
    CString strCaption;
    strCaption.LoadString(IDS_TEXT_PROPERTIES);
    std::unique_ptr<CFontTextSheet> pSheet(new (std::nothrow) CFontTextSheet(strCaption, nullptr, 0));
    if (pSheet == nullptr || pSheet->IsNoValid()) {
        // Nothing changed.
        AfxMessageBox(IDS_NOT_ENOUGH_MEMORY, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    pSheet->m_psh.dwFlags |= PSH_NOAPPLYNOW;
    const CSheetPalettes palettes(*pSheet, pDrawing->GetPalette());
    CFontPage* pFont = pSheet->m_pFontPage;
    CParagraphPage* pParagraph = pSheet->m_pParagraphPage;
    CTextBlockPage* pBlock = pSheet->m_pTextBlockPage;

    if (CPaint* pShape = m_pTextEditShape; pShape != nullptr && m_pTextEdit != nullptr) {
        // The editor's selection: its format and the paragraph that holds
        // its start.
        long nSelStart = 0;
        long nSelEnd = 0;
        m_pTextEdit->GetSel(nSelStart, nSelEnd);
        const int nFirst = static_cast<int>(std::min(nSelStart, nSelEnd));
        const int nEnd = static_cast<int>(std::max(nSelStart, nSelEnd));
        CHARFORMAT cf;
        m_pTextEdit->GetSelectionCharFormat(cf);
        FillFontPageFromCharFormat(pFont, cf);
        CTextBlock* pText = pShape->GetTextBlock(0);
        if (pText != nullptr) {
            int nLastPara = 0;
            FillParagraphPage(pParagraph,
                              pText->GetParagraphRun(pText->FindParagraphRuns(nFirst, nEnd, nLastPara)));
            FillTextBlockPage(pBlock, pText->GetFormat());
        } else {
            FillParagraphPage(pParagraph, pDrawing->GetDefaultParagraph());
            FillTextBlockPage(pBlock, pDrawing->GetDefaultTextBlock());
        }
        if (EndedWithChanges(*pSheet)) {
            DWORD dwEffects = 0;
            const DWORD dwMask = GetFontPageChanges(pFont, dwEffects);
            const BOOL bFont = pFont->WasModified();
            const BOOL bParagraph = pParagraph->WasModified();
            const BOOL bBlock = pBlock->WasModified();
            if (bParagraph || bBlock || nFirst != nEnd) {
                // The changes reach the shape's text with the editor closed,
                // which then shows them.
                BeginTextFormatChange(nFirst, nEnd);
                EndTextEdit(FALSE);
                if (bFont && nFirst != nEnd)
                    ApplyFontPage(pShape, pFont, nFirst, nEnd, dwMask, dwEffects);
                if (bParagraph)
                    ApplyParagraphPage(pShape, pParagraph, nFirst, nEnd);
                if (bBlock)
                    ApplyTextBlockPage(pShape, pBlock);
                CHARRANGE range{nFirst, nEnd};
                BeginTextEdit(pShape, &range, FALSE);
                EndTextFormatChange(nFirst, nEnd);
            }
            m_pTextEdit->SetSel(nFirst, nEnd);
            if (bFont && nFirst == nEnd)
                ApplyFontPage(pShape, pFont, nFirst, nEnd, dwMask, dwEffects);
            SetDefaultCharFormat(pDrawing->GetDefaultCharacter(), pFont);
            SetDefaultParagraphFormat(pDrawing->GetDefaultParagraph(), pParagraph);
            SetDefaultBlockFormat(pDrawing->GetDefaultTextBlock(), pBlock);
        }
    } else {
        // The first selected object with text, else the drawing's defaults.
        CTextBlock* pText = nullptr;
        for (const auto& pItem : m_selection) {
            if ((pText = SourceTextOf(pItem->m_pShape)) != nullptr)
                break;
        }
        const CCharacterRun* pRun = pText != nullptr ? pText->GetCharacterRun(0) : nullptr;
        const CParagraphRun* pPara = pText != nullptr ? pText->GetParagraphRun(0) : nullptr;
        FillFontPageFromRun(pFont, pRun != nullptr ? pRun : pDrawing->GetDefaultCharacter());
        FillParagraphPage(pParagraph, pPara != nullptr ? pPara : pDrawing->GetDefaultParagraph());
        FillTextBlockPage(pBlock, pText != nullptr ? pText->GetFormat() : pDrawing->GetDefaultTextBlock());
        if (EndedWithChanges(*pSheet)) {
            CWaitCursor wait;
            const BOOL bFont = pFont->WasModified();
            const BOOL bParagraph = pParagraph->WasModified();
            const BOOL bBlock = pBlock->WasModified();
            m_pContext->BeginRecalc();
            pDoc->BeginUndoTransaction();
            DWORD dwEffects = 0;
            const DWORD dwMask = GetFontPageChanges(pFont, dwEffects);
            for (const auto& pItem : m_selection) {
                // An entry's active member takes the change in its place.
                CPaint* pTarget = pItem->m_pSubShape != nullptr ? pItem->m_pSubShape : pItem->m_pShape;
                if (bFont)
                    ApplyFontPage(pTarget, pFont, 0, -1, dwMask, dwEffects);
                if (bParagraph)
                    ApplyParagraphPage(pTarget, pParagraph, 0, -1);
                if (bBlock)
                    ApplyTextBlockPage(pTarget, pBlock);
            }
            pDoc->EndUndoTransaction();
            m_pContext->EndRecalc();
            SetDefaultCharFormat(pDrawing->GetDefaultCharacter(), pFont);
            SetDefaultParagraphFormat(pDrawing->GetDefaultParagraph(), pParagraph);
            SetDefaultBlockFormat(pDrawing->GetDefaultTextBlock(), pBlock);
        }
    }
    // Also after Cancel: the sheet covered the view.
    InvalidateView();
}

// ---- The bracket of a format change during an edit ----

namespace {

// Kinds 89 and 90: the editor's range, no formats to re-apply, the view's
// page.
std::unique_ptr<CUndoRecord> MakeEditorRangeRecord(int nKind, CVelmoraView& view, int nStart, int nEnd)
{
    auto pState = std::make_unique<CUndoEditorState>();
    pState->m_n1 = nStart;
    pState->m_n2 = nEnd;
    pState->m_n3 = 0;
    CViewContext* pContext = view.GetContext();
    CDrawingBase* pDrawing = pContext->GetDrawing();
    pState->m_n4 = static_cast<int16_t>(pDrawing != nullptr ? pDrawing->IndexOfPage(pContext->GetPage()) : 0);
    pState->m_pView = &view;
    return std::make_unique<CUndoRecord>(nKind, view.IsEditingTextShape(), std::move(pState));
}

}  // namespace

void CVelmoraView::BeginTextFormatChange(int nStart, int nEnd)
{
    CVelmoraDoc* pDoc = GetDocument();
    if (pDoc == nullptr)
        return;
    m_pContext->BeginRecalc();
    pDoc->BeginUndoTransaction();
    if (m_pTextEditShape != nullptr)
        pDoc->AddUndoRecord(MakeEditorRangeRecord(UNDO_KIND_EDITOR_REDO_MARK, *this, nStart, nEnd));
}

void CVelmoraView::EndTextFormatChange(int nStart, int nEnd)
{
    CVelmoraDoc* pDoc = GetDocument();
    if (pDoc == nullptr)
        return;
    if (m_pContext->IsUndoTransactionOpen()) {
        if (m_pTextEditShape != nullptr)
            pDoc->AddUndoRecord(MakeEditorRangeRecord(UNDO_KIND_EDITOR_UNDO_MARK, *this, nStart, nEnd));
        // The change is in the shape's text: nothing is left to write back.
        if (m_pTextEdit != nullptr)
            m_pTextEdit->SetModify(FALSE);
        pDoc->EndUndoTransaction();
    }
    m_pContext->EndRecalc();
    InvalidateChanged();
}
