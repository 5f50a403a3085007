// Attaching a page to the view, the view settings a file brings, and the
// restyling of the selection marks around a change of tool.
#include "view/VelmoraView.h"

#include <algorithm>
#include <cmath>

#include "document/Drawing.h"
#include "document/Page.h"
#include "document/VelmoraDoc.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"

namespace {

// Saved lengths (grid spacing, grid origin, page units) above this are no
// grid a person set: 100 km.
constexpr double kMaxSavedLength = 1e9;

// The view's own defaults of the grid fields (its members' initial values).
constexpr double kDefaultGridLength = 0.0;
constexpr int kDefaultGridDensity = 1;

// A saved length, or the default when it is negative, not finite or absurd.
double SavedLength(double dValue, double dDefault)
{
    return dValue >= 0.0 && dValue <= kMaxSavedLength ? dValue : dDefault;
}

// A saved grid density (0 fine, 1 normal, 2 coarse), or the default.
int SavedDensity(int32_t nValue, int nDefault)
{
    return nValue >= 0 && nValue <= 2 ? nValue : nDefault;
}

}  // namespace

double CVelmoraView::GetFirstZoom(double W, double H, double ppx, double ppy)
{
    // A term that is infinite (a resolution of 0) or NaN never wins the
    // minimum.
    double z = std::min({25.0, 32767.0 / (ppx * (200.0 + W)), 32767.0 / (ppy * (200.0 + H))});
    z = std::floor(z * 100.0) / 100.0;
    if (!(z >= 0.01))
        z = 0.01;
    return std::min(z, 1.0);
}

void CVelmoraView::ApplySavedViewSettings()
{
    CVelmoraDoc* pDoc = GetDocument();
    if (pDoc == nullptr)
        return;
    m_pContext->SetDocument(pDoc->GetDrawing());
    const std::unique_ptr<CLoadedViewSettings> pSettings = pDoc->TakeLoadedViewSettings();
    if (pSettings == nullptr)
        return;
    const CLoadedViewSettings& s = *pSettings;
    m_pContext->SetZoom(FitZoomToUnits(1.0));
    m_dZoom = 1.0;

    // A field out of its range (a damaged file) takes the view's default;
    // the rest of the record still applies.
    m_dGridBaseX = SavedLength(s.dGridSpacingX, kDefaultGridLength);
    m_dGridBaseY = SavedLength(s.dGridSpacingY, kDefaultGridLength);
    m_dGridOriginX = SavedLength(s.dGridOriginX, kDefaultGridLength);
    m_dGridOriginY = SavedLength(s.dGridOriginY, kDefaultGridLength);
    m_bGridFlagA = SavedDensity(s.nGridDensityX, kDefaultGridDensity);
    m_bGridFlagB = SavedDensity(s.nGridDensityY, kDefaultGridDensity);
    m_bShowFineGrid = s.nNonFixed;
    m_bPrintGrid = s.nFixed;
    m_bSnap = s.bSnap;
    for (size_t i = 0; i < m_snapFlags.size(); ++i)
        m_snapFlags[i] = s.SnapOptions[i];
    m_pContext->SetGlueOn(s.bGlue != 0 ? TRUE : FALSE);
    for (int i = 0; i < CViewContext::kGlueOptionCount; ++i)
        m_pContext->SetGlueOption(i, s.GlueOptions[static_cast<size_t>(i)]);
}

void CVelmoraView::AttachPage(int nPage)
{
    CVelmoraDoc* pDoc = GetDocument();
    if (pDoc != nullptr)
        m_pContext->SetDocument(pDoc->GetDrawing());
    m_pContext->UpdateScale();
    CDrawing* pDrawing = CDrawing::FromBase(m_pContext->GetDrawing());
    if (pDrawing != nullptr && nPage >= 0 && nPage < pDrawing->GetPageCount()) {
        m_pContext->SetPage(pDrawing->GetPage(nPage));
        m_nCurPage = nPage;
    }

    CPage* pPage = dynamic_cast<CPage*>(m_pContext->GetPage());
    m_pPageGroup = pPage != nullptr ? pPage->GetRootGroup() : nullptr;
    if (m_pPageGroup != nullptr) {
        // A page no view has shown yet is laid out once here.
        if (pDoc != nullptr)
            pDoc->PreparePageForRendering(pPage, m_pContext.get());
        m_pPageGroup->SetViewContext(m_pContext.get());
    }

    // The page centred in a window larger than it.
    const double W = GetPageWidth();
    const double H = GetPageHeight();
    const double ppx = m_pContext->GetPixelsPerUnitX();
    const double ppy = m_pContext->GetPixelsPerUnitY();
    const double z0 = m_pContext->GetZoom();
    const int pw = ClampScrollPixels(W * z0 * ppx);
    const int ph = ClampScrollPixels(H * z0 * ppy);
    CRect rcClient(0, 0, 0, 0);
    if (GetSafeHwnd() != nullptr)
        GetClientRect(&rcClient);
    CDPoint& so = *m_pContext->GetScrollOffset();
    so.x = pw < rcClient.Width() ? (rcClient.Width() - pw) / 2 : 0;
    so.y = ph < rcClient.Height() ? (rcClient.Height() - ph) / 2 : 0;
    CalcPageDeviceSize();
    UpdateScrollSizes();

    const double z = GetFirstZoom(W, H, ppx, ppy);
    m_dZoomPrev = z;
    if (SetZoomAndScale(FitZoomToUnits(z), m_pContext->GetDrawingScale())) {
        m_dZoom = z;
        ZoomAndCenter(1);
        m_pContext->UpdateScale();
    }
    m_dZoom = z;
    OnZoomWholeMap();
}

int CVelmoraView::BeginToolChange()
{
    if (m_pPageGroup != nullptr && m_pPageGroup->GetViewContext() != m_pContext.get())
        m_pPageGroup->SetViewContext(m_pContext.get());
    // The marks go away in the style of the tool that drew them.
    const int nTool = m_pContext->GetMode();
    for (const auto& pItem : m_selection) {
        MarkForRepaint(pItem->m_pShape, nTool);
        if (pItem->m_pSubShape != nullptr && pItem->m_pSubShape != pItem->m_pShape)
            MarkForRepaint(pItem->m_pSubShape, nTool);
    }
    return static_cast<int>(m_selection.size());
}

void CVelmoraView::EndToolChange()
{
    if (m_pPageGroup != nullptr)
        m_pPageGroup->SetViewContext(m_pContext.get());
    const BOOL bEditEnded = EndTextEdit(TRUE);

    const int nTool = m_pContext->GetMode();
    for (const auto& pItem : m_selection) {
        MarkForRepaint(pItem->m_pShape, nTool);
        if (pItem->m_pSubShape != nullptr && pItem->m_pSubShape != pItem->m_pShape)
            MarkForRepaint(pItem->m_pSubShape, nTool);
    }

    if (GetSafeHwnd() == nullptr)
        return;
    if (!bEditEnded) {
        DrawSelectionNow(TRUE);
    } else {
        // The editor's place is repainted with the rest of the window.
        CRect rcClient;
        GetClientRect(&rcClient);
        m_pContext->SetInvalidRect(m_pContext->DeviceToPageRect(rcClient));
        InvalidateChanged();
    }
    m_pContext->SetInvalidRect(CDRect());
}
