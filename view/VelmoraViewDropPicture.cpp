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
#include "view/ExtentPicture.h"
#include "view/VelmoraView.h"

namespace {

// The inverting copy: destination = NOT (source XOR destination).
constexpr DWORD kInvertedXor = 0x00990066;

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
    if (bFirst)
        return FALSE;
    // 3. Where the pointer is against the picture's corner.
    if (!std::isfinite(lower.x) || !std::isfinite(lower.y))
        return FALSE;
    m_ptPictureOffset = m_ptCur - lower;
    CExtentPicture picture;
    if (!picture.Create(pDoc->GetDrawing(), *m_pContext, lower, upper - lower, FALSE, m_dcMem.GetSafeHdc()))
        return FALSE;

    // 4 and 5. The objects drawn as idle objects in the picture's context,
    // then back in the drag.
    CRenderContext& context = picture.Context();
    try {
        for (CPaint* pShape : m_dropShapes) {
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
        return FALSE;
    }
    m_szDragPicture = picture.Size();
    m_pDragPicture = picture.Release();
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
