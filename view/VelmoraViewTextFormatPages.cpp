// The text format sheet's pages and the view: each page filled from a run,
// the editor's selection format or a block format; the changes a page
// reports applied to a shape's text as undo records of the document, one per
// value; and the same values written into the drawing's default formats.
#include "view/VelmoraView.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "dialogs/FontPage.h"
#include "dialogs/ParagraphPage.h"
#include "dialogs/TextBlockPage.h"
#include "document/Drawing.h"
#include "document/UndoRecord.h"
#include "document/VelmoraDoc.h"
#include "engine/render/FontTable.h"
#include "engine/render/UndoKinds.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/ShapeUndoData.h"
#include "engine/shapes/TextChange.h"
#include "engine/shapes/TextRuns.h"
#include "view/MapViewServices.h"

namespace {

// A style box's state from the selection's format: 2 (mixed) where the
// selection does not agree on the bit.
int StyleState(const CHARFORMAT& cf, DWORD dwBit)
{
    // A clear mask bit wins over the effects: when the selection is part bold, CFM_BOLD is missing
    // from dwMask and whatever dwEffects holds for it means nothing. The same bit value serves
    // both words because each CFM_ style mask equals its CFE_ effect.
    if ((cf.dwMask & dwBit) == 0)
        return CFontPage::kMixed;
    return (cf.dwEffects & dwBit) != 0 ? 1 : 0;
}

// The face name of a format, which need not end with a zero byte.
CString FaceNameOf(const CHARFORMAT& cf)
{
    // The scan is bounded by the array, so a name that fills every byte is taken whole instead of
    // being read past its end.
    const size_t nLength = strnlen(cf.szFaceName, sizeof(cf.szFaceName));
    return CString(cf.szFaceName, static_cast<int>(nLength));
}

// The text background a page asks for: 0 transparent, else the palette
// index plus 1; -1 for index 255, which the background's byte cannot hold
// (it would read as transparent).
int BackgroundValueOf(const CTextBlockPage& page)
{
    if (page.IsBackGrndTransparent())
        return 0;
    // Index 0 becomes 1 and index 254 becomes 255, the last value that fits; index 255 would give
    // 256 and is turned into -1.
    const int nValue = page.GetTextBackGrndColor() + 1;
    return nValue <= 255 ? nValue : -1;
}

// Colour and transparency end up in one stored value, so a change of either one has to write it
// again.
BOOL IsBackgroundChanged(const CTextBlockPage& page)
{
    return page.Is_TextBkgnd_Changed() != 0 || page.Is_Text_Transparent_Changed() != 0;
}

// 0 left, 1 centre, 2 right as the page says it; anything else left.
int HAlignOf(const CParagraphPage& page)
{
    const int n = page.GetHorzAligment();
    return n == 1 || n == 2 ? n : 0;
}

// 0 top, 1 middle, 2 bottom as the page says it; anything else top.
int VAlignOf(const CTextBlockPage& page)
{
    const int n = page.GetAligment();
    return n == 1 || n == 2 ? n : 0;
}

// Each changed paragraph value with its undo kind, in the order the sheet
// applies them: alignment, left, first-line and right indents, spacing
// before, after and between.
template <class FVisit>
void ForEachParagraphChange(const CParagraphPage& page, FVisit visit)
{
    // Every value reaches the visitor as a double, so one signature serves the indents and the
    // whole-number codes alike; the visitors cast back where the field is an integer.
    if (page.Is_Horz_Aligment_change())
        visit(UNDO_KIND_PARA_HALIGN, static_cast<double>(HAlignOf(page)));
    // The kinds are fixed offsets from UNDO_KIND_PARA_HALIGN and do not follow the visiting order:
    // left is +2 but comes before first-line, +1. SetDefaultParagraphFormat and
    // ReflectParaFormatChange switch on the same offsets, so a renumbering must reach all of them.
    if (page.Is_Indents_left_changed())
        visit(UNDO_KIND_PARA_HALIGN + 2, page.GetIndents_left());
    if (page.Is_Indents_fline_changed())
        visit(UNDO_KIND_PARA_HALIGN + 1, page.GetIndents_fline());
    if (page.Is_Indents_right_changed())
        visit(UNDO_KIND_PARA_HALIGN + 3, page.GetIndents_right());
    if (page.Is_spacing_before_changed())
        visit(UNDO_KIND_PARA_HALIGN + 4, page.GetSpacingBefore());
    if (page.Is_spacing_after_changed())
        visit(UNDO_KIND_PARA_HALIGN + 5, page.GetSpacingAfter());
    if (page.Is_spacing_between_changed())
        visit(UNDO_KIND_PARA_SPACING_BETWEEN, static_cast<double>(page.GetSpacingBetween()));
}

// The same for the block: alignment, top, bottom, left and right margins,
// background (a colour or the transparency changed).
template <class FVisit>
void ForEachBlockChange(const CTextBlockPage& page, FVisit visit)
{
    if (page.Is_Aligment_Changed())
        visit(UNDO_KIND_BLOCK_VALIGN, static_cast<double>(VAlignOf(page)));
    // Margins run top, bottom, left, right as +1 to +4; SetDefaultBlockFormat relies on exactly
    // this numbering.
    if (page.Is_Margins_top_Changed())
        visit(UNDO_KIND_BLOCK_VALIGN + 1, page.GetMarginTop());
    if (page.Is_Margins_bottom_Changed())
        visit(UNDO_KIND_BLOCK_VALIGN + 2, page.GetMarginBottom());
    if (page.Is_Margins_left_Changed())
        visit(UNDO_KIND_BLOCK_VALIGN + 3, page.GetMarginLeft());
    if (page.Is_Margins_right_Changed())
        visit(UNDO_KIND_BLOCK_VALIGN + 4, page.GetMarginRight());
    // A background that cannot be stored is skipped altogether, so the block keeps the one it had
    // while the page's other changes still go through.
    if (IsBackgroundChanged(page) && BackgroundValueOf(page) >= 0)
        visit(UNDO_KIND_BLOCK_BACKGROUND, static_cast<double>(BackgroundValueOf(page)));
}

}  // namespace

// ---- Filling the pages ----

void CVelmoraView::FillFontPageFromRun(CFontPage* pPage, const CCharacterRun* pRun)
{
    if (pPage == nullptr || pRun == nullptr)
        return;
    pPage->SetBold(pRun->IsBold());
    pPage->SetItalic(pRun->IsItalic());
    pPage->SetUnderline(pRun->IsUnderline());
    pPage->SetStrikeOut(pRun->IsStrikeOut());
    // The run holds only an index into the font table; the name and the character set both come
    // from that entry.
    const CFontFace& face = m_pContext->GetFontEntry(pRun->Font.GetValue());
    pPage->SetFontName(face.GetName());
    pPage->SetFontCodePage(face.GetCharSet());
    pPage->SetFontSize(pRun->Size.GetValue());
    pPage->SetFontColor(pRun->Color.GetValue());
}

// Fills the page from a format whose mask tells which values the whole selection shares; a value
// outside the mask is shown as mixed, empty or zero instead of the leftover content of its field.
void CVelmoraView::FillFontPageFromCharFormat(CFontPage* pPage, const CHARFORMAT& cf)
{
    if (pPage == nullptr)
        return;
    pPage->SetBold(StyleState(cf, CFM_BOLD));
    pPage->SetItalic(StyleState(cf, CFM_ITALIC));
    pPage->SetUnderline(StyleState(cf, CFM_UNDERLINE));
    pPage->SetStrikeOut(StyleState(cf, CFM_STRIKEOUT));
    // The two bits are tested together: either one is enough for both fields to be read, and only
    // when both are missing is the name left empty.
    if ((cf.dwMask & (CFM_FACE | CFM_CHARSET)) == 0) {
        pPage->SetFontName(CString());
        pPage->SetFontCodePage(0);
    } else {
        pPage->SetFontName(FaceNameOf(cf));
        pPage->SetFontCodePage(cf.bCharSet);
    }
    // The editor measures height in twips and the page in its own font size, so the context
    // converts; a selection of several sizes gets the mixed marker instead.
    pPage->SetFontSize((cf.dwMask & CFM_SIZE) != 0 ? m_pContext->TwipsToFontSize(cf.yHeight)
                                                   : CFontPage::kMixedSize);
    // Index 0 stands in both for a mixed colour and for one the palette lacks. The negative result
    // has to be caught before the cast, which would turn -1 into 255.
    int nColor = 0;
    if ((cf.dwMask & CFM_COLOR) != 0)
        nColor = m_pContext->FindPaletteIndex(cf.crTextColor);
    pPage->SetFontColor(static_cast<unsigned char>(nColor < 0 ? 0 : nColor));
}

// Copies a run's alignment and indents into the page. The indents go over as stored, with the
// drawing's unit index beside them.
void CVelmoraView::FillParagraphPage(CParagraphPage* pPage, const CParagraphRun* pRun)
{
    if (pPage == nullptr || pRun == nullptr)
        return;
    // Without a document the page keeps the unit index it already has.
    if (CVelmoraDoc* pDoc = GetDocument())
        pPage->m_nUnits = pDoc->GetDrawing()->GetIndentUnitsIndex();
    const int nAlign = pRun->HAlign.GetValue();
    pPage->SetHorzAligment(nAlign == 1 || nAlign == 2 ? nAlign : 0);
    pPage->SetIndents_fline(pRun->FirstInd.GetValue());
    pPage->SetIndents_left(pRun->LeftInd.GetValue());
    pPage->SetIndents_right(pRun->RightInd.GetValue());
    pPage->SetMask(0xFFFFFFFF);
}

// Copies the block's alignment, margins and background into the page, using the same codes that
// VAlignOf and BackgroundValueOf read back.
void CVelmoraView::FillTextBlockPage(CTextBlockPage* pPage, const CTextBlockFormat* pFormat)
{
    if (pPage == nullptr || pFormat == nullptr)
        return;
    if (CVelmoraDoc* pDoc = GetDocument())
        pPage->m_nUnits = pDoc->GetDrawing()->GetIndentUnitsIndex();
    pPage->SetAligment(pFormat->IsMiddleAligned() ? 1 : pFormat->IsBottomAligned() ? 2 : 0);
    pPage->SetMarginLeft(pFormat->LeftMargin.GetValue());
    pPage->SetMarginRight(pFormat->RightMargin.GetValue());
    pPage->SetMarginTop(pFormat->TopMargin.GetValue());
    pPage->SetMarginBottom(pFormat->BottomMargin.GetValue());
    // The stored value is the palette index plus 1, so 8 shows colour 7. For 0 the page gets the
    // transparent flag and colour 15, which BackgroundValueOf ignores for as long as the flag
    // stays set.
    const int nBackground = pFormat->TextBkgnd.GetValue();
    pPage->SetBackGrndtransparent(nBackground == 0 ? 1 : 0);
    pPage->SetTextBackGrndColor(static_cast<unsigned char>(nBackground == 0 ? 15 : nBackground - 1));
}

// ---- The changes of the font page ----

DWORD CVelmoraView::GetFontPageChanges(const CFontPage* pPage, DWORD& dwEffects) const
{
    // Cleared before the null check, so the caller gets a defined value on every path.
    dwEffects = 0;
    if (pPage == nullptr)
        return 0;
    DWORD dwMask = 0;
    if (pPage->IsAnyStyle_Changed()) {
        struct Style {
            int (CFontPage::*pChanged)() const;
            int (CFontPage::*pState)() const;
            DWORD dwBit;
        };
        // Each row ties a style's changed flag and state to its format bit; another style needs
        // only another row.
        static constexpr Style kStyles[] = {
            {&CFontPage::IsStyle_Bold_Changed, &CFontPage::GetBold, CFM_BOLD},
            {&CFontPage::IsStyle_Italic_Changed, &CFontPage::GetItalic, CFM_ITALIC},
            {&CFontPage::IsStyle_Underline_Changed, &CFontPage::GetUnderline, CFM_UNDERLINE},
            {&CFontPage::IsStyle_Strikeout_Changed, &CFontPage::GetStrikeOut, CFM_STRIKEOUT},
        };
        for (const Style& style : kStyles) {
            if ((pPage->*style.pChanged)() == 0)
                continue;
            // The mask says which styles to touch and the effects say which of them to turn on.
            // Bold switched on and italic switched off give a mask of bold and italic with bold
            // alone in the effects; an untouched underline is in neither.
            dwMask |= style.dwBit;
            if ((pPage->*style.pState)() == 1)
                dwEffects |= style.dwBit;
        }
    }
    // Face and character set travel as a pair, since FindOrAddFont looks a font up by both.
    if (pPage->IsFontNameChanged())
        dwMask |= CFM_FACE | CFM_CHARSET;
    // A size the page could not read stays mixed: it changes nothing.
    if (pPage->IsFontSizeChanged() && pPage->GetFontSize() > 0)
        dwMask |= CFM_SIZE;
    if (pPage->IsFontColorChanged())
        dwMask |= CFM_COLOR;
    return dwMask;
}

// ---- Applying the pages to a shape's text ----

int CVelmoraView::ApplyFontPage(CPaint* pShape, const CFontPage* pPage, int nFirst, int nEnd, DWORD dwMask,
                                DWORD dwEffects)
{
    CVelmoraDoc* pDoc = GetDocument();
    // The result is 1 on every path, so it does not tell the caller whether anything was applied.
    if (pPage == nullptr || pDoc == nullptr)
        return 1;
    if (nFirst == nEnd) {
        // A caret: the next typed characters take the format; the text does
        // not change and nothing is recorded.
        m_charFormat.dwMask = dwMask;
        // The effects are replaced only when a style changed, so a change of size or colour alone
        // leaves the earlier bits in m_charFormat.
        if (pPage->IsAnyStyle_Changed())
            m_charFormat.dwEffects = dwEffects;
        if (pPage->IsFontNameChanged()) {
            // Zeroing the array first and copying at most its size less one keeps the name
            // terminated, however long the page's name is.
            std::memset(m_charFormat.szFaceName, 0, sizeof(m_charFormat.szFaceName));
            const CString strName = pPage->GetFontName();
            std::memcpy(
                m_charFormat.szFaceName, static_cast<LPCTSTR>(strName),
                std::min(static_cast<size_t>(strName.GetLength()), sizeof(m_charFormat.szFaceName) - 1));
            m_charFormat.bCharSet = pPage->GetFontCodePage();
        }
        // The mask is tested here, not the changed flag, because GetFontPageChanges leaves
        // CFM_SIZE out for a size that could not be read.
        if ((dwMask & CFM_SIZE) != 0)
            m_charFormat.yHeight = m_pContext->FontSizeToTwips(pPage->GetFontSize());
        if (pPage->IsFontColorChanged())
            m_charFormat.crTextColor = m_pContext->GetPaletteColor(pPage->GetFontColor());
        if (m_pTextEdit != nullptr)
            m_pTextEdit->SetCaretFormat(m_charFormat);
        return 1;
    }
    // Tested only now because the caret branch above works without a shape.
    if (pShape == nullptr)
        return 1;
    // Undo and redo reach the editor of this view while it edits the text.
    CMapViewBase* pView = IsEditingText() ? this : nullptr;
    // Builds one record for one kind of value over the whole range. The record owns its data, so
    // every call makes a new object and moves it in.
    const auto apply = [&](int32_t nValue, uint32_t nMask) {
        auto pData = std::make_unique<CUndoCharFormatData>();
        pData->m_nValue = nValue;
        pData->m_nMask = nMask;
        pData->m_nFirst = nFirst;
        pData->m_nLast = nEnd;
        pData->m_pView = pView;
        CUndoRecord record(UNDO_KIND_CHAR_FORMAT, pShape, std::move(pData));
        pDoc->ApplyUndoRecord(record, 0);
    };
    // All styles share one record: the mask names the changed ones and the value holds their new
    // states, so one undo step covers them together.
    if ((dwMask & TEXT_MASK_EFFECTS) != 0)
        apply(static_cast<int32_t>(dwEffects), dwMask & TEXT_MASK_EFFECTS);
    if ((dwMask & (CFM_FACE | CFM_CHARSET)) != 0) {
        // A face the drawing's list lacks joins it, as pictures' faces do.
        const int nFont = pDoc->FindOrAddFont(pPage->GetFontName(), pPage->GetFontCodePage());
        // The record stores a font index, not a name; a negative result is replaced by index 0.
        apply(nFont < 0 ? 0 : nFont, CFM_FACE | CFM_CHARSET);
    }
    // Size and colour are recorded in the drawing's terms, the page's font size and the palette
    // index, whereas the caret branch converts them to twips and a colour value for the editor.
    if ((dwMask & CFM_SIZE) != 0)
        apply(pPage->GetFontSize(), CFM_SIZE);
    if ((dwMask & CFM_COLOR) != 0)
        apply(pPage->GetFontColor(), CFM_COLOR);
    return 1;
}

// Turns each changed paragraph value into a record of its own over the same range; an unchanged
// page records nothing.
int CVelmoraView::ApplyParagraphPage(CPaint* pShape, const CParagraphPage* pPage, int nFirst, int nEnd)
{
    CVelmoraDoc* pDoc = GetDocument();
    if (pShape == nullptr || pPage == nullptr || pDoc == nullptr)
        return 1;
    CMapViewBase* pView = IsEditingText() ? this : nullptr;
    ForEachParagraphChange(*pPage, [&](int nKind, double dValue) {
        auto pData = std::make_unique<CUndoParaFormatData>();
        pData->m_dValue = dValue;
        pData->m_nFirst = nFirst;
        pData->m_nLast = nEnd;
        pData->m_pView = pView;
        CUndoRecord record(nKind, pShape, std::move(pData));
        pDoc->ApplyUndoRecord(record, 0);
    });
    return 1;
}

// Works like ApplyParagraphPage but carries no text range, since margins, vertical alignment and
// background belong to the whole block.
int CVelmoraView::ApplyTextBlockPage(CPaint* pShape, const CTextBlockPage* pPage)
{
    CVelmoraDoc* pDoc = GetDocument();
    if (pShape == nullptr || pPage == nullptr || pDoc == nullptr)
        return 1;
    CMapViewBase* pView = IsEditingText() ? this : nullptr;
    ForEachBlockChange(*pPage, [&](int nKind, double dValue) {
        auto pData = std::make_unique<CUndoValueData>();
        pData->m_dValue = dValue;
        pData->m_pView = pView;
        CUndoRecord record(nKind, pShape, std::move(pData));
        pDoc->ApplyUndoRecord(record, 0);
    });
    return 1;
}

// ---- The drawing's defaults ----

int CVelmoraView::SetDefaultCharFormat(CCharacterRun* pRun, const CFontPage* pPage)
{
    // The defaults are written straight into the run; unlike ApplyFontPage, nothing here goes
    // through an undo record.
    if (pRun == nullptr || pPage == nullptr)
        return 1;
    // Only state 1 turns a style on; a changed box left at 0 or mixed turns it off, the same
    // reading GetFontPageChanges uses.
    if (pPage->IsStyle_Bold_Changed())
        pRun->SetBold(pPage->GetBold() == 1);
    if (pPage->IsStyle_Italic_Changed())
        pRun->SetItalic(pPage->GetItalic() == 1);
    if (pPage->IsStyle_Underline_Changed())
        pRun->SetUnderline(pPage->GetUnderline() == 1);
    if (pPage->IsStyle_Strikeout_Changed())
        pRun->SetStrikeOut(pPage->GetStrikeOut() == 1);
    // A size the page could not read must not overwrite the default.
    if (pPage->IsFontSizeChanged() && pPage->GetFontSize() > 0)
        pRun->Size.SetValue(pPage->GetFontSize());
    if (pPage->IsFontColorChanged())
        pRun->Color.SetValue(pPage->GetFontColor());
    if (pPage->IsFontNameChanged()) {
        CVelmoraDoc* pDoc = GetDocument();
        const int nFont =
            pDoc != nullptr ? pDoc->FindOrAddFont(pPage->GetFontName(), pPage->GetFontCodePage()) : -1;
        // Without a document, or when the font gets no index, the default keeps its present font.
        if (nFont >= 0)
            pRun->Font.SetValue(nFont);
    }
    return 1;
}

// Takes its values from the same visitor as ApplyParagraphPage, so the defaults and a shape's text
// receive the same set of changes; only the destination differs.
int CVelmoraView::SetDefaultParagraphFormat(CParagraphRun* pRun, const CParagraphPage* pPage)
{
    if (pRun == nullptr || pPage == nullptr)
        return 1;
    ForEachParagraphChange(*pPage, [pRun](int nKind, double dValue) {
        switch (nKind) {
        case UNDO_KIND_PARA_HALIGN:
            pRun->HAlign.SetValue(static_cast<BYTE>(dValue));
            break;
        case UNDO_KIND_PARA_HALIGN + 1:
            pRun->FirstInd.SetValue(dValue);
            break;
        case UNDO_KIND_PARA_HALIGN + 2:
            pRun->LeftInd.SetValue(dValue);
            break;
        case UNDO_KIND_PARA_HALIGN + 3:
            pRun->RightInd.SetValue(dValue);
            break;
        case UNDO_KIND_PARA_HALIGN + 4:
            pRun->SpacingBefore.SetValue(dValue);
            break;
        case UNDO_KIND_PARA_HALIGN + 5:
            pRun->SpacingAfter.SetValue(dValue);
            break;
        default:
            // This branch receives UNDO_KIND_PARA_SPACING_BETWEEN, the one kind without a case. A
            // kind added to ForEachParagraphChange needs its own case, or its value would land in
            // this spacing.
            pRun->SpacingBetween.SetValue(static_cast<int32_t>(dValue));
            break;
        }
    });
    return 1;
}

// The block counterpart: the kinds come from ForEachBlockChange and each is written directly to
// its field.
int CVelmoraView::SetDefaultBlockFormat(CTextBlockFormat* pFormat, const CTextBlockPage* pPage)
{
    if (pFormat == nullptr || pPage == nullptr)
        return 1;
    ForEachBlockChange(*pPage, [pFormat](int nKind, double dValue) {
        switch (nKind) {
        case UNDO_KIND_BLOCK_VALIGN:
            pFormat->VerticalAlign.SetValue(static_cast<BYTE>(dValue));
            break;
        case UNDO_KIND_BLOCK_VALIGN + 1:
            pFormat->TopMargin.SetValue(dValue);
            break;
        case UNDO_KIND_BLOCK_VALIGN + 2:
            pFormat->BottomMargin.SetValue(dValue);
            break;
        case UNDO_KIND_BLOCK_VALIGN + 3:
            pFormat->LeftMargin.SetValue(dValue);
            break;
        case UNDO_KIND_BLOCK_VALIGN + 4:
            pFormat->RightMargin.SetValue(dValue);
            break;
        default:
            // The background arrives here as 0 to 255, because ForEachBlockChange drops the -1, so
            // the cast to a byte loses nothing.
            pFormat->TextBkgnd.SetValue(static_cast<BYTE>(dValue));
            break;
        }
    });
    return 1;
}
