// CVelmSrvrItem: shapes of a map as an object for other documents: a whole
// embedded map (the page's root group) or the shapes copied or dragged (a
// group made for the transfer). Its extent is the group's size in HIMETRIC;
// its data is the map's native record, its picture drawn from the group.
#pragma once

#include <memory>

#include "engine/cells/DRect.h"
#include "platform/mfc/Geometry.h"
#include "platform/ole/OleServerItem.h"

class CArchive;
class CDC;
class CFontTable;
class CGroup;
class CIconRecord;
class CMapViewBase;
class CPaint;
class CVelmoraDoc;
class CViewContext;

class CVelmSrvrItem : public COleServerItem {
    DECLARE_DYNAMIC(CVelmSrvrItem)
public:
    // An item of pDoc showing pGroup: a page's root (not owned) or, with
    // bOwnsData, a group made for a transfer that the item deletes.
    CVelmSrvrItem(CVelmoraDoc* pDoc, CGroup* pGroup, BOOL bOwnsData = FALSE);
    ~CVelmSrvrItem() override;

    CVelmoraDoc* GetDocument() const { return m_pDocument; }
    CGroup* GetGroup() const { return m_pGroup; }

    // The extent in HIMETRIC: set by the container, else the group's size
    // (clamped to the int range).
    const CRect& GetExtentRect() const { return m_rectExtent; }
    void SetExtentRect(const CRect& rect) { m_rectExtent = rect; }
    // The group's size in HIMETRIC with the conversion clamped.
    static CSize ExtentOfBounds(double dWidth, double dHeight);

    // The content's size with its margin. The item of an embedded map not
    // active in place computes its extent again first.
    BOOL OnGetExtent(DVASPECT nDrawAspect, CSize& rSize) override;
    // Draws the group centred in rSize; the drawing's scale and the group's
    // view context are put back on every path.
    BOOL OnDraw(CDC* pDC, CSize& rSize) override;
    // The verbs: -4 and -5 in place, -2 to 1 open in a window.
    virtual void OnDoVerb(LONG iVerb);
    // The container opens the document: the page takes the item's size.
    virtual void OnOpen();
    COleDataSource* OnGetClipboardData(BOOL bIncludeLink, LPPOINT lpOffset, LPSIZE lpSize) override;
    // The map's native format on the data source, through the file
    // format's records.
    void AddNativeData(COleDataSource* pDataSource);
    BOOL OnRenderData(LPFORMATETC lpFormatEtc, LPSTGMEDIUM lpStgMedium) override;
    // A map of one page holding the group.
    void Serialize(CArchive& ar) override;
    // Drags the shapes from pView; the drop effect. The main window's drag
    // bookkeeping records the start and is cleared when the drag ends.
    DROPEFFECT DoDragDrop(CMapViewBase* pView, LPCRECT lpItemRect, CPoint ptOffset);
    DROPEFFECT DoDragDrop(CMapViewBase* pView, LPCRECT lpItemRect, CPoint ptOffset, BOOL bIncludeLink,
                          DWORD dwEffects, LPCRECT lpRectStartDrag = nullptr);
    // The last drag ended back over the view and page it started from
    // (its drop source cancelled it there).
    BOOL DragEndedOverStart() const { return m_bDragEndedOverStart; }

    // The point the copy command keeps with the shapes (owned); null for
    // none. Native data flags it (bit 1) and writes it last but one.
    void SetOffset(const CDPoint* pOffset);
    const CDPoint* GetOffset() const { return m_pOffset.get(); }
    // The format the native data goes under ("Tavolen Drawing" by default).
    UINT GetNativeFormat() const { return m_cfFormat; }
    void SetNativeFormat(UINT cfFormat) { m_cfFormat = cfFormat; }
    // The library item the native data carries (Copy Library Item): its
    // record (owned; the item destroys its icon with it) and the library's
    // font table (not owned: it must outlive the item), which the data
    // gives in place of the fonts the group uses.
    void SetLibraryItem(std::unique_ptr<CIconRecord> pRecord);
    const CIconRecord* GetLibraryItem() const { return m_pLibraryItem.get(); }
    void SetFontTable(CFontTable* pFonts) { m_pFontTable = pFonts; }
    // Bits of the native record's first word.
    static constexpr int kNativeHasObject = 1;
    static constexpr int kNativeHasOffset = 2;
    // Whether the shape or any shape inside its groups is an embedded
    // object.
    static BOOL HoldsEmbeddedObject(const CPaint* pShape);
    // The one-page stream's header, where a document writes its version.
    static constexpr int kOnePageHeader = 99;

private:
    void ComputeExtent();
    // The native record written into ar.
    void WriteNative(CArchive& ar);

    CVelmoraDoc* m_pDocument = nullptr;  // not owned
    CGroup* m_pGroup = nullptr;          // owned with m_bOwnsData
    std::unique_ptr<CViewContext> m_pContext;
    CRect m_rectExtent;
    std::unique_ptr<CDPoint> m_pOffset;
    BOOL m_bOwnsData = FALSE;
    UINT m_cfFormat = 0;
    std::unique_ptr<CIconRecord> m_pLibraryItem;
    CFontTable* m_pFontTable = nullptr;  // not owned
    BOOL m_bDragEndedOverStart = FALSE;
};
