// Reading a drag's data into temporary objects: the program's own shapes
// and library items, and plain text. Each reader parents its objects to
// the page root without making them its members, so that they follow the
// pointer until the drop puts them on the page; the picture and embedded
// object readers are in VelmoraViewDropReadPictures.cpp.
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "document/DrawingClipRecord.h"
#include "document/VelmoraDoc.h"
#include "engine/cells/Transform.h"
#include "engine/render/ClipboardText.h"
#include "engine/render/DrawingBase.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "platform/base/GlobalMemory.h"
#include "platform/base/Locale.h"
#include "platform/ole/Clipboard.h"
#include "platform/ole/OleDataObject.h"
#include "view/VelmoraView.h"
#include "view/ViewInternal.h"

namespace {

using view_support::kMaxOutlinedObjects;
// The flag bits a library item dragged onto a scaled page lets go of, so
// that its size follows the page's scale.
constexpr int32_t kLibraryScaleFlags[] = {0x400000, 0x800000, 0x100, 0x80000};

// The frame grown round a page point.
void GrowFrame(CDRect& rc, bool& bFirst, const CDPoint& pt)
{
    if (bFirst) {
        rc = CDRect(pt.x, pt.y, pt.x, pt.y);
        bFirst = false;
        return;
    }
    rc.left = std::fmin(rc.left, pt.x);
    rc.right = std::fmax(rc.right, pt.x);
    rc.top = std::fmin(rc.top, pt.y);
    rc.bottom = std::fmax(rc.bottom, pt.y);
}

}  // namespace

CTransform CVelmoraView::GetRootTransform() const
{
    return m_pPageGroup != nullptr ? m_pPageGroup->GetLocalToPageTransform() : CTransform();
}

void CVelmoraView::AppendDropObject(std::unique_ptr<CPaint> pObject)
{
    CDrawingBase* pDrawing = m_pContext->GetDrawing();
    pObject->SetLayer(pDrawing != nullptr ? pDrawing->GetActiveLayer() : 0);
    m_dropShapes.reserve(m_dropShapes.size() + 1);
    m_dropShapes.push_back(pObject.release());
}

int CVelmoraView::ReadNativeDropData(COleDataObject* pData, int x, int y, CLIPFORMAT cf)
{
    // The record is read and checked whole before anything changes: data
    // that cannot be read makes nothing.
    CDrawingClipRecord record;
    if (!record.Read(pData, cf, FALSE) || !record.m_pGroup)
        return 0;
    const bool bLibrary = cf != static_cast<CLIPFORMAT>(CVelmoraDoc::GetDrawingClipboardFormat());
    CGroup* pGroup = record.m_pGroup.get();
    const int nCount = pGroup->GetMemberCount();
    if (nCount <= 0)
        return 0;

    CDPoint ptDrop(x, y);
    m_pContext->DeviceToPagePoint(ptDrop);
    const CTransform transform = GetRootTransform();
    pGroup->SetViewContext(m_pContext.get());
    m_pContext->BeginUndoGroup();

    CDrawingBase* pDrawing = m_pContext->GetDrawing();
    const int nLayer = pDrawing != nullptr ? pDrawing->GetActiveLayer() : 0;
    std::vector<CPaint*> children;
    children.reserve(static_cast<size_t>(nCount));
    for (int i = 0; i < nCount; ++i) {
        CPaint* pChild = pGroup->GetMember(i);
        pChild->SetViewContext(m_pContext.get());
        pChild->AllocateID();
        pChild->SetLayer(nLayer);
        pChild->SetParent(m_pPageGroup);
        pChild->SetParentTransform(transform);
        children.push_back(pChild);
    }
    for (CPaint* pChild : children)
        pChild->RecalcHandles(m_pContext.get());
    if (CVelmoraDoc* pDoc = GetDocument())
        pDoc->ImportFontMap(children, &record.m_fonts);

    if (m_pContext->GetDrawingScale() != 1.0) {
        if (bLibrary) {
            // The item's size formulas read the page's scale.
            m_pContext->BeginRecalc();
            CPaint* pFirst = children.front();
            pFirst->NormalizeCells();
            pFirst->ApplyAutoSize();
            if (pDrawing != nullptr)
                m_pContext->QueueRecalc(pDrawing->GetScaleCell(), nullptr);
            for (const int32_t nBits : kLibraryScaleFlags)
                pFirst->RemoveFlags(nBits);
            m_pContext->EndRecalc();
        } else {
            RescaleGroupToPage(pGroup, transform);
        }
    }

    // The middle of the read group lands on the pointer.
    const CTransformCells& cells = *pGroup->GetTransformCells();
    const CDPoint centre =
        m_pPageGroup->LocalToPage(CDPoint(cells.Width.GetValue() / 2.0, cells.Height.GetValue() / 2.0));
    const CDPoint offset = ptDrop - centre;
    const bool bOffsetFinite = std::isfinite(offset.x) && std::isfinite(offset.y);

    m_nTrackCount = nCount;
    bool bFirst = true;
    for (CPaint* pChild : children) {
        if (nCount > kMaxOutlinedObjects) {
            if (pChild->IsConnector()) {
                GrowFrame(m_rcRubberBand, bFirst, *pChild->GetBoundsMin());
                GrowFrame(m_rcRubberBand, bFirst, *pChild->GetBoundsMax());
            } else {
                for (int nHandle = 0; nHandle < 8; nHandle += 2)
                    GrowFrame(m_rcRubberBand, bFirst, pChild->GetHandlePagePoint(nHandle));
            }
        }
        // The position becomes plain values where the drop puts it; an
        // object attached to a branch keeps the formulas that hold it there.
        if (pChild->GetRole() != ROLE_ATTACHED) {
            if (pChild->Is2D()) {
                pChild->GetTransformCells()->PinX.Clear();
                pChild->GetTransformCells()->PinY.Clear();
            } else {
                pChild->BeginX.Clear();
                pChild->BeginY.Clear();
                pChild->EndX.Clear();
                pChild->EndY.Clear();
            }
        }
        if (bOffsetFinite)
            pChild->MoveBy(offset);
    }
    if (nCount > kMaxOutlinedObjects && bOffsetFinite) {
        m_rcRubberBand.left += offset.x;
        m_rcRubberBand.right += offset.x;
        m_rcRubberBand.top += offset.y;
        m_rcRubberBand.bottom += offset.y;
    }

    // The members become the drag's; the group goes with the record.
    m_dropShapes.reserve(m_dropShapes.size() + children.size());
    for (int i = nCount - 1; i >= 0; --i)
        pGroup->RemoveMember(i).release();
    for (CPaint* pChild : children)
        m_dropShapes.push_back(pChild);
    pGroup->DropCellReferences(0);
    return bLibrary ? 5 : 1;
}

int CVelmoraView::ReadTextDropData(COleDataObject* pData, int x, int y)
{
    if (!pData->IsDataAvailable(CF_TEXT))
        return 0;
    HGLOBAL hText = pData->GetGlobalData(CF_TEXT);
    if (hText == nullptr)
        return 0;
    CString strText;
    {
        const size_t nSize = ::GlobalSize(hText);
        const auto* pBytes = static_cast<const char*>(::GlobalLock(hText));
        if (pBytes != nullptr) {
            // Up to the first zero, never past the block.
            size_t n = 0;
            while (n < nSize && pBytes[n] != '\0')
                ++n;
            strText = CString(pBytes, static_cast<int>(n));
            ::GlobalUnlock(hText);
        }
        ::GlobalFree(hText);
    }
    if (strText.IsEmpty())
        return 0;

    LCID lcid = ::GetUserDefaultLCID();
    if (HGLOBAL hLocale = pData->GetGlobalData(CF_LOCALE)) {
        const auto* pLocale = static_cast<const BYTE*>(::GlobalLock(hLocale));
        if (pLocale != nullptr && ::GlobalSize(hLocale) >= 2)
            lcid = static_cast<LCID>(pLocale[0] | (pLocale[1] << 8));
        if (pLocale != nullptr)
            ::GlobalUnlock(hLocale);
        ::GlobalFree(hLocale);
    }
    BYTE nCharSet = DEFAULT_CHARSET;
    CharsetFromLocale(lcid, &nCharSet);

    CDPoint ptDrop(x, y);
    m_pContext->DeviceToPagePoint(ptDrop);
    std::unique_ptr<CShape> pShape = CreateDroppedTextShape(ptDrop, strText, nullptr, &nCharSet);
    if (!pShape)
        return 0;
    AppendDropObject(std::move(pShape));
    return 2;
}
