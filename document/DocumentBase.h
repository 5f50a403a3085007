// CDocumentBase: the document as its undo engine sees it. The document class
// derives from it and supplies the hooks (its drawing, modified flag, Edit
// menu, views, wait cursor, print layout); the engine's operations are
// defined here: recording transactions, Undo and Redo, applying and
// inverting records by the table of kinds (UndoApply.cpp, UndoKinds*.cpp),
// the structure operations (DocumentStructure.cpp) and the views' selections
// and windows (DocumentViews.cpp).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "document/UndoHistory.h"
#include "engine/cells/DRect.h"
#include "engine/render/EmbeddedItem.h"
#include "platform/base/WinTypes.h"

class CDrawing;
class CGroup;
class CMapViewBase;
class CPage;
class CPaint;
class CUndoPlacementList;
struct CHandleTriple;

// The printer's page as the print layout gives it, page units: the
// printer's margins, the paper size and a further margin.
struct CPrintLayout {
    double dLeft = 0.0;
    double dTop = 0.0;
    double dRight = 0.0;
    double dBottom = 0.0;
    double cx = 0.0;
    double cy = 0.0;
    double dMargin0 = 0.0;
};

class CDocumentBase : public CEmbeddedItemHost {
public:
    CDocumentBase() = default;
    CDocumentBase(const CDocumentBase&) = delete;
    CDocumentBase& operator=(const CDocumentBase&) = delete;
    virtual ~CDocumentBase();

    // --- What the document class supplies ---
    virtual CDrawing* GetDrawing() const = 0;
    // The class library's modified flag.
    virtual void SetModifiedFlag(BOOL bModified) = 0;
    // Refreshes the Edit menu's Undo and Redo items.
    virtual void UpdateUndoMenu() = 0;
    virtual void BeginWaitCursor() = 0;
    virtual void EndWaitCursor() = 0;
    // The document's views in the class library's order; view n as a map
    // view, or null when it is another kind of view (or n is outside).
    virtual int GetViewCount() const = 0;
    virtual CMapViewBase* GetMapView(int n) const = 0;
    // The main window's active view when it is a map view of this
    // document; null otherwise.
    virtual CMapViewBase* GetActiveMapView() const = 0;
    // The print layout, print margin and fit-to-pages grid (pages across
    // and down) that the page's extent factor is computed from. FALSE when
    // there is no printer.
    virtual BOOL GetPrintLayout(CPrintLayout& layout) const = 0;
    virtual double GetPrintMargin() const = 0;
    virtual void GetFitPagesGrid(int& nAcross, int& nDown) const = 0;
    // The Draw Page Breaks switch: while it is on and the drawing prints
    // fitted or zoomed, the views refit to the print sheets when their
    // scroll bars are renewed. A document without the switch draws none.
    virtual BOOL IsShowingPageBreaks() const { return FALSE; }

    // --- Recording ---
    // Commits a pending in-place text edit first (it records a transaction
    // of its own), then opens a new transaction.
    CUndoTransaction* BeginUndoTransaction();
    // Every map view editing shape text with a modified control writes it
    // back; the number that did (0: nothing to commit).
    int CommitTextEdit();
    // The history owns the record from then on.
    void AddUndoRecord(std::unique_ptr<CUndoRecord> pRecord);
    // Commits: when a transaction was added, refreshes the Edit menu and
    // marks the document modified, and answers 1; 0 for an empty one.
    int EndUndoTransaction();
    // Deletes what the transaction gathered; nothing is undone.
    void CancelUndoTransaction();
    CUndoHistory* GetUndoHistory() const;
    // Sets the undo depth as Document Properties does: 1 to 1000, anything
    // else ignored; a depth below the present one empties the history
    // first. TRUE when the depth was taken.
    BOOL SetUndoDepth(int nDepth);
    // A shape was destroyed without undo (the view's deletions without a
    // record): the history may refer to it, so it is emptied, and an open
    // transaction is cancelled.
    void OnShapesDestroyedWithoutUndo();

    // --- Undo and redo ---
    // The Edit menu's Undo and Redo: the transaction at the current index
    // (or the next one) is applied record by record, each replaced by its
    // inverse. FALSE when there was nothing to undo or redo. An exception
    // from a record leaves the history empty (it no longer matches the
    // document), the views' recalculation unbatched, every object owned
    // once, and reaches the caller.
    BOOL OnEditUndo();
    BOOL OnEditRedo();
    // Performs the record: 1 on success, 0 when the kind has no case, its
    // value is out of range or its object operation failed. With bSelect
    // most kinds select the changed object in the views.
    int ApplyUndoRecord(CUndoRecord& record, int bSelect);
    // A new record that undoes pRecord, from the present state; null for
    // kinds without an inverse.
    std::unique_ptr<CUndoRecord> MakeInverseRecord(const CUndoRecord& record);
    // The first map view that shows a page batches the recalculation over
    // all pages; FinishUndoRedo runs it and lets every page refresh.
    void BeginUndoRedo();
    void FinishUndoRedo();

    // --- Views ---
    void DeselectAllInViews(int nFilter);
    void DeselectInAllViews(CPaint* pObject);
    void ReplaceInSelections(CPaint* pOld, CPaint* pNew);
    // In every map view whose root is the object's parent and that has not
    // selected it yet: selects it, then adds the handles.
    void SelectInViews(CPaint* pObject, const std::vector<CHandleTriple>* pHandles = nullptr);
    // Collects the map views whose root is the object or lies inside it;
    // CloseCollectedViews closes each once.
    void CollectViewsShowing(CPaint* pObject);
    void CloseCollectedViews();
    void CloseAllViews();
    BOOL IsOwnView(const CMapViewBase* pView) const;
    // The walks below act, in view-list order, on the map views that show a
    // page (their root shape is set) and pass over the others.
    // The views whose page root is the object or holds a shape with its id
    // take the rectangle as their update rectangle and redraw the page.
    void InvalidateRectInViews(CPaint* pObject, const CDRect& rect);
    // Every view repaints its selection marks.
    void RedrawAllViews();
    // Every view drops the object's selected handles that its locks no
    // longer allow.
    void RecheckHandlesInViews(CPaint* pObject);
    // Every view renumbers its picks of the object after point nPoint of a
    // row of kind nKind (8 connection points, 9 controls) went.
    void RemovePickedPointInViews(int nPoint, CPaint* pObject, int nKind);
    // Every view that selects the object takes a point put back into it
    // (kind 0 a vertex, its section and row; 8 a connection point): the
    // picks of that kind behind it move up, and with bPick it is picked.
    void InsertPickedPointInViews(const CHandleTriple& point, CPaint* pObject, int nKind, BOOL bPick);
    // Every view renews its scroll bars; while page breaks are drawn and the
    // drawing does not print at actual size, it also refits to the sheets.
    void UpdateAllScrollBars();
    // Every view is invalidated and its root's text laid out again; with
    // bRedraw, a view with a context also redraws its whole client area at
    // once. The second argument is not used.
    void RefreshAllViews(int bRedraw = 0, int nUnused = 0);
    // Every map view but the given one (a view being destroyed) hands its
    // own context to its page root again, which may still hold the going
    // view's context.
    void RebindOtherViews(const CMapViewBase* pView);
    // Every map view that shows a page re-validates its selection.
    void RevalidateSelections();
    // The index of the drawing's page whose root group the object's
    // topmost parent is; -1 when none.
    int GetPageIndexOfObject(const CPaint* pObject) const;

    // --- Structure (the kinds 2, 3 and 47 to 50) ---
    // Puts the object into the parent's member list at the index (the
    // parent takes it) and re-links it; FALSE (the object stays with the
    // caller) when the parent is not a group.
    BOOL InsertObjectAt(std::unique_ptr<CPaint>& pObject, CPaint* pParent, int nIndex);
    void InsertObjectsAt(CPaint* pParent, CUndoPlacementList& list);
    // Takes the object out of its parent and hands it to the caller (null
    // when it is not a member); views showing it are closed first.
    std::unique_ptr<CPaint> RemoveObject(CPaint* pObject, CPaint* pParent);
    std::vector<std::unique_ptr<CPaint>> RemoveObjects(CPaint* pParent, const std::vector<CPaint*>& objects);
    // Kind 2: the record's group goes back into its parent around its
    // former children. Kind 3: the group at the recorded index is
    // dissolved into its parent and handed to the caller.
    int RegroupObjects(CUndoRecord& record);
    std::unique_ptr<CPaint> UngroupObjects(const CUndoRecord& record, int& nResult);
    // A member of a group put back by kind 2, with its index in the parent
    // just before (-1 for a shape the group held already).
    struct CRegroupMember {
        CPaint* pShape = nullptr;  // not owned
        int32_t nParentIndex = -1;
    };
    // The group's members, in its order, once RegroupObjects has put it
    // back into the parent around the listed shapes. The inverse of a kind
    // 2 pairs each recorded place with its member through this order, which
    // is the order the ungrouping hands the places out in.
    static std::vector<CRegroupMember> MembersAfterRegroup(const CGroup& group, const CGroup& parent,
                                                           const std::vector<CPaint*>& listed);

    // --- Embedded objects (EmbeddedItems.cpp) ---
    // A new container item (CVelmCntrItem) read from the data; a document
    // that keeps no items throws CNotSupportedException. The undo step is a transaction of the
    // document's own (BeginUndoTransaction, EndUndoTransaction).
    CEmbeddedItem* CreateItemFromData(CArchive& ar) override;
    BOOL BeginItemUndoStep() override;
    void EndItemUndoStep() override;
    // Counts the stored objects a load could not read; the open reports
    // them once and resets the count.
    void NoteUnreadableItem() override { ++m_nUnreadableItems; }
    int GetUnreadableItemCount() const { return m_nUnreadableItems; }
    void ResetUnreadableItemCount() { m_nUnreadableItems = 0; }

protected:
    // The record being applied in an Undo or Redo step receives what its
    // apply takes out of the document; null outside those steps.
    CUndoRecord* m_pInverseInProgress = nullptr;  // not owned
    int m_nUnreadableItems = 0;

private:
    // The kinds' apply steps hand what they take out of the document over.
    friend class CUndoApplyStep;

    // Applies a transaction's records and replaces each by its inverse.
    BOOL StepThroughHistory(bool bForward);
    void ApplyTransaction(CUndoTransaction& transaction);
    // Hands a shape taken out of the document to the inverse being built;
    // without one (or when it does not take it) the shape is deleted and
    // the history emptied, since records may still name it.
    void HandOver(std::unique_ptr<CPaint> pObject);
    // The same for shapes taken out together: the inverse looks each up
    // once, and those it does not take are deleted in their order.
    void HandOver(std::vector<std::unique_ptr<CPaint>> objects);
    // The map view showing a page that BeginUndoRedo prepared, or null.
    CMapViewBase* FirstMapViewWithPage() const;
    // The page whose root group is the shape's topmost parent, or null.
    CPage* PageOfObject(const CPaint* pObject) const;
    // The group's bounds and repaint after the shape joined it. Within a
    // step only the shape's part is made at once and the group is noted:
    // a step that puts back thousands of deleted objects, one record each,
    // would otherwise re-bound the whole group once per object.
    void RefreshAfterInsertion(CGroup& group, CPaint& shape);
    // Each noted group refreshed once, at the end of the step's records.
    void RefreshNotedGroups();
    // The re-linking of an object InsertObjectAt has put into the group.
    void SettleInsertedObject(CGroup& group, CPaint& shape);

    // A step that puts back or takes out many objects of one group, one
    // record each, would move the rest of the member list once per object.
    // When its other records are only its lines' glue (which does not look
    // at the member list) and the places follow each other in the order a
    // single pass can take them, the objects move in one pass: put back
    // before the records run, or taken out after them. The flags mark the
    // records so handled.
    std::vector<bool> PlaceObjectsAhead(CUndoTransaction& transaction);
    std::vector<bool> RecordsToRemoveLast(CUndoTransaction& transaction) const;
    // The record's object, already in its group, re-linked and selected.
    void ApplyPlacedAhead(CUndoRecord& record);
    // The objects the records name taken out of their group in one pass,
    // each handed to its inverse.
    struct CRemovedLast {
        CPaint* pObject = nullptr;        // not owned
        CUndoRecord* pInverse = nullptr;  // not owned
    };
    void RemoveObjectsLast(CPaint* pParent, const std::vector<CRemovedLast>& removals);

    std::vector<CMapViewBase*> m_ViewsToClose;  // not owned
    CMapViewBase* m_pBatchView = nullptr;       // not owned
    bool m_bInStep = false;                     // applying an Undo or Redo
    std::vector<CGroup*> m_GroupsToRefresh;     // not owned; during a step
};
