// CGtkHost: the desktop backend. Each top-level window of ours is a GDK
// window on X11 (or XWayland) showing the window's backing image; X input
// becomes queued input events, and the GLib main context turns only inside
// our own message loops. Everything a window does stays in the window
// manager: this class supplies the surface, input, time and the pointer.
#pragma once

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/Host.h"
#include "platform/host/gtk/DesktopFormats.h"
#include "platform/host/gtk/DesktopSelection.h"
#include "platform/host/gtk/DesktopSound.h"
#include "platform/user/Icon.h"

using GdkEvent = union _GdkEvent;
using GdkWindow = struct _GdkWindow;
using GdkCursor = struct _GdkCursor;
using GtkWidget = struct _GtkWidget;

namespace platform {

class CGtkHost : public CHost {
public:
    // Starts GTK on X11 once per process and installs the host (SetHost).
    // Null when there is no X display, with the reason (naming DISPLAY) in
    // error; the host lives until the process ends.
    static CGtkHost* Start(std::string& error);
    // The started host, or null.
    static CGtkHost* Get();

    DWORD GetTime() override;
    DesktopMetrics GetDesktopMetrics() override { return m_metrics; }
    void Wait(const WaitContext& context) override;
    void PollInput() override;
    void Present(HWND hwndTopLevel, const RECT& rcChanged) override;
    // Warps the pointer and reads back where the server put it.
    bool MovePointer(const POINT& ptScreen) override;
    bool BeginMoveSizeDrag(HWND hwndTop, int nEdge, const POINT& ptScreen) override;
    void Beep(UINT type) override;
    void PlayWave(const BYTE* pData, size_t nSize) override;
    void ClipboardChanged() override;
    void ClipboardNeeded() override;
    HANDLE RenderDesktopFormat(UINT format) override;
    // Hands our clipboard's text to the desktop's clipboard manager, if one
    // runs, so it outlives the process (registered to run at exit).
    void StoreClipboard();
    // Our drag handed to the desktop over other programs (GtkDragSource.cpp).
    bool BeginDesktopDrag(IDataObject* pData, DWORD dwOKEffects, const POINT& ptScreen) override;
    DesktopDragState PollDesktopDrag(DWORD* pdwEffect) override;
    void CancelDesktopDrag() override;
    // The pointer grab while a menu's loop runs, and the pointer and
    // keyboard grab while the capture is held with no button down
    // (GtkMenuGrab.cpp).
    void ModalLoopsChanged() override;
    void CaptureChanged() override;
    // Lock keys typed by the program lock the X keyboard too (GtkKeys.cpp).
    void InjectKey(InputEvent& event) override;
    // The GDK window that holds our grab (a menu loop's or a capture's), or
    // null, and whether that grab is a capture's (for tests).
    GdkWindow* PointerGrabWindow() const { return m_grabWindow; }
    bool IsCaptureGrab() const { return m_grabWindow != nullptr && m_hwndCaptureGrab != nullptr; }
    // Our screen DC reaches no X window: drag outlines are windows of ours.
    bool WantsOutlineWindows() override { return true; }
    // Descriptors watched by the context; their calls run after the wait,
    // outside GTK, where procedures may run (GtkSession.cpp).
    void WatchDescriptor(int fd, std::function<void()> onReadable) override;
    void UnwatchDescriptor(int fd) override;
    // With KESTRAV_REPORT_START set: once what was presented is on the
    // screen, writes "started" to the standard output and ends the loop.
    void ReportStarted() override;

    // Brings the GDK windows in line with the window manager's top-level
    // windows and draws what was presented, into the requests the display
    // connection buffers: Wait does it and sends them before it sleeps; any
    // other caller sends them (gdk_display_flush) or waits for the server
    // to have handled them (gdk_display_sync).
    void Flush();
    // The GDK window that shows a top-level window, or null (for tests).
    GdkWindow* WindowOf(HWND hwndTop) const;

    struct TopLevel;     // GtkWindows.cpp
    struct DropIn;       // another program's drag over our windows (GtkDropTarget.cpp)
    struct DropData;     // what that drag's data object reads, which may outlive it
    struct DropRequest;  // a read of that data, answered perhaps after the wait gave up
    struct DragOut;      // our drag over other programs (GtkDragSource.cpp)

private:
    CGtkHost();
    ~CGtkHost() override;

    static void OnEvent(GdkEvent* event, void* data);
    static void OnDesktopChanged(void* object, void* detail, void* data);
    // The desktop's fonts changed: WM_SETTINGCHANGE ("fonts") to every
    // top-level window (GtkSession.cpp).
    static void OnFontsChanged(void* object, void* detail, void* data);
    static int OnDescriptorReady(int fd, unsigned condition, void* data);
    // Runs the calls of the descriptors that became ready, and the start
    // report once armed.
    void RunSessionWork();
    void ReadDesktopMetrics();
    static void OnCommit(void* context, char* text, void* data);
    // The input method's composition changed: queued for the focus window.
    static void OnPreeditChanged(void* context, void* data);
    static void OnClipboardGet(void* clipboard, void* selection, unsigned info, void* data);
    static void OnClipboardClear(void* clipboard, void* data);
    static void OnClipboardOwnerChange(void* clipboard, void* event, void* data);
    // A GDK event filter: answers the requests for our clipboard's data
    // formats through the clipboard's own connection (GTK keeps the rest).
    static int OnSelectionRequest(void* xevent, void* event, void* data);
    bool AnswerSelectionRequest(const void* xrequest);
    // The clipboard's own X connection, made when first needed; null when
    // it cannot be.
    gtkhost::CDesktopSelection* Selection();
    // The bytes of a target of another program's clipboard, read once per
    // owner; null when it stayed silent for 2 s, refused or sent too much.
    const gtkhost::CSelectionBytes* ReceivedTarget(const std::string& target);
    // Turns the context until bDone is set; false when the peer was silent
    // (no selection event) for 2 s, or after 30 s in all.
    bool WaitForAnswer(const bool& bDone);
    void HandleEvent(GdkEvent* event);
    TopLevel* FindTopLevel(GdkWindow* window);
    void SyncTopLevels();
    void SyncTopLevel(HWND hwnd, TopLevel& top);
    // Gives the server the window's shape (SetWindowRgn) when it changed.
    void SyncShape(HWND hwnd, TopLevel& top);
    void Restack();
    // Asks the X server (or the desktop) to focus our active window; true
    // when it did, which may have raised that window.
    bool SyncFocus();
    void SyncCursor();
    void SyncCaretSpot();
    // Takes the pointer for a menu's loop once one of our windows can hold
    // it; gives it back when no menu's loop runs.
    void SyncPointerGrab();
    // Takes the pointer and keyboard for a capture held with no button down,
    // showing cursor wherever the pointer is; taken again to
    // change the cursor.
    void SyncCaptureGrab();
    bool GrabForCapture(GdkWindow* window, GdkCursor* cursor);
    void ReleasePointerGrab();
    // Another program, or the desktop, took the pointer from our grab.
    void OnGrabBroken(GdkEvent* event);
    GdkCursor* CursorOf(HCURSOR hCursor);
    void PaintPresented();
    void Paint(TopLevel& top, const void* region);
    void ApplyDeferred();
    void QueueKey(TopLevel& top, GdkEvent* event);
    void QueueCommitted(const char* utf8);
    std::string ToCodePage(const char* utf8);
    void Wake() { m_bWake = true; }
    void NoteFailure();
    // Drags of other programs: their events are kept and handled after the
    // wait, where targets may run any code.
    void QueueDropEvent(GdkEvent* event);
    void ProcessDropEvents();
    void HandleDropEvent(GdkEvent* event);
    void EndDropIn();
    HANDLE FetchDropFormat(DropData& data, UINT format);
    static void OnDropReceived(void* widget, void* selection, unsigned time, void* data);
    // Our drag over other programs: the pointer back over our windows
    // takes it back (true: the event is ours).
    bool TakeBackDragOut(GdkEvent* event);
    GtkWidget* DragWidget();
    static void OnDragDataGet(void* widget, void* context, void* selection, unsigned info, unsigned time,
                              void* data);
    static int OnDragFailed(void* widget, void* context, int result, void* data);
    static void OnDragEnd(void* widget, void* context, void* data);

    DesktopMetrics m_metrics;
    struct Watch {
        unsigned source = 0;  // the GLib source
        std::function<void()> onReadable;
        bool bReady = false;
    };
    std::map<int, Watch> m_watches;
    bool m_bReportArmed = false;
    bool m_bReported = false;
    std::map<HWND, std::unique_ptr<TopLevel>> m_tops;
    std::map<HCURSOR, GdkCursor*> m_cursors;  // owned references, made once per handle
    GdkCursor* m_blankCursor = nullptr;       // owned
    std::vector<HWND> m_stack;                // shown windows, top first, as last restacked
    HWND m_hwndFocused = nullptr;
    bool m_bWake = false;
    bool m_bRaiseModal = false;     // a press reached a disabled window
    unsigned m_nLastInputTime = 0;  // X server time of the last input event
    // A key the input method is filtering, and what it committed for it.
    bool m_bFiltering = false;
    std::string m_commit;
    std::exception_ptr m_failure;  // from inside a GTK callback, rethrown by Wait
    int m_nScrollRemainder = 0;    // smooth scrolling, in 120ths of a notch
    // The desktop's clipboard: whether we own it, and whether what another
    // owner holds was brought in since it last changed hands.
    unsigned m_nSelectionTraffic = 0;  // selection events seen, to tell a slow peer from a silent one
    bool m_bClipboardOwned = false;
    bool m_bClipboardFetched = false;
    // What another owner's targets give, and the bytes of the targets read
    // so far (null: the read failed).
    std::vector<gtkhost::IncomingFormat> m_incoming;
    std::map<std::string, std::shared_ptr<gtkhost::SelectionRead>> m_received;
    std::unique_ptr<gtkhost::CDesktopSelection> m_selection;
    // Made at the first sound, so a start plays nothing and opens no sound
    // server.
    gtkhost::CDesktopSound& Sound();
    std::unique_ptr<gtkhost::CDesktopSound> m_sound;
    bool m_bSelectionTried = false;
    // The X atoms of the targets we answer ourselves, with their formats.
    std::map<unsigned long, UINT> m_answered;
    // Drags: events of other programs' drags still to handle (owned
    // copies), the drag over our windows, the hidden widget that reads its
    // data and the read under way; our drag over other programs and the
    // hidden widget that runs it.
    std::vector<GdkEvent*> m_dropEvents;
    bool m_bInDropEvents = false;
    std::unique_ptr<DropIn> m_dropIn;
    GtkWidget* m_dropWidget = nullptr;  // owned, made on the first drop
    std::shared_ptr<DropRequest> m_dropRequest;
    std::unique_ptr<DragOut> m_dragOut;
    GtkWidget* m_dragWidget = nullptr;  // owned, made on the first drag out
    // The menu loop's pointer grab: wanted while the innermost loop is a
    // menu's (for that loop's window), held on a GDK window of ours; a grab
    // another program broke is not taken again during the same loop.
    bool m_bGrabWanted = false;
    HWND m_hwndGrabFor = nullptr;
    unsigned m_nGrabLoop = 0;           // the serial of the menu loop the grab is for
    unsigned m_nGrabBrokenLoop = 0;     // the loop whose grab another program broke
    GdkWindow* m_grabWindow = nullptr;  // not owned: a window of m_tops
    HWND m_hwndGrabbed = nullptr;       // whose window that is
    // The capture the grab is for (null: a menu's grab, or none), and a
    // capture whose grab another program broke, not taken again for it.
    HWND m_hwndCaptureGrab = nullptr;
    HWND m_hwndCaptureBroken = nullptr;
};

}  // namespace platform
