// COleDropSource: the class library's drop source. OnBeginDrag waits, under
// the capture, until the pointer leaves the start rectangle or the drag delay
// passes; then the drag loop asks QueryContinueDrag (Esc or the other button
// cancels, releasing the dragging button drops) and GiveFeedback (the
// platform's default cursors).
#pragma once

#include "platform/mfc/CmdTarget.h"
#include "platform/mfc/Geometry.h"
#include "platform/ole/ComObject.h"
#include "platform/ole/DataObject.h"
#include "platform/user/Messages.h"

class CWnd;

class COleDropSource : public CCmdTarget {
public:
    COleDropSource();
    COleDropSource(const COleDropSource&) = delete;
    COleDropSource& operator=(const COleDropSource&) = delete;

    virtual SCODE QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState);
    // DRAGDROP_S_USEDEFAULTCURSORS.
    virtual SCODE GiveFeedback(DROPEFFECT dropEffect);
    // Captures the mouse for pWnd and waits: TRUE (start the drag) once the
    // pointer leaves m_rectStartDrag (screen coordinates) or nDragDelay ms
    // pass with the button held; FALSE when the dragging button is released
    // or was not held, the other button goes down, Esc is pressed or the
    // capture is taken away. The capture is released either way.
    virtual BOOL OnBeginDrag(CWnd* pWnd);

    // The class library's drag settings: the start rectangle's default
    // half-size around the pointer, and the delay (milliseconds).
    static UINT nDragMinDist;
    static UINT nDragDelay;

    // The interface the drag loop calls.
    IDropSource* GetDropSource() { return &m_xDropSource; }

    // Set by the data source before OnBeginDrag: the button that drops and
    // the one that cancels (MK_LBUTTON or MK_RBUTTON), where the drag starts.
    DWORD m_dwButtonDrop = MK_LBUTTON;
    DWORD m_dwButtonCancel = MK_RBUTTON;
    CRect m_rectStartDrag;
    BOOL m_bDragStarted = FALSE;

private:
    class XDropSource final : public CComMemberBase<IDropSource, IID_IDropSource> {
    public:
        explicit XDropSource(COleDropSource& owner)
            : m_owner(owner)
        {
        }
        HRESULT QueryContinueDrag(BOOL fEscapePressed, DWORD grfKeyState) override;
        HRESULT GiveFeedback(DWORD dwEffect) override;

    private:
        COleDropSource& m_owner;
    };
    XDropSource m_xDropSource{*this};
};

namespace platform {

// The drag a data source runs (COleDataSource::DoDragDrop): the dragging
// button is the one held (left, else right), the start rectangle lpRectStart
// (screen coordinates; null: the pixel under the pointer); the drop source
// pDropSource, or a default one, is asked OnBeginDrag for the window holding
// the capture (else the one under the pointer) and then runs the drag loop.
// Answers the effect of a drop, DROPEFFECT_NONE when the drag did not begin,
// was cancelled or dropped nowhere.
DROPEFFECT RunOleDrag(IDataObject* pDataObject, DWORD dwEffects, LPCRECT lpRectStart,
                      COleDropSource* pDropSource);

}  // namespace platform
