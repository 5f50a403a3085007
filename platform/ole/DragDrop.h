// Drag and drop between windows: registering a window's drop target, the
// modal drag loop (DoDragDrop), and the pieces a desktop host reuses for drags
// that come from other programs: the tracker that finds the target under the
// pointer and speaks to it, and the mapping of our private effects for peers.
#pragma once

#include "platform/ole/DataObject.h"
#include "platform/user/Icon.h"

// The key state of drop targets: the MK_* mouse flags and this one for Alt.
#define MK_ALT 0x0020u

// Registers a window's drop target (an added reference, released by
// RevokeDragDrop, or when the window is found destroyed). Any window, child
// or top-level, may have one. DRAGDROP_E_INVALIDHWND for a dead window,
// E_INVALIDARG without a target, DRAGDROP_E_ALREADYREGISTERED when it has one.
HRESULT RegisterDragDrop(HWND hwnd, IDropTarget* pDropTarget);
// DRAGDROP_E_NOTREGISTERED when the window has none.
HRESULT RevokeDragDrop(HWND hwnd);

// Runs a drag of pDataObj as a modal loop (platform::ModalKind::Drag) under
// a capture of its own: each mouse move, key change and, over a target, a
// tick every kDragRepeatInterval ms asks pDropSource->QueryContinueDrag (the
// Escape key and the MK_* state of the real buttons and keys), speaks to the
// nearest registered target under the pointer (DragEnter, DragOver,
// DragLeave, with *pdwEffect the allowed effects in), and shows the answer
// through GiveFeedback (DRAGDROP_S_USEDEFAULTCURSORS: the platform's drag
// cursors). Window and multimedia timers keep firing meanwhile. On a desktop
// host, a pointer that leaves all our windows hands the drag to the desktop
// (CHost::BeginDesktopDrag) until it comes back; another program's answer
// becomes the effect (our private effects travel to it as copy or move).
// DRAGDROP_S_DROP: the target under the pointer took the drop; *pdwEffect is
// its answer to Drop within dwOKEffects. DRAGDROP_S_CANCEL: cancelled (the
// source said so, or another window took the capture), or released where no
// target accepted; *pdwEffect is DROPEFFECT_NONE. E_INVALIDARG without data,
// source or effect. A drag may start inside another's target or drop.
HRESULT DoDragDrop(IDataObject* pDataObj, IDropSource* pDropSource, DWORD dwOKEffects, DWORD* pdwEffect);

namespace platform {

// How often a resting pointer over a target repeats DragOver (for
// auto-scrolling targets), in milliseconds.
constexpr DWORD kDragRepeatInterval = 50;

// The nearest window with a registered target at or above hwnd (walking up
// through parents), and its target (not AddRef'd); null when none.
IDropTarget* FindDropTarget(HWND hwnd, HWND* phwndTarget = nullptr);
// The window under a screen point that may take a drop: null outside our
// windows and over a disabled one.
HWND DropWindowAt(POINT ptScreen);

// The MK_* buttons and keys (MK_ALT included) as the last message retrieved saw them.
DWORD CurrentDragKeyState();

// The effect a peer in another process is told: our private effects (above
// DROPEFFECT_LINK) stay in this process, so 0x10 and 0x40 travel as a copy,
// 0x20 and 0x80 as a move; the standard bits and DROPEFFECT_SCROLL are kept,
// other private bits dropped.
DWORD CrossProcessDropEffect(DWORD effect);

// The default cursor for an effect: the "no" cursor without copy, move or
// link; else the platform's own arrow with a box, with a plus for a copy or
// a bent arrow for a link (move wins over copy, copy over link).
HCURSOR DragCursorFor(DWORD effect);

// Speaks to the targets under a moving pointer for one drag: DragEnter on the
// target entered, DragOver while it stays, DragLeave when the pointer leaves
// it, Drop or DragLeave at the end. DoDragDrop runs one; a desktop host runs
// one for a drag that comes from another program. A target's window that is
// destroyed meanwhile is left without a call; a call that comes while the
// tracker is inside a target's method is answered with the last effect.
class CDropTracker {
public:
    CDropTracker(IDataObject* pData, DWORD dwAllowed);
    ~CDropTracker();  // leaves the target entered
    CDropTracker(const CDropTracker&) = delete;
    CDropTracker& operator=(const CDropTracker&) = delete;

    // The pointer is at ptScreen with these keys: enters, leaves or stays
    // over a target, and answers its effect within the allowed ones
    // (DROPEFFECT_SCROLL kept); DROPEFFECT_NONE over no target.
    DWORD Update(POINT ptScreen, DWORD keyState);
    // Drops at ptScreen: the target there gets Drop when its last answer was
    // an effect, else DragLeave. Answers the effect within the allowed ones.
    DWORD Drop(POINT ptScreen, DWORD keyState);
    // Leaves the target entered, if any.
    void Leave();
    // The window whose target is entered, or null.
    HWND TargetWindow() const { return m_hwndTarget; }

private:
    DWORD Masked(DWORD effect) const;
    void LeaveTarget();

    // Whether the registration entered still stands; forgets it when not.
    bool TargetStillThere();

    IDataObject* m_pData = nullptr;    // a reference of ours
    IDropTarget* m_pTarget = nullptr;  // not owned: the registry's, checked before each call
    HWND m_hwndTarget = nullptr;
    unsigned m_nTargetSerial = 0;  // the registration entered
    DWORD m_dwAllowed = 0;
    DWORD m_dwLastEffect = DROPEFFECT_NONE;
    bool m_bInTarget = false;
};

}  // namespace platform
