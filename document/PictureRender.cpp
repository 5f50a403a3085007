// Fitting a render context to the region of a picture export, drawing the
// region's shapes, and the messages of a failed picture export.
#include "document/PictureRender.h"

#include <algorithm>

#include "document/MapViewBase.h"
#include "document/Page.h"
#include "document/VelmoraDoc.h"
#include "engine/render/ImageExportInfo.h"
#include "engine/render/RenderContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/ShapeCodes.h"
#include "platform/user/MessageBox.h"
#include "resources/DocumentIds.h"

namespace {

// The union of the boxes of the shapes the region takes; false when none of
// them has one (only guides, hidden or non-printing shapes, or nothing).
bool RegionBox(const CImageExportInfo& info, const CPictureSetup& setup, CDPoint& lower, CDPoint& upper)
{
    BOOL bFirst = TRUE;
    if (info.objects == 1) {
        setup.pRoot->UnionBounds(lower, upper, bFirst);
    } else {
        const int nCount = setup.pView->GetSelectionCount();
        for (int n = 0; n < nCount; ++n) {
            if (CPaint* pObject = setup.pView->GetSelectedObject(n))
                pObject->UnionBounds(lower, upper, bFirst);
        }
    }
    return !bFirst;
}

bool SizeAllowed(long long cx, long long cy)
{
    return cx > 0 && cy > 0 && cx <= kMaxPictureSide && cy <= kMaxPictureSide && cx * cy <= kMaxPicturePixels;
}

// A size for the message and the check that does not overflow on the way:
// sides beyond the int range are clamped, which still fails the check.
long long ClampSide(double d)
{
    return d >= 2.0e9 ? 2000000000LL : d <= 0.0 ? 0LL : static_cast<long long>(d);
}

// The shape draws in the render context while the guard lives and gets the
// root's own context back afterwards, also when the drawing throws.
class CLentContext {
public:
    CLentContext(CPaint& shape, CViewContext* pContext, CViewContext* pBack)
        : m_Shape(shape)
        , m_pBack(pBack)
    {
        m_Shape.SetViewContext(pContext);
    }
    ~CLentContext() { m_Shape.SetViewContext(m_pBack); }
    CLentContext(const CLentContext&) = delete;
    CLentContext& operator=(const CLentContext&) = delete;

private:
    CPaint& m_Shape;
    CViewContext* m_pBack;  // not owned
};

}  // namespace

PictureSetupResult SetUpPictureContext(CVelmoraDoc& doc, CImageExportInfo& info, CRenderContext& context,
                                       CPictureSetup& setup)
{
    // 1. The map view and the page, laid out for drawing.
    setup.pView = doc.GetActiveMapView();
    setup.pPage = dynamic_cast<CPage*>(info.page);
    setup.pRoot = setup.pPage != nullptr ? setup.pPage->GetRootGroup() : nullptr;
    if (setup.pView == nullptr || setup.pRoot == nullptr)
        return PictureSetupResult::kNoView;
    if (info.objects < 0 || info.objects > 2)
        return PictureSetupResult::kBadObjects;
    doc.PreparePageForRendering(setup.pPage, setup.pView->GetViewContext());

    // 2. The context draws this page of this drawing from the device origin.
    context.SetPage(setup.pPage);
    context.SetDocument(doc.GetDrawing());
    context.GetOrigin()->SetZero();
    context.GetScrollOffset()->SetZero();

    // 3. The region, in page coordinates.
    CDPoint lower;
    CDPoint upper;
    if (info.objects == 0) {
        const double s = context.GetDrawingScale();
        upper = CDPoint(doc.GetDrawing()->GetPageWidth() * s, doc.GetDrawing()->GetPageHeight() * s);
    } else if (!RegionBox(info, setup, lower, upper)) {
        return PictureSetupResult::kNothing;
    }
    const double dRegionWidth = upper.x - lower.x;
    const double dRegionHeight = upper.y - lower.y;
    context.SetPageOffset(lower);
    context.SetPageWidth(dRegionWidth);
    context.SetPageHeight(dRegionHeight);
    info.origin = lower;

    // 4. The picture size and the scale.
    long long cx = 0;
    long long cy = 0;
    if (info.originalSize != 0) {
        context.SetZoom(info.zoom);
        context.UpdateScale();
        const CDPoint size = context.PageToDeviceSize(CDPoint(dRegionWidth, dRegionHeight));
        // One pixel more each way, so that the right and bottom edges of the
        // region are inside the picture.
        cx = ClampSide(size.x + 0.5) + 1;
        cy = ClampSide(size.y + 0.5) + 1;
    } else {
        context.SetZoom(1.0);
        context.UpdateScale();
        cx = info.width;
        cy = info.height;
        if (SizeAllowed(cx, cy)) {
            // The region's page coordinates map onto the picture's pixels,
            // each direction by its own factor; a region without width or
            // height counts as 0.1 so that nothing divides by zero.
            const CDPoint pixels = context.DeviceToPageSize(CDPoint(double(cx), double(cy)));
            context.SetResolutionX(pixels.x / std::max(dRegionWidth, 0.1) * context.GetPixelsPerUnitX());
            context.SetResolutionY(pixels.y / std::max(dRegionHeight, 0.1) * context.GetPixelsPerUnitY());
            context.UpdateScale();
        }
    }
    setup.size =
        CSize(static_cast<int>(std::min(cx, 2000000000LL)), static_cast<int>(std::min(cy, 2000000000LL)));
    if (!SizeAllowed(cx, cy))
        return PictureSetupResult::kBadSize;
    context.SetDeviceRect(CRect(0, 0, setup.size.cx, setup.size.cy));
    context.SetInvalidRect(context.DeviceToPageRect(CRect(0, 0, setup.size.cx, setup.size.cy)));
    return PictureSetupResult::kReady;
}

void DrawPictureShapes(const CImageExportInfo& info, CRenderContext& context, const CPictureSetup& setup)
{
    CGroup& root = *setup.pRoot;
    CViewContext* pRootContext = root.GetViewContext();
    if (info.objects == 0) {
        CLentContext lend(root, &context, pRootContext);
        root.Draw();
        return;
    }
    // The page's order, not the selection's: the picture stacks as the page.
    const int nCount = root.GetMemberCount();
    for (int n = 0; n < nCount; ++n) {
        CPaint* pMember = root.GetMember(n);
        if (pMember == nullptr || pMember->GetType() == SHAPE_GUIDE)
            continue;
        if (info.objects == 2 && setup.pView->FindInSelection(pMember) == -1)
            continue;
        CLentContext lend(*pMember, &context, pRootContext);
        pMember->Draw();
    }
}

void ReportPictureSetup(PictureSetupResult result, const CSize& size)
{
    CString strText;
    if (result == PictureSetupResult::kNothing)
        strText.LoadString(IDS_EXPORT_NOTHING_TO_EXPORT);
    else if (result == PictureSetupResult::kBadSize)
        strText.Format(IDS_EXPORT_PICTURE_TOO_LARGE, size.cx, size.cy);
    else
        return;
    AfxMessageBox(strText, MB_OK | MB_ICONEXCLAMATION);
}

void ReportExportFailure(const CString& strPath, const CString& strCause)
{
    CString strText;
    strText.Format(IDS_EXPORT_NOT_WRITTEN, static_cast<LPCTSTR>(strPath));
    if (!strCause.IsEmpty())
        strText += "\n" + strCause;
    AfxMessageBox(strText, MB_OK | MB_ICONEXCLAMATION);
}

void ReportExportNoMemory()
{
    CString strText;
    strText.LoadString(IDS_NOT_ENOUGH_MEMORY);
    AfxMessageBox(strText, MB_OK | MB_ICONEXCLAMATION);
}
