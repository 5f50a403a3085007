// The picture of the objects a drag carries over the view: rendered once
// per drag at the view's zoom, shown where the pointer rests and taken off
// by the same inverting copy (NOT (picture XOR screen)), so that two copies
// leave the window as it was.
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "document/VelmoraDoc.h"
#include "engine/render/RenderContext.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/ShapeCodes.h"
#include "platform/gdi/Gdi.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/GdiObject.h"
#include "platform/user/Paint.h"
#include "view/DropDrawScope.h"
#include "view/VelmoraView.h"

namespace {

// The inverting copy: destination = NOT (source XOR destination).
constexpr DWORD kInvertedXor = 0x00990066;
// Pictures only below this many pixels (before the extra pixel each way);
// beyond kMaxSide a side is too large whatever the other is.
constexpr int64_t kMaxPicturePixels = 2000000;
constexpr double kMaxSide = 1.0e12;

bool IsFinite(const CDPoint& pt)
{
    return std::isfinite(pt.x) && std::isfinite(pt.y);
}

}  // namespace

BOOL CVelmoraView::BuildDragPicture()
{
    m_pDragPicture.reset();
    CVelmoraDoc* pDoc = GetDocument();
    if (!m_pContext || pDoc == nullptr || m_dropShapes.empty())
        return FALSE;

    // 1 and 2. The objects brought up to date and their extent, guides
    // left out.
    bool bFirst = true;
    CDPoint lower;
    CDPoint upper;
    for (CPaint* pShape : m_dropShapes) {
        if (auto* pGroup = dynamic_cast<CGroup*>(pShape))
            pGroup->ForEachChildReset();
        else
            pShape->ForEachRowUpdate();
        pShape->UpdateBounds();
        pShape->UpdateHandles();
        if (pShape->GetType() == SHAPE_GUIDE)
            continue;
        const CDPoint& a = *pShape->GetBoundsMin();
        const CDPoint& b = *pShape->GetBoundsMax();
        if (bFirst) {
            lower = a;
            upper = b;
            bFirst = false;
        } else {
            lower = CDPoint(std::fmin(lower.x, a.x), std::fmin(lower.y, a.y));
            upper = CDPoint(std::fmax(upper.x, b.x), std::fmax(upper.y, b.y));
        }
    }
    const CDPoint extent = upper - lower;
    if (bFirst || !IsFinite(lower) || !IsFinite(extent) || !(extent.x > 0.0) || !(extent.y > 0.0))
        return FALSE;
    // 3. Where the pointer is against the picture's corner.
    m_ptPictureOffset = m_ptCur - lower;

    // 4. A context drawing the extent from the device origin at the zoom.
    CRenderContext context;
    context.SetDocument(pDoc->GetDrawing());
    context.SetPage(m_pContext->GetPage());
    context.GetOrigin()->SetZero();
    context.GetScrollOffset()->SetZero();
    context.SetPageOffset(lower);
    context.SetPageWidth(extent.x);
    context.SetPageHeight(extent.y);
    context.SetResolutionX(m_pContext->GetPixelsPerUnitX());
    context.SetResolutionY(m_pContext->GetPixelsPerUnitY());
    context.SetZoom(m_pContext->GetZoom());
    context.UpdateScale();

    // 5. The size in 64 bits, each side first so that the product cannot
    // overflow.
    const CDPoint pixels = context.PageToDeviceSize(extent);
    if (!IsFinite(pixels) || !(pixels.x >= 0.0) || !(pixels.y >= 0.0) || pixels.x >= kMaxSide
        || pixels.y >= kMaxSide)
        return FALSE;
    const int64_t cx = std::llround(pixels.x);
    const int64_t cy = std::llround(pixels.y);
    if (cx == 0 || cy == 0 || cx >= kMaxPicturePixels || cy >= kMaxPicturePixels
        || cx * cy >= kMaxPicturePixels)
        return FALSE;
    const CSize size(static_cast<int>(cx) + 1, static_cast<int>(cy) + 1);

    auto pBitmap = std::make_unique<CBitmap>();
    {
        HDC hScreen = ::GetDC(nullptr);
        if (hScreen == nullptr)
            return FALSE;
        HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, size.cx, size.cy);
        ::ReleaseDC(nullptr, hScreen);
        if (hBitmap == nullptr)
            return FALSE;
        pBitmap->Attach(hBitmap);
    }
    CDC memDC;
    if (!memDC.CreateCompatibleDC(nullptr))
        return FALSE;
    CBitmap* pOldBitmap = memDC.SelectObject(pBitmap.get());
    if (m_dcMem.GetSafeHdc() != nullptr)
        memDC.SetAntialias(::GetDCAntialias(m_dcMem.GetSafeHdc()));
    memDC.FillSolidRect(0, 0, size.cx, size.cy, RGB(255, 255, 255));
    const CRect rcDevice(0, 0, size.cx, size.cy);
    context.SetDeviceRect(rcDevice);
    context.SetInvalidRect(context.DeviceToPageRect(rcDevice));
    context.SetDC(&memDC);
    try {
        for (CPaint* pShape : m_dropShapes) {
            // Drawn as an idle object in the picture's context, then back
            // in the drag.
            pShape->SetViewContext(&context);
            pShape->SetInteractionState(INTERACT_IDLE);
            pShape->Draw();
            pShape->SetViewContext(m_pContext.get());
            pShape->SetInteractionState(INTERACT_MOVE);
        }
    } catch (...) {
        for (CPaint* pShape : m_dropShapes) {
            pShape->SetViewContext(m_pContext.get());
            pShape->SetInteractionState(INTERACT_MOVE);
        }
        context.SetDC(nullptr);
        memDC.SelectObject(pOldBitmap);
        return FALSE;
    }
    context.SetDC(nullptr);
    memDC.SelectObject(pOldBitmap);
    m_szDragPicture = size;
    m_pDragPicture = std::move(pBitmap);
    return TRUE;
}

void CVelmoraView::ShowDragPicture(BOOL bShow)
{
    if (!m_bPictureAllowed || !m_bDropHover || !m_pContext)
        return;
    // The rest timer finds the hover's work under way: no picture now.
    if (bShow && m_bDragBusy)
        return;
    const int nWasBusy = m_bDragBusy;
    m_bDragBusy = 1;
    struct CRestore {
        int& n;
        int was;
        ~CRestore() { n = was; }
    } restore{m_bDragBusy, nWasBusy};

    if (!m_pDragPicture && !BuildDragPicture()) {
        m_bPictureAllowed = 0;
        return;
    }
    CDropDrawScope scope(*this);
    if (!scope.IsReady())
        return;
    CDC memDC;
    if (!memDC.CreateCompatibleDC(scope.GetDC()))
        return;
    CBitmap* pOldBitmap = memDC.SelectObject(m_pDragPicture.get());
    if (bShow) {
        if (m_bOutlinesDrawn)
            DrawDropOutlines(TRUE);
        m_ptPicturePos = m_pContext->PageToDevicePoint(m_ptCur - m_ptPictureOffset);
        m_bFeedbackShown = 1;
    }
    CRect rcClient;
    GetClientRect(&rcClient);
    const CRect rcPicture(m_ptPicturePos, m_szDragPicture);
    CRect rcShown;
    if (rcShown.IntersectRect(&rcClient, &rcPicture))
        scope.GetDC()->BitBlt(rcShown.left, rcShown.top, rcShown.Width(), rcShown.Height(), &memDC,
                              rcShown.left - rcPicture.left, rcShown.top - rcPicture.top, kInvertedXor);
    if (!bShow && m_bOutlinesDrawn)
        DrawDropOutlines(TRUE);
    memDC.SelectObject(pOldBitmap);
}
