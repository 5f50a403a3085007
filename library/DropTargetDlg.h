// CDropTargetDlg: a dialog whose hooks receive the drag events of an OLE
// drag over it, and CDialogDropTarget, the drop target registered on such a
// dialog that feeds them. The hooks' defaults take nothing.
#pragma once

#include "dialogs/ParentDlg.h"
#include "platform/ole/OleDropTarget.h"

class CDropTargetDlg : public CParentDlg {
public:
    // The answer of OnDragScroll that leaves scrolling to the drop target:
    // the class library's scroll marker.
    static constexpr DROPEFFECT kScrollNotHandled = DROPEFFECT_SCROLL;

    CDropTargetDlg(UINT nIDTemplate, CWnd* pParentWnd);

    // Two hooks for derived dialogs; both answer 0.
    virtual int OnDropHook1() { return 0; }
    virtual int OnDropHook2() { return 0; }
    // Enter, over and drop take nothing (0, no effect); leave does nothing;
    // drop-ex is not handled (-1, so OnDrop follows); drag scroll answers
    // kScrollNotHandled.
    virtual DROPEFFECT OnDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual DROPEFFECT OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual void OnDragLeave();
    virtual BOOL OnDrop(COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point);
    virtual DROPEFFECT OnDropEx(COleDataObject* pDataObject, DROPEFFECT dropDefault, DROPEFFECT dropList,
                                CPoint point);
    virtual DROPEFFECT OnDragScroll(DWORD dwKeyState, CPoint point);
};

// The drop target of a dialog: each call goes to the hooks of the window
// it is registered with when that is a CDropTargetDlg; any other window
// takes nothing. Dialogs never scroll: unless the dialog's own OnDragScroll
// answers, the drag is entered again with the data it holds once a scroll
// it had signalled ends.
class CDialogDropTarget : public COleDropTarget {
public:
    DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    void OnDragLeave(CWnd* pWnd) override;
    BOOL OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point) override;
    DROPEFFECT OnDropEx(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropDefault, DROPEFFECT dropList,
                        CPoint point) override;
    DROPEFFECT OnDragScroll(CWnd* pWnd, DWORD dwKeyState, CPoint point) override;

private:
    // The dialog's last answer to a drag scroll was a scroll.
    bool m_bScrolled = false;
};
