// The server item: extent, drawing, verbs and opening.
#include "document/VelmSrvrItem.h"

#include <climits>
#include <cmath>
#include <utility>

#include "document/Drawing.h"
#include "document/VelmoraDoc.h"
#include "engine/render/IconRecord.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "platform/mfc/DC.h"
#include "platform/ole/OleTemplateServer.h"

IMPLEMENT_DYNAMIC(CVelmSrvrItem, COleServerItem)

namespace {

// Page units to HIMETRIC: the value truncated to an int, times 10, held
// inside the int range (a damaged or huge group cannot wrap the extent).
int PageToHimetric(double dValue)
{
    if (!std::isfinite(dValue))
        return 0;
    constexpr double kMax = INT_MAX / 10;
    constexpr double kMin = INT_MIN / 10;
    if (dValue >= kMax)
        return static_cast<int>(kMax) * 10;
    if (dValue <= kMin)
        return static_cast<int>(kMin) * 10;
    return static_cast<int>(dValue) * 10;
}

// a - b without overflow, held inside the int range.
int ClampedDifference(int a, int b)
{
    const long long n = static_cast<long long>(a) - b;
    return static_cast<int>(n > INT_MAX ? INT_MAX : n < INT_MIN ? INT_MIN : n);
}

int ClampedSum(int a, int b)
{
    const long long n = static_cast<long long>(a) + b;
    return static_cast<int>(n > INT_MAX ? INT_MAX : n < INT_MIN ? INT_MIN : n);
}

// What OnDraw changes on the drawing and the group, put back however the
// drawing ends.
class CDrawRestore {
public:
    CDrawRestore(CDrawing* pDrawing, CGroup* pGroup, CViewContext* pContext)
        : m_pDrawing(pDrawing)
        , m_pGroup(pGroup)
        , m_pContext(pContext)
        , m_pGroupContext(pGroup != nullptr ? pGroup->GetViewContext() : nullptr)
        , m_dScale(pDrawing != nullptr ? pDrawing->GetScaleCell()->GetValue() : 1.0)
    {
    }
    ~CDrawRestore()
    {
        if (m_pDrawing != nullptr)
            m_pDrawing->SetScaleValue(m_dScale);
        m_pContext->UpdateScale();
        m_pContext->SetDC(nullptr);
        if (m_pGroup != nullptr)
            m_pGroup->SetViewContext(m_pGroupContext);
    }
    CDrawRestore(const CDrawRestore&) = delete;
    CDrawRestore& operator=(const CDrawRestore&) = delete;

private:
    CDrawing* m_pDrawing;
    CGroup* m_pGroup;
    CViewContext* m_pContext;
    CViewContext* m_pGroupContext;
    double m_dScale;
};

}  // namespace

CVelmSrvrItem::CVelmSrvrItem(CVelmoraDoc* pDoc, CGroup* pGroup, BOOL bOwnsData)
    : COleServerItem(TRUE)
    , m_pDocument(pDoc)
    , m_pGroup(pGroup)
    , m_pContext(std::make_unique<CViewContext>())
    , m_bOwnsData(bOwnsData)
    , m_cfFormat(CVelmoraDoc::GetDrawingClipboardFormat())
{
    if (m_pDocument != nullptr)
        m_pContext->SetDocument(m_pDocument->GetDrawing());
    // The descriptor names the map's class as registered, so that a container
    // of this process serves the object it makes from the data.
    const COleServerClass* pClass = m_pDocument != nullptr
        ? COleServerClassTable::Get().FindByTemplate(m_pDocument->GetDocTemplate())
        : nullptr;
    if (pClass != nullptr && !pClass->strLongName.IsEmpty())
        SetFullUserTypeName(pClass->strLongName);
    ComputeExtent();
}

CVelmSrvrItem::~CVelmSrvrItem()
{
    if (m_pGroup != nullptr && m_pGroup->GetViewContext() == m_pContext.get())
        m_pGroup->SetViewContext(nullptr);
    if (m_bOwnsData)
        delete m_pGroup;
    SetLibraryItem(nullptr);
}

void CVelmSrvrItem::SetLibraryItem(std::unique_ptr<CIconRecord> pRecord)
{
    if (m_pLibraryItem != nullptr && m_pLibraryItem->m_hIcon != nullptr)
        ::DestroyIcon(m_pLibraryItem->m_hIcon);
    m_pLibraryItem = std::move(pRecord);
}

CSize CVelmSrvrItem::ExtentOfBounds(double dWidth, double dHeight)
{
    return CSize(PageToHimetric(dWidth), PageToHimetric(dHeight));
}

void CVelmSrvrItem::ComputeExtent()
{
    if (m_pGroup == nullptr) {
        m_rectExtent.SetRect(0, 0, 10000, 10000);
        return;
    }
    const CDPoint lo = *m_pGroup->GetBoundsMin();
    const CDPoint hi = *m_pGroup->GetBoundsMax();
    const BOOL bLoaded = m_pDocument != nullptr && m_pDocument->IsLoaded();
    if (!bLoaded || (hi.x - lo.x != 0.0 && hi.y - lo.y != 0.0)) {
        m_rectExtent.SetRect(PageToHimetric(lo.x), PageToHimetric(lo.y), PageToHimetric(hi.x),
                             PageToHimetric(hi.y));
        // An empty side takes 100 mm, on the extent and on the group.
        if (m_rectExtent.right == m_rectExtent.left) {
            m_rectExtent.right = 10000;
            m_pGroup->SetBoundsMax(CDPoint(1000.0, m_pGroup->GetStoredBoundsMax().y));
            m_pGroup->GetSizeCell(0)->SetResult(1000.0);
        }
        if (m_rectExtent.bottom == m_rectExtent.top) {
            m_rectExtent.bottom = 10000;
            m_pGroup->SetBoundsMax(CDPoint(m_pGroup->GetStoredBoundsMax().x, 1000.0));
            m_pGroup->GetSizeCell(1)->SetResult(1000.0);
        }
        return;
    }
    // A loaded map whose group has no area shows the whole page.
    const CDrawing* pDrawing = m_pDocument->GetDrawing();
    const CSize page = ExtentOfBounds(pDrawing->GetPageWidth(), pDrawing->GetPageHeight());
    m_rectExtent.SetRect(0, 0, page.cx / 10, page.cy / 10);
    m_pGroup->SetBounds(CDPoint(0.0, 0.0), CDPoint(m_rectExtent.right, m_rectExtent.bottom));
    m_rectExtent.right = page.cx;
    m_rectExtent.bottom = page.cy;
}

BOOL CVelmSrvrItem::OnGetExtent(DVASPECT nDrawAspect, CSize& rSize)
{
    if (nDrawAspect != DVASPECT_CONTENT)
        return COleServerItem::OnGetExtent(nDrawAspect, rSize);
    // An embedded map edited in a window may have grown since its item was
    // made: the object takes the size of what it now holds. In place the
    // container's rectangle decides (OnSetItemRects).
    if (!m_bOwnsData && m_pDocument != nullptr && m_pDocument->IsEmbedded()
        && !m_pDocument->IsInPlaceActive())
        ComputeExtent();
    rSize.cx = ClampedSum(ClampedDifference(m_rectExtent.right, m_rectExtent.left), 1000);
    rSize.cy = ClampedSum(ClampedDifference(m_rectExtent.bottom, m_rectExtent.top), 1000);
    return TRUE;
}

BOOL CVelmSrvrItem::OnDraw(CDC* pDC, CSize& rSize)
{
    const int W = ClampedDifference(m_rectExtent.right, m_rectExtent.left);
    const int H = ClampedDifference(m_rectExtent.bottom, m_rectExtent.top);
    const int cx = ClampedSum(W, 1000);
    const int cy = ClampedSum(H, 1000);
    rSize = CSize(cx, cy);
    if (pDC == nullptr || m_pGroup == nullptr)
        return TRUE;

    // HIMETRIC logical units; the screen's pixels per page unit (x for
    // both axes) set the device size. From the screen's resolution, not the
    // context's: the drawing below sets that to 10 and keeps it, which made
    // every later picture 25 times too large.
    const double p = CViewContext::ResolutionFromDpi(m_pContext->GetScreenDpiX());
    pDC->SetMapMode(MM_ANISOTROPIC);
    pDC->SetWindowOrg(0, 0);
    pDC->SetWindowExt(cx, cy);
    pDC->SetViewportExt(static_cast<int>(cx * p * 0.1), static_cast<int>(cy * p * 0.1));

    CDrawing* pDrawing = m_pDocument != nullptr ? m_pDocument->GetDrawing() : nullptr;
    CDrawRestore restore(pDrawing, m_pGroup, m_pContext.get());
    CViewContext& ctx = *m_pContext;
    ctx.GetOrigin()->SetZero();
    ctx.SetResolutionX(10.0);
    ctx.SetResolutionY(10.0);
    ctx.SetZoom(1.0);
    if (pDrawing != nullptr)
        pDrawing->SetScaleValue(1.0);
    ctx.UpdateScale();

    // Centred in the extent with 500 HIMETRIC on each side.
    const CDPoint lo = *m_pGroup->GetBoundsMin();
    const CDPoint hi = *m_pGroup->GetBoundsMax();
    *ctx.GetScrollOffset() = CDPoint((W - (hi.x - lo.x) * 10.0) * 0.5 + 500.0 - m_rectExtent.left,
                                     (H - (hi.y - lo.y) * 10.0) * 0.5 + 500.0 - m_rectExtent.top);
    ctx.SetDC(pDC);
    ctx.GetDevice()->SetDrawMode(CDrawDevice::kDrawPicture);
    ctx.SetDeviceRect(CRect(0, 0, cx, cy));
    ctx.SetInvalidRect(
        CDRect(static_cast<int>(m_rectExtent.left * 0.1), static_cast<int>(m_rectExtent.top * 0.1),
               static_cast<int>(m_rectExtent.right * 0.1), static_cast<int>(m_rectExtent.bottom * 0.1)));
    m_pGroup->SetViewContext(&ctx);
    m_pGroup->Draw();
    return TRUE;
}

void CVelmSrvrItem::OnDoVerb(LONG iVerb)
{
    if (iVerb >= -2 && iVerb <= 1) {
        OnOpen();
        return;
    }
    if ((iVerb != -4 && iVerb != -5) || m_pDocument == nullptr)
        return;
    COleClientItem* pContainer = m_pDocument->GetContainerItem();
    CView* pView = pContainer != nullptr ? pContainer->GetActiveView() : nullptr;
    if (pView != nullptr)
        m_pDocument->ActivateInPlace(pView, iVerb == -4);
}

void CVelmSrvrItem::OnOpen()
{
    if (m_pDocument == nullptr)
        return;
    m_pDocument->SetPageFromOpeningItem(this);
    m_pDocument->OnShowDocument(TRUE);
}

void CVelmSrvrItem::SetOffset(const CDPoint* pOffset)
{
    m_pOffset = pOffset != nullptr ? std::make_unique<CDPoint>(*pOffset) : nullptr;
}
