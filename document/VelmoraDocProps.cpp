// Document Properties: the dialog library's document properties sheet filled
// from the document and its drawing, run modally, and read back after OK
// with the pages, views and scroll bars brought up to date as far as the
// changes need; and the views' update after a new page set-up.
#include "document/VelmoraDoc.h"

#include <algorithm>
#include <memory>
#include <new>

#include "dialogs/DocumSheet.h"
#include "dialogs/DrawPropPage.h"
#include "dialogs/GeneralProp.h"
#include "dialogs/PrintPropPage.h"
#include "dialogs/SetingPage.h"
#include "document/MapViewBase.h"
#include "engine/cells/Measure.h"
#include "engine/cells/TypedCells.h"
#include "platform/base/NumberText.h"
#include "platform/mfc/View.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/MessageBox.h"
#include "resources/DocumentIds.h"

namespace {

constexpr int kLandscape = 2;
// The drawing's page size types are the Page page's kinds: the inch table,
// the metric table, and any other type a custom size.
bool IsCustomPaper(int nType)
{
    return nType != CDrawPropPage::kStandard && nType != CDrawPropPage::kMetric;
}

// A length as the sheet shows it: the decimal form of the unit, with its
// abbreviation.
CString LengthText(double dValue, int nUnit)
{
    CString strText;
    FormatMeasure(strText, dValue, ToDecimalUnit(nUnit), TRUE);
    return strText;
}

// A length typed in the sheet, in the decimal form of the unit unless a unit
// word follows the number.
double ParseLengthText(const CString& strText, int nUnit)
{
    CString strCopy = strText;
    return ParseMeasure(strCopy, ToDecimalUnit(nUnit));
}

}  // namespace

void CVelmoraDoc::EditDocumentProperties(double dPageWidth, double dPageHeight)
{
    CString strCaption;
    strCaption.LoadString(IDS_DOCUMENT_PROPERTIES);
    std::unique_ptr<CDocumSheet> pSheet(new (std::nothrow) CDocumSheet(strCaption, AfxGetMainWnd(), 0));
    // Without the sheet or one of its pages nothing is shown; the document
    // is unchanged.
    if (pSheet == nullptr || pSheet->IsNoValid()) {
        AfxMessageBox(IDS_NOT_ENOUGH_MEMORY);
        return;
    }
    pSheet->m_psh.dwFlags |= PSH_NOAPPLYNOW;
    FillPropertiesSheet(*pSheet, dPageWidth, dPageHeight);
    // The Printing page's "Page Setup..." lets the application copy the
    // printer's orientation into the active document at once; Cancel takes
    // the orientation (not the printer's scale) back.
    const BYTE nPrintOrientation = m_PrintOrientation;

    if (pSheet->DoModal() != IDOK) {
        m_PrintOrientation = nPrintOrientation;
        return;
    }
    ApplyDrawingProperties(*pSheet, dPageWidth, dPageHeight);
    ApplyPrintProperties(*pSheet);
}

void CVelmoraDoc::FillPropertiesSheet(CDocumSheet& sheet, double dPageWidth, double dPageHeight) const
{
    const int nUnit = GetUnitsIndex();

    CGeneralProp& general = *sheet.m_pGeneralPage;
    general.m_strAuthor = m_Drawing.GetAuthor();
    general.m_strCompany = m_Drawing.GetCompany();
    general.m_strDescription = m_Drawing.GetDesc();
    general.m_strSubject = m_Drawing.GetSubject();
    general.m_strTitle = m_Drawing.GetTitle();

    // The page's X and Y are its size as if in portrait.
    CDrawPropPage& page = *sheet.m_pDrawPage;
    page.m_nOrientation = m_Drawing.GetPageOrientation();
    // The page would show an unknown type as the inch table, and OK would
    // then put the inch table's size in place of the custom one.
    page.m_nPageSizeKind = IsCustomPaper(m_Drawing.GetPageSizeType()) ? CDrawPropPage::kCustom
                                                                      : m_Drawing.GetPageSizeType();
    page.m_nPageSizeIndex = m_Drawing.GetCasePageSize();
    const bool bLandscape = m_Drawing.GetPageOrientation() == kLandscape;
    page.m_strPageWidth = LengthText(bLandscape ? dPageHeight : dPageWidth, nUnit);
    page.m_strPageHeight = LengthText(bLandscape ? dPageWidth : dPageHeight, nUnit);

    CSetingPage& settings = *sheet.m_pSettingPage;
    settings.m_strUndoDepth.Format("%d", GetDrawing()->GetUndoHistory()->GetMaxDepth());
    settings.m_strSnap.Format("%d", platform::DoubleToInt(m_Drawing.GetSnapSensitive()));
    settings.m_nUnits = nUnit;
    settings.m_strShadowRight = LengthText(m_Drawing.GetShadowOffsetX(), nUnit);
    settings.m_strShadowDown = LengthText(m_Drawing.GetShadowOffsetY(), nUnit);

    CPrintPropPage& print = *sheet.m_pPrintPage;
    print.m_nPlacement = m_PrintPageOrder;
    print.m_nJustification = m_PrintAlign;
    print.m_nPaperOrientation = m_PrintOrientation;
    print.m_nPrintSize = static_cast<BYTE>(m_Drawing.GetPrintSize());
    print.m_nFitPages = m_Drawing.GetPrintSizeCount();
    print.m_bCuttingMarks = m_PrintCutMarks;
    print.m_nMargins = m_PrintMargin;
    print.m_nMinMargins = 0;
    CDPoint paper;
    GetPrintLayout(nullptr, &paper, nullptr, nullptr, FALSE, 1.0);
    print.m_nMaxMargins = platform::DoubleToInt(std::min(paper.x, paper.y)) / 2;
    // Without a printer (or on paper smaller than twice the margin) the
    // page would refuse the document's own margin and keep the sheet from
    // closing with OK; the margin the document has is always allowed.
    print.m_nMaxMargins = std::max(print.m_nMaxMargins, m_PrintMargin);
}

void CVelmoraDoc::ApplyDrawingProperties(const CDocumSheet& sheet, double dPageWidth, double dPageHeight)
{
    // The page's X and Y as the sheet was filled.
    const bool bFilledLandscape = m_Drawing.GetPageOrientation() == kLandscape;
    const double dFilledX = bFilledLandscape ? dPageHeight : dPageWidth;
    const double dFilledY = bFilledLandscape ? dPageWidth : dPageHeight;
    const CSetingPage& settings = *sheet.m_pSettingPage;
    const CDrawPropPage& page = *sheet.m_pDrawPage;
    const CGeneralProp& general = *sheet.m_pGeneralPage;
    BOOL bShapesChanged = FALSE;
    BOOL bScaleChanged = FALSE;
    BOOL bPageChanged = FALSE;

    // The leading digits, saturated at the 32-bit range: a depth outside
    // 1 to 1000 leaves the history as it is; lowering the depth empties it.
    SetUndoDepth(platform::AtoI(settings.m_strUndoDepth));
    m_Drawing.SetSnapSensitive(platform::AtoI(settings.m_strSnap));

    m_Drawing.SetAuthor(general.m_strAuthor);
    m_Drawing.SetCompany(general.m_strCompany);
    m_Drawing.SetDesc(general.m_strDescription);
    m_Drawing.SetSubject(general.m_strSubject);
    m_Drawing.SetTitle(general.m_strTitle);

    if (settings.m_nUnits != GetUnitsIndex()) {
        SetUnitsIndex(settings.m_nUnits);
        bPageChanged = TRUE;
    }
    // Lengths are read in the unit now in force. A text that still reads as
    // the value it was filled from gives that value back: the text is
    // rounded, and OK without a change must not move anything.
    const int nUnit = GetUnitsIndex();
    const auto readLength = [nUnit](const CString& strText, double dFilled) {
        return strText == LengthText(dFilled, nUnit) ? dFilled : ParseLengthText(strText, nUnit);
    };
    const double dShadowY = readLength(settings.m_strShadowDown, m_Drawing.GetShadowOffsetY());
    if (dShadowY != m_Drawing.GetShadowOffsetY()) {
        m_Drawing.SetShadowOffsetY(dShadowY);
        bShapesChanged = TRUE;
    }
    const double dShadowX = readLength(settings.m_strShadowRight, m_Drawing.GetShadowOffsetX());
    if (dShadowX != m_Drawing.GetShadowOffsetX()) {
        m_Drawing.SetShadowOffsetX(dShadowX);
        bShapesChanged = TRUE;
    }

    if (page.m_nOrientation != m_Drawing.GetPageOrientation()) {
        m_Drawing.SetPageOrientation(page.m_nOrientation);
        bPageChanged = TRUE;
    }
    // Custom is custom whatever number a file gave it: that number stays.
    const bool bSameKind = page.m_nPageSizeKind == m_Drawing.GetPageSizeType()
        || (IsCustomPaper(page.m_nPageSizeKind) && IsCustomPaper(m_Drawing.GetPageSizeType()));
    if (!bSameKind) {
        m_Drawing.SetPageSizeType(page.m_nPageSizeKind);
        bPageChanged = TRUE;
    }
    if (page.m_nPageSizeIndex != m_Drawing.GetCasePageSize()) {
        m_Drawing.SetCasePageSize(page.m_nPageSizeIndex);
        bPageChanged = TRUE;
    }

    // X and Y are the portrait sides.
    const double dOldWidth = m_Drawing.GetPageWidth();
    const double dOldHeight = m_Drawing.GetPageHeight();
    const double x = readLength(page.m_strPageWidth, dFilledX);
    const double y = readLength(page.m_strPageHeight, dFilledY);
    const bool bLandscape = m_Drawing.GetPageOrientation() == kLandscape;
    m_Drawing.SetPageWidth(bLandscape ? y : x);
    m_Drawing.SetPageHeight(bLandscape ? x : y);
    if (m_Drawing.GetPageWidth() != dOldWidth || m_Drawing.GetPageHeight() != dOldHeight)
        bPageChanged = TRUE;

    const double dOldScale = m_Drawing.GetScaleCell()->GetValue();
    m_Drawing.UpdateScaleAndPaper();
    if (m_Drawing.GetScaleCell()->GetValue() != dOldScale) {
        bShapesChanged = TRUE;
        bScaleChanged = TRUE;
    }

    if (bShapesChanged)
        InvalidateAllPages();
    if (bScaleChanged)
        UpdateViewsForPageSetup(1);
    else if (bPageChanged)
        UpdateViewsForPageSetup(0);
    SetModifiedFlag(TRUE);
    if (bShapesChanged || bScaleChanged || bPageChanged)
        UpdateAllScrollBars();
}

void CVelmoraDoc::ApplyPrintProperties(const CDocumSheet& sheet)
{
    const CPrintPropPage& print = *sheet.m_pPrintPage;
    BOOL bViewsChanged = FALSE;
    BOOL bPagesChanged = FALSE;

    if (print.m_nPlacement != m_PrintPageOrder) {
        m_PrintPageOrder = static_cast<BYTE>(print.m_nPlacement);
        bViewsChanged = TRUE;
    }
    if (print.m_nJustification != m_PrintAlign) {
        m_PrintAlign = static_cast<BYTE>(print.m_nJustification);
        bViewsChanged = TRUE;
    }
    if (print.m_nPrintSize != m_Drawing.GetPrintSize()
        || print.m_nFitPages != m_Drawing.GetPrintSizeCount()) {
        m_Drawing.SetPrintSize(print.m_nPrintSize);
        m_Drawing.SetPrintSizeCount(print.m_nFitPages);
        bPagesChanged = TRUE;
        bViewsChanged = TRUE;
    }
    if (print.m_nMargins != m_PrintMargin) {
        m_PrintMargin = print.m_nMargins;
        bPagesChanged = TRUE;
        bViewsChanged = TRUE;
    }
    m_PrintCutMarks = static_cast<BYTE>(print.m_bCuttingMarks);
    if (print.m_nPaperOrientation != m_PrintOrientation) {
        m_PrintOrientation = static_cast<BYTE>(print.m_nPaperOrientation);
        bPagesChanged = TRUE;
        bViewsChanged = TRUE;
    }

    if (bPagesChanged)
        RefreshAllPages();
    if (bViewsChanged)
        RefreshAllViews(FALSE);
}

void CVelmoraDoc::UpdateViewsForPageSetup(int bScaleChanged)
{
    for (POSITION pos = GetFirstViewPosition(); pos != nullptr;) {
        CView* pView = GetNextView(pos);
        auto* pMapView = dynamic_cast<CMapViewBase*>(pView);
        if (pMapView == nullptr) {
            pView->InvalidateRect(nullptr, TRUE);
            continue;
        }
        if (pMapView->GetRootShape() == nullptr)
            continue;
        if (bScaleChanged)
            pMapView->UpdateZoomRange();
        else
            pMapView->PrepareAllPages();
    }
}
