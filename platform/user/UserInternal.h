// The window manager's private state: window and class objects, the window
// table that maps handles to them, the queue and the timers. Private to
// platform/user; other folders use the calls of Window.h and Messages.h.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/base/String.h"
#include "platform/user/InputEvent.h"
#include "platform/user/Messages.h"
#include "platform/user/WindowTypes.h"

namespace platform::wm {

struct WindowClass {
    CString strName;
    ATOM atom = 0;
    UINT style = 0;
    WNDPROC proc = nullptr;
    int cbClsExtra = 0;
    int cbWndExtra = 0;
    HINSTANCE hInstance = nullptr;
    HICON hIcon = nullptr;
    HICON hIconSm = nullptr;
    HCURSOR hCursor = nullptr;
    HBRUSH hbrBackground = nullptr;  // a brush, or COLOR_x + 1
    CString strMenuName;
    std::vector<BYTE> extra;
    int nWindows = 0;  // a class with windows cannot be unregistered
};

enum class WindowState { Creating, Alive, Destroying, Dead };

struct WindowImage;  // a top-level window's backing image (WindowImage.cpp)
struct ScrollBars;   // a window's own scroll bars (ScrollBarInternal.h)

struct Window {
    HWND hwnd = nullptr;
    std::shared_ptr<WindowClass> pClass;
    WNDPROC proc = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    LONG_PTR id = 0;
    LONG_PTR userData = 0;
    HINSTANCE hInstance = nullptr;
    Window* pParent = nullptr;      // not owned; the desktop for top-level windows
    Window* pOwner = nullptr;       // not owned; top-level windows only
    std::vector<Window*> children;  // not owned (the table owns); z-order, top first
    CString strText;
    RECT rcWindow;  // in the parent's client coordinates (screen for top-level windows)
    RECT rcClient;  // in the same coordinates
    std::vector<BYTE> extra;
    HRGN hrgnUpdate = nullptr;  // owned; client coordinates; null when valid
    HRGN hrgnWindow = nullptr;  // owned; SetWindowRgn's shape, window coordinates; null: the rectangle
    bool bErase = false;
    bool bLeftUnerased = false;               // WM_ERASEBKGND, sent before BeginPaint, answered 0
    bool bFramePending = false;               // WM_NCPAINT is due with the next BeginPaint
    bool bClosePushed = false;                // the frame shows its close button held down
    std::shared_ptr<WindowImage> pImage;      // top-level windows, once drawn into
    std::shared_ptr<ScrollBars> pScrollBars;  // once a bar is shown or set
    WindowState state = WindowState::Creating;
    // Placement: the restored rectangle and the minimised and maximised places.
    RECT rcNormal;
    POINT ptMin{-1, -1};
    POINT ptMax{-1, -1};
    bool bRestoreToMaximized = false;
    HWND hwndFocusChild = nullptr;       // top-level windows: the focus to give back on activation
    HWND hwndLastActivePopup = nullptr;  // owners: the last window they own that was active
    DWORD helpId = 0;                    // SetWindowContextHelpId
    HMENU hMenuBar = nullptr;            // owned; top-level windows' menu bar (SetMenu)
    HMENU hSysMenu = nullptr;            // owned; the window's copy of the system menu
    int nMenuBarHilite = -1;             // the bar item shown selected (-1: none)
    bool bMenuBarOpen = false;           // ... with its popup open (drawn sunken)
    UINT nBarButtonPushed = 0;           // a maximised MDI child's bar button held down (SC_*)

    bool IsChild() const { return (style & WS_CHILD) != 0; }
    bool IsTopLevel() const;
};

struct Timer {
    HWND hwnd = nullptr;
    UINT_PTR id = 0;
    UINT period = 0;
    DWORD due = 0;
    TIMERPROC proc = nullptr;
    unsigned nSerial = 0;  // creation order breaks ties
};

// A multimedia timer (MultimediaTimer.cpp). bTaken: a message of it left the
// queue (a one-shot timer is then spent until that message is dispatched).
struct MmTimer {
    UINT id = 0;
    UINT period = 0;
    DWORD due = 0;
    bool bPeriodic = false;
    bool bTaken = false;
    void (*proc)(UINT, UINT, DWORD_PTR, DWORD_PTR, DWORD_PTR) = nullptr;
    DWORD_PTR user = 0;
    unsigned nSerial = 0;  // creation order breaks ties
};

// The queue's message for a due multimedia timer: wParam its id, lParam its
// serial, so that a message outliving its timer (killed, its id reused)
// calls nothing. In the range the system keeps for itself.
constexpr UINT kMmTimerMessage = 0x03FEu;

struct ModalLoopState {
    int kind = 0;
    HWND hwnd = nullptr;
    unsigned nSerial = 0;
    bool bEnded = false;
    const std::function<bool(MSG&)>* pPreTranslate = nullptr;  // not owned; null: none
    const std::function<bool(LONG)>* pIdle = nullptr;          // not owned; null: none
    bool bIdle = true;                                         // idle time not yet used up
    LONG nIdleCount = 0;
};

struct State {
    std::unordered_map<uintptr_t, std::shared_ptr<Window>> windows;
    uintptr_t nNextHandle = 0x10002;
    std::shared_ptr<Window> pDesktop;
    std::vector<std::shared_ptr<WindowClass>> classes;
    ATOM nNextAtom = 0xC000;
    HWND hwndActive = nullptr;
    HWND hwndCapture = nullptr;
    HWND hwndFocus = nullptr;
    BYTE keys[256] = {};       // as the last input message retrieved saw them: 0x80 down, 0x01 toggled
    BYTE asyncKeys[256] = {};  // as all input queued leaves them
    // The last button press taken, for double clicks; none after a double click.
    InputEvent lastPress;
    HWND hwndLastPress = nullptr;
    UINT nMenuKeyAlone = 0;  // VK_MENU or VK_F10 while it is the last key or button pressed
    std::deque<MSG> posted;
    std::deque<InputEvent> input;
    uint64_t nInputAppended = 0;  // counts appends, merged moves too
    bool bQuit = false;
    int nQuitCode = 0;
    std::vector<Timer> timers;
    unsigned nTimerSerial = 0;
    UINT_PTR nNextThreadTimer = 0x7000;
    std::vector<MmTimer> mmTimers;
    UINT nNextMmTimer = 1;
    std::vector<ModalLoopState*> modalLoops;  // not owned: each lives on its loop's stack
    unsigned nModalSerial = 0;
    DWORD lastMessageTime = 0;
    POINT lastMessagePos;
    // The last key-down message taken whose characters the host gave, with
    // them, for TranslateMessage.
    struct KeyText {
        bool bSet = false;
        MSG msg;
        std::string text;
        std::string unicode;  // the same as UTF-8, when the host gave it
    } keyText;
};

State& Wm();

// Classes. FindClass also registers a class the platform declared
// (SystemClass.h) on its first use; FindRegisteredClass does not.
std::shared_ptr<WindowClass> FindClass(LPCTSTR name);
std::shared_ptr<WindowClass> FindRegisteredClass(LPCTSTR name);
std::shared_ptr<WindowClass> RegisterDeclaredClass(LPCTSTR name);
bool IsValidClass(const WNDCLASSEX& wc);
ATOM RegisterClassRecord(const WNDCLASSEX& wc);  // 0 for an invalid record or a name taken
// Extra bytes hold pointer-wide values at byte offsets; ok is false for an
// offset outside them.
LONG_PTR ReadExtra(const std::vector<BYTE>& extra, int index, bool& ok);
LONG_PTR WriteExtra(std::vector<BYTE>& extra, int index, LONG_PTR value, bool& ok);

// The live window of a handle (created and not yet destroyed), or null.
Window* FromHandle(HWND hwnd);
// Keeps a window object alive across a call that may destroy it.
std::shared_ptr<Window> Lock(Window* pWnd);
Window& Desktop();
bool IsDesktop(const Window* pWnd);

// Geometry.
POINT ClientOrigin(const Window& wnd);  // the client area's top-left on the screen
RECT ScreenWindowRect(const Window& wnd);
// The window under a screen point as WindowFromPoint finds it, passing over
// the windows in skip (those that answered HTTRANSPARENT) to what lies
// beneath them: a sibling further down, else the parent.
HWND WindowBeneath(POINT pt, const std::vector<HWND>& skip);
// The window that a mouse message at a screen point goes to, as routing
// finds it without a capture: WindowFromPoint, passing over every window
// that answers WM_NCHITTEST with HTTRANSPARENT (a tip, a static picture).
HWND WindowHitTestFinds(POINT pt);
RECT ScreenClientRect(const Window& wnd);
bool IsVisible(const Window& wnd);  // the window and every ancestor
// Whether a screen point lies within the window's shape (SetWindowRgn); a
// window without one is its whole rectangle. The rectangle itself is the
// caller's to check.
bool InWindowShape(const Window& wnd, POINT ptScreen);
// The window's rectangle cut to its shape, in the coordinates of top's
// image (a new region the caller deletes).
HRGN ShapeInImage(const Window& wnd, const Window& top);
// Sends WM_NCCALCSIZE for a window rectangle (parent coordinates) and
// returns the client rectangle it answers.
RECT CalcClientRect(Window& wnd, const RECT& rcWindow);

// The non-client area: the default answers of WM_NCCALCSIZE (rc is the
// window rectangle on entry, the client rectangle on return) and of
// WM_NCHITTEST (a screen point).
void DefNcCalcSize(const Window& wnd, RECT& rc);
LRESULT DefNcHitTest(const Window& wnd, POINT ptScreen);

// The tree.
void Unlink(Window& wnd);
void LinkAt(Window& parent, Window& child, HWND hwndInsertAfter);
Window* TopLevelOf(Window& wnd);
// Passes activation on from a window going away or hiding: to its owner,
// else to the highest visible, enabled top-level window, else to none.
void ActivateAnother(Window& wnd);

// Queue bookkeeping when a window goes away.
void ForgetWindowMessages(HWND hwnd);
void KillWindowTimers(HWND hwnd);
bool HasDueTimer(DWORD now);
bool NextTimerDue(DWORD& due);
bool TakeDueTimer(HWND filter, bool bRemove, MSG& msg);
// Multimedia timers: the earliest due time (false without any), the message
// of the earliest due one (filter as for thread timers), and its callback run
// at dispatch when the timer still runs.
bool NextMmTimerDue(DWORD& due);
bool TakeDueMmTimer(HWND filter, bool bRemove, MSG& msg);
void DispatchMmTimer(const MSG& msg);

// Update regions.
void InvalidateClient(Window& wnd, const RECT* rc, bool bErase);
void FreeUpdateRegion(Window& wnd);
// The first visible window, in tree order, with an update region.
Window* FindWindowToPaint(HWND filter);
// Overlaps (InvalidateOverlap.cpp). InvalidateWindowPart: a region in the
// parent's client coordinates is to repaint in a visible window, its frame and
// its children. InvalidateSiblingsUnder: the same in every child of parent
// but pSkip. InvalidatePaintedOver: BeginPaint is to paint hrgnClient of wnd,
// so the children (without WS_CLIPCHILDREN) and the higher siblings (without
// WS_CLIPSIBLINGS) it paints over are to repaint.
void InvalidateWindowPart(Window& wnd, HRGN hrgnParent);
void InvalidateSiblingsUnder(Window& parent, const RECT& rcParent, const Window* pSkip);
void InvalidatePaintedOver(Window& wnd, HRGN hrgnClient);
// InvalidateWindowPart in a child of parent, less what its higher siblings
// cover of it when it clips them: pixels it never shows need no paint (a
// maximised MDI child covers all the others).
void InvalidateUnlessCovered(Window& parent, Window& wnd, HRGN hrgnParent);
// A child moved in the z-order (zOrderBefore: its parent's children as they
// were): where it passed siblings, the one now above repaints the overlap.
void InvalidateRestacked(Window& wnd, const std::vector<Window*>& zOrderBefore);

// Painting. A DC drawing into the window's part of its top-level window's
// image: the client area or the whole window, clipped to the visible part and
// to hrgnClip (client or window coordinates) when given; ReleaseDC frees it.
HDC OpenWindowDC(Window& wnd, bool bClient, HRGN hrgnClip);
// Each DC handed out (GetDC, GetWindowDC, BeginPaint) takes the next serial.
unsigned LastOpenDCSerial();
void ReleaseDCsOpenedAfter(unsigned nSerial);
// The paint state a procedure may leave behind when it throws: the DCs it
// opened and the caret it held back in BeginPaint. A call that runs a
// procedure marks it first and unwinds to the mark as the exception leaves.
struct PaintMark {
    unsigned nLastDC = 0;
    size_t nCaretHolds = 0;
};
PaintMark MarkPaintState();
void UnwindPaintState(const PaintMark& mark);
// A DC on a top-level window's whole image in image coordinates, clipped to
// hrgnClip only, whether the window shows or not; ReleaseDC frees it.
HDC OpenImageDC(Window& top, HRGN hrgnClip);
// Presenting (Present.cpp): what a window DC changed (taken from hdc, image
// coordinates) joins its top-level window's changes, held back while
// hwndDrawn is the window locked by LockWindowUpdate or inside it.
// CollectOpenDCChanges (WindowImage.cpp) takes the changes of the DCs still
// open; ResetPresenting forgets everything.
void CollectChanges(HDC hdc, HWND hwndTop, HWND hwndDrawn);
void CollectOpenDCChanges();
void ResetPresenting();
// The defaults of WM_ERASEBKGND (the class background) and of WM_NCPAINT and
// WM_NCACTIVATE (the frame, drawn active or not).
LRESULT DefEraseBackground(Window& wnd, HDC hdc);
void DefNcPaint(Window& wnd, bool bActive);
// Draws the frame of a window of this style, rcWindow in the DC's
// coordinates: its border and the client and static edges inside it
// (NcFrame.cpp). The caller has filled the frame with the button face.
void DrawWindowFrame(HDC hdc, const RECT& rcWindow, DWORD style, DWORD exStyle);

// The frame's mouse and keys (SysCommand.cpp, MoveSize.cpp): the defaults of
// WM_SYSCOMMAND, WM_NCLBUTTONDOWN, WM_NCLBUTTONDBLCLK and WM_SYSKEYDOWN, and
// the captured loop that moves (nEdge 0) or sizes (a WMSZ_ edge) a window,
// starting from a screen point.
LRESULT DefSysCommand(HWND hwnd, WPARAM wParam, LPARAM lParam);
LRESULT DefNcLButtonDown(HWND hwnd, WPARAM hit, LPARAM lParam);
LRESULT DefNcLButtonDblClk(HWND hwnd, WPARAM hit, LPARAM lParam);
LRESULT DefSysKeyDown(HWND hwnd, WPARAM vk, LPARAM lParam);
void RunMoveSize(HWND hwnd, int nEdge, POINT ptStart);
// The same loop chosen from the keyboard (SC_MOVE or SC_SIZE without a hit
// code): the arrow keys and the pointer, from where it is, move or size.
void RunKeyboardMoveSize(HWND hwnd, bool bSize, POINT ptPointer);

// The caret (Caret.cpp). A holder (a window between BeginPaint and
// EndPaint, or a scroll) keeps it off the image of its top-level window
// (null: off any image) until released; it goes with its window; a scroll
// of its window moves it when it stands in prcScroll (null: anywhere).
void HoldCaret(HWND hwndHolder);
void ReleaseCaret(HWND hwndHolder);
size_t CaretHoldCount();
void ReleaseCaretHoldsAfter(size_t nHolds);
void CaretWindowGone(Window& wnd);
void ScrollCaret(Window& wnd, const RECT* prcScroll, int dx, int dy);
void ResetCaret();

// Input routing (the mouse and keyboard work extends it): the message an
// input event becomes, with its target window; false when it has none.
bool RouteInput(const InputEvent& event, MSG& msg);
HWND InputTarget(const InputEvent& event);
// The client-area message of a pointer event (WM_MOUSEMOVE, WM_xBUTTONDOWN/UP),
// whatever part of the window the pointer is over.
UINT ClientMouseMessage(const InputEvent& event);
// An input message leaves the queue: the key state and the last press follow
// it, and a mouse message's activation and WM_SETCURSOR run; false when the
// message is not to be delivered after all (eaten, or its window is gone).
bool TakeInput(const InputEvent& event, const MSG& msg);
// Key state (Keyboard.cpp): the lParam of a key message made from the event
// before it is taken, and the state an event leaves in keys[].
LPARAM KeyMessageLParam(const InputEvent& event, const BYTE (&keys)[256]);
bool IsSystemKey(const InputEvent& event, const BYTE (&keys)[256]);
void ApplyKeyEvent(const InputEvent& event, BYTE (&keys)[256]);
// The part of ApplyKeyEvent that sets the modifiers a host reports held
// (InputEvent::bHostModifiers), for routing a key before it applies.
void ApplyHeldModifiers(const InputEvent& event, BYTE (&keys)[256]);
// Posts the characters the host gave for a key-down message taken from the
// queue, as message (WM_CHAR or WM_SYSCHAR; WM_UNICHAR for a window that
// takes Unicode) and sets bTranslated; false when the fixed layout decides.
bool TranslateHostText(const MSG& msg, UINT message, BOOL& bTranslated);

// Focus (Focus.cpp): what activation does to the focus, and the focus leaving
// a window that is destroyed, hidden or disabled (to its parent when that is a
// child, else to none).
void FocusAfterActivation(HWND hwndActive);
void FocusLeaves(Window& wnd);

// Disabling a window, by EnableWindow or by a style change that adds
// WS_DISABLED (WindowPos.cpp): before the style changes, a mouse mode the
// window or a child is in is cancelled (false when that destroyed the
// window); after, the focus leaves the window and its children and their
// capture is released, so no input stays aimed at a window that drops it.
bool EndInputBeforeDisabling(HWND hWnd);
void InputLeavesDisabled(Window& wnd);

// The mouse (MouseInput.cpp, MouseDefaults.cpp). TakeMouseInput: click
// activation (WM_MOUSEACTIVATE), WM_SETCURSOR unless a window holds the
// capture, and leave tracking, as a mouse message leaves the queue; false when
// the press is eaten or its window went away. DropInput: input that no window
// takes (a disabled window under the pointer gets WM_SETCURSOR with HTERROR).
// NotePointer: a queued event's point kept in the clip rectangle, and the
// pointer's place. PointerMayHaveMoved: a window covered rcBefore and now
// covers rcAfter (screen; empty when hidden); a move is queued at the still
// pointer when it is in either. CancelCapture: WM_CANCELMODE to the capture
// window, then the capture released if the answer kept it.
bool TakeMouseInput(const InputEvent& event, const MSG& msg);
void DropInput(const InputEvent& event);
void NotePointer(InputEvent& event);
void KeepPointerInClip();
void PointerMayHaveMoved(const RECT& rcBefore, const RECT& rcAfter);
void CancelCapture();
void ResetMouseState();
LRESULT DefSetCursor(Window& wnd, WPARAM wParam, LPARAM lParam);
LRESULT DefMouseActivate(Window& wnd, WPARAM wParam, LPARAM lParam);

// Filters of GetMessage and PeekMessage.
bool PassesWindowFilter(HWND msgWnd, HWND filter);
bool PassesRangeFilter(UINT message, UINT min, UINT max);

DWORD Now();

}  // namespace platform::wm
