// CTestDriver: how tests of every folder drive the window manager through the
// headless host. It installs a fresh headless host for its lifetime, finds
// windows, queues input as a person would give it, runs the loop until idle
// or for a span of virtual time, answers modal loops (message boxes among
// them) with answers registered before the call that opens them, and fails
// the test (CDriverFailure) on a wait nothing can end or a box nobody
// expected. It leaves the window manager reset.
#pragma once

#include <deque>
#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

#include "platform/base/String.h"
#include "platform/host/HeadlessHost.h"
#include "platform/user/Caret.h"
#include "platform/user/InputEvent.h"
#include "platform/user/MessageBox.h"
#include "platform/user/ModalLoop.h"

namespace platform {

// Which windows a search takes; unset fields take any window.
struct WindowQuery {
    std::optional<CString> className = std::nullopt;  // ignoring A-Z case
    std::optional<CString> caption = std::nullopt;    // the window text, exactly
    std::optional<int> id = std::nullopt;             // the control id
    HWND hwndParent = nullptr;                        // searches below this window only
};

class CTestDriver {
public:
    CTestDriver();
    ~CTestDriver();
    CTestDriver(const CTestDriver&) = delete;
    CTestDriver& operator=(const CTestDriver&) = delete;

    CHeadlessHost& Host() { return m_host; }

    // Finding windows: every window, parents before children, top-level
    // windows in z-order.
    std::vector<HWND> FindAll(const WindowQuery& query) const;
    // The first match, or null.
    HWND Find(const WindowQuery& query) const;
    // The first match; CDriverFailure naming the query when there is none.
    HWND Get(const WindowQuery& query) const;

    // Input, queued in arrival order at points of a window's client area (or
    // the screen); buttons and modifier keys held are tracked across calls.
    void MoveMouse(HWND hwnd, POINT ptClient);
    void MoveMouseOnScreen(POINT ptScreen);
    void ButtonDown(HWND hwnd, POINT ptClient, MouseButton button = MouseButton::Left);
    void ButtonUp(HWND hwnd, POINT ptClient, MouseButton button = MouseButton::Left);
    // Move, press and release.
    void Click(HWND hwnd, POINT ptClient, MouseButton button = MouseButton::Left);
    // Two clicks at once (the virtual clock stands still between them).
    void DoubleClick(HWND hwnd, POINT ptClient, MouseButton button = MouseButton::Left);
    // Move to ptFrom, press, move to ptTo (client points of hwnd), release.
    void Drag(HWND hwnd, POINT ptFrom, POINT ptTo, MouseButton button = MouseButton::Left);
    // nDelta: WHEEL_DELTA (120) a notch, positive away from the user.
    void Wheel(HWND hwnd, POINT ptClient, int nDelta);
    void KeyDown(UINT nVirtualKey);
    void KeyUp(UINT nVirtualKey);
    void PressKey(UINT nVirtualKey);
    // The modifiers go down in order, the key is pressed, they come up in
    // reverse order.
    void PressKeyWith(UINT nVirtualKey, std::initializer_list<UINT> modifiers);
    // Each byte as a character event.
    void TypeText(LPCTSTR text);
    // Text (UTF-8) as an input method commits it, through the host's path:
    // WM_UNICHAR to a window that takes Unicode, WM_CHAR otherwise.
    void TypeUnicode(const char* utf8);
    // An input method's composition (UTF-8, the caret at nCursor
    // characters); empty ends it.
    void Preedit(const char* utf8, int nCursor);
    // A drag and drop as a person makes it: presses at ptFrom (client point
    // of hwndFrom); inside the drag loop the press starts (ModalKind::Drag,
    // after any wait before the drag begins), moves to ptTo of hwndTo,
    // presses the keys (VK_CONTROL, VK_SHIFT...), moves a pixel so the
    // target hears them, and releases there, or with bEscape presses Esc
    // and releases after the loop has ended; the keys come up last. Each
    // step runs until idle, so no move merges with the next.
    // CDriverFailure when the press starts no drag.
    void DragAndDrop(HWND hwndFrom, POINT ptFrom, HWND hwndTo, POINT ptTo, const std::vector<UINT>& keys = {},
                     bool bEscape = false);
    // Files dragged from the desktop and dropped at a client point of a
    // window, with the buttons and keys held: the pointer moves there and
    // what is queued is dispatched, then the list goes where the desktop's
    // drop would take it (platform::DropFilesFromDesktop): a drop target is
    // entered and dropped on at once, a window that accepts files gets
    // WM_DROPFILES posted (run the loop to deliver it). Returns the effect.
    DWORD DropFiles(HWND hwnd, POINT ptClient, const std::vector<CString>& names);

    // The keyboard focus and the capture window as the window manager has them.
    HWND Focus() const;
    HWND Capture() const;
    // The caret: its window (null: none), rectangle, whether it is shown and
    // whether it is in the image now.
    CaretInfo Caret() const;
    // The pointer's screen position and the cursor shown, as the window
    // manager has them.
    POINT CursorPos() const;
    HCURSOR Cursor() const;

    // Dispatches everything ready now, then presents what was drawn, as the
    // loop does before it waits; the clock stands still. Inside a modal
    // loop's answer each message is first offered to that loop's
    // pre-translation (a dialog's keys), as the loop itself would, and the
    // loop's idle time runs when the queue is empty (a dialog's
    // WM_KICKIDLE). Stops early (leaving it queued) at WM_QUIT. Returns the
    // number of messages dispatched.
    int RunUntilIdle();
    // Moves the clock ms forward, stopping at each timer that comes due on
    // the way to run until idle.
    void Advance(DWORD ms);
    // Fires the host's watch of every watched descriptor that is readable,
    // waiting up to nWaitMs of real time for one to become so (another
    // process or thread writes it), then runs until idle. The number fired.
    int ServeDescriptors(int nWaitMs = 0);

    // Pictures of what the host shows, as presented (run the loop first):
    // the whole screen, or one window cut from its top-level window's
    // presented image, whatever covers it on the screen. PNG files are
    // written through CSaveFile; false when the window was never presented
    // or the file cannot be written. Host().Screen() copies the same pictures
    // into a DC.
    bool SaveScreenPng(LPCTSTR path);
    bool SaveWindowPng(HWND hwnd, LPCTSTR path);

    // Registers an answer for the next modal loop of this kind that starts
    // waiting (a filter may also pick the window). The answer runs inside
    // that loop, once, when the loop first runs out of messages: it may
    // queue input, send messages, or end the loop with EndModalLoop.
    void AnswerModal(ModalKind kind, std::function<void(HWND)> answer, std::function<bool(HWND)> filter = {});
    // Message boxes are modal loops of kind MessageBox: AnswerModal may
    // answer one with keys or clicks. These conveniences read what the box
    // shows and click the button of the answer returned (CDriverFailure
    // when the box has no such button). A box that no answer is registered
    // for fails the test, naming its caption and text.
    using MessageBoxAnswer = std::function<int(const CString& text, const CString& caption, UINT type)>;
    // Answers the next box.
    void AnswerMessageBox(MessageBoxAnswer answer);
    void AnswerMessageBox(int answer);
    // Answers every box that no other answer takes, from now on (for code
    // that may show any number of boxes); an empty function stops it.
    void AnswerEveryMessageBox(MessageBoxAnswer answer);
    // Clicks the button of that answer in a running box.
    void PressMessageBoxButton(HWND hwndBox, int answer);
    // Menu loops (TrackPopupMenu, the menu bar) are modal loops of kind
    // Menu, answered like any other; a menu loop that no answer takes fails
    // the test. These answers act as a person would: ChooseMenuCommand
    // points at each popup item on the way to the item with the command
    // (opening the submenus) and clicks it; ChooseMenuItem does the same by
    // positions, one per popup level; CancelMenu closes the menu with
    // EndMenu. CDriverFailure when the item is not in the open menu or is
    // scrolled out of view.
    void ChooseMenuCommand(UINT nID);
    void ChooseMenuItem(std::vector<int> positions);
    void CancelMenu();
    // Inside a menu loop's answer: points at and clicks the items of the
    // positions given, from the outermost open popup on.
    void ClickMenuItems(const std::vector<int>& positions);
    // Answers not used so far (the standing answer is not counted).
    size_t PendingAnswers() const { return m_modalAnswers.size(); }

private:
    struct ModalAnswer {
        ModalKind kind = ModalKind::Other;
        std::function<void(HWND)> answer;
        std::function<bool(HWND)> filter;
    };

    bool OnIdle();
    void AnswerBox(HWND hwndBox, const MessageBoxAnswer& answer);
    void Queue(InputEvent event);
    POINT ToScreen(HWND hwnd, POINT ptClient) const;
    UINT ButtonFlag(MouseButton button) const;

    CHeadlessHost m_host;
    CHost* m_pPreviousHost = nullptr;
    std::deque<ModalAnswer> m_modalAnswers;
    MessageBoxAnswer m_everyBox;
    std::vector<unsigned> m_offered;  // modal loops already offered an answer
    UINT m_nHeld = 0;                 // MK_* buttons and keys held
    POINT m_ptMouse;
};

}  // namespace platform
