// The text-format commands of the view: bold, italic, underline, font size
// steps, text and background colours, horizontal and vertical alignment.
// During an edit each works on the editor's selection (a range as one
// bracketed undo step, a caret as the format of what is typed next), else
// on the whole text of every selected object as one undo step; the value
// also becomes the drawing's default for new text.
#include "view/VelmoraView.h"

#include <algorithm>
#include <memory>

#include "document/Drawing.h"
#include "document/UndoRecord.h"
#include "document/VelmoraDoc.h"
#include "engine/cells/ViewGeometryUtil.h"
#include "engine/render/UndoKinds.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/ShapeUndoData.h"
#include "engine/shapes/TextBlock.h"
#include "engine/shapes/TextChange.h"
#include "engine/shapes/TextRuns.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/MessageBox.h"
#include "platform/user/Paint.h"
#include "resources/DocumentIds.h"
#include "view/PaletteChoice.h"

namespace {

// A record of a text kind: a character format (81) or a paragraph format
// (92 to 98) over nFirst .. nLast, or a block format (99 to 104).
CUndoRecord MakeTextRecord(int nKind, CPaint* pTarget, double dValue, DWORD dwMask, int nFirst, int nLast,
                           CMapViewBase* pView)
{
    // The value is a whole number here, and the mask says which attribute it belongs to: a font
    // index with CFM_FACE, a size with CFM_SIZE, style bits with their own flags.
    if (nKind == UNDO_KIND_CHAR_FORMAT) {
        auto pData = std::make_unique<CUndoCharFormatData>();
        pData->m_nValue = static_cast<int32_t>(dValue);
        pData->m_nMask = dwMask;
        pData->m_nFirst = nFirst;
        pData->m_nLast = nLast;
        pData->m_pView = pView;
        return CUndoRecord(nKind, pTarget, std::move(pData));
    }
    // This test relies on the numbering of the kinds: with the character format already handled,
    // those below the first block kind are paragraph formats. They carry a range but no mask.
    if (nKind < UNDO_KIND_BLOCK_VALIGN) {
        auto pData = std::make_unique<CUndoParaFormatData>();
        pData->m_dValue = dValue;
        pData->m_nFirst = nFirst;
        pData->m_nLast = nLast;
        pData->m_pView = pView;
        return CUndoRecord(nKind, pTarget, std::move(pData));
    }
    // A block format covers the whole text block, so the range and the mask passed in are dropped.
    auto pData = std::make_unique<CUndoValueData>();
    pData->m_dValue = dValue;
    pData->m_pView = pView;
    return CUndoRecord(nKind, pTarget, std::move(pData));
}

}  // namespace

// ---- The three ways ----

void CVelmoraView::GetEditorRange(int& nStart, int& nEnd) const
{
    // Without an editor window both ends stay 0, which callers take for a caret at the start.
    // Otherwise the smaller position comes first, so callers can rely on nStart <= nEnd.
    long nSelStart = 0;
    long nSelEnd = 0;
    if (m_pTextEdit != nullptr && m_pTextEdit->GetSafeHwnd() != nullptr)
        m_pTextEdit->GetSel(nSelStart, nSelEnd);
    nStart = static_cast<int>(std::min(nSelStart, nSelEnd));
    nEnd = static_cast<int>(std::max(nSelStart, nSelEnd));
}

// Targets without text are passed over, so the result may belong to a later object than the first
// selected one. Null means that no target has text, and callers then use the drawing's defaults.
CTextBlock* CVelmoraView::GetFirstSelectedText() const
{
    for (CPaint* pTarget : GetFormatTargets()) {
        if (CTextBlock* pText = pTarget->GetTextBlock(0))
            return pText;
    }
    return nullptr;
}

void CVelmoraView::ApplyToSelectedTexts(int nKind, double dValue, DWORD dwMask)
{
    CVelmoraDoc* pDoc = GetDocument();
    // With no targets the method leaves before the transaction opens, so no empty undo step
    // arises.
    const std::vector<CPaint*> targets = GetFormatTargets();
    if (pDoc == nullptr || targets.empty())
        return;
    CWaitCursor wait;
    // The recalculation and undo brackets enclose the whole loop, which makes one step of all
    // objects. They are closed in reverse order, and no exit may be added between them.
    m_pContext->BeginRecalc();
    pDoc->BeginUndoTransaction();
    for (CPaint* pTarget : targets) {
        // The range 0 to -1 stands for the whole text. No view is named, because no editor is open
        // on these texts.
        CUndoRecord record = MakeTextRecord(nKind, pTarget, dValue, dwMask, 0, -1, nullptr);
        pDoc->ApplyUndoRecord(record, 0);
    }
    pDoc->EndUndoTransaction();
    m_pContext->EndRecalc();
    InvalidateView();
}

// nStart and nEnd may be equal: SetTextHAlign and SetTextVAlign also come here with a caret. The
// opening and closing calls must receive the same range and stay paired around the record.
void CVelmoraView::ApplyToEditorRange(int nKind, double dValue, DWORD dwMask, int nStart, int nEnd)
{
    CVelmoraDoc* pDoc = GetDocument();
    CPaint* pShape = m_pTextEditShape;
    if (pDoc == nullptr || pShape == nullptr)
        return;
    BeginTextFormatChange(nStart, nEnd);
    // The record names this view, so that applying it, and later undoing
    // and redoing it, reaches the editor (the reflect operations).
    CUndoRecord record = MakeTextRecord(nKind, pShape, dValue, dwMask, nStart, nEnd, this);
    pDoc->ApplyUndoRecord(record, 0);
    EndTextFormatChange(nStart, nEnd);
}

// Callers first put the new value into m_charFormat. The mask then limits the editor to that
// attribute, so whatever the other fields still hold from an earlier read has no effect. No undo
// record is made.
void CVelmoraView::SetCaretAttribute(DWORD dwMask)
{
    m_charFormat.cbSize = sizeof(m_charFormat);
    m_charFormat.dwMask = dwMask;
    if (m_pTextEdit != nullptr && m_pTextEdit->GetSafeHwnd() != nullptr)
        m_pTextEdit->SetCaretFormat(m_charFormat);
}

// ---- Styles ----

void CVelmoraView::ToggleCharEffect(DWORD dwBit)
{
    CVelmoraDoc* pDoc = GetDocument();
    if (pDoc == nullptr)
        return;
    CCharacterRun* pDefault = pDoc->GetDrawing()->GetDefaultCharacter();
    if (m_pTextEditShape != nullptr && m_pTextEdit != nullptr) {
        m_charFormat.cbSize = sizeof(m_charFormat);
        // After this read, dwMask has the bit only if the whole selection agrees on the style, and
        // dwEffects tells which way.
        m_pTextEdit->GetSelectionCharFormat(m_charFormat);
        // A selection that agrees flips; a mixed one becomes set.
        const bool bSet = (m_charFormat.dwMask & dwBit) == 0 || (m_charFormat.dwEffects & dwBit) == 0;
        pDefault->CharStyle.SetValue(static_cast<BYTE>(bSet ? dwBit : 0));
        int nStart = 0;
        int nEnd = 0;
        GetEditorRange(nStart, nEnd);
        if (nStart == nEnd) {
            // This overwrites the other effect bits as well, which does no harm because the mask
            // passed next covers dwBit alone.
            m_charFormat.dwEffects = bSet ? dwBit : 0;
            SetCaretAttribute(dwBit);
        } else {
            ApplyToEditorRange(UNDO_KIND_CHAR_FORMAT, bSet ? dwBit : 0, dwBit, nStart, nEnd);
        }
        return;
    }
    // Every selected text takes the opposite of the first one's state.
    const CTextBlock* pText = GetFirstSelectedText();
    const CCharacterRun* pRun = pText != nullptr ? pText->GetCharacterRun(0) : pDefault;
    // The exclusive or flips one style and keeps the others: bold and italic (3) with the bold bit
    // (1) gives 2. The default takes that 2, while the texts get 2 & 1 = 0 under the bold mask, so
    // they lose bold and keep their own italic.
    const int nStyle = (pRun != nullptr ? pRun->CharStyle.GetValue() : 0) ^ static_cast<int>(dwBit);
    pDefault->CharStyle.SetValue(static_cast<BYTE>(nStyle));
    ApplyToSelectedTexts(UNDO_KIND_CHAR_FORMAT, nStyle & static_cast<int>(dwBit), dwBit);
}

void CVelmoraView::OnTextBold()
{
    ToggleCharEffect(CFM_BOLD);
}

void CVelmoraView::OnTextItalic()
{
    ToggleCharEffect(CFM_ITALIC);
}

void CVelmoraView::OnTextUnderline()
{
    ToggleCharEffect(CFM_UNDERLINE);
}

// ---- Font size steps ----

void CVelmoraView::StepFontSize(BOOL bUp)
{
    // There are three cases: a caret steps the size of the next typing, a range steps run by run,
    // and without an edit each target object steps its own text.
    CVelmoraDoc* pDoc = GetDocument();
    if (pDoc == nullptr)
        return;
    CCharacterRun* pDefault = pDoc->GetDrawing()->GetDefaultCharacter();
    const auto step = [bUp](int nSize) { return bUp ? NextFontSize(nSize) : PrevFontSize(nSize); };
    if (m_pTextEditShape != nullptr && m_pTextEdit != nullptr) {
        int nStart = 0;
        int nEnd = 0;
        GetEditorRange(nStart, nEnd);
        if (nStart == nEnd) {
            m_charFormat.cbSize = sizeof(m_charFormat);
            m_pTextEdit->GetSelectionCharFormat(m_charFormat);
            // The editor's height is turned from twips into a font size, stepped there, and turned
            // back for the caret, since the steps are defined on font sizes.
            const int nSize = step(m_pContext->TwipsToFontSize(m_charFormat.yHeight));
            pDefault->Size.SetValue(nSize);
            m_charFormat.yHeight = m_pContext->FontSizeToTwips(nSize);
            SetCaretAttribute(CFM_SIZE);
            return;
        }
        // Tested before the format change begins, so that this return leaves no change open and no
        // window locked.
        CTextBlock* pText = m_pTextEditShape->GetTextBlock(0);
        if (pText == nullptr)
            return;
        BeginTextFormatChange(nStart, nEnd);
        // Painting of the editor is held back while the runs change one after another. From here
        // on the loop leaves by break, not return, because the lock, the hidden selection and the
        // recalculation all have to be undone below.
        const HWND hEditor = m_pTextEdit->GetSafeHwnd();
        ::LockWindowUpdate(hEditor);
        m_pTextEdit->HideSelection(TRUE, FALSE);
        m_pContext->BeginRecalc();
        // Each run steps by itself, so that runs of different sizes keep
        // their relation; a locked size stays.
        int nChanged = 0;
        int nLastSize = 0;
        int nNext = 0;
        int nPos = nStart;
        // The loop moves nPos from run end to run end. With a range of 2 to 10 and runs ending at
        // 5 and 14, it handles 2 to 5 and then 5 to 10. A negative nNext also ends it.
        while (nNext >= 0 && nPos < nEnd) {
            CCharacterRun* pRun = pText->SplitCharacterRunAt(nPos, nEnd, nNext, 1);
            if (pRun == nullptr)
                break;
            // A run may reach beyond the selection, so its end is cut to nEnd and the text after
            // the selection keeps its size.
            const int nRunEnd = std::min(static_cast<int>(pRun->m_nEnd), nEnd);
            // A run that does not advance the position would repeat forever.
            if (nRunEnd <= nPos)
                break;
            const int nSize = step(pRun->Size.GetValue());
            // A step that yields the same size, or a locked size, produces no record and does not
            // count as a change.
            if (nSize != pRun->Size.GetValue() && !pRun->Size.IsLocked()) {
                CUndoRecord record = MakeTextRecord(UNDO_KIND_CHAR_FORMAT, m_pTextEditShape, nSize, CFM_SIZE,
                                                    nPos, nRunEnd, this);
                pDoc->ApplyUndoRecord(record, 0);
                ++nChanged;
                nLastSize = nSize;
            }
            nPos = nRunEnd;
        }
        m_pContext->EndRecalc();
        // The default follows only when exactly one run changed; after several there is no single
        // size to take over.
        if (nChanged == 1)
            pDefault->Size.SetValue(nLastSize);
        // The original range is selected again before the change is closed with that same range,
        // as the records applied above also reached the editor.
        m_pTextEdit->SetSel(nStart, nEnd);
        EndTextFormatChange(nStart, nEnd);
        m_pTextEdit->HideSelection(FALSE, FALSE);
        ::LockWindowUpdate(nullptr);
        return;
    }
    CWaitCursor wait;
    pDoc->BeginUndoTransaction();
    m_pContext->BeginRecalc();
    const std::vector<CPaint*> targets = GetFormatTargets();
    // With nothing selected, the step goes to the default size alone. With targets, the default
    // stays as it is.
    if (targets.empty())
        pDefault->Size.SetValue(step(pDefault->Size.GetValue()));
    for (auto it = targets.rbegin(); it != targets.rend(); ++it)
        (*it)->StepFontSize(bUp);
    m_pContext->EndRecalc();
    pDoc->EndUndoTransaction();
    pDoc->RefreshAllViews();
}

void CVelmoraView::OnTextGrow()
{
    StepFontSize(TRUE);
}

void CVelmoraView::OnTextShrink()
{
    StepFontSize(FALSE);
}

// ---- Colours ----

void CVelmoraView::SetTextColor(int nIndex)
{
    CVelmoraDoc* pDoc = GetDocument();
    if (pDoc == nullptr)
        return;
    // An index outside the palette's 0 to 255 becomes 0, which also keeps the byte conversion
    // below from wrapping.
    if (nIndex < 0 || nIndex > 255)
        nIndex = 0;
    pDoc->GetDrawing()->GetDefaultCharacter()->Color.SetValue(static_cast<BYTE>(nIndex));
    if (m_pTextEditShape != nullptr && m_pTextEdit != nullptr) {
        int nStart = 0;
        int nEnd = 0;
        GetEditorRange(nStart, nEnd);
        if (nStart == nEnd) {
            // The editor needs the colour itself, so the caret gets the palette entry's value. The
            // default and the undo records keep the index.
            m_charFormat.crTextColor = m_pContext->GetPaletteColor(nIndex);
            SetCaretAttribute(CFM_COLOR);
        } else {
            ApplyToEditorRange(UNDO_KIND_CHAR_FORMAT, nIndex, CFM_COLOR, nStart, nEnd);
        }
        return;
    }
    ApplyToSelectedTexts(UNDO_KIND_CHAR_FORMAT, nIndex, CFM_COLOR);
}

void CVelmoraView::OnSelectTextColor()
{
    SetTextColor(GetCommandColorIndex());
}

void CVelmoraView::OnMoreTextColors()
{
    CVelmoraDoc* pDoc = GetDocument();
    if (pDoc == nullptr)
        return;
    CDrawing* pDrawing = pDoc->GetDrawing();
    // -1 means no entry is marked in advance. It remains during an edit, and also when the first
    // target has no text.
    int nMarked = -1;
    if (m_pTextEditShape == nullptr) {
        const std::vector<CPaint*> targets = GetFormatTargets();
        if (targets.empty()) {
            nMarked = pDrawing->GetDefaultCharacter()->Color.GetValue();
        } else if (const CTextBlock* pText = targets.front()->GetTextBlock(0)) {
            nMarked = pText->GetCharacterRun(0)->Color.GetValue();
        }
    }
    // A negative result means that nothing was chosen, and then neither the default nor any text
    // changes.
    const int nChosen = ChooseFromPalette(*pDrawing, nMarked);
    if (nChosen >= 0)
        SetTextColor(nChosen);
}

void CVelmoraView::SetTextBackground(int nIndex)
{
    // The fallback entry is 15, the same one that OnMoreTextBkColors marks for a transparent
    // background.
    if (nIndex < 0 || nIndex > 255)
        nIndex = 15;
    // The block keeps the index plus 1 in a byte: the last palette entry
    // has no value there (it would read as transparent) and changes
    // nothing.
    if (nIndex + 1 > 255)
        return;
    // Shifting by one leaves 0 free for transparent: index 0 is stored as 1, and index 254 as 255.
    ApplyTextBackgroundValue(nIndex + 1);
}

// Takes the stored form, not a palette index: 0 for transparent, or 1 to 255 for index plus 1.
// Palette choices therefore come through SetTextBackground, which does the shift.
void CVelmoraView::ApplyTextBackgroundValue(int nValue)
{
    CVelmoraDoc* pDoc = GetDocument();
    if (pDoc == nullptr)
        return;
    pDoc->GetDrawing()->GetDefaultTextBlock()->TextBkgnd.SetValue(static_cast<BYTE>(nValue));
    if (m_pTextEditShape != nullptr && m_pTextEdit != nullptr) {
        // The background concerns the whole block, so the editor's range is not asked for, and the
        // undo step is bracketed here instead of through ApplyToEditorRange.
        m_pContext->BeginRecalc();
        pDoc->BeginUndoTransaction();
        // Naming the view lets the editor follow now and at Undo and Redo.
        CUndoRecord record =
            MakeTextRecord(UNDO_KIND_BLOCK_BACKGROUND, m_pTextEditShape, nValue, 0, 0, -1, this);
        pDoc->ApplyUndoRecord(record, 0);
        pDoc->EndUndoTransaction();
        m_pContext->EndRecalc();
        return;
    }
    ApplyToSelectedTexts(UNDO_KIND_BLOCK_BACKGROUND, nValue, 0);
}

void CVelmoraView::OnSelectTextBackground()
{
    SetTextBackground(GetCommandColorIndex());
}

void CVelmoraView::OnMoreTextBkColors()
{
    CVelmoraDoc* pDoc = GetDocument();
    if (pDoc == nullptr)
        return;
    CDrawing* pDrawing = pDoc->GetDrawing();
    int nMarked = -1;
    if (m_pTextEditShape == nullptr) {
        const std::vector<CPaint*> targets = GetFormatTargets();
        const CTextBlockFormat* pFormat = nullptr;
        if (targets.empty())
            pFormat = pDrawing->GetDefaultTextBlock();
        else if (CTextBlock* pText = targets.front()->GetTextBlock(0))
            pFormat = pText->GetFormat();
        if (pFormat != nullptr) {
            const int nBackground = pFormat->TextBkgnd.GetValue();
            // Reverses the stored shift, so 8 marks entry 7. Transparent has no entry of its own,
            // and 15 is marked for it.
            nMarked = nBackground == 0 ? 15 : nBackground - 1;
        }
    }
    const int nChosen = ChooseFromPalette(*pDrawing, nMarked);
    if (nChosen >= 0)
        SetTextBackground(nChosen);
}

void CVelmoraView::OnTransparentTextBk()
{
    // Goes past SetTextBackground, whose smallest stored value is 1 and which therefore cannot
    // express transparent.
    ApplyTextBackgroundValue(0);
}

// ---- Alignment ----

void CVelmoraView::SetTextHAlign(int nAlign)
{
    CVelmoraDoc* pDoc = GetDocument();
    if (pDoc == nullptr)
        return;
    pDoc->GetDrawing()->GetDefaultParagraph()->HAlign.SetValue(static_cast<BYTE>(nAlign));
    if (m_pTextEditShape != nullptr && m_pTextEdit != nullptr) {
        // Also a caret: its paragraph changes.
        int nStart = 0;
        int nEnd = 0;
        GetEditorRange(nStart, nEnd);
        // Paragraph records have no field for a mask, so 0 is passed.
        ApplyToEditorRange(UNDO_KIND_PARA_HALIGN, nAlign, 0, nStart, nEnd);
        return;
    }
    ApplyToSelectedTexts(UNDO_KIND_PARA_HALIGN, nAlign, 0);
}

void CVelmoraView::SetTextVAlign(int nAlign)
{
    CVelmoraDoc* pDoc = GetDocument();
    if (pDoc == nullptr)
        return;
    CTextBlockFormat* pDefault = pDoc->GetDrawing()->GetDefaultTextBlock();
    if (m_pTextEditShape != nullptr && m_pTextEdit != nullptr) {
        CTextBlock* pText = m_pTextEditShape->GetTextBlock(0);
        // The lock is tested before the default is written: during an edit, a locked alignment
        // leaves both the text and the drawing's default unchanged.
        if (pText == nullptr || pText->GetVerticalAlignCell()->IsLocked())
            return;
        pDefault->VerticalAlign.SetValue(static_cast<BYTE>(nAlign));
        int nStart = 0;
        int nEnd = 0;
        GetEditorRange(nStart, nEnd);
        // The block record itself ignores the range; it is passed for the calls that open and
        // close the format change around it.
        ApplyToEditorRange(UNDO_KIND_BLOCK_VALIGN, nAlign, 0, nStart, nEnd);
        return;
    }
    pDefault->VerticalAlign.SetValue(static_cast<BYTE>(nAlign));
    ApplyToSelectedTexts(UNDO_KIND_BLOCK_VALIGN, nAlign, 0);
}

void CVelmoraView::OnTextAlignLeft()
{
    // The values 0, 1 and 2 for left, centre and right are those of the HAlign cell, not the
    // editor's PFA_ constants. UpdateHAlign's table has to keep the same order for the check marks
    // to match.
    SetTextHAlign(0);
}

void CVelmoraView::OnTextAlignCenter()
{
    SetTextHAlign(1);
}

void CVelmoraView::OnTextAlignRight()
{
    SetTextHAlign(2);
}

void CVelmoraView::OnTextAlignTop()
{
    SetTextVAlign(0);
}

void CVelmoraView::OnTextAlignMiddle()
{
    SetTextVAlign(1);
}

void CVelmoraView::OnTextAlignBottom()
{
    SetTextVAlign(2);
}
