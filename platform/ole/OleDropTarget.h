// COleDropTarget: the class library's drop target. Registered on a window, it
// turns the drag calls into virtual functions with the window, the dragged
// data as a COleDataObject and client points: OnDragScroll first (its
// DROPEFFECT_SCROLL answer stands for the move), then OnDragEnter or
// OnDragOver; at the drop OnDropEx, and OnDrop when that answers -1.
#pragma once

#include <vector>

#include "platform/mfc/CmdTarget.h"
#include "platform/mfc/Geometry.h"
#include "platform/ole/ComObject.h"
#include "platform/ole/DataObject.h"

class CWnd;
class COleDataObject;

class COleDropTarget : public CCmdTarget {
public:
    COleDropTarget();
    // Revokes the registration it still holds.
    ~COleDropTarget() override;
    COleDropTarget(const COleDropTarget&) = delete;
    COleDropTarget& operator=(const COleDropTarget&) = delete;

    // Registers with the window (any window); FALSE for a window that is not
    // there or already has a target, or when this one is registered already.
    BOOL Register(CWnd* pWnd);
    // Ends the registration; a drag hovering over the window leaves it.
    virtual void Revoke();

    // Defaults: a view's own drop virtuals answer each call (OnDragScroll
    // included) for the view's window; for any other window, no effect for
    // enter and over, nothing at leave, FALSE for a drop, -1 ("not
    // handled": OnDrop is called) for OnDropEx.
    virtual DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual void OnDragLeave(CWnd* pWnd);
    virtual BOOL OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point);
    // dropDefault: the effect OnDragOver gives for the keys at the drop;
    // dropList: the effects the source allows.
    virtual DROPEFFECT OnDropEx(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropDefault,
                                DROPEFFECT dropList, CPoint point);
    // Whether the point lies in the window's scroll inset (nScrollInset
    // pixels inside the client area, on a side the window has a scroll bar
    // for): there it answers DROPEFFECT_SCROLL with a copy (Ctrl held) or a
    // move, and once the pointer has stayed nScrollDelay ms it scrolls a
    // line (WM_HSCROLL/WM_VSCROLL) every nScrollInterval ms. Elsewhere
    // DROPEFFECT_NONE, and the enter or over calls decide.
    virtual DROPEFFECT OnDragScroll(CWnd* pWnd, DWORD dwKeyState, CPoint point);

    // The drag-scroll settings of the class library (pixels, milliseconds).
    static int nScrollInset;
    static UINT nScrollDelay;
    static UINT nScrollInterval;

    // The interface registered with the window.
    IDropTarget* GetDropTarget() { return &m_xDropTarget; }

protected:
    // The data of the drag hovering now (the one the enter call was
    // given), so that a target may enter again with it; null between
    // drags.
    COleDataObject* GetHoverData() const { return m_pDataObject; }

    HWND m_hWnd = nullptr;  // the window registered with, or null
    // While a drag hovers: the data of the drag (an added reference).
    LPDATAOBJECT m_lpDataObject = nullptr;
    // The scroll timing: when the pointer entered the inset, when the last
    // line scrolled (0xFFFFFFFF: not in the inset).
    DWORD m_dwScrollStart = 0xFFFFFFFFu;
    DWORD m_dwLastScroll = 0;

private:
    // The interface the registry holds; its references do not own the
    // object, which lives as long as its owner keeps it.
    class XDropTarget final : public CComMemberBase<IDropTarget, IID_IDropTarget> {
    public:
        explicit XDropTarget(COleDropTarget& owner)
            : m_owner(owner)
        {
        }
        HRESULT DragEnter(IDataObject* pDataObj, DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) override;
        HRESULT DragOver(DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) override;
        HRESULT DragLeave() override;
        HRESULT Drop(IDataObject* pDataObj, DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) override;

    private:
        COleDropTarget& m_owner;
    };

    // The hover's data: one COleDataObject for the whole hover, so a target
    // may re-enter (call OnDragEnter again) with the data it was given. A
    // drag nested inside a handler may replace it: the one a handler holds
    // is freed only once every handler running has returned.
    void Hold(LPDATAOBJECT lpDataObject);
    void Let();
    void FreeRetired();
    class CallScope;
    CWnd* Window() const;
    CPoint ClientPoint(POINTL pt) const;
    DROPEFFECT EnterOrOver(bool bEnter, DWORD dwKeyState, POINTL pt, DWORD dwAllowed);

    XDropTarget m_xDropTarget{*this};
    COleDataObject* m_pDataObject = nullptr;  // owned while a drag hovers
    std::vector<COleDataObject*> m_retired;   // owned: let go inside a handler
    std::vector<LPDATAOBJECT> m_retiredData;  // their references
    int m_nCallDepth = 0;                     // handlers running
};
