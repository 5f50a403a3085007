// Starting GTK on X11, the host's clock and its wait: one GLib timeout armed
// for the next due timer only wakes the context, which turns until an event
// was queued or the time came; what the X server reported is applied to the
// window manager after GTK returns, where procedures may run.
#include "platform/host/gtk/GtkHost.h"

#include <clocale>
#include <cstdlib>

#include "platform/host/gtk/GtkInternal.h"
#include "platform/user/Mouse.h"
#include "platform/user/Paint.h"

namespace platform {
namespace {

CGtkHost*& Started()
{
    static CGtkHost* s_host = nullptr;
    return s_host;
}

// Turns of GLib's loop one poll may take (each dispatches what is ready).
constexpr int kPollTurns = 16;

gboolean OnTimeout(gpointer data)
{
    *static_cast<bool*>(data) = true;
    return G_SOURCE_REMOVE;
}

}  // namespace

CGtkHost::CGtkHost()
{
    gdk_event_handler_set(&CGtkHost::OnEvent, this, nullptr);
    ReadDesktopMetrics();
    // The desktop's settings and monitors may change while we run.
    GtkSettings* settings = gtk_settings_get_default();
    g_signal_connect(settings, "notify::gtk-double-click-time", G_CALLBACK(&CGtkHost::OnDesktopChanged),
                     this);
    g_signal_connect(settings, "notify::gtk-double-click-distance", G_CALLBACK(&CGtkHost::OnDesktopChanged),
                     this);
    GdkScreen* screen = gdk_screen_get_default();
    g_signal_connect(screen, "monitors-changed", G_CALLBACK(&CGtkHost::OnDesktopChanged), this);
    g_signal_connect(screen, "size-changed", G_CALLBACK(&CGtkHost::OnDesktopChanged), this);
    g_signal_connect(settings, "notify::gtk-fontconfig-timestamp", G_CALLBACK(&CGtkHost::OnFontsChanged),
                     this);
    g_signal_connect(settings, "notify::gtk-font-name", G_CALLBACK(&CGtkHost::OnFontsChanged), this);
}

void CGtkHost::OnDesktopChanged(void* /*object*/, void* /*detail*/, void* data)
{
    static_cast<CGtkHost*>(data)->ReadDesktopMetrics();
}

void CGtkHost::ReadDesktopMetrics()
{
    // The primary monitor in GDK's pixels: with a scale factor above 1 GDK
    // enlarges what we draw, and the window manager keeps its 96 dpi.
    GdkDisplay* display = gdk_display_get_default();
    GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
    if (monitor == nullptr && gdk_display_get_n_monitors(display) > 0)
        monitor = gdk_display_get_monitor(display, 0);
    if (monitor != nullptr) {
        GdkRectangle geometry{};
        gdk_monitor_get_geometry(monitor, &geometry);
        if (geometry.width > 0 && geometry.height > 0) {
            m_metrics.cxScreen = geometry.width;
            m_metrics.cyScreen = geometry.height;
        }
    }
    // GTK's distance is how far each way the second press may be; the
    // window manager's box is centred on the first.
    gint time = 0;
    gint distance = 0;
    g_object_get(gtk_settings_get_default(), "gtk-double-click-time", &time, "gtk-double-click-distance",
                 &distance, nullptr);
    if (time > 0)
        m_metrics.nDoubleClickTime = static_cast<UINT>(time);
    if (distance >= 0) {
        m_metrics.cxDoubleClick = 2 * distance;
        m_metrics.cyDoubleClick = 2 * distance;
    }
}

CGtkHost::~CGtkHost() = default;

CGtkHost* CGtkHost::Start(std::string& error)
{
    if (Started() != nullptr)
        return Started();
    // The program places its popups and moves the pointer itself, which a
    // native Wayland session forbids: X11, or XWayland under Wayland.
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') {
        error = "no X display: DISPLAY is not set";
        return nullptr;
    }
    gdk_set_allowed_backends("x11");
    // Numbers are formatted in the C locale whatever the desktop's language:
    // only the character type (for input methods) follows the environment.
    gtk_disable_setlocale();
    std::setlocale(LC_CTYPE, "");
    if (!gtk_init_check(nullptr, nullptr)) {
        error = std::string("cannot open the X display named by DISPLAY (\"") + display + "\")";
        return nullptr;
    }
    Started() = new CGtkHost;
    SetHost(Started());
    return Started();
}

CGtkHost* CGtkHost::Get()
{
    return Started();
}

DWORD CGtkHost::GetTime()
{
    return static_cast<DWORD>(g_get_monotonic_time() / 1000);
}

void CGtkHost::Wait(const WaitContext& context)
{
    Flush();
    // One write sends all of it before the context sleeps or the loop runs on.
    gdk_display_flush(gdk_display_get_default());
    if (m_bReportArmed) {
        RunSessionWork();
        return;
    }
    bool bTimedOut = false;
    guint timeout = 0;
    if (context.bHasTimer) {
        const auto delta = static_cast<int32_t>(context.nDueTime - GetTime());
        if (delta <= 0)
            return;
        timeout = g_timeout_add(static_cast<guint>(delta), OnTimeout, &bTimedOut);
    }
    m_bWake = false;
    while (!m_bWake && !bTimedOut)
        g_main_context_iteration(nullptr, TRUE);
    if (timeout != 0 && !bTimedOut)
        g_source_remove(timeout);
    ApplyDeferred();
    RunSessionWork();
    if (m_failure) {
        std::exception_ptr failure = m_failure;
        m_failure = nullptr;
        std::rethrow_exception(failure);
    }
}

void CGtkHost::PollInput()
{
    PresentChanges();
    Flush();
    gdk_display_flush(gdk_display_get_default());
    if (m_bReportArmed)
        return;
    // Only what has come already; a bounded number of turns, so that a
    // flood of events cannot hold the timer back either.
    for (int n = 0; n < kPollTurns && g_main_context_iteration(nullptr, FALSE); ++n) {}
    ApplyDeferred();
    if (m_failure) {
        std::exception_ptr failure = m_failure;
        m_failure = nullptr;
        std::rethrow_exception(failure);
    }
}

void CGtkHost::Flush()
{
    SyncTopLevels();
    SyncPointerGrab();
    SyncCursor();
    SyncCaretSpot();
    PaintPresented();
}

bool CGtkHost::MovePointer(const POINT& pt)
{
    GdkDisplay* display = gdk_display_get_default();
    GdkSeat* seat = gdk_display_get_default_seat(display);
    GdkDevice* pointer = seat != nullptr ? gdk_seat_get_pointer(seat) : nullptr;
    if (pointer == nullptr)
        return false;
    // The warp is a request like any other: only once the server has
    // handled it does the position read back tell whether it moved the
    // pointer (a Wayland compositor behind XWayland, or a confined pointer,
    // may leave it where it was).
    gdk_device_warp(pointer, gdk_display_get_default_screen(display), pt.x, pt.y);
    gdk_display_sync(display);
    gint x = 0;
    gint y = 0;
    gdk_device_get_position(pointer, nullptr, &x, &y);
    return x == pt.x && y == pt.y;
}

gtkhost::CDesktopSound& CGtkHost::Sound()
{
    if (m_sound == nullptr)
        m_sound = std::make_unique<gtkhost::CDesktopSound>(
            gtkhost::MakeCanberraOutput(), [] { gdk_display_beep(gdk_display_get_default()); });
    return *m_sound;
}

void CGtkHost::Beep(UINT type)
{
    Sound().Beep(type);
}

void CGtkHost::PlayWave(const BYTE* pData, size_t nSize)
{
    Sound().PlayWave(pData, nSize);
}

void CGtkHost::NoteFailure()
{
    if (!m_failure)
        m_failure = std::current_exception();
    m_bWake = true;
}

}  // namespace platform
