// Our grabs. X gives a press to the window under the pointer, which may be
// another program's: a menu open in our window would then never hear of a
// click outside it and stay open. While the innermost modal loop is a menu's,
// one of our GDK windows grabs the pointer with our own windows still getting
// their events as usual, so a press anywhere else reaches the window manager,
// and through the loop's capture the loop, which closes the menu.
// A capture held while no button is down (a window that follows the pointer
// until the next click, and takes the keys meanwhile) grabs the pointer and
// the keyboard on its top-level window's GDK window, from the next wait until
// the capture ends or moves. That grab sends every event to its own window:
// the capture routes them all to the holder anyway, and with the events left
// to the windows under the pointer GDK lost the moves over our other windows
// and gave the crossings wrong root points. With a button down the server
// already holds the pointer for the pressed window, and nothing is grabbed.
#include <algorithm>

#include "platform/host/gtk/GtkInternal.h"
#include "platform/user/Cursor.h"
#include "platform/user/Keyboard.h"
#include "platform/user/ModalLoop.h"
#include "platform/user/Window.h"

namespace platform {

void CGtkHost::ModalLoopsChanged()
{
    const std::vector<ModalLoopInfo> loops = GetModalLoops();
    const bool bMenu = !loops.empty() && loops.back().kind == ModalKind::Menu;
    m_bGrabWanted = bMenu;
    m_hwndGrabFor = bMenu ? loops.back().hwnd : nullptr;
    if (bMenu) {
        m_nGrabLoop = loops.back().nSerial;
        // Taken when the host next brings its windows in line: the menu's
        // window may not be on the server yet, and X grabs only for a
        // window that shows.
        return;
    }
    // Given back now, not at the next wait: the command the menu chose may
    // run long, or open a dialog that has to be clicked. A capture's grab
    // stays with its capture.
    if (m_hwndCaptureGrab == nullptr)
        ReleasePointerGrab();
}

void CGtkHost::CaptureChanged()
{
    const HWND hwndCapture = GetCapture();
    if (m_hwndCaptureGrab != nullptr && hwndCapture != m_hwndCaptureGrab)
        ReleasePointerGrab();
    if (hwndCapture != m_hwndCaptureBroken)
        m_hwndCaptureBroken = nullptr;
}

void CGtkHost::SyncPointerGrab()
{
    if (!m_bGrabWanted) {
        SyncCaptureGrab();
        return;
    }
    // A menu's loop grabs the pointer only, for its own window.
    if (m_hwndCaptureGrab != nullptr)
        ReleasePointerGrab();
    if (m_grabWindow != nullptr) {
        auto it = m_tops.find(m_hwndGrabbed);
        if (it != m_tops.end() && it->second->bShown && it->second->window == m_grabWindow)
            return;
        // The window was hidden or destroyed, and X ended the grab with it.
        m_grabWindow = nullptr;
        m_hwndGrabbed = nullptr;
    }
    // Another program took the pointer during this loop: it keeps it.
    if (m_nGrabBrokenLoop == m_nGrabLoop)
        return;
    // The loop's own top-level window, else the active one, else any of ours
    // that shows: which one holds the grab does not matter, since our
    // windows get their own events during it.
    std::vector<HWND> candidates{GetAncestor(m_hwndGrabFor, GA_ROOT), GetActiveWindow()};
    candidates.insert(candidates.end(), m_stack.begin(), m_stack.end());
    for (HWND hwnd : candidates) {
        auto it = m_tops.find(hwnd);
        if (hwnd == nullptr || it == m_tops.end() || !it->second->bShown)
            continue;
        GdkSeat* seat = gdk_display_get_default_seat(gdk_display_get_default());
        if (seat == nullptr)
            return;
        // Failing (another program's grab, a window the server has not
        // mapped yet) is tried again before the next wait.
        if (gdk_seat_grab(seat, it->second->window, GDK_SEAT_CAPABILITY_ALL_POINTING, TRUE, nullptr, nullptr,
                          nullptr, nullptr)
            == GDK_GRAB_SUCCESS) {
            m_grabWindow = it->second->window;
            m_hwndGrabbed = hwnd;
        }
        return;
    }
}

void CGtkHost::SyncCaptureGrab()
{
    // A menu's loop, and what runs inside it, keep to the menu's rules: the
    // menu has its own grab, and nothing else holds the pointer meanwhile.
    const std::vector<ModalLoopInfo> loops = GetModalLoops();
    const bool bInMenu = std::any_of(loops.begin(), loops.end(),
                                     [](const ModalLoopInfo& loop) { return loop.kind == ModalKind::Menu; });
    const HWND hwndCapture = bInMenu ? nullptr : GetCapture();
    if (hwndCapture == nullptr) {
        if (m_hwndCaptureGrab != nullptr)
            ReleasePointerGrab();
        return;
    }
    if (m_grabWindow != nullptr) {
        auto it = m_tops.find(m_hwndGrabbed);
        if (m_hwndCaptureGrab == hwndCapture && it != m_tops.end() && it->second->bShown
            && it->second->window == m_grabWindow)
            return;
        // Another capture's, or its window was hidden and X ended it.
        ReleasePointerGrab();
    }
    if (hwndCapture == m_hwndCaptureBroken)
        return;
    if (GetKeyState(VK_LBUTTON) < 0 || GetKeyState(VK_MBUTTON) < 0 || GetKeyState(VK_RBUTTON) < 0)
        return;
    const HWND hwndTop = GetAncestor(hwndCapture, GA_ROOT);
    auto it = m_tops.find(hwndTop);
    if (it == m_tops.end() || !it->second->bShown)
        return;
    // Failing (another program's grab, a window not mapped yet) is tried
    // again before the next wait.
    if (GrabForCapture(it->second->window, CursorOf(GetCursor()))) {
        m_grabWindow = it->second->window;
        m_hwndGrabbed = hwndTop;
        m_hwndCaptureGrab = hwndCapture;
    }
}

bool CGtkHost::GrabForCapture(GdkWindow* window, GdkCursor* cursor)
{
    // The grab shows its own cursor wherever the pointer is, as the
    // capture's cursor shows everywhere on Windows: the one the program set.
    // Every event comes to the grab window, with its root point.
    GdkSeat* seat = gdk_display_get_default_seat(gdk_display_get_default());
    return seat != nullptr
        && gdk_seat_grab(seat, window, GDK_SEAT_CAPABILITY_ALL, FALSE, cursor, nullptr, nullptr, nullptr)
        == GDK_GRAB_SUCCESS;
}

void CGtkHost::ReleasePointerGrab()
{
    if (m_grabWindow == nullptr)
        return;
    m_grabWindow = nullptr;
    m_hwndGrabbed = nullptr;
    m_hwndCaptureGrab = nullptr;
    GdkDisplay* display = gdk_display_get_default();
    if (GdkSeat* seat = gdk_display_get_default_seat(display))
        gdk_seat_ungrab(seat);
    gdk_display_flush(display);
}

void CGtkHost::OnGrabBroken(GdkEvent* event)
{
    // Only the loss of our grab to another program matters: a button's
    // implicit grab ends when ours starts, and a grab window we hid or
    // destroyed ends its grab by our own doing.
    const GdkEventGrabBroken& broken = event->grab_broken;
    if (m_grabWindow == nullptr || broken.keyboard || broken.implicit || broken.window != m_grabWindow)
        return;
    if (broken.grab_window != nullptr && FindTopLevel(broken.grab_window) != nullptr)
        return;
    auto it = m_tops.find(m_hwndGrabbed);
    if (it == m_tops.end() || !it->second->bShown)
        return;
    if (m_hwndCaptureGrab != nullptr)
        m_hwndCaptureBroken = m_hwndCaptureGrab;
    else
        m_nGrabBrokenLoop = m_nGrabLoop;
    m_grabWindow = nullptr;
    m_hwndGrabbed = nullptr;
    m_hwndCaptureGrab = nullptr;
}

}  // namespace platform
