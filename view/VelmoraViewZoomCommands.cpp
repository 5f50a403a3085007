// The zoom commands of the View menu and the zoom toolbar with their
// update rules (ladder, presets, Last Zoom, the fits to the window, the
// Zoom Box tool), and the zoom combo box's notifications.
#include "view/VelmoraView.h"

#include <cmath>
#include <cstdio>

#include "dialogs/ComboEx.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/ShapeCodes.h"
#include "platform/base/NumberText.h"
#include "platform/mfc/CmdUI.h"
#include "platform/mfc/ScrollBar.h"
#include "resources/EngineIds.h"
#include "resources/ViewIds.h"
#include "view/MapViewServices.h"

namespace {

// Clears the fitting of factors to the grid and free scrolling for one
// command, and sets both back when it ends.
class CExactZoom {
public:
    explicit CExactZoom(CVelmoraView& view)
        : m_view(view)
    {
        m_view.m_bZoomUpdate = 0;
        m_view.m_bExtendScroll = 0;
    }
    ~CExactZoom()
    {
        m_view.m_bZoomUpdate = 1;
        m_view.m_bExtendScroll = 1;
    }
    CExactZoom(const CExactZoom&) = delete;
    CExactZoom& operator=(const CExactZoom&) = delete;

private:
    CVelmoraView& m_view;
};

// The preset each command's check mark shows.
int PresetOfCommand(UINT nID)
{
    switch (nID) {
    case ID_ZOOM_100:
    case ID_ZOOM_ACTUAL_SIZE:
        return 0;
    case ID_ZOOM_125:
        return 1;
    case ID_ZOOM_150:
        return 2;
    case ID_ZOOM_200:
        return 3;
    case ID_ZOOM_400:
        return 4;
    case ID_ZOOM_75:
        return 5;
    case ID_ZOOM_50:
        return 6;
    case ID_ZOOM_PAGE_WIDTH:
        return 7;
    case ID_ZOOM_WHOLE_PAGE:
        return 8;
    case ID_ZOOM_WHOLE_MAP:
        return 9;
    default:
        return -1;
    }
}

// The combo's named entries, at their list positions 7 to 10.
constexpr int kNamedFirst = 7;
constexpr int kNamedCount = 4;
constexpr UINT kNamedStrings[kNamedCount] = {IDS_ZOOM_LAST, IDS_PAGE_DEFAULT_NAME, IDS_ZOOM_WIDTH,
                                             IDS_ZOOM_MAP};

CComboEx* GetZoomCombo()
{
    CMapViewServices* pServices = GetMapViewServices();
    CComboEx* pCombo = pServices != nullptr ? pServices->GetZoomCombo() : nullptr;
    return pCombo != nullptr && pCombo->GetSafeHwnd() != nullptr ? pCombo : nullptr;
}

// The text with A-Z folded to a-z.
CString FoldCase(const CString& str)
{
    CString strResult = str;
    for (int i = 0; i < strResult.GetLength(); ++i) {
        const char c = strResult[i];
        if (c >= 'A' && c <= 'Z')
            strResult.SetAt(i, static_cast<char>(c - 'A' + 'a'));
    }
    return strResult;
}

CString LoadFolded(UINT nID)
{
    CString str;
    if (!str.LoadString(nID))
        return CString();
    return FoldCase(str);
}

}  // namespace

void CVelmoraView::ApplyExactZoom(double dZoom)
{
    CExactZoom exact(*this);
    if (SetZoomFactor(dZoom))
        ZoomAndCenter(1);
}

void CVelmoraView::OnZoomIn()
{
    ApplyExactZoom(GetNextZoomStep(TRUE));
}

void CVelmoraView::OnZoomOut()
{
    ApplyExactZoom(GetNextZoomStep(FALSE));
}

void CVelmoraView::OnUpdateZoomIn(CCmdUI* pCmdUI)
{
    double dZoom = GetNextZoomStep(TRUE);
    pCmdUI->Enable(ClampZoom(&dZoom));
}

void CVelmoraView::OnUpdateZoomOut(CCmdUI* pCmdUI)
{
    double dZoom = GetNextZoomStep(FALSE);
    pCmdUI->Enable(ClampZoom(&dZoom));
}

void CVelmoraView::OnZoom400()
{
    ApplyExactZoom(4.0);
}

void CVelmoraView::OnZoom200()
{
    ApplyExactZoom(2.0);
}

void CVelmoraView::OnZoom150()
{
    ApplyExactZoom(1.5);
}

void CVelmoraView::OnZoom125()
{
    ApplyExactZoom(1.25);
}

void CVelmoraView::OnZoom100()
{
    ApplyExactZoom(1.0);
}

void CVelmoraView::OnZoom75()
{
    ApplyExactZoom(0.75);
}

void CVelmoraView::OnZoom50()
{
    ApplyExactZoom(0.5);
}

void CVelmoraView::OnUpdateZoomPreset(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_nZoomPreset == PresetOfCommand(pCmdUI->m_nID) ? 1 : 0);
}

void CVelmoraView::OnZoomLast()
{
    // The factor before the last change comes back exactly when it was
    // drawn exactly, fitted otherwise.
    const double dZoom = m_dZoomPrev;
    const BYTE bFit = m_dZoomBase == dZoom ? 0 : 1;
    CExactZoom exact(*this);
    m_bZoomUpdate = bFit;
    if (SetZoomFactor(dZoom))
        ZoomAndCenter(1);
}

void CVelmoraView::OnUpdateZoomLast(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_pContext->GetZoom() != m_dZoomPrev);
}

void CVelmoraView::OnZoomActualSize()
{
    ApplyExactZoom(1.0);
}

void CVelmoraView::OnZoomCustom()
{
    // The custom zoom percentage is typed into the zoom combo; the command
    // itself does nothing.
}

void CVelmoraView::OnZoomPageWidth()
{
    CRect rcClient(0, 0, 0, 0);
    if (GetSafeHwnd() != nullptr)
        GetClientRect(&rcClient);
    const double px = m_pContext->GetPixelsPerUnitX();
    // A window without width has nothing to fit; the next WM_SIZE applies
    // the preset again.
    if (rcClient.Width() <= 0 || !(px > 0.0) || !std::isfinite(px)) {
        m_nZoomPreset = 7;
        return;
    }
    {
        CExactZoom exact(*this);
        const double dZoom = (rcClient.Width() / px) / (GetZoomPageWidth() + 1.0);
        if (SetZoomFactor(dZoom))
            ZoomAndCenter(0);
        // The fit stays the current preset even when the factor was already
        // in use, so that its check mark shows and resizing applies it.
        m_nZoomPreset = 7;
        // Keep the vertical place, held inside the page's height.
        int nPos = 0;
        if (CScrollBar* pBar = GetActiveBar(1))
            nPos = pBar->GetScrollPos();
        const double dHeight = m_pContext->GetPixelsPerUnitY() * m_pContext->GetZoom() * GetZoomPageHeight();
        double dLimit = std::floor(dHeight + 0.5) + 1.0;
        if (dLimit > rcClient.Height())
            dLimit -= rcClient.Height();
        const int nLimit = ClampScrollPixels(dLimit);
        if (nPos > nLimit)
            nPos = nLimit;
        if (nPos < 0)
            nPos = 0;
        ScrollToPosition(0, nPos, TRUE);
    }
    InvalidateView();
}

void CVelmoraView::OnZoomWholePage()
{
    CRect rcClient(0, 0, 0, 0);
    if (GetSafeHwnd() != nullptr)
        GetClientRect(&rcClient);
    const double px = m_pContext->GetPixelsPerUnitX();
    const double py = m_pContext->GetPixelsPerUnitY();
    if (rcClient.Width() <= 0 || rcClient.Height() <= 0 || !(px > 0.0) || !(py > 0.0) || !std::isfinite(px)
        || !std::isfinite(py)) {
        m_nZoomPreset = 8;
        return;
    }
    {
        CExactZoom exact(*this);
        const double cw = rcClient.Width();
        const double ch = rcClient.Height();
        const double w = GetZoomPageWidth();
        const double h = GetZoomPageHeight();
        double dZoom = 0.0;
        // The side of the page that is relatively longer than the window
        // decides.
        if (h >= ch * w / cw) {
            m_pContext->GetScrollOffset()->y = 0.0;
            dZoom = ch / py / (h + 1.0);
        } else {
            m_pContext->GetScrollOffset()->x = 0.0;
            dZoom = cw / px / (w + 1.0);
        }
        m_nZoomPreset = 8;
        if (SetZoomFactor(dZoom))
            ZoomAndCenter(0);
        ScrollToPosition(0, 0, TRUE);
    }
    InvalidateView();
}

void CVelmoraView::OnZoomWholeMap()
{
    if (m_pPageGroup == nullptr) {
        OnZoom100();
        return;
    }
    CDRect rcBounds(m_pPageGroup->GetBoundsMin()->x, m_pPageGroup->GetBoundsMin()->y,
                    m_pPageGroup->GetBoundsMax()->x, m_pPageGroup->GetBoundsMax()->y);
    rcBounds.Normalize();
    const double bw = rcBounds.right - rcBounds.left;
    const double bh = rcBounds.bottom - rcBounds.top;
    // Nothing (or nothing measurable) on the page: 100 %.
    if (!(bw > 2.0) || !(bh > 2.0) || !std::isfinite(bw) || !std::isfinite(bh)) {
        OnZoom100();
        return;
    }
    const double dInflate = 2.0 * GetZoomDrawingScale();
    rcBounds = CDRect(rcBounds.left - dInflate, rcBounds.top - dInflate, rcBounds.right + dInflate,
                      rcBounds.bottom + dInflate);
    m_nZoomPreset = 9;

    CRect rcClient(0, 0, 0, 0);
    if (GetSafeHwnd() != nullptr)
        GetClientRect(&rcClient);
    // A window without size has nothing to fit; the next WM_SIZE applies
    // the preset again.
    if (rcClient.Width() <= 0 || rcClient.Height() <= 0)
        return;
    // The margin above is less than a pixel on a map shown small: a pixel
    // more on each side keeps the rounding of the centred position from
    // cutting off the map's edge.
    if (rcClient.Width() > 4 && rcClient.Height() > 4)
        rcClient.DeflateRect(2, 2);
    {
        CExactZoom exact(*this);
        CDRect c = m_pContext->DeviceToPageRect(rcClient);
        c.Normalize();
        const double r = std::fmax((rcBounds.right - rcBounds.left) / (c.right - c.left),
                                   (rcBounds.bottom - rcBounds.top) / (c.bottom - c.top));
        double dZoom = m_pContext->GetZoom() / r;
        // Whole Map never enlarges past 100 %.
        if (!(dZoom < 1.0) || !std::isfinite(dZoom))
            dZoom = 1.0;
        SetZoomFactor(dZoom);
        const CDPoint ptCenter((rcBounds.left + rcBounds.right) / 2.0,
                               (rcBounds.top + rcBounds.bottom) / 2.0);
        ZoomCenterOn(&ptCenter, 0);
        UpdateZoomPreset(0);
    }
    InvalidateView();
}

void CVelmoraView::OnZoomBox()
{
    // Zoom Box keeps the picked points: it only changes what is shown.
    SetDrawingTool(TOOL_ZOOM_BOX, FALSE);
}

void CVelmoraView::OnUpdateZoomBox(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_pContext->GetMode() == TOOL_ZOOM_BOX ? 1 : 0);
}

void CVelmoraView::OnZoomComboDropDown()
{
    CComboEx* pCombo = GetZoomCombo();
    if (pCombo == nullptr)
        return;
    CString strText;
    pCombo->GetWindowText(strText);
    // The named entries come back in place of the percentages that the
    // last named zoom left in their places.
    for (int i = kNamedFirst + kNamedCount - 1; i >= kNamedFirst; --i) {
        if (i < pCombo->GetCount())
            pCombo->DeleteString(static_cast<UINT>(i));
    }
    for (int i = 0; i < kNamedCount; ++i) {
        CString strName;
        strName.LoadString(kNamedStrings[i]);
        const int nAt = kNamedFirst + i <= pCombo->GetCount() ? kNamedFirst + i : -1;
        const int nIndex = pCombo->InsertString(nAt, strName);
        if (nIndex >= 0)
            pCombo->SetItemData(nIndex, 1);
    }
    pCombo->SetWindowText(strText);
    pCombo->SetEditSel(0, -1);
}

void CVelmoraView::OnZoomComboCloseUp()
{
    SetFocus();
}

void CVelmoraView::OnZoomComboKillFocus()
{
    CComboEx* pCombo = GetZoomCombo();
    if (pCombo == nullptr)
        return;
    CString strText;
    pCombo->GetWindowText(strText);
    const CString strFolded = FoldCase(strText);
    m_bExtendScroll = 0;

    int nNamed = -1;
    if (!strFolded.IsEmpty()) {
        for (int i = 0; i < kNamedCount; ++i) {
            if (strFolded == LoadFolded(kNamedStrings[i]))
                nNamed = i;
        }
    }
    if (nNamed >= 0) {
        switch (kNamedStrings[nNamed]) {
        case IDS_ZOOM_LAST:
            OnZoomLast();
            break;
        case IDS_PAGE_DEFAULT_NAME:
            OnZoomWholePage();
            break;
        case IDS_ZOOM_WIDTH:
            OnZoomPageWidth();
            break;
        default:
            OnZoomWholeMap();
            break;
        }
        // The named entry shows the percent it gave until the list drops
        // down again.
        char szText[32];
        std::snprintf(szText, sizeof(szText), "%d%%", GetZoomPercent());
        const int nAt = kNamedFirst + nNamed;
        if (nAt < pCombo->GetCount()) {
            pCombo->DeleteString(static_cast<UINT>(nAt));
            const int nIndex = pCombo->InsertString(nAt, szText);
            if (nIndex >= 0)
                pCombo->SetItemData(nIndex, 1);
        }
        UpdateZoomCombo();
    } else {
        const double dZoom = ParseZoomText(strText);
        // Factors of the ladder and the presets are taken exactly.
        static constexpr double kExact[] = {0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 4.0, 8.0, 16.0, 32.0};
        for (double dExact : kExact) {
            if (dZoom == dExact)
                m_bZoomUpdate = 0;
        }
        if (dZoom != 0.0 && SetZoomFactor(dZoom))
            ZoomAndCenter(1);
        else
            UpdateZoomCombo();
        m_bZoomUpdate = 1;
    }
    m_bExtendScroll = 1;
}
