// What the GTK host keeps for each top-level window it shows, shared by its
// source files: the GDK window, its input method, the geometry last asked of
// the X server, the region presented and not yet drawn, and what the server
// told that has still to reach the window manager.
#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/base/String.h"
#include "platform/host/gtk/GtkHost.h"
#include "platform/ole/DragDrop.h"

namespace platform {

struct CGtkHost::TopLevel {
    HWND hwnd = nullptr;
    GdkWindow* window = nullptr;  // owned: destroyed with the entry
    GtkIMContext* im = nullptr;   // owned
    bool bPopup = false;          // an override-redirect window, never focused
    bool bShown = false;
    RECT rcAsked{};  // the last geometry given to the server (screen)
    CString strTitle;
    HWND hwndTransientFor = nullptr;
    bool bModal = false;
    cairo_surface_t* surface = nullptr;  // owned: drawing straight to the X window
    cairo_region_t* pending = nullptr;   // owned; window coordinates; null when none
    // A geometry the server reported that differs from ours, to apply.
    bool bMoved = false;
    RECT rcReported{};
    bool bCloseAsked = false;
    GdkCursor* cursor = nullptr;           // not owned (the host's cache): the one last set
    GdkRectangle caretSpot{-1, -1, 0, 0};  // where the input method was last told the caret is
    // The shape (SetWindowRgn) last given to the server, as rectangles in
    // window coordinates; bShaped false: the whole rectangle.
    bool bShaped = false;
    std::vector<RECT> shape;

    ~TopLevel();
};

struct CGtkHost::DropData {
    GdkDragContext* context = nullptr;  // owned reference
    guint32 nTime = 0;                  // of the last event of the drag, for reading its data
    std::vector<gtkhost::IncomingFormat> formats;
    std::map<std::string, std::unique_ptr<std::string>> received;  // null: the read failed
    bool bEnded = false;                                           // nothing is read any more

    ~DropData();
};

struct CGtkHost::DropIn {
    std::shared_ptr<DropData> data;
    IDataObject* pData = nullptr;  // owned reference
    std::unique_ptr<CDropTracker> tracker;
    bool bFiles = false;   // the data offers a file list
    DWORD dwLastKeys = 0;  // the pointer's keys at the last move

    ~DropIn();
};

struct CGtkHost::DropRequest {
    GdkAtom target = nullptr;  // an answer for another target is not this one's
    bool bDone = false;
    bool bAnswered = false;
    std::string bytes;
};

struct CGtkHost::DragOut {
    IDataObject* pData = nullptr;       // owned reference
    GdkDragContext* context = nullptr;  // owned reference
    DWORD dwOKEffects = 0;
    bool bTakenBack = false;  // cancelled by us: the pointer came back over our windows
    bool bFailed = false;
    bool bEnded = false;
    DWORD dwEffect = 0;  // once ended

    ~DragOut();
};

// Our text as the desktop wants it, from the data get gives for CF_TEXT,
// CF_LOCALE and CF_UNICODETEXT (null when absent; the handles stay the
// caller's): CF_UNICODETEXT, which holds what no one code page can, else
// CF_TEXT up to its first zero in the code page of CF_LOCALE (the
// process's when there is none or it is not 4 bytes), asked only without
// CF_UNICODETEXT; empty without either (GtkClipboard.cpp).
std::string DesktopTextOf(const std::function<HANDLE(UINT)>& get);
// The name of an atom (GtkClipboard.cpp).
std::string AtomName(GdkAtom atom);

// The info of the text targets, whose text GTK converts for each of them;
// every other target carries its clipboard format (none has id 0).
constexpr guint kTextTargetInfo = 0;
// The targets the desktop is offered for our formats, each once: the text
// targets for CF_TEXT and CF_UNICODETEXT, the data targets of the others
// (GtkClipboard.cpp). *pbAny, when given, tells whether there is any.
GtkTargetList* DesktopTargetList(const std::vector<UINT>& formats, bool* pbAny = nullptr);

// The MK_* flags of a GDK modifier state.
UINT MouseFlagsFromState(guint state);

}  // namespace platform
