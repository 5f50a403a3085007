// The view's Line and Fill & Shadow dialogs (Ctrl+K, Ctrl+M and the
// pickers' "M" items) and Document Properties. A dialog shows the first
// selected object's format (a map object's is its text holder's) or, with
// nothing selected, the drawing's defaults; after OK each property the user
// changed goes to every target as one undo step and into the defaults,
// which are not undone. A value its kind refuses changes neither.
#include <memory>
#include <new>

#include "dialogs/FillShadowDlg.h"
#include "dialogs/LinepropDlg.h"
#include "document/Drawing.h"
#include "document/Page.h"
#include "document/UndoKindTable.h"
#include "document/VelmoraDoc.h"
#include "engine/render/FillPatterns.h"
#include "engine/render/UndoKinds.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Paint.h"
#include "platform/user/MessageBox.h"
#include "resources/DocumentIds.h"
#include "resources/KestravIds.h"
#include "resources/ViewIds.h"
#include "view/VelmoraView.h"

namespace {

// The commands that open a dialog, and the list each opens at once.
struct DialogRow {
    UINT nID;
    bool bLine;  // the Line dialog; else Fill & Shadow
    int nDropDown;
};

constexpr DialogRow kDialogRows[] = {
    {ID_LINE_PROPERTIES, true, 0}, {ID_LINE_WIDTH_MORE, true, 2},  {ID_LINE_STYLE_MORE, true, 1},
    {ID_ARROW_MORE, true, 0},      {ID_FILL_PROPERTIES, false, 0}, {ID_PATTERN_MORE, false, 1},
    {ID_SHADOW_MORE, false, 2},
};

// A property of a dialog: its change flag, its value and the undo kind
// that applies it. The tables give the order the changes are applied in.
template <class TDialog>
struct DialogProperty {
    int TDialog::*pChanged;
    int TDialog::*pValue;
    int nKind;
};

constexpr DialogProperty<CLinepropDlg> kLineProperties[] = {
    {&CLinepropDlg::m_bStyleChanged, &CLinepropDlg::m_nStyle, UNDO_KIND_LINE_PATTERN},
    {&CLinepropDlg::m_bWidthChanged, &CLinepropDlg::m_nWidth, UNDO_KIND_LINE_WEIGHT},
    {&CLinepropDlg::m_bColorChanged, &CLinepropDlg::m_nColor, UNDO_KIND_LINE_COLOR},
    {&CLinepropDlg::m_bBeginChanged, &CLinepropDlg::m_nBeginArrow, UNDO_KIND_LINE_BEGIN},
    {&CLinepropDlg::m_bEndChanged, &CLinepropDlg::m_nEndArrow, UNDO_KIND_LINE_END},
    {&CLinepropDlg::m_bSizeChanged, &CLinepropDlg::m_nArrowSize, UNDO_KIND_LINE_END_SIZE},
};

// The dialog's foreground colours are the fill and shadow colours, its
// background colours the pattern colours.
constexpr DialogProperty<CFillShadowDlg> kFillProperties[] = {
    {&CFillShadowDlg::m_bShadowPatternChanged, &CFillShadowDlg::m_nShadowPattern, UNDO_KIND_SHADOW_PATTERN},
    {&CFillShadowDlg::m_bShadowForeChanged, &CFillShadowDlg::m_nShadowFore, UNDO_KIND_SHADOW_COLOR},
    {&CFillShadowDlg::m_bShadowBackChanged, &CFillShadowDlg::m_nShadowBack, UNDO_KIND_SHADOW_PAT_COLOR},
    {&CFillShadowDlg::m_bFillPatternChanged, &CFillShadowDlg::m_nFillPattern, UNDO_KIND_FILL_PATTERN},
    {&CFillShadowDlg::m_bFillForeChanged, &CFillShadowDlg::m_nFillFore, UNDO_KIND_FILL_COLOR},
    {&CFillShadowDlg::m_bFillBackChanged, &CFillShadowDlg::m_nFillBack, UNDO_KIND_FILL_PAT_COLOR},
};

// A default line property takes an accepted value.
void SetDefaultLine(CLineFormat& line, int nKind, int nValue)
{
    switch (nKind) {
    case UNDO_KIND_LINE_PATTERN:
        line.LinePattern = nValue;
        break;
    case UNDO_KIND_LINE_WEIGHT:
        line.LineWeight = nValue;
        break;
    case UNDO_KIND_LINE_COLOR:
        line.LineColor = static_cast<BYTE>(nValue);
        break;
    case UNDO_KIND_LINE_BEGIN:
        line.LineBegin = nValue;
        break;
    case UNDO_KIND_LINE_END:
        line.LineEnd = nValue;
        break;
    case UNDO_KIND_LINE_END_SIZE:
        line.LineEndSize = nValue;
        break;
    default:
        break;
    }
}

// A default fill property takes an accepted value; the fill colour through
// its cell, which a formula's lock keeps.
void SetDefaultFill(CFillRecord& fill, int nKind, int nValue)
{
    switch (nKind) {
    case UNDO_KIND_SHADOW_PATTERN:
        fill.ShadowPattern = nValue;
        break;
    case UNDO_KIND_SHADOW_COLOR:
        fill.ShadowColor = static_cast<BYTE>(nValue);
        break;
    case UNDO_KIND_SHADOW_PAT_COLOR:
        fill.ShadowPatColor = static_cast<BYTE>(nValue);
        break;
    case UNDO_KIND_FILL_PATTERN:
        fill.FillPattern = nValue;
        break;
    case UNDO_KIND_FILL_COLOR:
        fill.FillColor.SetValue(static_cast<BYTE>(nValue));
        break;
    case UNDO_KIND_FILL_PAT_COLOR:
        fill.FillPatColor = static_cast<BYTE>(nValue);
        break;
    default:
        break;
    }
}

// The object whose format a dialog shows for a selected one: a map
// object's text holder, which carries the format the user sees.
CPaint* FormatSource(CPaint* pObject)
{
    if (pObject != nullptr && pObject->IsMapObject())
        if (CPaint* pHolder = pObject->GetTextHolder())
            return pHolder;
    return pObject;
}

// A new dialog, or null after the memory message.
template <class TDialog>
std::unique_ptr<TDialog> MakeFormatDialog()
{
    try {
        return std::make_unique<TDialog>(nullptr);
    } catch (const std::bad_alloc&) {
        AfxMessageBox(IDS_NOT_ENOUGH_MEMORY, MB_OK | MB_ICONEXCLAMATION);
        return nullptr;
    }
}

}  // namespace

void CVelmoraView::OnFormatDialog(UINT nID)
{
    for (const DialogRow& row : kDialogRows) {
        if (row.nID != nID)
            continue;
        if (row.bLine)
            RunLineDialog(row.nDropDown);
        else
            RunFillShadowDialog(row.nDropDown);
        return;
    }
}

void CVelmoraView::RunLineDialog(int nInitialDropDown)
{
    CVelmoraDoc* pDoc = GetDocument();
    if (pDoc == nullptr)
        return;
    std::unique_ptr<CLinepropDlg> pDlg = MakeFormatDialog<CLinepropDlg>();
    if (!pDlg)
        return;
    CDrawing* pDrawing = pDoc->GetDrawing();
    pDlg->m_pColors = pDrawing->GetPalette();
    pDlg->m_nPaletteSize = CDrawing::kPaletteSize;
    // The first entry's active member shows its own line.
    const CLineFormat* pShown = pDrawing->GetDefaultLine();
    if (!m_selection.empty()) {
        const CSelItem& first = *m_selection.front();
        if (CPaint* pSource = FormatSource(first.m_pSubShape != nullptr ? first.m_pSubShape : first.m_pShape))
            pShown = pSource->GetLineStyle();
    }
    pDlg->m_nStyle = pShown->LinePattern;
    pDlg->m_nWidth = pShown->LineWeight;
    pDlg->m_nColor = pShown->LineColor;
    pDlg->m_nBeginArrow = pShown->LineBegin;
    pDlg->m_nEndArrow = pShown->LineEnd;
    pDlg->m_nArrowSize = pShown->LineEndSize;
    pDlg->m_nFocus = nInitialDropDown;
    if (pDlg->DoModal() == IDOK) {
        pDoc->BeginUndoTransaction();
        for (CPaint* pTarget : GetFormatTargets())
            for (const auto& property : kLineProperties)
                if ((*pDlg).*property.pChanged != 0)
                    ApplyFormatRecord(property.nKind, pTarget, (*pDlg).*property.pValue);
        for (const auto& property : kLineProperties) {
            const int nValue = (*pDlg).*property.pValue;
            if ((*pDlg).*property.pChanged != 0 && IsFormatValueAccepted(property.nKind, nValue))
                SetDefaultLine(*pDrawing->GetDefaultLine(), property.nKind, nValue);
        }
        pDoc->EndUndoTransaction();
    }
    pDlg.reset();
    // Widths and arrowheads change the objects' extents.
    if (auto* pPage = dynamic_cast<CPage*>(m_pContext->GetPage()))
        pPage->SetNeedsUpdate(1);
    FinishExtentChange();
}

void CVelmoraView::RunFillShadowDialog(int nInitialDropDown)
{
    CVelmoraDoc* pDoc = GetDocument();
    if (pDoc == nullptr)
        return;
    std::unique_ptr<CFillShadowDlg> pDlg = MakeFormatDialog<CFillShadowDlg>();
    if (!pDlg)
        return;
    CDrawing* pDrawing = pDoc->GetDrawing();
    // The entry's object shows its fill, whichever member is active.
    const CFillRecord* pShown = pDrawing->GetDefaultFillRecord();
    if (!m_selection.empty())
        if (CPaint* pSource = FormatSource(m_selection.front()->m_pShape))
            pShown = pSource->GetFillRecord();
    pDlg->m_nFillFore = pShown->FillColor.GetValue();
    pDlg->m_nFillBack = pShown->FillPatColor;
    pDlg->m_nFillPattern = pShown->FillPattern;
    pDlg->m_nShadowFore = pShown->ShadowColor;
    pDlg->m_nShadowBack = pShown->ShadowPatColor;
    pDlg->m_nShadowPattern = pShown->ShadowPattern;
    pDlg->m_pColors = pDrawing->GetPalette();
    pDlg->m_nPaletteSize = CDrawing::kPaletteSize;
    pDlg->m_pPatterns = StockFillPatternWords();
    pDlg->m_nPatterns = static_cast<BYTE>(kStockPatternCount);
    pDlg->m_nFocus = nInitialDropDown;
    if (pDlg->DoModal() == IDOK) {
        pDoc->RedrawAllViews();
        pDoc->BeginUndoTransaction();
        m_pContext->BeginRecalc();
        for (CPaint* pTarget : GetFormatTargets())
            for (const auto& property : kFillProperties)
                if ((*pDlg).*property.pChanged != 0)
                    ApplyFormatRecord(property.nKind, pTarget, (*pDlg).*property.pValue);
        for (const auto& property : kFillProperties) {
            const int nValue = (*pDlg).*property.pValue;
            if ((*pDlg).*property.pChanged != 0 && IsFormatValueAccepted(property.nKind, nValue))
                SetDefaultFill(*pDrawing->GetDefaultFillRecord(), property.nKind, nValue);
        }
        m_pContext->EndRecalc();
        pDoc->EndUndoTransaction();
    }
    pDlg.reset();
    pDoc->RefreshAllViews();
}

void CVelmoraView::OnDocumentProperties()
{
    CVelmoraDoc* pDoc = GetDocument();
    if (pDoc == nullptr)
        return;
    if (IsEditingText())
        EndTextEdit(TRUE);
    pDoc->EditDocumentProperties(GetPageWidth(), GetPageHeight());
    pDoc->RefreshAllViews();
}
