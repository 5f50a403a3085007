// CDropTargetDlg's default hooks and the drop target that calls them.
#include "library/DropTargetDlg.h"

// Passes the drag events of a window on to the dialog behind it, with defaults that refuse
// everything. CDialogDropTarget receives each event with its window, AsDialog finds the dialog,
// and the hook's answer goes back to the caller. Drag scrolling alone needs memory between calls:
// m_bScrolled is set from the dialog's scroll answers and cleared by a leave or a drop.
CDropTargetDlg::CDropTargetDlg(UINT nIDTemplate, CWnd* pParentWnd)
    : CParentDlg(nIDTemplate, pParentWnd)
{
}

DROPEFFECT CDropTargetDlg::OnDragEnter(COleDataObject*, DWORD, CPoint)
{
    return DROPEFFECT_NONE;
}

DROPEFFECT CDropTargetDlg::OnDragOver(COleDataObject*, DWORD, CPoint)
{
    return DROPEFFECT_NONE;
}

void CDropTargetDlg::OnDragLeave()
{
}

BOOL CDropTargetDlg::OnDrop(COleDataObject*, DROPEFFECT, CPoint)
{
    return FALSE;
}

DROPEFFECT CDropTargetDlg::OnDropEx(COleDataObject*, DROPEFFECT, DROPEFFECT, CPoint)
{
    return static_cast<DROPEFFECT>(-1);
}

DROPEFFECT CDropTargetDlg::OnDragScroll(DWORD, CPoint)
{
    return kScrollNotHandled;
}

namespace {

// A null window and a window of another class both give null, so the callers need just one test.
CDropTargetDlg* AsDialog(CWnd* pWnd)
{
    return dynamic_cast<CDropTargetDlg*>(pWnd);
}

}  // namespace

DROPEFFECT CDialogDropTarget::OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState,
                                          CPoint point)
{
    CDropTargetDlg* pDlg = AsDialog(pWnd);
    return pDlg != nullptr ? pDlg->OnDragEnter(pDataObject, dwKeyState, point) : DROPEFFECT_NONE;
}

DROPEFFECT CDialogDropTarget::OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState,
                                         CPoint point)
{
    CDropTargetDlg* pDlg = AsDialog(pWnd);
    return pDlg != nullptr ? pDlg->OnDragOver(pDataObject, dwKeyState, point) : DROPEFFECT_NONE;
}

void CDialogDropTarget::OnDragLeave(CWnd* pWnd)
{
    // The flag is cleared before the window is looked at, so a scroll from this drag cannot cause
    // a re-entry in the next one.
    m_bScrolled = false;
    if (CDropTargetDlg* pDlg = AsDialog(pWnd))
        pDlg->OnDragLeave();
}

BOOL CDialogDropTarget::OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point)
{
    m_bScrolled = false;
    CDropTargetDlg* pDlg = AsDialog(pWnd);
    return pDlg != nullptr ? pDlg->OnDrop(pDataObject, dropEffect, point) : FALSE;
}

DROPEFFECT CDialogDropTarget::OnDropEx(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropDefault,
                                       DROPEFFECT dropList, CPoint point)
{
    CDropTargetDlg* pDlg = AsDialog(pWnd);
    return pDlg != nullptr ? pDlg->OnDropEx(pDataObject, dropDefault, dropList, point)
                           : static_cast<DROPEFFECT>(-1);
}

DROPEFFECT CDialogDropTarget::OnDragScroll(CWnd* pWnd, DWORD dwKeyState, CPoint point)
{
    CDropTargetDlg* pDlg = AsDialog(pWnd);
    if (pDlg == nullptr)
        return DROPEFFECT_NONE;
    const DROPEFFECT answer = pDlg->OnDragScroll(dwKeyState, point);
    // The comparison is with the whole value, not the bit. DROPEFFECT_SCROLL alone means not
    // handled, while DROPEFFECT_COPY | DROPEFFECT_SCROLL is a scroll by the dialog and sets the
    // flag. A handled answer without the bit clears it, with no re-entry.
    if (answer != CDropTargetDlg::kScrollNotHandled) {
        m_bScrolled = (answer & DROPEFFECT_SCROLL) != 0;
        return answer;
    }
    // The scroll the dialog signalled is over: the drag enters again, so the
    // dialog looks at its data afresh.
    if (m_bScrolled) {
        // Clearing the flag makes the re-entry happen once per scroll, even when there is no hover
        // data to enter with. The effect the dialog returns from it is dropped.
        m_bScrolled = false;
        if (COleDataObject* pData = GetHoverData())
            pDlg->OnDragEnter(pData, dwKeyState, point);
    }
    return DROPEFFECT_NONE;
}
