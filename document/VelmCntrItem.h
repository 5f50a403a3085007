// CVelmCntrItem: the document's container item, an embedded object of
// another program as the platform keeps it (COleClientItem) and as the
// embedded-object shape reaches it (CEmbeddedItem): its cached picture,
// extents, place in the view, deletion, its stored data and its verbs.
#pragma once

#include "engine/render/EmbeddedItem.h"
#include "platform/ole/OleClientItem.h"

class COleItemDocument;
class CMapViewBase;
class CVelmoraDoc;

class CVelmCntrItem : public COleClientItem, public CEmbeddedItem {
public:
    // An item of the document, joining its item list (the document owns it
    // from then on).
    explicit CVelmCntrItem(COleItemDocument* pContainerDoc);
    ~CVelmCntrItem() override;
    CVelmCntrItem(const CVelmCntrItem&) = delete;
    CVelmCntrItem& operator=(const CVelmCntrItem&) = delete;

    // CEmbeddedItem, on the platform's item.
    using COleClientItem::Draw;
    BOOL Draw(CDC* pDC, const RECT& rect, int nAspect = -1) override;
    using COleClientItem::GetExtent;
    BOOL GetExtent(SIZE& size, int nAspect) override;
    using COleClientItem::GetIconicExtent;
    BOOL GetIconicExtent(SIZE& size) override;
    int GetDrawAspect() const override;
    RECT GetPositionRect() const override { return m_rectPosition; }
    void SetPositionRect(const RECT& rect) override { m_rectPosition = rect; }
    // Removes the item's storage and deletes the item. The platform item's
    // Delete(BOOL) stays hidden: beside it a call without argument would be
    // ambiguous (clang says so; g++ took this one).
    void Delete() override;
    // The item's Serialize, storing.
    void WriteData(CArchive& ar) override;
    // One operation for both bases (their signatures are the same): the
    // platform's verb, answering kVerbDone (above 32, as the desktop's
    // opener answers) when it succeeded and 0 otherwise; GetLastStatus
    // tells why.
    BOOL DoVerb(LONG nVerb) override;
    static constexpr int kVerbDone = 33;

    // The container's side of a running object (VelmCntrItemActivate.cpp).
    CVelmoraDoc* GetDocument() const;
    // The document's map view the item is active in, or null.
    CMapViewBase* GetActiveView() const;
    // A change of the server: the shape takes the new extent and the view
    // redraws it (a change from the desktop's copy is one undo step).
    void OnChange(OLE_NOTIFICATION nCode, DWORD dwParam) override;
    void OnDataChangedExternally(const std::vector<BYTE>& previousRecord) override;
    // The shape's frame in the active view; an item not yet drawn takes its
    // shape's frame there.
    void OnGetItemPosition(CRect& rPosition) override;
    BOOL OnChangeItemPosition(const CRect& rectPos) override;
    void OnActivate() override;
    void OnDeactivateUI(BOOL bUndoable) override;
    // Not inside a map that is itself active in place.
    BOOL CanActivate() override;

private:
    RECT m_rectPosition = {0, 0, 0, 0};
};
