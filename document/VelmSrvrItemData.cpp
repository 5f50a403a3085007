// The server item's data: the native record, the renderings and the
// one-page map.
#include <memory>

#include <cstdint>

#include "document/Drawing.h"
#include "document/MapViewBase.h"
#include "document/NativeFile.h"
#include "document/ShapeDragState.h"
#include "document/ShapeDropSource.h"
#include "document/VelmSrvrItem.h"
#include "document/VelmoraDoc.h"
#include "engine/render/FontTable.h"
#include "engine/render/IconRecord.h"
#include "engine/shapes/Group.h"
#include "platform/base/Archive.h"
#include "platform/base/Exceptions.h"
#include "platform/base/SharedFile.h"
#include "platform/gdi/Gdi.h"
#include "platform/mfc/MetaFileDC.h"
#include "platform/ole/Clipboard.h"
#include "platform/user/Paint.h"

namespace {

// The shape type of an embedded object.
constexpr int kTypeObject = 6;

// Writing clears the group's view context (its records must not reach a
// view); it comes back however the writing ends, since the group may be a
// live page's root.
class CContextRestore {
public:
    // The context is read in the initialiser list, before the body clears it, so the destructor
    // has the old value to put back. A null shape is allowed and makes both ends do nothing.
    explicit CContextRestore(CPaint* pShape)
        : m_pShape(pShape)
        , m_pContext(pShape != nullptr ? pShape->GetViewContext() : nullptr)
    {
        if (m_pShape != nullptr)
            m_pShape->SetViewContext(nullptr);
    }
    ~CContextRestore()
    {
        if (m_pShape != nullptr)
            m_pShape->SetViewContext(m_pContext);
    }
    CContextRestore(const CContextRestore&) = delete;
    CContextRestore& operator=(const CContextRestore&) = delete;

private:
    CPaint* m_pShape;
    CViewContext* m_pContext;
};

// The drawing's scale texts and value, put back however the writing ends.
class CScaleRestore {
public:
    // pDrawing must not be null: it is read here and written in the destructor without a test. The
    // texts are kept as CString members, so they outlast the setters that replace them.
    explicit CScaleRestore(CDrawing* pDrawing)
        : m_pDrawing(pDrawing)
        , m_strLeft(pDrawing->GetScaleLeft())
        , m_strRight(pDrawing->GetScaleRight())
        , m_dValue(pDrawing->GetScaleCell()->GetValue())
    {
    }
    ~CScaleRestore()
    {
        m_pDrawing->SetScaleLeft(m_strLeft);
        m_pDrawing->SetScaleRight(m_strRight);
        m_pDrawing->SetScaleValue(m_dValue);
    }
    CScaleRestore(const CScaleRestore&) = delete;
    CScaleRestore& operator=(const CScaleRestore&) = delete;

private:
    CDrawing* m_pDrawing;
    CString m_strLeft;
    CString m_strRight;
    double m_dValue;
};

}  // namespace

// Walks depth first and stops at the first object found. A null shape answers FALSE, which covers
// both an item without a group and a null member.
BOOL CVelmSrvrItem::HoldsEmbeddedObject(const CPaint* pShape)
{
    if (pShape == nullptr)
        return FALSE;
    if (pShape->GetType() == kTypeObject)
        return TRUE;
    const int nCount = pShape->GetMemberCount();
    for (int i = 0; i < nCount; ++i) {
        if (HoldsEmbeddedObject(pShape->GetMember(i)))
            return TRUE;
    }
    return FALSE;
}

// The caller receives one reference and must release it with InternalRelease, as DoDragDrop does.
// If either step throws, the half-filled source is released here and the exception goes on.
COleDataSource* CVelmSrvrItem::OnGetClipboardData(BOOL bIncludeLink, LPPOINT lpOffset, LPSIZE lpSize)
{
    auto* pDataSource = new COleDataSource;
    try {
        AddNativeData(pDataSource);
        GetClipboardData(pDataSource, bIncludeLink, lpOffset, lpSize);
    } catch (...) {
        pDataSource->InternalRelease();
        throw;
    }
    return pDataSource;
}

// The order written is flags, group cells, fonts, library mark and record, offset, members. A
// reader has to take them in the same order, and learns only from the flags whether the two offset
// values are there.
void CVelmSrvrItem::WriteNative(CArchive& ar)
{
    // A group holding an embedded object, with an offset set, gives 1 | 2 = 3; plain shapes
    // without an offset give 0.
    int nFlags = 0;
    if (HoldsEmbeddedObject(m_pGroup))
        nFlags |= kNativeHasObject;
    if (m_pOffset != nullptr)
        nFlags |= kNativeHasOffset;
    ar << nFlags;
    // Stands in for a missing group, so the record keeps the same layout with no shapes in it.
    CGroup empty;
    CGroup* pGroup = m_pGroup != nullptr ? m_pGroup : &empty;
    {
        CContextRestore keep(pGroup);
        if (!pGroup->SerializeCells(ar, kNativeFileVersion))
            AfxThrowArchiveException(CArchiveException::badClass, ar.m_strFileName);
    }
    // A library item's data gives its library's fonts and its record; any
    // other the fonts the group uses.
    CFontTable fonts;
    if (m_pFontTable == nullptr && m_pDocument != nullptr)
        pGroup->CollectFonts(fonts, *m_pDocument->GetDrawing()->GetFontList());
    (m_pFontTable != nullptr ? *m_pFontTable : fonts).SerializeNative(ar);
    // Written even without a library item, so that a reader knows whether a record follows.
    ar << (m_pLibraryItem != nullptr ? 1 : 0);
    if (m_pLibraryItem != nullptr)
        m_pLibraryItem->StoreNative(ar);
    if (m_pOffset != nullptr)
        ar << m_pOffset->x << m_pOffset->y;
    pGroup->SerializeMembers(ar);
}

void CVelmSrvrItem::AddNativeData(COleDataSource* pDataSource)
{
    if (pDataSource == nullptr)
        return;
    CSharedFile file(GMEM_DDESHARE | GMEM_MOVEABLE, 4096);
    {
        // The archive has a scope of its own: its 4096-byte buffer must be flushed into the file
        // and the archive gone before Detach takes the memory block away.
        CArchive ar(&file, CArchive::store, 4096);
        ar.m_pDocument = m_pDocument;
        WriteNative(ar);
        ar.Close();
    }
    // After Detach the file no longer frees the block; the data source takes it over under the
    // item's native format.
    HGLOBAL hBlock = file.Detach();
    if (hBlock != nullptr)
        pDataSource->CacheGlobalData(static_cast<CLIPFORMAT>(m_cfFormat), hBlock);
}

// Only the two metafile formats are rendered here, the older one by the base class. FALSE means
// the request was not met, and the medium is then left as it came.
BOOL CVelmSrvrItem::OnRenderData(LPFORMATETC lpFormatEtc, LPSTGMEDIUM lpStgMedium)
{
    if (lpFormatEtc == nullptr || lpStgMedium == nullptr || lpFormatEtc->lindex != -1)
        return FALSE;
    if (lpFormatEtc->cfFormat == CF_METAFILEPICT)
        return COleServerItem::OnRenderData(lpFormatEtc, lpStgMedium);
    if (lpFormatEtc->cfFormat != CF_ENHMETAFILE)
        return FALSE;
    // tymed is a set of bits, so the enhanced metafile may be one of several media asked for. A
    // medium that already holds a metafile is refused, since a new handle is what this method
    // hands out.
    if ((lpFormatEtc->tymed & TYMED_ENHMF) == 0 || lpStgMedium->hEnhMetaFile != nullptr)
        return FALSE;
    // Target devices never reach this platform: any other than the screen
    // cannot be drawn for.
    if (lpFormatEtc->ptd != nullptr)
        return FALSE;
    CDC dcRef;
    if (!dcRef.CreateCompatibleDC(nullptr))
        return FALSE;
    CMetaFileDC dcMeta;
    // The length is given because the text holds null characters: 7 + 1 + 7 + 1 = 16. Without it
    // the string would end after the first word.
    const CString strDescription("Tavolen\0Picture\0", 16);
    if (!dcMeta.CreateEnhanced(&dcRef, nullptr, nullptr, strDescription))
        return FALSE;
    // Queries about the device are answered by the screen-compatible DC while the output goes to
    // the metafile.
    dcMeta.SetAttribDC(dcRef.GetSafeHdc());
    CSize size;
    BOOL bDrawn = FALSE;
    try {
        bDrawn = OnDrawEx(&dcMeta, static_cast<DVASPECT>(lpFormatEtc->dwAspect), size);
    } catch (...) {
        dcMeta.ReleaseAttribDC();
        // Closing is the only way to get a handle that can be deleted, so even an abandoned
        // picture is closed first.
        HENHMETAFILE hDiscard = dcMeta.CloseEnhanced();
        if (hDiscard != nullptr)
            DeleteEnhMetaFile(hDiscard);
        throw;
    }
    dcMeta.ReleaseAttribDC();
    HENHMETAFILE hemf = dcMeta.CloseEnhanced();
    if (hemf == nullptr)
        return FALSE;
    if (!bDrawn) {
        DeleteEnhMetaFile(hemf);
        return FALSE;
    }
    lpStgMedium->tymed = TYMED_ENHMF;
    lpStgMedium->hEnhMetaFile = hemf;
    // With no release object, whoever receives the medium owns the metafile and frees it through
    // ReleaseStgMedium.
    lpStgMedium->pUnkForRelease = nullptr;
    return TRUE;
}

// Writes the group as the root of a single page, then the view settings, then the drawing itself
// with the fonts gathered at the start. The values go out by position, without names, so their
// order and widths are the format.
void CVelmSrvrItem::Serialize(CArchive& ar)
{
    // Loading is the document's reader's.
    if (!ar.IsStoring() || m_pDocument == nullptr)
        return;
    CDrawing* pDrawing = m_pDocument->GetDrawing();
    CFontTable fonts;
    m_pDocument->CollectUsedFonts(fonts);
    ar << kOnePageHeader << 0 << 1 << 999 << 666;
    ar << 1;
    ar << 1 << CString("Tavolen Obejct") << 0;
    CGroup empty;
    CGroup* pGroup = m_pGroup != nullptr ? m_pGroup : &empty;
    {
        CContextRestore keep(pGroup);
        if (!pGroup->SerializeCells(ar, kNativeFileVersion))
            AfxThrowArchiveException(CArchiveException::badClass, ar.m_strFileName);
    }
    ar << pDrawing->GetMeasureIndex();
    // The view settings a map stores with no view open.
    for (int i = 0; i < 6; ++i)
        ar << 0.0;
    ar << 1 << 1 << 1 << 0;
    static constexpr BYTE kViewBytes[14] = {1, 0, 1, 0, 1, 0, 0, 1, 1, 0, 1, 0, 0, 1};
    // Written as BYTE, these take 14 bytes in all; as ints they would take 56 and shift everything
    // after them.
    for (BYTE by : kViewBytes)
        ar << by;
    ar << m_pDocument->GetShowGrid() << static_cast<int>(m_pDocument->IsShowingPageBreaks());
    // Declared before the scale is changed to 1:1, so the live drawing gets its own scale back
    // even if Serialize throws.
    CScaleRestore keep(pDrawing);
    pDrawing->SetScaleLeft(CString("1"));
    pDrawing->SetScaleRight(CString("1"));
    pDrawing->SetScaleValue(1.0);
    pDrawing->Serialize(ar, kNativeFileVersion, fonts);
}

DROPEFFECT CVelmSrvrItem::DoDragDrop(CMapViewBase* pView, LPCRECT lpItemRect, CPoint ptOffset)
{
    // Copy (1), move (2), 16 and 32 make 51; the link effect is not among them.
    return DoDragDrop(pView, lpItemRect, ptOffset, FALSE, DROPEFFECT_COPY | DROPEFFECT_MOVE | 16 | 32);
}

DROPEFFECT CVelmSrvrItem::DoDragDrop(CMapViewBase* pView, LPCRECT lpItemRect, CPoint ptOffset,
                                     BOOL bIncludeLink, DWORD dwEffects, LPCRECT lpRectStartDrag)
{
    CRect rectItem(lpItemRect);
    // Corners given as (180,90) and (100,50) become (100,50)-(180,90): the size is 80 by 40 rather
    // than negative, and the default start rectangle collapses to the point (100,50).
    rectItem.NormalizeRect();
    CShapeDropSource dropSource(pView);
    // The drag's start, for the drop targets and the drop source; cleared
    // however the drag ends.
    CShapeDragState* pState = CShapeDragState::Get();
    // Whether the drag came back over its start is kept for the caller,
    // whose in-view move then goes on.
    m_bDragEndedOverStart = FALSE;
    struct CClearState {
        CShapeDragState* p;
        BOOL& bOverStart;
        ~CClearState()
        {
            if (p == nullptr)
                return;
            // The answer is taken before ClearDrag resets the state it is read from.
            bOverStart = p->IsOverStart() ? TRUE : FALSE;
            p->ClearDrag();
        }
    } clear{pState, m_bDragEndedOverStart};
    if (pState != nullptr) {
        // Anything left from an earlier drag goes before the new view and page are recorded.
        pState->ClearDrag();
        pState->m_pDragView = pView;
        pState->m_pDragPage = pView != nullptr ? pView->GetRootShape() : nullptr;
    }

    SIZE size = ScreenPixelsToHimetric(rectItem.Width(), rectItem.Height());
    const SIZE offset = ScreenPixelsToHimetric(ptOffset.x, ptOffset.y);
    POINT ptItemOffset{offset.cx, offset.cy};
    // Made after the clearing guard, so a failure while building the data also ends the drag's
    // bookkeeping.
    COleDataSource* pDataSource = OnGetClipboardData(bIncludeLink, &ptItemOffset, &size);
    // No "Link Source" is ever offered here, so DROPEFFECT_LINK is never
    // added.
    CRect rectStart = lpRectStartDrag != nullptr ? CRect(lpRectStartDrag)
                                                 : CRect(rectItem.TopLeft(), CSize(0, 0));
    DROPEFFECT effect = DROPEFFECT_NONE;
    try {
        effect = pDataSource->DoDragDrop(dwEffects, &rectStart, &dropSource);
    } catch (...) {
        pDataSource->InternalRelease();
        throw;
    }
    // Gives up the reference from OnGetClipboardData; the catch above does the same when the drag
    // throws, so it is released once on either path.
    pDataSource->InternalRelease();
    return effect;
}
