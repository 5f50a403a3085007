// The document level of the import: the properties and settings of the
// drawing, its scale, and the pages the shapes go to. Tables, text runs and
// the end of the document live in files of their own.
#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>

#include "document/Drawing.h"
#include "document/Page.h"
#include "document/UndoHistory.h"
#include "document/VelmoraDoc.h"
#include "engine/cells/Measure.h"
#include "engine/shapes/Group.h"
#include "xml/XmlExceptions.h"
#include "xml/XmlImportBuilder.h"

namespace {

// The value of each preset row of the drawing's scale table, in the
// drawing's own direction (its left text by its right one): row 5, "1 : 25",
// is 25. A Metric scale of the file names its row by this value.
constexpr std::array<double, kScalePresetCount> kPresetValues = {1000, 500, 200, 100, 50,  25,  20,   10,  5,
                                                                 2.5,  2,   1,   0.5, 0.2, 0.1, 0.05, 0.02};

// The custom scale text "right:left" (or "right=left") split at its first
// separator; false without one.
bool SplitScaleText(const std::string& text, CString& strRight, CString& strLeft)
{
    const std::size_t nAt = text.find_first_of(":=");
    if (nAt == std::string::npos)
        return false;
    strRight = CString(std::string_view(text).substr(0, nAt));
    strLeft = CString(std::string_view(text).substr(nAt + 1));
    strRight.TrimLeft();
    strRight.TrimRight();
    strLeft.TrimLeft();
    strLeft.TrimRight();
    return true;
}

// The page width or height text in centimetres as whole page units.
std::optional<double> ParseCentimetres(const std::optional<std::string>& str)
{
    if (!str || str->empty())
        return std::nullopt;
    CString strText(*str);
    constexpr int kCentimetres = 7;
    return static_cast<double>(static_cast<long long>(ParseMeasure(strText, kCentimetres)));
}

}  // namespace

void CXMLImportBuilder::SetTitle(const CString& strText)
{
    m_st.nPropertiesGiven |= 1u;
    if (CDrawing* pDrawing = GetDrawing())
        pDrawing->SetTitle(strText);
    m_st.report.strTitle = strText;
}

void CXMLImportBuilder::SetSubject(const CString& strText)
{
    m_st.nPropertiesGiven |= 2u;
    if (CDrawing* pDrawing = GetDrawing())
        pDrawing->SetSubject(strText);
}

void CXMLImportBuilder::SetAuthor(const CString& strText)
{
    m_st.nPropertiesGiven |= 4u;
    if (CDrawing* pDrawing = GetDrawing())
        pDrawing->SetAuthor(strText);
}

void CXMLImportBuilder::SetCompany(const CString& strText)
{
    m_st.nPropertiesGiven |= 8u;
    if (CDrawing* pDrawing = GetDrawing())
        pDrawing->SetCompany(strText);
}

void CXMLImportBuilder::SetDesc(const CString& strText)
{
    m_st.nPropertiesGiven |= 16u;
    if (CDrawing* pDrawing = GetDrawing())
        pDrawing->SetDesc(strText);
}

void CXMLImportBuilder::SetPageSizeType(int nType)
{
    if (CDrawing* pDrawing = GetDrawing())
        pDrawing->SetPageSizeType(nType);
}

void CXMLImportBuilder::ParsePageWidth(const std::optional<std::string>& str)
{
    CDrawing* pDrawing = GetDrawing();
    if (const std::optional<double> value = ParseCentimetres(str); value && pDrawing != nullptr)
        pDrawing->SetPageWidth(*value);
}

void CXMLImportBuilder::ParsePageHeight(const std::optional<std::string>& str)
{
    CDrawing* pDrawing = GetDrawing();
    if (const std::optional<double> value = ParseCentimetres(str); value && pDrawing != nullptr)
        pDrawing->SetPageHeight(*value);
}

void CXMLImportBuilder::SetPageWidth(double dValue)
{
    if (CDrawing* pDrawing = GetDrawing())
        pDrawing->SetPageWidth(dValue);
}

void CXMLImportBuilder::SetPageHeight(double dValue)
{
    if (CDrawing* pDrawing = GetDrawing())
        pDrawing->SetPageHeight(dValue);
}

void CXMLImportBuilder::SetPageOrientation(int nValue)
{
    // The file says landscape or not; the drawing and the print setup keep 1
    // for portrait and 2 for landscape.
    constexpr int kPortrait = 1;
    constexpr int kLandscape = 2;
    if (CDrawing* pDrawing = GetDrawing())
        pDrawing->SetPageOrientation(nValue != 0 ? kLandscape : kPortrait);
}

void CXMLImportBuilder::SetUnits(int nUnits)
{
    if (m_st.pDoc != nullptr)
        m_st.pDoc->SetUnitsIndex(nUnits);
}

void CXMLImportBuilder::SetScale(const XmlRealCell& value, const std::optional<std::string>& type,
                                 const std::optional<std::string>& custom)
{
    CDrawing* pDrawing = GetDrawing();
    if (pDrawing == nullptr)
        return;
    // The reader hands the element over whole, at its end.
    const double dValue = value.given ? value.value : 0.0;
    const std::string strType = type.value_or(std::string());
    CString strRight;
    CString strLeft;
    const bool bSplit = custom && SplitScaleText(*custom, strRight, strLeft);
    if (dValue != 0.0) {
        pDrawing->GetScaleCell()->SetValue(dValue);
        if (strType == "Custom") {
            if (bSplit) {
                pDrawing->SetScaleRight(strRight);
                pDrawing->SetScaleLeft(strLeft);
                pDrawing->SetScaleType(2);
            }
        } else if (strType == "Metric") {
            const auto it = std::find(kPresetValues.begin(), kPresetValues.end(), dValue);
            if (it != kPresetValues.end()) {
                const int nRow = static_cast<int>(it - kPresetValues.begin());
                const ScalePreset* pPreset = GetScalePreset(nRow);
                pDrawing->SetScaleIndex(nRow);
                pDrawing->SetScaleRight(pPreset->pszFirst);
                pDrawing->SetScaleLeft(pPreset->pszSecond);
                pDrawing->SetScaleType(1);
            } else {
                // No preset: a custom scale whose texts say the value, so
                // that the page set-up derives the same value from them.
                char szValue[32];
                std::snprintf(szValue, sizeof(szValue), "%g", dValue);
                pDrawing->SetScaleRight("1");
                pDrawing->SetScaleLeft(szValue);
                pDrawing->SetScaleType(2);
            }
        }
        return;
    }
    if (strType != "Custom" || !bSplit)
        return;
    CString strRightText = strRight;
    CString strLeftText = strLeft;
    double dRight = 0;
    double dLeft = 0;
    if (!ParseValueWithUnit(strRightText, dRight, -1) || !ParseValueWithUnit(strLeftText, dLeft, -1)
        || dRight == 0.0)
        return;
    pDrawing->GetScaleCell()->SetValue(dLeft / dRight);
    pDrawing->SetScaleRight(strRight);
    pDrawing->SetScaleLeft(strLeft);
    pDrawing->SetScaleType(2);
}

void CXMLImportBuilder::SetUndoDepth(int nDepth)
{
    if (CDrawing* pDrawing = GetDrawing())
        pDrawing->GetUndoHistory()->SetMaxDepth(nDepth);
}

void CXMLImportBuilder::SetSnapSettings(double dValue)
{
    if (CDrawing* pDrawing = GetDrawing())
        pDrawing->SetSnapSensitive(dValue);
}

void CXMLImportBuilder::SetShadowOffset(double dX, double dY)
{
    CDrawing* pDrawing = GetDrawing();
    if (pDrawing == nullptr)
        return;
    pDrawing->SetShadowOffsetX(dX);
    pDrawing->SetShadowOffsetY(dY);
}

void CXMLImportBuilder::BeginPage(const CString& strName, std::optional<int> id)
{
    CDrawing* pDrawing = GetDrawing();
    if (pDrawing == nullptr)
        throw ErrMemAlloc("", 0);
    CPage* pPage = nullptr;
    // Only a merge matches pages by ID: a new document takes the file's
    // pages in order, whatever their IDs say.
    if (m_st.bMergeIntoTemplate && id && *id >= 1) {
        pPage = pDrawing->GetPageByID(*id - 1);
        if (pPage != nullptr)
            pPage->SetInitialized(FALSE);
    } else if (!m_st.bMergeIntoTemplate && !m_st.bFirstPageTaken && pDrawing->GetPageCount() > 0) {
        pPage = pDrawing->GetPage(0);
    }
    if (pPage == nullptr) {
        auto pNew = std::make_unique<CPage>();
        auto pRoot = std::make_unique<CGroup>();
        pRoot->SetViewContext(m_st.pDoc->GetActiveViewContext());
        pNew->SetRootGroup(std::move(pRoot));
        pPage = pNew.get();
        const int nIndex = pDrawing->AddPage(std::move(pNew));
        pPage->SetPageNumber(nIndex);
        pPage->SetID(m_st.bMergeIntoTemplate && id ? std::max(*id - 1, 0) : pDrawing->NewPageID());
    }
    m_st.bFirstPageTaken = true;
    if (!strName.IsEmpty())
        pPage->SetName(strName);
    // The writer numbers pages from 1; other IDs name no page a link can reach.
    if (id && *id >= 1)
        m_st.filePages.emplace(*id - 1, pPage);
    m_st.pPage = pPage;
    m_st.pParent = pPage->GetRootGroup();
    m_st.pShape = m_st.pParent;
    ++m_st.report.nPages;
}

CPage* CXMLImportBuilder::FindFilePage(int nFileID) const
{
    const auto it = m_st.filePages.find(nFileID);
    return it != m_st.filePages.end() ? it->second : nullptr;
}
