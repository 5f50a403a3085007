// CVelmSrvrItem: shapes of a map as an object for other documents: a whole
// embedded map (the page's root group) or the shapes copied or dragged (a
// group made for the transfer). Its extent is the group's size in HIMETRIC;
// its data is the map's native record, its picture drawn from the group.
#pragma once

#include "platform/mfc/Geometry.h"
#include "platform/ole/OleServerItem.h"

class CArchive;
class CDC;
class CGroup;
class CMapViewBase;
class CVelmoraDoc;

class CVelmSrvrItem : public COleServerItem {
    DECLARE_DYNAMIC(CVelmSrvrItem)
public:
    // An item of pDoc showing pGroup (not owned; a page's root or a group
    // made for a transfer).
    CVelmSrvrItem(CVelmoraDoc* pDoc, CGroup* pGroup);
    ~CVelmSrvrItem() override;

    CVelmoraDoc* GetDocument() const { return m_pDocument; }
    CGroup* GetGroup() const { return m_pGroup; }

    // The extent in HIMETRIC: set by the container, else the group's size
    // (clamped to the int range).
    const CRect& GetExtentRect() const { return m_rectExtent; }
    void SetExtentRect(const CRect& rect) { m_rectExtent = rect; }
    // The group's size in HIMETRIC with the conversion clamped.
    static CSize ExtentOfBounds(double dWidth, double dHeight);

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
    // Drags the shapes from pView; the drop effect.
    DROPEFFECT DoDragDrop(CMapViewBase* pView, LPCRECT lpItemRect, CPoint ptOffset);

private:
    CVelmoraDoc* m_pDocument = nullptr;  // not owned
    CGroup* m_pGroup = nullptr;          // not owned
    CRect m_rectExtent;
};
