// CDrawing: construction and destruction, the drawing scale and paper, the
// page list and the document's names.
#include "document/Drawing.h"

#include <cmath>

#include "document/DrawingDefaults.h"
#include "document/Page.h"
#include "document/UndoPayloads.h"
#include "engine/cells/DependencyRegistry.h"
#include "engine/cells/Measure.h"
#include "engine/shapes/Group.h"
#include "resources/EngineIds.h"

namespace {

// Page units per millimetre and per inch.
constexpr double kUnitsPerMillimetre = 10.0;
constexpr double kUnitsPerInch = 254.0;

// A row reads first : second, while the scale value is second / first: row 3 gives 100 / 1 = 100,
// row 16 gives 1 / 50 = 0.02. The texts must stay parseable as plain numbers, and the order of
// rows matters because m_ScaleIndex stores a row number.
constexpr ScalePreset kScalePresets[kScalePresetCount] = {
    {"1", "1000"}, {"1", "500"}, {"1", "200"}, {"1", "100"}, {"1", "50"}, {"1", "25"},
    {"1", "20"},   {"1", "10"},  {"1", "5"},   {"1", "2.5"}, {"1", "2"},  {"1", "1"},
    {"2", "1"},    {"5", "1"},   {"10", "1"},  {"20", "1"},  {"50", "1"},
};

// One sheet with the shorter side in x, in the unit of its table; UpdateScaleAndPaper multiplies
// by the factor that goes with the table.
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

constexpr int kLandscape = 2;

// Parses a copy, so the drawing's own scale text stays as typed. A text from which the parser sets
// no value counts as 0.
double ParseScaleText(const CString& strText)
{
    CString strCopy = strText;
    double dValue = 0.0;
    ParseValueWithUnit(strCopy, dValue, -1);
    return dValue;
}

// The fallback keeps the text usable when the string resource can't be loaded.
CString LoadText(UINT nID, const char* pszFallback)
{
    CString strText;
    if (!strText.LoadString(nID))
        strText = pszFallback;
    return strText;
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
    ResetColorPalette();
    m_DefaultParagraph.HAlign.SetValue(1);
    m_DefaultTextBlock.VerticalAlign.SetValue(1);

    const CDrawingDefaults& defaults = GetDrawingDefaults();
    m_SnapSensitive = defaults.dSnapSensitive;
    m_PageOrientation = defaults.nPageOrientation;
    m_PageSizeType = defaults.nPageSizeIndex;
    m_CasePageSize = defaults.nCasePageSize;
    m_PageWidth = defaults.dPageSizeX;
    m_PageHeight = defaults.dPageSizeY;
    // The default size is held before orientation, so landscape exchanges the sides: 2100 by 2970
    // becomes 2970 by 2100. The paper tables are not consulted here, which lets a default size
    // that matches no table row through.
    if (m_PageOrientation == kLandscape)
        std::swap(m_PageWidth, m_PageHeight);
    m_PrintSize = defaults.nPrintSize;
    m_PrintSizeCount = defaults.nPrintSizeCount;

    // Layer indexes start at 0 but names at 1: with the fallback text, index 0 is "Layer 1" and
    // index 8 "Layer 9".
    const CString strLayer = LoadText(IDS_LAYER_DEFAULT_NAME, "Layer");
    for (int i = 0; i < kLayerCount; i++)
        m_Layers[static_cast<size_t>(i)].LayerName.Format("%s %d", static_cast<LPCTSTR>(strLayer), i + 1);

    // The texts of preset row 11 (1:1) and its value, without running
    // UpdateScaleAndPaper.
    m_Scale.SetValue(1.0);
}

// The explicit call is needed because m_FormatMap and the document names are declared after
// m_Pages, and would otherwise be destroyed before the pages.
CDrawing::~CDrawing()
{
    DeleteAllPages();
}

void CDrawing::DeleteAllPages()
{
    // Cleared before the pages go, so the pointer never refers to a destroyed page, even while
    // their destructors run.
    m_pCurrentPage = nullptr;
    m_Pages.clear();
}

CDrawing* CDrawing::FromBase(CDrawingBase* pBase)
{
    return dynamic_cast<CDrawing*>(pBase);
}

// The floor is applied on reading because SetScaleValue stores its value unchecked. A NaN fails
// the comparison and gives the floor too.
double CDrawing::GetDrawingScale() const
{
    const double dScale = m_Scale.GetValue();
    return dScale >= kMinScale ? dScale : kMinScale;
}

// The setters for scale, paper and orientation only store their values; this call makes them take
// effect. The paper size is derived even when the scale stays the same, and the result reports the
// scale alone.
BOOL CDrawing::UpdateScaleAndPaper()
{
    if (m_ScaleType == 1) {
        if (const ScalePreset* pPreset = GetScalePreset(m_ScaleIndex)) {
            m_ScaleRight = pPreset->pszFirst;
            m_ScaleLeft = pPreset->pszSecond;
        }
    }
    // Left "1" and right "2" give 0.5. A zero right text under a positive left one gives infinity,
    // which the upper bound turns into 1e18.
    double dValue = ParseScaleText(m_ScaleLeft) / ParseScaleText(m_ScaleRight);
    // Unlike a plain clamp, 0/0 (two texts that are no numbers) is taken as
    // the smallest scale too, so the scale is never NaN.
    if (!(dValue > kMinScale))
        dValue = kMinScale;
    else if (dValue >= kMaxScale)
        dValue = kMaxScale;
    BOOL bChanged = FALSE;
    if (dValue != m_Scale.GetValue()) {
        // The new value must be in the cell before the pages run their queues, since the dependent
        // cells read it then.
        m_Scale.SetResult(dValue);
        bChanged = TRUE;
        for (const auto& pPage : m_Pages) {
            CDependencyRegistry* pRegistry = pPage->GetDependencyRegistry();
            if (pRegistry == nullptr)
                continue;
            // Work still pending on the page is dropped first, so the run starts from the scale
            // cell alone.
            pRegistry->ClearQueues();
            pRegistry->QueueRecalc(&m_Scale, nullptr);
            pRegistry->RunQueue();
            // The texts measure at the new scale: lay them out again.
            if (CGroup* pRoot = pPage->GetRootGroup())
                pRoot->RelayoutText();
        }
    }

    // Stays null for another paper type or a row outside the table, and the page then keeps its
    // width and height.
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
        // Metric row 1 is 210 by 297, so 2100 by 2970 units; landscape stores it as 2970 wide and
        // 2100 high.
        m_PageWidth = m_PageOrientation == kLandscape ? y : x;
        m_PageHeight = m_PageOrientation == kLandscape ? x : y;
    }
    return bChanged;
}

int CDrawing::GetIndentUnitsIndex() const
{
    switch (m_MeasureIndex) {
    case 2:
    case 3:
        return 1;
    case 5:
        return 4;
    default:
        return m_MeasureIndex;
    }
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
    // An unknown id becomes index -1, which GetPage answers with null.
    return GetPage(FindPageByID(nID));
}

int CDrawing::GetPageID(int n) const
{
    const CPage* pPage = GetPage(n);
    return pPage != nullptr ? pPage->GetID() : -1;
}

CString CDrawing::GetPageName(int n) const
{
    const CPage* pPage = GetPage(n);
    return pPage != nullptr ? GetPageDisplayName(*pPage) : CString();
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

// A null pObject is allowed and makes a record tied to no shape. The history takes over the record
// together with its payload.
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

// The page is looked up by address in the drawing's own list, which also yields it as a CPage
// without a cast. When nothing matches, the former current page stays; SetCurrentPage makes no
// such check.
void CDrawing::SetCurrentPageBase(CPageBase* pPage)
{
    for (const std::unique_ptr<CPage>& pOwn : m_Pages) {
        if (pOwn.get() == pPage) {
            m_pCurrentPage = pOwn.get();
            return;
        }
    }
}
