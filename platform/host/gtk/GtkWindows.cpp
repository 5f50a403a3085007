// The GTK host's windows: a GDK window per shown top-level window of ours,
// kept at our geometry, stacking, title, owner and modal state; captioned
// windows are undecorated top-levels (our window manager draws the frame),
// the others override-redirect popups at the place we computed. What was
// presented is copied from the backing image, and so is what X exposes.
#include <X11/extensions/shape.h>
#include <algorithm>
#include <cairo-xlib.h>
#include <gdk/gdkx.h>

#include "platform/base/CodePage.h"
#include "platform/gdi/SurfaceDC.h"
#include "platform/host/gtk/CaretSpot.h"
#include "platform/host/gtk/GtkInternal.h"
#include "platform/user/Paint.h"
#include "platform/user/Window.h"

namespace platform {
namespace {

bool IsCaptioned(HWND hwnd)
{
    const auto style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
    return (style & WS_CAPTION) == WS_CAPTION || (style & WS_POPUP) == 0;
}

RECT ScreenRect(HWND hwnd)
{
    RECT rc{};
    GetWindowRect(hwnd, &rc);
    // X has no empty windows.
    rc.right = std::max(rc.right, rc.left + 1);
    rc.bottom = std::max(rc.bottom, rc.top + 1);
    return rc;
}

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The window's shape as rectangles (window coordinates); false when it has
// none.
bool ShapeOf(HWND hwnd, std::vector<RECT>& rects)
{
    rects.clear();
    HRGN hrgn = CreateRectRgn(0, 0, 0, 0);
    bool bShaped = false;
    if (GetWindowRgn(hwnd, hrgn) != ERROR) {
        bShaped = true;
        const DWORD cb = GetRegionData(hrgn, 0, nullptr);
        std::vector<BYTE> data(cb);
        auto* pData = reinterpret_cast<RGNDATA*>(data.data());
        if (cb >= sizeof(RGNDATAHEADER) && GetRegionData(hrgn, cb, pData) != 0) {
            const auto* pRects = reinterpret_cast<const RECT*>(pData->Buffer);
            rects.assign(pRects, pRects + pData->rdh.nCount);
        }
    }
    DeleteObject(hrgn);
    return bShaped;
}

}  // namespace

CGtkHost::TopLevel::~TopLevel()
{
    if (im != nullptr) {
        gtk_im_context_set_client_window(im, nullptr);
        g_object_unref(im);
    }
    if (surface != nullptr)
        cairo_surface_destroy(surface);
    if (window != nullptr)
        gdk_window_destroy(window);
    if (pending != nullptr)
        cairo_region_destroy(pending);
}

GdkWindow* CGtkHost::WindowOf(HWND hwndTop) const
{
    auto it = m_tops.find(hwndTop);
    return it != m_tops.end() && it->second->bShown ? it->second->window : nullptr;
}

CGtkHost::TopLevel* CGtkHost::FindTopLevel(GdkWindow* window)
{
    window = window != nullptr ? gdk_window_get_toplevel(window) : nullptr;
    for (auto& [hwnd, top] : m_tops) {
        if (top->window == window)
            return top.get();
    }
    return nullptr;
}

void CGtkHost::SyncTopLevels()
{
    std::vector<HWND> alive;
    std::vector<HWND> shown;
    for (HWND hwnd = GetWindow(GetDesktopWindow(), GW_CHILD); hwnd != nullptr;
         hwnd = GetWindow(hwnd, GW_HWNDNEXT)) {
        alive.push_back(hwnd);
        const bool bShow = IsWindowVisible(hwnd) && !IsIconic(hwnd);
        auto it = m_tops.find(hwnd);
        if (it == m_tops.end()) {
            if (!bShow)
                continue;
            auto top = std::make_unique<TopLevel>();
            top->hwnd = hwnd;
            it = m_tops.emplace(hwnd, std::move(top)).first;
        }
        TopLevel& top = *it->second;
        if (bShow) {
            SyncTopLevel(hwnd, top);
            shown.push_back(hwnd);
        } else if (top.bShown) {
            gdk_window_hide(top.window);
            top.bShown = false;
        }
    }
    std::erase_if(m_tops, [&](const auto& entry) {
        return std::find(alive.begin(), alive.end(), entry.first) == alive.end();
    });
    const bool bRaiseModal = m_bRaiseModal;
    if (m_bRaiseModal) {
        // Our active window is the modal one the press wanted.
        m_bRaiseModal = false;
        m_hwndFocused = nullptr;
    }
    // Focusing a window raises it on X (GDK does so when no desktop window
    // manager runs): above its own dropped lists, or above the windows it
    // owns. So the stack is put back after it.
    const bool bFocused = SyncFocus();
    if (shown != m_stack || bRaiseModal || bFocused) {
        m_stack = shown;
        Restack();
    }
}

void CGtkHost::SyncTopLevel(HWND hwnd, TopLevel& top)
{
    const RECT rc = ScreenRect(hwnd);
    if (top.window == nullptr) {
        top.bPopup = !IsCaptioned(hwnd);
        GdkWindowAttr attr{};
        attr.wclass = GDK_INPUT_OUTPUT;
        attr.window_type = top.bPopup ? GDK_WINDOW_TEMP : GDK_WINDOW_TOPLEVEL;
        attr.x = rc.left;
        attr.y = rc.top;
        attr.width = rc.right - rc.left;
        attr.height = rc.bottom - rc.top;
        attr.event_mask = GDK_EXPOSURE_MASK | GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK
            | GDK_POINTER_MOTION_MASK | GDK_SCROLL_MASK | GDK_SMOOTH_SCROLL_MASK | GDK_KEY_PRESS_MASK
            | GDK_KEY_RELEASE_MASK | GDK_ENTER_NOTIFY_MASK | GDK_LEAVE_NOTIFY_MASK | GDK_FOCUS_CHANGE_MASK
            | GDK_STRUCTURE_MASK;
        top.window = gdk_window_new(nullptr, &attr, GDK_WA_X | GDK_WA_Y);
        top.rcAsked = rc;
        // Other programs' drags may come over it (XDND).
        gdk_window_register_dnd(top.window);
        if (!top.bPopup) {
            gdk_window_set_decorations(top.window, static_cast<GdkWMDecoration>(0));
            const auto exStyle = static_cast<DWORD>(GetWindowLong(hwnd, GWL_EXSTYLE));
            const HWND hwndOwner = GetWindow(hwnd, GW_OWNER);
            gdk_window_set_type_hint(top.window,
                                     (exStyle & WS_EX_TOOLWINDOW) ? GDK_WINDOW_TYPE_HINT_UTILITY
                                         : hwndOwner != nullptr   ? GDK_WINDOW_TYPE_HINT_DIALOG
                                                                  : GDK_WINDOW_TYPE_HINT_NORMAL);
            top.im = gtk_im_multicontext_new();
            gtk_im_context_set_client_window(top.im, top.window);
            g_signal_connect(top.im, "commit", G_CALLBACK(&CGtkHost::OnCommit), this);
            g_signal_connect(top.im, "preedit-changed", G_CALLBACK(&CGtkHost::OnPreeditChanged), this);
        } else {
            gdk_window_set_type_hint(top.window, GDK_WINDOW_TYPE_HINT_POPUP_MENU);
            gdk_window_set_accept_focus(top.window, FALSE);
        }
    } else if (!SameRect(rc, top.rcAsked)) {
        gdk_window_move_resize(top.window, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
        top.rcAsked = rc;
    }
    if (!top.bPopup) {
        char text[256] = {};
        GetWindowText(hwnd, text, sizeof text);
        if (top.strTitle != text) {
            top.strTitle = text;
            gdk_window_set_title(top.window, AnsiToUtf8(text).c_str());
        }
        const HWND hwndOwner = GetWindow(hwnd, GW_OWNER);
        // An owner whose GDK window is not made yet (it is lower in the
        // stack, synchronised after this one) is told on the next pass.
        auto owner = m_tops.find(hwndOwner);
        GdkWindow* ownerWindow = owner != m_tops.end() ? owner->second->window : nullptr;
        if (hwndOwner != top.hwndTransientFor && (hwndOwner == nullptr || ownerWindow != nullptr)) {
            top.hwndTransientFor = hwndOwner;
            gdk_window_set_transient_for(top.window, ownerWindow);
        }
        const bool bModal = hwndOwner != nullptr && !IsWindowEnabled(hwndOwner);
        if (bModal != top.bModal) {
            top.bModal = bModal;
            gdk_window_set_modal_hint(top.window, bModal);
        }
    }
    SyncShape(hwnd, top);
    if (!top.bShown) {
        gdk_window_show(top.window);
        top.bShown = true;
    }
}

void CGtkHost::SyncShape(HWND hwnd, TopLevel& top)
{
    std::vector<RECT> rects;
    const bool bShaped = ShapeOf(hwnd, rects);
    if (bShaped == top.bShaped
        && std::equal(rects.begin(), rects.end(), top.shape.begin(), top.shape.end(), SameRect))
        return;
    top.bShaped = bShaped;
    top.shape = rects;
    // Both what shows and what takes the pointer: outside the shape X shows
    // the window below and gives it the pointer. The shape is relative to
    // the window, so it moves with it. Given to the server directly: GDK
    // (gdk_window_shape_combine_region) keeps the whole rectangle it applied
    // once a shape was removed, and ignores a shape given after that.
    Display* display = GDK_WINDOW_XDISPLAY(top.window);
    const ::Window xid = GDK_WINDOW_XID(top.window);
    for (int kind : {ShapeBounding, ShapeInput}) {
        if (!bShaped) {
            // No mask (X11's None, which a source compiled before this one in a unity
            // batch may have undefined): the shape is removed.
            XShapeCombineMask(display, xid, kind, 0, 0, Pixmap{}, ShapeSet);
            continue;
        }
        std::vector<XRectangle> xrects;
        for (const RECT& rc : rects)
            xrects.push_back(XRectangle{static_cast<short>(rc.left), static_cast<short>(rc.top),
                                        static_cast<unsigned short>(rc.right - rc.left),
                                        static_cast<unsigned short>(rc.bottom - rc.top)});
        XShapeCombineRectangles(display, xid, kind, 0, 0, xrects.data(), static_cast<int>(xrects.size()),
                                ShapeSet, Unsorted);
    }
}

void CGtkHost::Restack()
{
    // Bottom first, so the last raised ends on top.
    for (auto it = m_stack.rbegin(); it != m_stack.rend(); ++it) {
        auto top = m_tops.find(*it);
        if (top != m_tops.end() && top->second->bShown)
            gdk_window_raise(top->second->window);
    }
}

bool CGtkHost::SyncFocus()
{
    const HWND hwndActive = GetActiveWindow();
    if (hwndActive == m_hwndFocused)
        return false;
    auto it = m_tops.find(hwndActive);
    if (it == m_tops.end() || !it->second->bShown || it->second->bPopup)
        return false;
    m_hwndFocused = hwndActive;
    // A desktop that refuses to move the focus without recent input still
    // shows that the window wants it.
    if (m_nLastInputTime != 0)
        gdk_window_focus(it->second->window, m_nLastInputTime);
    else
        gdk_window_set_urgency_hint(it->second->window, TRUE);
    gtk_im_context_focus_in(it->second->im);
    return true;
}

void CGtkHost::SyncCaretSpot()
{
    // The input method's candidates go by the caret, in its top-level window.
    HWND hwndTop = nullptr;
    RECT rc{};
    if (!gtkhost::CaretSpot(hwndTop, rc))
        return;
    auto it = m_tops.find(hwndTop);
    if (it == m_tops.end() || it->second->im == nullptr)
        return;
    TopLevel& top = *it->second;
    const GdkRectangle spot{rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top};
    if (spot.x == top.caretSpot.x && spot.y == top.caretSpot.y && spot.width == top.caretSpot.width
        && spot.height == top.caretSpot.height)
        return;
    top.caretSpot = spot;
    gtk_im_context_set_cursor_location(top.im, &spot);
}

void CGtkHost::Present(HWND hwndTopLevel, const RECT& rcChanged)
{
    auto it = m_tops.find(hwndTopLevel);
    if (it == m_tops.end()) {
        if (!IsWindowVisible(hwndTopLevel))
            return;
        auto top = std::make_unique<TopLevel>();
        top->hwnd = hwndTopLevel;
        it = m_tops.emplace(hwndTopLevel, std::move(top)).first;
    }
    TopLevel& top = *it->second;
    RECT rcWindow{};
    GetWindowRect(hwndTopLevel, &rcWindow);
    const cairo_rectangle_int_t rect{rcChanged.left - rcWindow.left, rcChanged.top - rcWindow.top,
                                     rcChanged.right - rcChanged.left, rcChanged.bottom - rcChanged.top};
    if (top.pending == nullptr)
        top.pending = cairo_region_create();
    cairo_region_union_rectangle(top.pending, &rect);
}

void CGtkHost::PaintPresented()
{
    for (auto& [hwnd, top] : m_tops) {
        if (top->pending == nullptr)
            continue;
        if (top->bShown)
            Paint(*top, top->pending);
        cairo_region_destroy(top->pending);
        top->pending = nullptr;
    }
}

void CGtkHost::Paint(TopLevel& top, const void* region)
{
    cairo_surface_t* image = gdi::GetBitmapSurface(TopLevelImageBitmap(top.hwnd));
    if (image == nullptr)
        return;
    // Straight to the X window: GDK's frame would first paint an offscreen
    // copy of the region and then copy that to the window. The surface
    // follows the window's size in device pixels; with a scale factor
    // above 1 Cairo enlarges the image.
    const int scale = gdk_window_get_scale_factor(top.window);
    const int cx = gdk_window_get_width(top.window) * scale;
    const int cy = gdk_window_get_height(top.window) * scale;
    if (top.surface == nullptr) {
        top.surface = cairo_xlib_surface_create(GDK_WINDOW_XDISPLAY(top.window), GDK_WINDOW_XID(top.window),
                                                GDK_VISUAL_XVISUAL(gdk_window_get_visual(top.window)), cx,
                                                cy);
        cairo_surface_set_device_scale(top.surface, scale, scale);
    } else if (cairo_xlib_surface_get_width(top.surface) != cx
               || cairo_xlib_surface_get_height(top.surface) != cy) {
        cairo_xlib_surface_set_size(top.surface, cx, cy);
    }
    cairo_t* cr = cairo_create(top.surface);
    gdk_cairo_region(cr, static_cast<const cairo_region_t*>(region));
    cairo_clip(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, image, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(top.surface);
}

void CGtkHost::ApplyDeferred()
{
    // Collected first: the messages below may create or destroy windows.
    std::vector<std::pair<HWND, RECT>> moves;
    std::vector<HWND> closes;
    for (auto& [hwnd, top] : m_tops) {
        if (top->bMoved)
            moves.emplace_back(hwnd, top->rcReported);
        if (top->bCloseAsked)
            closes.push_back(hwnd);
        top->bMoved = false;
        top->bCloseAsked = false;
    }
    for (const auto& [hwnd, rc] : moves) {
        auto it = m_tops.find(hwnd);
        if (it != m_tops.end())
            it->second->rcAsked = rc;
        SetWindowPos(hwnd, nullptr, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    for (HWND hwnd : closes)
        PostMessage(hwnd, WM_CLOSE, 0, 0);
    ProcessDropEvents();
}

}  // namespace platform

// X11's None ("no resource") is a macro that would spoil our enumerators of
// that name in the sources compiled after this one in a unity batch.
#undef None
