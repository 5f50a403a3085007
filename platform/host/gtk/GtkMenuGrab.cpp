// The pointer grab while a menu's loop runs. X gives a press to the window
// under the pointer, which may be another program's: a menu open in our
// window would then never hear of a click outside it and stay open. While the
// innermost modal loop is a menu's, one of our GDK windows grabs the pointer
// with our own windows still getting their events as usual, so a press
// anywhere else reaches the window manager, and through the loop's capture
// the loop, which closes the menu.
#include "platform/host/gtk/GtkInternal.h"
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
    // run long, or open a dialog that has to be clicked.
    ReleasePointerGrab();
}

void CGtkHost::SyncPointerGrab()
{
    if (!m_bGrabWanted)
        return;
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

void CGtkHost::ReleasePointerGrab()
{
    if (m_grabWindow == nullptr)
        return;
    m_grabWindow = nullptr;
    m_hwndGrabbed = nullptr;
    GdkDisplay* display = gdk_display_get_default();
    if (GdkSeat* seat = gdk_display_get_default_seat(display))
        gdk_seat_ungrab(seat);
    gdk_display_flush(display);
}

void CGtkHost::OnGrabBroken(GdkEvent* event)
{
    // Only the loss of our menu grab to another program matters: a button's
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
    m_grabWindow = nullptr;
    m_hwndGrabbed = nullptr;
    m_nGrabBrokenLoop = m_nGrabLoop;
}

}  // namespace platform
