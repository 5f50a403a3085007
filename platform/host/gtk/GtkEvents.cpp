// X events of our windows become queued input events, and nothing more: no
// window procedure runs inside GTK. The pointer is in screen coordinates
// (the window manager picks the target); keys pass the top-level window's
// input method first, which may give the key's characters (kept as UTF-8
// too, for windows that take Unicode) or take the key for its composition,
// whose changes are queued for the focus window; what the server says of geometry and closing waits
// for the wait to end. Events of other windows go on to GTK.
#include "platform/base/CodePage.h"
#include "platform/host/gtk/GtkInternal.h"
#include "platform/host/gtk/KeyMap.h"
#include "platform/user/InputEvent.h"
#include "platform/user/Keyboard.h"
#include "platform/user/MessageBox.h"
#include "platform/user/Messages.h"
#include "platform/user/UnicodeInput.h"
#include "platform/user/Window.h"

namespace platform {
namespace {

constexpr int kWheelDelta = 120;

MouseButton ButtonOf(guint button)
{
    switch (button) {
    case 1:
        return MouseButton::Left;
    case 2:
        return MouseButton::Middle;
    case 3:
        return MouseButton::Right;
    default:
        return MouseButton::None;
    }
}

UINT FlagOf(MouseButton button)
{
    switch (button) {
    case MouseButton::Left:
        return MK_LBUTTON;
    case MouseButton::Middle:
        return MK_MBUTTON;
    case MouseButton::Right:
        return MK_RBUTTON;
    default:
        return 0;
    }
}

POINT RootPoint(double x, double y)
{
    return POINT{static_cast<LONG>(x), static_cast<LONG>(y)};
}

}  // namespace

UINT MouseFlagsFromState(guint state)
{
    UINT flags = 0;
    if (state & GDK_BUTTON1_MASK)
        flags |= MK_LBUTTON;
    if (state & GDK_BUTTON2_MASK)
        flags |= MK_MBUTTON;
    if (state & GDK_BUTTON3_MASK)
        flags |= MK_RBUTTON;
    if (state & GDK_SHIFT_MASK)
        flags |= MK_SHIFT;
    if (state & GDK_CONTROL_MASK)
        flags |= MK_CONTROL;
    return flags;
}

void CGtkHost::OnEvent(GdkEvent* event, void* data)
{
    auto* host = static_cast<CGtkHost*>(data);
    try {
        host->HandleEvent(event);
    } catch (...) {
        host->NoteFailure();
    }
}

void CGtkHost::OnCommit(void* /*context*/, char* text, void* data)
{
    auto* host = static_cast<CGtkHost*>(data);
    try {
        if (host->m_bFiltering)
            host->m_commit += text;
        else
            host->QueueCommitted(text);
    } catch (...) {
        host->NoteFailure();
    }
}

void CGtkHost::OnPreeditChanged(void* context, void* data)
{
    auto* host = static_cast<CGtkHost*>(data);
    try {
        gchar* text = nullptr;
        gint nCursor = 0;
        gtk_im_context_get_preedit_string(static_cast<GtkIMContext*>(context), &text, nullptr, &nCursor);
        QueuePreedit(text != nullptr ? text : "", nCursor);
        g_free(text);
        host->Wake();
    } catch (...) {
        host->NoteFailure();
    }
}

void CGtkHost::HandleEvent(GdkEvent* event)
{
    TopLevel* top = FindTopLevel(event->any.window);
    if (top == nullptr) {
        if (TakeBackDragOut(event))
            return;
        // The clipboard's and GTK's own windows. A selection's answer comes
        // in property changes, piece by piece when it is large.
        if (event->type == GDK_PROPERTY_NOTIFY || event->type == GDK_SELECTION_NOTIFY)
            ++m_nSelectionTraffic;
        gtk_main_do_event(event);
        return;
    }
    const guint32 time = gdk_event_get_time(event);
    InputEvent input;
    switch (event->type) {
    case GDK_EXPOSE: {
        Paint(*top, event->expose.region);
        return;
    }
    case GDK_MOTION_NOTIFY:
        input.kind = InputKind::MouseMove;
        input.pt = RootPoint(event->motion.x_root, event->motion.y_root);
        input.nModifiers = MouseFlagsFromState(event->motion.state);
        gdk_event_request_motions(&event->motion);
        break;
    case GDK_BUTTON_PRESS:
    case GDK_BUTTON_RELEASE: {
        input.pt = RootPoint(event->button.x_root, event->button.y_root);
        input.nModifiers = MouseFlagsFromState(event->button.state);
        const guint button = event->button.button;
        if (button >= 4 && button <= 7) {
            // Wheel clicks on servers without smooth scrolling; releases say nothing.
            if (event->type == GDK_BUTTON_RELEASE || button > 5)
                return;
            input.kind = InputKind::Wheel;
            input.nWheelDelta = button == 4 ? kWheelDelta : -kWheelDelta;
            break;
        }
        input.button = ButtonOf(button);
        if (input.button == MouseButton::None)
            return;
        input.kind = event->type == GDK_BUTTON_PRESS ? InputKind::ButtonDown : InputKind::ButtonUp;
        // The window manager drops a press on a disabled window; a desktop
        // may have raised that window over its modal one, which goes back on top.
        if (input.kind == InputKind::ButtonDown && !IsWindowEnabled(top->hwnd))
            m_bRaiseModal = true;
        // The flags say what is held once the event has happened.
        if (input.kind == InputKind::ButtonDown)
            input.nModifiers |= FlagOf(input.button);
        else
            input.nModifiers &= ~FlagOf(input.button);
        break;
    }
    case GDK_2BUTTON_PRESS:
    case GDK_3BUTTON_PRESS:
        // The window manager makes its own double clicks from the presses.
        return;
    case GDK_SCROLL: {
        input.kind = InputKind::Wheel;
        input.pt = RootPoint(event->scroll.x_root, event->scroll.y_root);
        input.nModifiers = MouseFlagsFromState(event->scroll.state);
        if (event->scroll.direction == GDK_SCROLL_SMOOTH) {
            m_nScrollRemainder -= static_cast<int>(event->scroll.delta_y * kWheelDelta);
            const int notches = m_nScrollRemainder / kWheelDelta;
            if (notches == 0)
                return;
            m_nScrollRemainder -= notches * kWheelDelta;
            input.nWheelDelta = notches * kWheelDelta;
        } else if (event->scroll.direction == GDK_SCROLL_UP || event->scroll.direction == GDK_SCROLL_DOWN) {
            input.nWheelDelta = event->scroll.direction == GDK_SCROLL_UP ? kWheelDelta : -kWheelDelta;
        } else {
            return;
        }
        break;
    }
    case GDK_ENTER_NOTIFY:
    case GDK_LEAVE_NOTIFY:
        // Where the pointer left: leave tracking sees it outside. During a
        // capture's grab every event comes to the grab window, and the
        // pointer coming back into it may bring no move of its own.
        if (event->crossing.mode != GDK_CROSSING_NORMAL
            || (event->type == GDK_ENTER_NOTIFY && m_hwndCaptureGrab == nullptr))
            return;
        input.kind = InputKind::MouseMove;
        input.pt = RootPoint(event->crossing.x_root, event->crossing.y_root);
        input.nModifiers = MouseFlagsFromState(event->crossing.state);
        break;
    case GDK_KEY_PRESS:
    case GDK_KEY_RELEASE:
        m_nLastInputTime = time;
        QueueKey(*top, event);
        return;
    case GDK_CONFIGURE: {
        gint x = 0;
        gint y = 0;
        gdk_window_get_origin(top->window, &x, &y);
        const RECT rc{x, y, x + event->configure.width, y + event->configure.height};
        if (rc.left != top->rcAsked.left || rc.top != top->rcAsked.top || rc.right != top->rcAsked.right
            || rc.bottom != top->rcAsked.bottom) {
            top->bMoved = true;
            top->rcReported = rc;
            Wake();
        }
        return;
    }
    case GDK_GRAB_BROKEN:
        OnGrabBroken(event);
        return;
    case GDK_DELETE:
        top->bCloseAsked = true;
        Wake();
        return;
    case GDK_DRAG_ENTER:
    case GDK_DRAG_LEAVE:
    case GDK_DRAG_MOTION:
    case GDK_DROP_START:
        if (!TakeBackDragOut(event))
            QueueDropEvent(event);
        return;
    default:
        return;
    }
    if (time != GDK_CURRENT_TIME)
        m_nLastInputTime = time;
    QueueInputEvent(input);
    Wake();
}

bool CGtkHost::BeginMoveSizeDrag(HWND hwndTop, int nEdge, const POINT& pt)
{
    // The WMSZ_* edges, from WMSZ_LEFT on.
    static constexpr GdkWindowEdge kEdges[] = {GDK_WINDOW_EDGE_WEST,       GDK_WINDOW_EDGE_EAST,
                                               GDK_WINDOW_EDGE_NORTH,      GDK_WINDOW_EDGE_NORTH_WEST,
                                               GDK_WINDOW_EDGE_NORTH_EAST, GDK_WINDOW_EDGE_SOUTH,
                                               GDK_WINDOW_EDGE_SOUTH_WEST, GDK_WINDOW_EDGE_SOUTH_EAST};
    auto it = m_tops.find(hwndTop);
    if (it == m_tops.end() || !it->second->bShown || it->second->bPopup || nEdge < 0
        || nEdge > static_cast<int>(std::size(kEdges)))
        return false;
    // The desktop (or GDK, when no desktop window manager runs) follows the
    // pointer; configure events bring the geometry back.
    if (nEdge == 0)
        gdk_window_begin_move_drag(it->second->window, 1, pt.x, pt.y, m_nLastInputTime);
    else
        gdk_window_begin_resize_drag(it->second->window, kEdges[nEdge - 1], 1, pt.x, pt.y, m_nLastInputTime);
    // The release goes to the drag: the window manager sees the button up now.
    InputEvent up;
    up.kind = InputKind::ButtonUp;
    up.button = MouseButton::Left;
    up.pt = pt;
    QueueInputEvent(up);
    Wake();
    return true;
}

void CGtkHost::QueueKey(TopLevel& top, GdkEvent* event)
{
    // Letters and digits by the key's unshifted value.
    guint keyval = event->key.keyval;
    GdkKeymap* keymap = gdk_keymap_get_for_display(gdk_display_get_default());
    guint plain = 0;
    if (gdk_keymap_translate_keyboard_state(keymap, event->key.hardware_keycode,
                                            static_cast<GdkModifierType>(0), event->key.group, &plain,
                                            nullptr, nullptr, nullptr))
        keyval = plain;
    const UINT vk = gtkhost::VirtualKeyFromKeyval(keyval);
    m_commit.clear();
    bool bTaken = false;
    if (top.im != nullptr) {
        m_bFiltering = true;
        bTaken = gtk_im_context_filter_keypress(top.im, &event->key);
        m_bFiltering = false;
    }
    InputEvent input;
    input.kind = event->type == GDK_KEY_PRESS ? InputKind::KeyDown : InputKind::KeyUp;
    input.nVirtualKey = vk;
    // The modifiers the server held when the key went (its state before the
    // event): one released while another program had the keyboard, whose
    // release we never saw, is up again for this key.
    const guint state = event->key.state;
    input.bHostModifiers = true;
    input.nHeld = ((state & GDK_SHIFT_MASK) ? kShiftHeld : 0)
        | ((state & GDK_CONTROL_MASK) ? kControlHeld : 0) | ((state & GDK_MOD1_MASK) ? kAltHeld : 0);
    // The locks as the keymap has them, which other programs may have
    // changed. A lock key's own event may come before or after the keymap
    // hears of its change: the window manager flips that one itself.
    if (vk != VK_CAPITAL && vk != VK_NUMLOCK && vk != VK_SCROLL) {
        input.bHostLocks = true;
        input.nLocks = (gdk_keymap_get_caps_lock_state(keymap) ? kCapsLockOn : 0)
            | (gdk_keymap_get_num_lock_state(keymap) ? kNumLockOn : 0)
            | (gdk_keymap_get_scroll_lock_state(keymap) ? kScrollLockOn : 0);
    }
    if (input.kind == InputKind::KeyDown && bTaken) {
        input.bHostText = true;
        input.strText = ToCodePage(m_commit.c_str());
        input.strUnicode = m_commit;
        // A key the input method keeps for its composition.
        if (m_commit.empty())
            input.nVirtualKey = VK_PROCESSKEY;
    }
    if (input.nVirtualKey == 0) {
        // A key of no virtual key: its text alone.
        if (!m_commit.empty())
            QueueCommitted(m_commit.c_str());
        return;
    }
    QueueInputEvent(input);
    Wake();
}

void CGtkHost::QueueCommitted(const char* utf8)
{
    // The window manager picks WM_UNICHAR or WM_CHAR by the focus window.
    QueueUnicodeText(utf8);
    Wake();
}

std::string CGtkHost::ToCodePage(const char* utf8)
{
    std::string text;
    for (const char* p = utf8; *p != '\0'; p = g_utf8_next_char(p)) {
        std::string ch;
        // A character the code page lacks is dropped (translation beeps).
        if (Utf8ToAnsi(std::string_view(p, static_cast<size_t>(g_utf8_next_char(p) - p)), ch))
            text += ch;
    }
    return text;
}

}  // namespace platform
