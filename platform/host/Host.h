// CHost: what the window manager needs of a backend: the clock, waiting for
// the next input event or the next due timer, and presenting the changed part
// of a top-level window's image. The headless backend serves tests (and runs
// when no other is installed); a desktop backend supplies the same calls.
#pragma once

#include "platform/base/WinTypes.h"

namespace platform {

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
    // Returns when an input event may have been queued (QueueInputEvent) or
    // the due time has come. A backend that knows nothing can come throws
    // instead of blocking for ever.
    virtual void Wait(const WaitContext& context) = 0;
    // A rectangle of a top-level window's image changed (screen coordinates,
    // within the window's rectangle). Called before the message loop waits,
    // once per changed rectangle, never for what LockWindowUpdate holds back;
    // the host reads the pixels with CopyTopLevelImage (Paint.h).
    virtual void Present(HWND hwndTopLevel, const RECT& rcChanged) = 0;
    // SetCursorPos moved the pointer (screen coordinates); the window manager
    // queues the move itself, so a backend without a pointer does nothing.
    virtual void MovePointer(const POINT& /*ptScreen*/) {}
    // MessageBeep: the sound of a box type (MB_ICON* bits, MB_OK or
    // 0xFFFFFFFF for the plain beep). A backend without sound does nothing.
    virtual void Beep(UINT /*type*/) {}
    // CloseClipboard closed a clipboard whose data was set: a desktop host
    // offers that data to other programs from now on.
    virtual void ClipboardChanged() {}
    // The clipboard is about to be read (opened, or asked for a format): a
    // desktop host whose clipboard another program owns brings that data in
    // first (platform::SetClipboardFromDesktop, Clipboard.h).
    virtual void ClipboardNeeded() {}
};

// The installed host; the process-wide headless host when none is installed.
CHost& GetHost();
// Installs a host (null: the headless default) and returns the previous one
// (null when it was the default). The host is not owned.
CHost* SetHost(CHost* host);

}  // namespace platform
