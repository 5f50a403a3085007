// CVelmoraView: format changes that Undo, Redo and the format commands
// apply to the edited text, shown in the running editor. Each does nothing
// without an edit.
#include "view/VelmoraView.h"

#include <cstring>

#include "engine/render/FontTable.h"
#include "engine/render/UndoKinds.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/TextBlock.h"
#include "engine/shapes/TextChange.h"
#include "engine/shapes/TextRuns.h"
#include "platform/user/RichEdit.h"
#include "view/TextEditCtrl.h"

// The mask decides what nValue means: effect bits, a font size, a palette index or a font table
// index. The branches exclude each other, so one call carries one kind of value.
void CVelmoraView::ReflectCharFormatChange(int nValue, DWORD nMask, int nFirst, int nLast)
{
    if (m_pTextEditShape == nullptr || m_pTextEdit == nullptr || m_pTextEdit->GetSafeHwnd() == nullptr)
        return;
    // The control tells the versions of this structure apart by its size, so the field must be set
    // before any call.
    m_charFormat.cbSize = sizeof(m_charFormat);
    m_charFormat.dwMask = nMask;
    if ((nMask & TEXT_MASK_EFFECTS) != 0) {
        m_charFormat.dwEffects = static_cast<DWORD>(nValue) & TEXT_MASK_EFFECTS;
    } else if ((nMask & TEXT_MASK_STYLE) != 0) {
        // The value still holds effect bits here, but the mask is widened to the full set so that
        // every style is written, not just the ones named.
        m_charFormat.dwEffects = static_cast<DWORD>(nValue) & TEXT_MASK_EFFECTS;
        m_charFormat.dwMask = TEXT_MASK_EFFECTS;
    } else if ((nMask & CFM_SIZE) != 0) {
        m_charFormat.yHeight = ClampedFontSizeToTwips(nValue);
    } else if ((nMask & CFM_COLOR) != 0) {
        m_charFormat.crTextColor = m_pContext->GetPaletteColor(nValue);
        // With the automatic colour bit left on, the control would ignore crTextColor.
        m_charFormat.dwEffects &= ~static_cast<DWORD>(CFE_AUTOCOLOR);
    } else if ((nMask & CFM_FACE) != 0) {
        const CFontFace& face = m_pContext->GetFontEntry(nValue);
        const CString strName = face.GetName();
        std::memset(m_charFormat.szFaceName, 0, sizeof(m_charFormat.szFaceName));
        std::strncpy(m_charFormat.szFaceName, strName, sizeof(m_charFormat.szFaceName) - 1);
        m_charFormat.bCharSet = face.GetCharSet();
    }
    const CBusyEditor busy(*m_pTextEdit);
    // The format goes through the control's default, which is given back
    // afterwards.
    CHARFORMAT saved;
    // The order matters: the old default is read before it is replaced, and the range is selected
    // before the format is applied to the selection.
    m_pTextEdit->GetDefaultCharFormat(saved);
    m_pTextEdit->SetDefaultCharFormat(m_charFormat);
    m_pTextEdit->SetSel(nFirst, nLast);
    m_pTextEdit->SetSelectionCharFormat(m_charFormat);
    m_pTextEdit->m_nCharSet = m_charFormat.bCharSet;
    m_pTextEdit->SetDefaultCharFormat(saved);
}

// Translates one changed paragraph value into the control's paragraph format; dwMask limits the
// write to the fields set here.
void CVelmoraView::ReflectParaFormatChange(int nKind, double dValue, int nFirst, int nLast)
{
    if (m_pTextEditShape == nullptr || m_pTextEdit == nullptr || m_pTextEdit->GetSafeHwnd() == nullptr)
        return;
    CTextBlock* pText = m_pTextEditShape->GetTextBlock(0);
    m_paraFormat.cbSize = sizeof(m_paraFormat);
    // The paragraph that holds the change, whose other indent the start
    // indent adds.
    const CParagraphRun* pRun = nullptr;
    if (pText != nullptr) {
        int nLastRun = 0;
        // A negative nLast stands for the end of the text, and when no run is found the first one
        // is used.
        const int nRun =
            pText->FindParagraphRuns(nFirst, nLast < 0 ? pText->GetText().GetLength() : nLast, nLastRun);
        pRun = pText->GetParagraphRun(nRun < 0 ? 0 : nRun);
    }
    switch (nKind) {
    case UNDO_KIND_PARA_HALIGN: {
        const int nAlign = static_cast<int>(dValue);
        m_paraFormat.dwMask = PFM_ALIGNMENT;
        m_paraFormat.wAlignment = nAlign == 1 ? PFA_CENTER : nAlign == 2 ? PFA_RIGHT : PFA_LEFT;
        break;
    }
    case UNDO_KIND_PARA_HALIGN + 1:
        if (pRun == nullptr)
            return;
        m_paraFormat.dwMask = PFM_STARTINDENT | PFM_OFFSET;
        m_paraFormat.dxStartIndent = m_pContext->PageToTwipsX(pRun->LeftInd.GetValue() + dValue);
        m_paraFormat.dxOffset = -m_pContext->PageToTwipsX(dValue);
        break;
    case UNDO_KIND_PARA_HALIGN + 2:
        if (pRun == nullptr)
            return;
        m_paraFormat.dwMask = PFM_STARTINDENT;
        // The offset stays out of the mask because the first-line indent has not changed: moving
        // left to 40 gives a start of 50, and the later lines follow to 40.
        m_paraFormat.dxStartIndent = m_pContext->PageToTwipsX(pRun->FirstInd.GetValue() + dValue);
        break;
    case UNDO_KIND_PARA_HALIGN + 3:
        m_paraFormat.dwMask = PFM_RIGHTINDENT;
        m_paraFormat.dxRightIndent = m_pContext->PageToTwipsX(dValue);
        break;
    default:
        // The spacings have no counterpart in the editor's paragraphs; the
        // text shows them once the edit ends.
        return;
    }
    // Created only after the switch, so a kind that returns early leaves the editor and its
    // selection alone.
    const CBusyEditor busy(*m_pTextEdit);
    m_pTextEdit->SetSel(nFirst, nLast);
    m_pTextEdit->SetParaFormat(m_paraFormat);
}

void CVelmoraView::ReflectBlockFormatChange(int nKind, double dValue)
{
    if (m_pTextEditShape == nullptr || m_pTextEdit == nullptr || m_pTextEdit->GetSafeHwnd() == nullptr)
        return;
    if (nKind == UNDO_KIND_BLOCK_VALIGN) {
        m_pTextEdit->m_nVAlign = static_cast<BYTE>(dValue);
        RealignTextEditor();
    } else if (nKind == UNDO_KIND_BLOCK_BACKGROUND) {
        SetTextEditorBackground(static_cast<int>(dValue));
        m_pTextEdit->SetModify(FALSE);
    } else if (nKind > UNDO_KIND_BLOCK_VALIGN && nKind < UNDO_KIND_BLOCK_BACKGROUND) {
        // The margins are read again from the text block and dValue is not used, so the shape must
        // already hold the new margin.
        SetTextEditorMargins(m_pTextEditShape->GetTextBlock(0));
    }
}
