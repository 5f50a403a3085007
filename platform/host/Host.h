// CHost: what the window manager needs of a backend: the clock, waiting for
// the next input event or the next due timer, and presenting the changed part
// of a top-level window's image. The headless backend serves tests (and runs
// when no other is installed); a desktop backend supplies the same calls.
#pragma once

#include <functional>

#include "platform/base/WinTypes.h"
#include "platform/user/FrameMetrics.h"

struct IDataObject;

namespace platform {

struct InputEvent;

// The desktop as the window manager measures it: the screen (the desktop's
// primary monitor, in the window manager's 96-dpi pixels) and how close in
// time and place two presses must be to make a double click.
struct DesktopMetrics {
    int cxScreen = kScreenWidth;
    int cyScreen = kScreenHeight;
    UINT nDoubleClickTime = 500;  // milliseconds
    // The box the second press must fall in, centred on the first (SM_CXDOUBLECLK).
    int cxDoubleClick = 4;
    int cyDoubleClick = 4;
};

// How a drag handed to the desktop (CHost::BeginDesktopDrag) stands.
enum class DesktopDragState {
    Running,
    Returned,  // the pointer came back over our windows: the drag is ours again
    Dropped,   // another program took the drop
    Cancelled,
};

// What a waiting message loop expects to end its wait.
struct WaitContext {
    bool bHasTimer = false;  // a timer is pending...
    DWORD nDueTime = 0;      // ...and due at this host time
};

class CHost {
public:
    virtual ~CHost() = default;

    // Milliseconds on the host's clock; wraps as a 32-bit count.
    virtual DWORD GetTime() = 0;
    // The screen and double-click limits; a backend without a desktop keeps
    // the fixed virtual screen.
    virtual DesktopMetrics GetDesktopMetrics() { return {}; }
    // Returns when an input event may have been queued (QueueInputEvent) or
    // the due time has come. A backend that knows nothing can come throws
    // instead of blocking for ever.
    virtual void Wait(const WaitContext& context) = 0;
    // Called before the message loop hands out a timer that is due: a
    // desktop host shows what was drawn and queues the input that has come
    // meanwhile, without waiting, as the loop only waits when nothing is
    // due. A timer whose ticks take longer than its period would otherwise
    // keep the pointer and the keys out for as long as it runs. A backend
    // whose input comes only through Wait does nothing.
    virtual void PollInput() {}
    // A rectangle of a top-level window's image changed (screen coordinates,
    // within the window's rectangle). Called before the message loop waits,
    // once per changed rectangle, never for what LockWindowUpdate holds back;
    // the host reads the pixels with CopyTopLevelImage (Paint.h).
    virtual void Present(HWND hwndTopLevel, const RECT& rcChanged) = 0;
    // SetCursorPos moves the pointer (screen coordinates): true when the
    // pointer got there. A desktop that refuses the warp (a display that
    // lets no program move the pointer) answers false, and the window
    // manager keeps the pointer where it was; on success it queues the move
    // itself, so a backend without a pointer only answers true.
    virtual bool MovePointer(const POINT& /*ptScreen*/) { return true; }
    // A key the program types itself (keybd_event), before it joins the
    // input queue: a desktop host locks its own keyboard along with a lock
    // key's press, so the keys typed next carry the lock, and gives a press
    // the lock state the desktop had before it (bHostLocks, nLocks).
    // The default leaves the event as it is.
    virtual void InjectKey(InputEvent& /*event*/) {}
    // A press on a top-level window's caption (nEdge 0) or sizing border (a
    // WMSZ_* edge) at ptScreen, with the button still down, starts a move or
    // a size: a desktop host hands the drag to the desktop and answers true,
    // and the window manager then runs no loop of its own and hears of the
    // new geometry from the host. The default answers false.
    virtual bool BeginMoveSizeDrag(HWND /*hwndTop*/, int /*nEdge*/, const POINT& /*ptScreen*/)
    {
        return false;
    }
    // MessageBeep: the sound of a box type (MB_ICON* bits, MB_OK or
    // 0xFFFFFFFF for the plain beep). A backend without sound does nothing.
    virtual void Beep(UINT /*type*/) {}
    // PlaySound: a WAVE block that passed CheckWaveBlock (Sound.h), to start
    // and not wait for; the block is not kept past the call. A backend
    // without sound does nothing.
    virtual void PlayWave(const BYTE* /*pData*/, size_t /*nSize*/) {}
    // CloseClipboard closed a clipboard whose data was set: a desktop host
    // offers that data to other programs from now on.
    virtual void ClipboardChanged() {}
    // The clipboard is about to be read (opened, or asked for a format): a
    // desktop host whose clipboard another program owns brings that data in
    // first (platform::SetClipboardFromDesktop, Clipboard.h).
    virtual void ClipboardNeeded() {}
    // A format that another program's clipboard lists (SetClipboardFromDesktop
    // with a null handle) is read: the data, which the clipboard then owns,
    // or null when it cannot be brought in.
    virtual HANDLE RenderDesktopFormat(UINT /*format*/) { return nullptr; }
    // DoDragDrop's pointer left every window of ours at ptScreen with a
    // button down: a desktop host offers pData (not kept past the drag) to
    // other programs through a drag of the desktop, which takes the pointer,
    // and answers true. The default answers false: the drag stays ours,
    // over no target.
    virtual bool BeginDesktopDrag(IDataObject* /*pData*/, DWORD /*dwOKEffects*/, const POINT& /*ptScreen*/)
    {
        return false;
    }
    // How the desktop's drag stands; for Dropped, *pdwEffect is the effect
    // the other program chose, within the allowed ones (else
    // DROPEFFECT_NONE). A drag that ended is forgotten once polled.
    virtual DesktopDragState PollDesktopDrag(DWORD* pdwEffect)
    {
        *pdwEffect = 0;
        return DesktopDragState::Cancelled;
    }
    // Ends a desktop drag still running, as cancelled (the loop ended).
    virtual void CancelDesktopDrag() {}
    // A modal loop started or ended (GetModalLoops, ModalLoop.h, lists those
    // still running). A desktop host takes the pointer while the innermost
    // one is a menu's, so that a press outside every window of ours reaches
    // that loop (under its capture) and closes the menu, and gives it back at
    // once when that loop ends or another loop runs inside it. Called during
    // an exception's unwinding too: it must not throw.
    virtual void ModalLoopsChanged() {}
    // The capture changed hands: taken, released, or gone with its window
    // (GetCapture tells the holder). A desktop host takes the pointer and
    // the keyboard for a capture held while no mouse button is down (the
    // server's own grab holds a pressed button's pointer), so that a press
    // outside every window of ours and the keys reach the holder, and gives
    // them back with the capture. Called during an exception's unwinding
    // and a window's destruction too: it must not throw.
    virtual void CaptureChanged() {}
    // Drag outlines (CDragOutline): a host that shows nothing drawn on the
    // screen DC answers true, and they are made of windows of ours above
    // every other instead. The default (false) inverts them on the screen DC.
    virtual bool WantsOutlineWindows() { return false; }
    // Calls onReadable from the message loop whenever fd has data or a
    // connection waiting (the single-instance socket); one watch per fd, a
    // second replaces the first. The headless host keeps the watch for the
    // test driver to fire.
    virtual void WatchDescriptor(int /*fd*/, std::function<void()> /*onReadable*/) {}
    virtual void UnwatchDescriptor(int /*fd*/) {}
    // The program's first present of its main frame with the view painted:
    // with KESTRAV_REPORT_START set the desktop host writes the report the
    // start benchmark waits for, and the program ends.
    virtual void ReportStarted() {}
};

// The installed host; the process-wide headless host when none is installed.
CHost& GetHost();
// Installs a host (null: the headless default) and returns the previous one
// (null when it was the default). The host is not owned.
CHost* SetHost(CHost* host);

}  // namespace platform
