// CDrawing: construction, the drawing scale and paper, and the page list.
#include "document/Drawing.h"

#include <cmath>

#include "document/Page.h"
#include "document/UndoPayloads.h"
#include "engine/cells/Measure.h"

namespace {

// Page units per millimetre and per inch.
constexpr double kUnitsPerMillimetre = 10.0;
constexpr double kUnitsPerInch = 254.0;

constexpr ScalePreset kScalePresets[kScalePresetCount] = {
    {"1", "1000"}, {"1", "500"}, {"1", "200"}, {"1", "100"}, {"1", "50"}, {"1", "25"},
    {"1", "20"},   {"1", "10"},  {"1", "5"},   {"1", "2.5"}, {"1", "2"},  {"1", "1"},
    {"2", "1"},    {"5", "1"},   {"10", "1"},  {"20", "1"},  {"50", "1"},
};

struct PaperSize {
    double x;
    double y;
};
// Before orientation.
constexpr PaperSize kMetricPaper[] = {{148, 210}, {210, 297}, {297, 420},
                                      {420, 594}, {594, 841}, {841, 1189}};
constexpr PaperSize kInchPaper[] = {{8.5, 11}, {8.5, 13}, {8.5, 14}, {11, 17}};

constexpr double kMinScale = 1e-12;
constexpr double kMaxScale = 1e18;

// The built-in page set-up (the application settings' defaults).
constexpr double kDefaultPageSizeX = 2100.0;
constexpr double kDefaultPageSizeY = 2970.0;
constexpr int kLandscape = 2;

double ParseScaleText(const CString& strText)
{
    CString strCopy = strText;
    double dValue = 0.0;
    ParseValueWithUnit(strCopy, dValue, -1);
    return dValue;
}

}  // namespace

const ScalePreset* GetScalePreset(int nRow)
{
    if (nRow < 0 || nRow >= kScalePresetCount)
        return nullptr;
    return &kScalePresets[nRow];
}

CDrawing::CDrawing()
{
    m_DefaultParagraph.HAlign.SetValue(1);
    m_DefaultTextBlock.VerticalAlign.SetValue(1);
    m_PageWidth = kDefaultPageSizeX;
    m_PageHeight = kDefaultPageSizeY;
    if (m_PageOrientation == kLandscape) {
        m_PageWidth = kDefaultPageSizeY;
        m_PageHeight = kDefaultPageSizeX;
    }
    m_ScaleLeft = "1";
    m_ScaleRight = "1";
    m_Scale.SetValue(1.0);
}

CDrawing::~CDrawing()
{
    m_pCurrentPage = nullptr;
    m_Pages.clear();
}

double CDrawing::GetDrawingScale() const
{
    const double dScale = m_Scale.GetValue();
    return dScale >= kMinScale ? dScale : kMinScale;
}

BOOL CDrawing::UpdateScaleAndPaper()
{
    if (m_ScaleType == 1) {
        if (const ScalePreset* pPreset = GetScalePreset(m_ScaleIndex)) {
            m_ScaleRight = pPreset->pszFirst;
            m_ScaleLeft = pPreset->pszSecond;
        }
    }
    double dValue = ParseScaleText(m_ScaleLeft) / ParseScaleText(m_ScaleRight);
    // Unlike a plain clamp, 0/0 (two texts that are no numbers) is taken as
    // the smallest scale too, so the scale is never NaN.
    if (!(dValue > kMinScale))
        dValue = kMinScale;
    else if (dValue >= kMaxScale)
        dValue = kMaxScale;
    BOOL bChanged = FALSE;
    if (dValue != m_Scale.GetValue()) {
        m_Scale.SetResult(dValue);
        bChanged = TRUE;
        // FIXME: every page's registry then recalculates the cells that read
        // "scale", and its root group re-lays itself out.
    }

    const PaperSize* pPaper = nullptr;
    double dFactor = 0.0;
    if (m_PageSizeType == 1 && m_CasePageSize >= 0
        && m_CasePageSize < static_cast<int>(std::size(kInchPaper))) {
        pPaper = &kInchPaper[m_CasePageSize];
        dFactor = kUnitsPerInch;
    } else if (m_PageSizeType == 2 && m_CasePageSize >= 0
               && m_CasePageSize < static_cast<int>(std::size(kMetricPaper))) {
        pPaper = &kMetricPaper[m_CasePageSize];
        dFactor = kUnitsPerMillimetre;
    }
    if (pPaper != nullptr) {
        const double x = pPaper->x * dFactor;
        const double y = pPaper->y * dFactor;
        m_PageWidth = m_PageOrientation == kLandscape ? y : x;
        m_PageHeight = m_PageOrientation == kLandscape ? x : y;
    }
    return bChanged;
}

CPage* CDrawing::GetPage(int n) const
{
    if (n < 0 || n >= GetPageCount())
        return nullptr;
    return m_Pages[static_cast<size_t>(n)].get();
}

CPageBase* CDrawing::GetPageAt(int n) const
{
    return GetPage(n);
}

int CDrawing::AddPage(std::unique_ptr<CPage> pPage)
{
    m_Pages.push_back(std::move(pPage));
    return GetPageCount() - 1;
}

int CDrawing::FindPage(const CPage* pPage) const
{
    for (int i = 0; i < GetPageCount(); i++) {
        if (m_Pages[static_cast<size_t>(i)].get() == pPage)
            return i;
    }
    return -1;
}

int CDrawing::FindPageByID(int nID) const
{
    for (int i = 0; i < GetPageCount(); i++) {
        if (m_Pages[static_cast<size_t>(i)]->GetID() == nID)
            return i;
    }
    return -1;
}

CPage* CDrawing::GetPageByID(int nID) const
{
    return GetPage(FindPageByID(nID));
}

int CDrawing::GetPageID(int n) const
{
    const CPage* pPage = GetPage(n);
    return pPage != nullptr ? pPage->GetID() : -1;
}

void CDrawing::SetDocumentNames(const CString& strTitle, const CString& strPathName)
{
    m_DocumentTitle = strTitle;
    m_DocumentPathName = strPathName;
}

void CDrawing::RecordCellChange(CCellOwner* pShape, std::unique_ptr<CCellSnapshot> pSnapshot)
{
    auto pRecord = std::make_unique<CUndoRecord>(UNDO_KIND_CELL, CPaint::FromOwner(pShape));
    pRecord->SetSnapshot(std::move(pSnapshot));
    m_UndoHistory.AddRecord(std::move(pRecord));
}

void CDrawing::AddUndoRecord(int nKind, CCellOwner* pObject, int nValue,
                             std::unique_ptr<CUndoPayload> pPayload)
{
    auto pRecord = std::make_unique<CUndoRecord>(
        nKind, pObject != nullptr ? CPaint::FromOwner(pObject) : nullptr, std::move(pPayload));
    pRecord->SetValue(nValue);
    m_UndoHistory.AddRecord(std::move(pRecord));
}

CPageBase* CDrawing::GetCurrentPageBase() const
{
    return m_pCurrentPage;
}

void CDrawing::SetCurrentPageBase(CPageBase* pPage)
{
    for (const std::unique_ptr<CPage>& pOwn : m_Pages) {
        if (pOwn.get() == pPage) {
            m_pCurrentPage = pOwn.get();
            return;
        }
    }
}

void CDrawing::AddCurrentPageRecord(CPageBase* pOldPage)
{
    CPage* pPage = nullptr;
    for (const std::unique_ptr<CPage>& pOwn : m_Pages)
        if (pOwn.get() == pOldPage)
            pPage = pOwn.get();
    m_UndoHistory.AddRecord(std::make_unique<CUndoRecord>(UNDO_KIND_CURRENT_PAGE, nullptr,
                                                          std::make_unique<CUndoPageRef>(pPage)));
}
