// The one nested message loop of the window manager, which dialogs, menus,
// drags, message boxes and captured mouse operations all run, the main loop,
// and the progress pump that long operations call between their steps.
#pragma once

#include <functional>
#include <vector>

#include "platform/user/Messages.h"

namespace platform {

enum class ModalKind { Dialog, MessageBox, Menu, Drag, Capture, Other };
const char* ModalKindName(ModalKind kind);

// A running modal loop, as hosts and the test driver see it.
struct ModalLoopInfo {
    ModalKind kind = ModalKind::Other;
    HWND hwnd = nullptr;
    unsigned nSerial = 0;  // distinct for every loop run in the process
};

// Dispatches messages until done() answers true or EndModalLoop ends it;
// done() is asked before every message and after every wait. preTranslate
// may consume a message (a dialog's keyboard handling, a menu's keys) by
// answering true. Returns true when the loop ended, false when it met
// WM_QUIT, which it posts again for the loop outside. A dialog's, message
// box's or other loop first cancels the mouse mode running (WM_CANCELMODE to
// the capture window, then the capture released); menu, drag and capture
// loops run under the capture their caller took. An exception from a
// procedure leaves the loop (its entry removed; the capture as the loop found
// it, or none for a loop that takes the mouse) and reaches the caller.
// idle, when given, runs each time the queue runs empty after a message other
// than a paint, with a count from 0 that grows while it answers true (it wants
// more idle time); once it answers false it waits for the next message.
bool RunModalLoop(ModalKind kind, HWND hwnd, const std::function<bool()>& done,
                  const std::function<bool(MSG&)>& preTranslate = {},
                  const std::function<bool(LONG)>& idle = {});
// Ends the innermost running loop of the window (for answers and for
// closing a modal window from outside its loop). FALSE if none runs.
BOOL EndModalLoop(HWND hwnd);
// Offers the message to the innermost running loop's preTranslate, as that
// loop would: true when it was consumed. For code that dispatches on a
// loop's behalf (the test driver running an answer inside a dialog's loop).
bool PreTranslateInModalLoop(MSG& msg);
// Gives the innermost running loop the idle time it would take with its queue
// empty now (its idle function, see RunModalLoop); for the same code. True
// when the idle function ran.
bool IdleInModalLoop();
// Tells the innermost running loop that a message was dispatched on its
// behalf, so that its idle time starts again (a paint does not count).
void NoteModalLoopMessage(const MSG& msg);
// The running loops, outermost first.
std::vector<ModalLoopInfo> GetModalLoops();

// The application's main loop: dispatches until WM_QUIT and returns its code.
int RunMessageLoop();

// Dispatches, without waiting, what is ready for the window's tree (posted
// messages and input) and the paint and timer messages of every window; all
// else stays queued in its order. preTranslate may consume a message of the
// tree first (a dialog's keyboard handling) by answering true. Returns false
// when WM_QUIT is queued (it stays queued for the main loop), true
// otherwise.
bool PumpProgressMessages(HWND hwnd, const std::function<bool(MSG&)>& preTranslate = {});

// While an operation runs under its progress window, the program's other
// top-level windows are disabled, so that only the progress window takes
// input. The guard disables every visible, enabled top-level window but
// hwndKeep, and gives back to those that still exist, and only those, their
// enabled state when it ends.
class CProgressWindowScope {
public:
    explicit CProgressWindowScope(HWND hwndKeep);
    ~CProgressWindowScope();
    CProgressWindowScope(const CProgressWindowScope&) = delete;
    CProgressWindowScope& operator=(const CProgressWindowScope&) = delete;

private:
    std::vector<HWND> m_disabled;
};

// Presents what was drawn (PresentChanges), then waits on the host until a
// message may be ready (used by GetMessage and the loops above).
void WaitForMessage();
// The host time at which the earliest timer is due; false without timers.
bool GetNextTimerDue(DWORD& due);

// Destroys every window, empties the queue and the timers, unregisters the
// classes and puts the system colours, cursor and key state back: the state a
// fresh process starts with, for each test. Classes the platform declares
// (SystemClass.h) register again on first use. Registered message codes stay.
void ResetWindowManager();

}  // namespace platform
