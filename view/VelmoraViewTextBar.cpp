// The text-format bar and the view: the font-name and font-size combos
// (their choice taken when they lose the focus), and the check marks of the
// style and alignment buttons and the combos' contents following the
// editor's selection or the first selected text.
#include "view/VelmoraView.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "dialogs/ComboEx.h"
#include "dialogs/FontCombo.h"
#include "document/AppServices.h"
#include "document/Drawing.h"
#include "document/VelmoraDoc.h"
#include "engine/cells/Measure.h"
#include "engine/cells/UnitTable.h"
#include "engine/render/FontTable.h"
#include "engine/render/UndoKinds.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/TextBlock.h"
#include "engine/shapes/TextRuns.h"
#include "platform/mfc/CmdUI.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/MessageBox.h"
#include "platform/user/RichEdit.h"
#include "resources/PellomarIds.h"

namespace {

// Points per page unit of a typed size's unit are read against this
// length of a point, as the unit table writes it.
constexpr double kPointLength = 3.52777777777778;
// Larger sizes do not fit the editor's twips at any zoom.
constexpr int kLargestFontSize = 1638;

// Returns null when there are no application services, so callers test the combo itself as well as
// its window handle before using it.
CFontCombo* FontNameCombo()
{
    CAppServices* pApp = GetAppServices();
    return pApp != nullptr ? pApp->GetFontNameCombo() : nullptr;
}

CComboEx* FontSizeCombo()
{
    CAppServices* pApp = GetAppServices();
    return pApp != nullptr ? pApp->GetFontSizeCombo() : nullptr;
}

// A combo without a window counts as not focused. The handle is tested first so that the focus
// question is only put to an existing window.
bool HasFocus(const CComboEx* pCombo)
{
    return pCombo->GetSafeHwnd() != nullptr && pCombo->HasFocus() != 0;
}

}  // namespace

// Turns what was typed into whole points. A positive result is a usable size, 0 means unreadable,
// too large or rounding to nothing, and -1 means negative; OnFontSizeChosen picks its message from
// that difference. Empty text parses as 0 and so counts as unreadable.
int CVelmoraView::ParseTypedFontSize(const CString& strText)
{
    const char* pszText = strText;
    char* pszEnd = nullptr;
    double dValue = std::strtod(pszText, &pszEnd);
    if (pszEnd != nullptr && *pszEnd != '\0') {
        CString strUnit(pszEnd);
        // The lookup counts units from 1, while UNIT_POINTS and GetUnitFactor count from 0, hence
        // the minus 1 below. A suffix for which it gives no positive number leaves the value as
        // points.
        const int nUnit = LookupUnitAbbreviation(strUnit);
        // The unit's factor divided by the length of a point gives points per unit: with a factor
        // twice kPointLength, a typed 6 becomes 12.
        if (nUnit > 0 && nUnit - 1 != UNIT_POINTS)
            dValue = dValue * GetUnitFactor(nUnit - 1) / kPointLength;
    }
    // strtod also accepts "inf" and "nan" and returns infinity on overflow. These must go before
    // the conversion to int, which is undefined for them.
    if (!std::isfinite(dValue))
        return 0;
    if (dValue < 0.0)
        return -1;
    // Rounds halves up: 10.5 gives 11, and 0.4 gives 0, which the caller reports as not valid.
    const double dRounded = dValue + 0.5;
    // The limit is tested on the double, so a huge number cannot overflow the int. 1638.4 becomes
    // 1638.9 and passes as 1638; 1638.5 becomes 1639.0 and is refused.
    if (dRounded >= kLargestFontSize + 1)
        return 0;
    return static_cast<int>(dRounded);
}

// ---- The combos ----

void CVelmoraView::OnFontComboSelEndOk()
{
    // The choice is taken when the combo loses the focus.
    SetFocus();
}

// The font travels as an index into the drawing's font list in the default and the undo records,
// but as face name and character set in the editor's caret format.
void CVelmoraView::OnFontNameChosen()
{
    CVelmoraDoc* pDoc = GetDocument();
    CFontCombo* pCombo = FontNameCombo();
    if (pDoc == nullptr || pCombo == nullptr || pCombo->GetSafeHwnd() == nullptr)
        return;
    CString strFace;
    BYTE nCharSet = 0;
    // Without a chosen face, the default, the editor and the selected texts all stay as they are.
    if (!pCombo->GetCurFontName(strFace, nCharSet) || strFace.IsEmpty())
        return;
    // A face the drawing lacks joins its list rather than falling back to
    // the first entry.
    int nFont = pDoc->FindOrAddFont(strFace, nCharSet);
    if (nFont < 0)
        nFont = 0;
    // Set before the cases part, so the default changes whether a text is being edited, objects
    // are selected or nothing is.
    pDoc->GetDrawing()->GetDefaultCharacter()->Font.SetValue(nFont);
    if (m_pTextEditShape != nullptr && m_pTextEdit != nullptr) {
        int nStart = 0;
        int nEnd = 0;
        GetEditorRange(nStart, nEnd);
        // An empty range has no characters to reformat, so only the caret's format changes and no
        // undo record is made.
        if (nStart == nEnd) {
            // strncpy writes no terminator when the name fills its limit. Clearing the field and
            // copying one byte less than its size keeps a cut-off name terminated.
            std::memset(m_charFormat.szFaceName, 0, sizeof(m_charFormat.szFaceName));
            std::strncpy(m_charFormat.szFaceName, strFace, sizeof(m_charFormat.szFaceName) - 1);
            m_charFormat.bCharSet = nCharSet;
            SetCaretAttribute(CFM_FACE | CFM_CHARSET);
        } else {
            ApplyToEditorRange(UNDO_KIND_CHAR_FORMAT, nFont, CFM_FACE | CFM_CHARSET, nStart, nEnd);
        }
        return;
    }
    ApplyToSelectedTexts(UNDO_KIND_CHAR_FORMAT, nFont, CFM_FACE | CFM_CHARSET);
}

// A size that cannot be used stops here with a message, before the combo's text, the drawing's
// default or any text has been changed.
void CVelmoraView::OnFontSizeChosen()
{
    CVelmoraDoc* pDoc = GetDocument();
    CComboEx* pCombo = FontSizeCombo();
    if (pDoc == nullptr || pCombo == nullptr || pCombo->GetSafeHwnd() == nullptr)
        return;
    CString strText;
    pCombo->GetText(strText);
    const int nSize = ParseTypedFontSize(strText);
    const bool bEditing = m_pTextEditShape != nullptr && m_pTextEdit != nullptr;
    if (nSize <= 0) {
        AfxMessageBox(nSize == 0 ? IDS_NUMBER_NOT_VALID : IDS_FONT_SIZE_NOT_POSITIVE,
                      MB_OK | MB_ICONINFORMATION);
        // m_charFormat is read again from the editor, so it describes the selection as it stands
        // after the refused entry.
        if (bEditing) {
            m_charFormat.cbSize = sizeof(m_charFormat);
            m_pTextEdit->GetSelectionCharFormat(m_charFormat);
        }
        // The press that took the focus away was meant for the message.
        m_bSkipNextClick = 1;
        return;
    }
    // The combo shows the size that is really applied: a typed 10.6 turns into 11, and a size
    // typed in another unit appears in points.
    CString strSize;
    strSize.Format("%d", nSize);
    pCombo->SetWindowText(strSize);
    pDoc->GetDrawing()->GetDefaultCharacter()->Size.SetValue(nSize);
    if (bEditing) {
        int nStart = 0;
        int nEnd = 0;
        GetEditorRange(nStart, nEnd);
        if (nStart == nEnd) {
            // The editor measures heights in twips, while the default and the undo records hold
            // the size in points.
            m_charFormat.yHeight = ClampedFontSizeToTwips(nSize);
            SetCaretAttribute(CFM_SIZE);
        } else {
            ApplyToEditorRange(UNDO_KIND_CHAR_FORMAT, nSize, CFM_SIZE, nStart, nEnd);
        }
        return;
    }
    ApplyToSelectedTexts(UNDO_KIND_CHAR_FORMAT, nSize, CFM_SIZE);
}

// The contents come from the first source that exists: the open editor's selection, the first run
// of the first selected text, then the drawing's default character. It runs with the update of the
// bold button, so it must be cheap and must not disturb a combo in use.
void CVelmoraView::RefreshFontCombos()
{
    if (m_pTextEditShape != nullptr && m_pTextEdit != nullptr && m_pTextEdit->GetSafeHwnd() != nullptr) {
        CHARFORMAT cf;
        m_pTextEdit->GetSelectionCharFormat(cf);
        // The length is bounded by the field, so a name that fills it without a terminator is not
        // read past its end.
        const CString strFace(cf.szFaceName, static_cast<int>(strnlen(cf.szFaceName, sizeof(cf.szFaceName))));
        // The mask goes along because the editor drops the bits of attributes that differ within
        // the selection; the two Show methods then clear their combo instead of showing one of
        // several values.
        ShowFontNameInCombo(strFace, cf.bCharSet, cf.dwMask);
        ShowFontSizeInCombo(m_pContext->TwipsToFontSize(cf.yHeight), cf.dwMask);
        return;
    }
    CVelmoraDoc* pDoc = GetDocument();
    if (pDoc == nullptr)
        return;
    const CTextBlock* pText = GetFirstSelectedText();
    const CCharacterRun* pRun = pText != nullptr ? pText->GetCharacterRun(0)
                                                 : pDoc->GetDrawing()->GetDefaultCharacter();
    if (pRun == nullptr)
        return;
    const CFontFace& face = m_pContext->GetFontEntry(pRun->Font.GetValue());
    // A single run has one face and one size, so the full masks are passed and neither combo is
    // cleared.
    ShowFontNameInCombo(face.GetName(), face.GetCharSet(), CFM_FACE | CFM_CHARSET);
    ShowFontSizeInCombo(pRun->Size.GetValue(), CFM_SIZE);
}

// A combo that has the focus is left alone, since the refresh would otherwise overwrite a choice
// that is not taken until the focus leaves.
void CVelmoraView::ShowFontNameInCombo(const CString& strFace, BYTE nCharSet, DWORD dwMask)
{
    CFontCombo* pCombo = FontNameCombo();
    if (pCombo == nullptr || pCombo->GetSafeHwnd() == nullptr || HasFocus(pCombo))
        return;
    // Face and character set must both agree over the selection, because together they identify
    // the entry. Otherwise the selection is removed, but only if there is one, which spares
    // repeated calls.
    if ((dwMask & (CFM_FACE | CFM_CHARSET)) == (CFM_FACE | CFM_CHARSET))
        pCombo->SetCurFontName(strFace, nCharSet);
    else if (pCombo->GetCurSel() >= 0)
        pCombo->SetCurSel(-1);
}

void CVelmoraView::ShowFontSizeInCombo(int nSize, DWORD dwMask)
{
    CComboEx* pCombo = FontSizeCombo();
    if (pCombo == nullptr || pCombo->GetSafeHwnd() == nullptr || HasFocus(pCombo))
        return;
    if ((dwMask & CFM_SIZE) == 0) {
        pCombo->SetCurSel(-1);
        return;
    }
    CString strSize;
    strSize.Format("%d", nSize);
    // When the selected item already reads as this size, nothing is written, so repeated updates
    // do not reset the combo. With no item selected, the text is set each time.
    const int nSel = pCombo->GetCurSel();
    if (nSel >= 0) {
        CString strItem;
        pCombo->GetLBText(nSel, strItem);
        if (strItem == strSize)
            return;
    }
    pCombo->SetText(strSize, 1);
}

// ---- Check marks ----

void CVelmoraView::UpdateCharEffect(CCmdUI* pCmdUI, DWORD dwBit)
{
    if (m_pTextEditShape != nullptr && m_pTextEdit != nullptr && m_pTextEdit->GetSafeHwnd() != nullptr) {
        m_charFormat.cbSize = sizeof(m_charFormat);
        m_pTextEdit->GetSelectionCharFormat(m_charFormat);
        // A clear mask bit means that the selection is mixed, so the button stays unchecked. One
        // dwBit serves both fields because the CFM_ and CFE_ flags for bold, italic and underline
        // have equal values.
        pCmdUI->SetCheck((m_charFormat.dwMask & dwBit) != 0 && (m_charFormat.dwEffects & dwBit) != 0 ? 1 : 0);
        return;
    }
    CVelmoraDoc* pDoc = GetDocument();
    if (pDoc == nullptr)
        return;
    const CTextBlock* pText = GetFirstSelectedText();
    const CCharacterRun* pRun = pText != nullptr ? pText->GetCharacterRun(0)
                                                 : pDoc->GetDrawing()->GetDefaultCharacter();
    // CharStyle keeps the styles under the same bits as the editor's effects, so dwBit tests it
    // directly.
    pCmdUI->SetCheck(pRun != nullptr && (pRun->CharStyle.GetValue() & dwBit) != 0 ? 1 : 0);
}

void CVelmoraView::UpdateHAlign(CCmdUI* pCmdUI, WORD wAlign)
{
    if (m_pTextEditShape != nullptr && m_pTextEdit != nullptr && m_pTextEdit->GetSafeHwnd() != nullptr) {
        m_paraFormat.cbSize = sizeof(m_paraFormat);
        m_pTextEdit->GetParaFormat(m_paraFormat);
        // The alignment counts only when the selected paragraphs agree on it; with mixed
        // paragraphs none of the three buttons is checked.
        pCmdUI->SetCheck((m_paraFormat.dwMask & PFM_ALIGNMENT) != 0 && m_paraFormat.wAlignment == wAlign ? 1
                                                                                                         : 0);
        return;
    }
    CVelmoraDoc* pDoc = GetDocument();
    if (pDoc == nullptr)
        return;
    const CTextBlock* pText = GetFirstSelectedText();
    const CParagraphRun* pRun = pText != nullptr ? pText->GetParagraphRun(0)
                                                 : pDoc->GetDrawing()->GetDefaultParagraph();
    // The cell counts 0, 1, 2 for left, centre, right, but the editor's constants run in another
    // order: PFA_RIGHT is 2 and PFA_CENTER is 3. The table translates, so cell value 1 matches
    // PFA_CENTER.
    static constexpr WORD kAlignments[] = {PFA_LEFT, PFA_CENTER, PFA_RIGHT};
    const int nAlign = pRun != nullptr ? pRun->HAlign.GetValue() : -1;
    // The range test guards the table index. A missing run gives -1, and that or a value above 2
    // leaves the button unchecked.
    pCmdUI->SetCheck(nAlign >= 0 && nAlign <= 2 && kAlignments[nAlign] == wAlign ? 1 : 0);
}

void CVelmoraView::UpdateVAlign(CCmdUI* pCmdUI, int nAlign)
{
    if (m_pTextEditShape != nullptr && m_pTextEdit != nullptr) {
        // Vertical alignment belongs to the whole block, so the editor holds a single value and
        // there is no mixed case to test.
        pCmdUI->SetCheck(m_pTextEdit->m_nVAlign == nAlign ? 1 : 0);
        return;
    }
    CVelmoraDoc* pDoc = GetDocument();
    if (pDoc == nullptr)
        return;
    CTextBlock* pText = GetFirstSelectedText();
    const CTextBlockFormat* pFormat = pText != nullptr ? pText->GetFormat()
                                                       : pDoc->GetDrawing()->GetDefaultTextBlock();
    pCmdUI->SetCheck(pFormat->VerticalAlign.GetValue() == nAlign ? 1 : 0);
}

void CVelmoraView::OnUpdateTextBold(CCmdUI* pCmdUI)
{
    UpdateCharEffect(pCmdUI, CFM_BOLD);
    // The combos have no update handler of their own here and are brought up to date along with
    // this button. Removing the call would stop them following the selection.
    RefreshFontCombos();
}

void CVelmoraView::OnUpdateTextItalic(CCmdUI* pCmdUI)
{
    UpdateCharEffect(pCmdUI, CFM_ITALIC);
}

void CVelmoraView::OnUpdateTextUnderline(CCmdUI* pCmdUI)
{
    UpdateCharEffect(pCmdUI, CFM_UNDERLINE);
}

void CVelmoraView::OnUpdateTextAlignLeft(CCmdUI* pCmdUI)
{
    UpdateHAlign(pCmdUI, PFA_LEFT);
}

void CVelmoraView::OnUpdateTextAlignCenter(CCmdUI* pCmdUI)
{
    UpdateHAlign(pCmdUI, PFA_CENTER);
}

void CVelmoraView::OnUpdateTextAlignRight(CCmdUI* pCmdUI)
{
    UpdateHAlign(pCmdUI, PFA_RIGHT);
}

void CVelmoraView::OnUpdateTextAlignTop(CCmdUI* pCmdUI)
{
    // 0, 1 and 2 stand for top, middle and bottom, the same values that the alignment commands
    // pass to SetTextVAlign.
    UpdateVAlign(pCmdUI, 0);
}

void CVelmoraView::OnUpdateTextAlignMiddle(CCmdUI* pCmdUI)
{
    UpdateVAlign(pCmdUI, 1);
}

void CVelmoraView::OnUpdateTextAlignBottom(CCmdUI* pCmdUI)
{
    UpdateVAlign(pCmdUI, 2);
}

void CVelmoraView::OnUpdateFormatText(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
}
