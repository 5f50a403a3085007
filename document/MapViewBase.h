// CMapViewBase: a map view as the document's undo engine reaches it: the page
// it shows, its view context, its selection, its in-place text editor and its
// window. A pure interface: the map view implements it; the tests play it.
#pragma once

#include "document/ViewSettings.h"
#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

class CPaint;
class CView;
class CViewContext;
struct CHandleTriple;

class CMapViewBase {
public:
    CMapViewBase() = default;
    CMapViewBase(const CMapViewBase&) = delete;
    CMapViewBase& operator=(const CMapViewBase&) = delete;
    virtual ~CMapViewBase() = default;

    // The root group of the page the view shows; null when it shows none.
    virtual CPaint* GetRootShape() const = 0;
    virtual CViewContext* GetViewContext() const = 0;

    // The selection: whether the object is selected, select it, deselect
    // it, deselect everything; add a handle to an object's selection entry;
    // put a new object in an old one's place in the selection and the
    // remembered multi-selection; forget the remembered multi-selection;
    // drop from the object's entry the selected handles that its locks no
    // longer allow.
    virtual BOOL IsSelected(const CPaint* pObject) const = 0;
    virtual void SelectShape(CPaint* pObject) = 0;
    // Selects the object's topmost group below the page's root (the object
    // itself when its parent is the root), the object staying the active
    // member; a view without groups selects the object.
    virtual void SelectTopShape(CPaint* pObject) { SelectShape(pObject); }
    virtual void DeselectShape(CPaint* pObject) = 0;
    virtual void DeselectAll() = 0;
    virtual void AddSelectedHandle(CPaint* pObject, const CHandleTriple& handle) = 0;
    virtual void ReplaceInSelection(CPaint* pOld, CPaint* pNew) = 0;
    virtual void ForgetMultiSelection() = 0;
    virtual void RecheckHandles(CPaint* pObject) = 0;
    // The object lost point nPoint of one of its rows (kind 8 a connection
    // point, 9 a control): the picks naming it go, later ones are
    // renumbered. A view that picks nothing ignores it.
    virtual void RemovePickedPoint(int /*nPoint*/, CPaint* /*pObject*/, int /*nKind*/) {}
    // The object got a point back (kind 0 a vertex: section, row and 0; 8
    // a connection point: -1, -1 and its number): the picks of that kind
    // at or behind it are renumbered to keep naming their points, and with
    // bPick the point is picked with its kind. Nothing when the object is
    // not selected.
    virtual void InsertPickedPoint(const CHandleTriple& /*point*/, CPaint* /*pObject*/, int /*nKind*/,
                                   BOOL /*bPick*/)
    {
    }
    // Drops from the selection what is no longer on the view's page.
    virtual void RevalidateSelection() = 0;
    // Repaints the view; its scroll bars follow the drawing's extent.
    virtual void InvalidateView() = 0;
    virtual void UpdateScrollBars() = 0;

    // The in-place text editor: whether it edits shape text and its control
    // reports a pending change; write that change back (bNotify: check the
    // text for web addresses; bOwnTransaction: a transaction of its own
    // unless one is open); end the edit, writing a pending change back
    // (bRestoreZoom: a zoom-in for small text is taken back now).
    virtual BOOL IsEditingText() const = 0;
    virtual BOOL IsTextModified() const = 0;
    virtual void CommitTextEdit(BOOL bNotify, BOOL bOwnTransaction) = 0;
    virtual BOOL EndTextEdit(BOOL bRestoreZoom) = 0;
    // What Undo and Redo apply to the object a view edits reaches its
    // editor: character, paragraph and block formats, replaced text, the
    // freeze before a step (kind 89) and the restore after it (kind 90). A
    // view that is not editing ignores them, except the restore, which
    // opens an edit on the object.
    virtual void ReflectCharFormatChange(int nValue, DWORD nMask, int nFirst, int nLast) = 0;
    virtual void ReflectParaFormatChange(int nKind, double dValue, int nFirst, int nLast) = 0;
    virtual void ReflectBlockFormatChange(int nKind, double dValue) = 0;
    virtual void MirrorTextReplace(int nFirst, int nLast, const CString& strText) = 0;
    virtual void FreezeTextEditor(int nStart, int nEnd) = 0;
    virtual void RestoreTextEditor(CPaint* pObject, int nStart, int nEnd, int nReapply, int nPage) = 0;

    // The object is about to leave the view's page (deleted, cut, moved to
    // another page, undone): an edit of its text, or of a member's, ends
    // before it goes, writing nothing into it.
    virtual void EndEditOfLeavingObject(const CPaint* /*pObject*/) {}

    // Asks the view's frame window to close (WM_CLOSE); the view leaves the
    // document's list when its window goes.
    virtual void CloseWindow() = 0;

    // The view's window (its frame, its pane id, its messages).
    virtual CView* GetViewWindow() = 0;

    // Pages: ShowPage leaves the page shown, deselects everything, attaches
    // page n (initialising its objects once) and rebuilds the window title;
    // AttachPage only makes page n the view's page and initialises its
    // objects; SetRootShape shows a group of the page instead of its root.
    virtual void ShowPage(int nPage) = 0;
    virtual void AttachPage(int nPage) = 0;
    virtual void SetRootShape(CPaint* pRoot) = 0;
    // Shows every page of the document in turn and returns to the one shown.
    virtual void PrepareAllPages() = 0;
    // The page size of the view's context, page units.
    virtual double GetPageWidth() const = 0;
    virtual double GetPageHeight() const = 0;

    // Drawing: refit the page and repaint through the off-screen picture
    // (the context's update rectangle); repaint the selection marks; refit
    // to the print sheets on the next paint; recompute the zoom limits.
    virtual void RedrawPage() = 0;
    virtual void RedrawSelectionMarks() = 0;
    virtual void MarkSheetRefit() = 0;
    virtual void UpdateZoomRange() = 0;

    // The selection entry whose top object or active sub-object is the
    // object; -1 when none.
    virtual int FindInSelection(const CPaint* pObject) const = 0;
    // The number of entries of the selection list.
    virtual int GetSelectionCount() const = 0;
    // The top object of selection entry n; null outside the list.
    virtual CPaint* GetSelectedObject(int) const { return nullptr; }

    // The view's grid, snap and glue settings as a saved file keeps them
    // (the two print doubles are the document's and stay as they are). A
    // view that keeps none leaves the record's defaults.
    virtual void GetFileViewSettings(CLoadedViewSettings&) const {}
    // Takes over the settings the document read with its file (the
    // document's record is handed over and gone afterwards). A view that
    // keeps none leaves them to the document.
    virtual void ApplySavedViewSettings() {}
};
