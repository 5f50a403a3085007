// A small desktop program for the tests: a window titled "drag source", of
// 160 x 120 pixels at a given place of the screen, whose whole area starts a
// drag of what its command line names: files, offered as a file list
// (text/uri-list) and, as file managers offer them too, as the text of their
// paths; or a file's bytes under one target. It writes "drag began" as its
// drag starts, "drag failed" when a drag from it was not taken and "drag
// ended" when it has ended, dropped or not; and, as it reads them from the
// server, "moved X Y" for each move of the pointer and "answered" for each
// answer of a drop target to a move of its drag.
// Usage: drag_source X Y files FILE...
//        drag_source X Y data TARGET FILE
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<std::string> g_paths;
std::string g_bytes;

enum Target : guint { kUriList, kText, kData };

void OnDragDataGet(GtkWidget*, GdkDragContext*, GtkSelectionData* data, guint info, guint, gpointer)
{
    if (info == kData) {
        gtk_selection_data_set(data, gtk_selection_data_get_target(data), 8,
                               reinterpret_cast<const guchar*>(g_bytes.data()),
                               static_cast<gint>(g_bytes.size()));
        return;
    }
    if (info == kUriList) {
        std::vector<gchar*> uris;
        for (const std::string& path : g_paths)
            uris.push_back(g_filename_to_uri(path.c_str(), nullptr, nullptr));
        uris.push_back(nullptr);
        gtk_selection_data_set_uris(data, uris.data());
        for (gchar* uri : uris)
            g_free(uri);
        return;
    }
    std::string text;
    for (const std::string& path : g_paths)
        text += path + "\n";
    gtk_selection_data_set_text(data, text.c_str(), static_cast<gint>(text.size()));
}

gboolean OnDragFailed(GtkWidget*, GdkDragContext*, GtkDragResult, gpointer)
{
    std::fputs("drag failed\n", stdout);
    std::fflush(stdout);
    return FALSE;
}

void OnDragBegin(GtkWidget*, GdkDragContext*, gpointer)
{
    std::fputs("drag began\n", stdout);
    std::fflush(stdout);
}

void OnDragEnd(GtkWidget*, GdkDragContext*, gpointer)
{
    std::fputs("drag ended\n", stdout);
    std::fflush(stdout);
}

int g_nInputOpcode = -1;  // the XInput extension's, whose events GDK reads the pointer from

// Sees the server's events before GDK handles them: once a drag runs, GDK
// keeps its moves and the targets' answers to itself. GDK sends a target
// one move at a time and drops the moves that come while it waits for the
// answer, so a test learns from these lines when its next move is sent.
// GDK has fetched an XInput event's data before the filters run.
GdkFilterReturn OnServerEvent(GdkXEvent* xevent, GdkEvent*, gpointer)
{
    const auto* event = static_cast<const XEvent*>(xevent);
    if (event->type == GenericEvent && event->xcookie.extension == g_nInputOpcode
        && event->xcookie.evtype == XI_Motion && event->xcookie.data != nullptr) {
        const auto* motion = static_cast<const XIDeviceEvent*>(event->xcookie.data);
        std::printf("moved %d %d\n", static_cast<int>(motion->root_x), static_cast<int>(motion->root_y));
        std::fflush(stdout);
    } else if (event->type == ClientMessage
               && event->xclient.message_type
                   == gdk_x11_get_xatom_by_name_for_display(gdk_display_get_default(), "XdndStatus")) {
        std::fputs("answered\n", stdout);
        std::fflush(stdout);
    }
    return GDK_FILTER_CONTINUE;
}

}  // namespace

int main(int argc, char** argv)
{
    // The filter goes first, before the one GDK adds as it opens the display
    // and which takes the drag's messages.
    gdk_window_add_filter(nullptr, OnServerEvent, nullptr);
    gtk_init(&argc, &argv);
    int nEvent = 0;
    int nError = 0;
    XQueryExtension(GDK_DISPLAY_XDISPLAY(gdk_display_get_default()), "XInputExtension", &g_nInputOpcode,
                    &nEvent, &nError);
    if (argc < 5)
        return 2;
    const bool bData = std::strcmp(argv[3], "data") == 0;
    if (bData ? argc != 6 : std::strcmp(argv[3], "files") != 0)
        return 2;
    std::vector<GtkTargetEntry> targets;
    if (bData) {
        gchar* contents = nullptr;
        gsize length = 0;
        if (!g_file_get_contents(argv[5], &contents, &length, nullptr))
            return 2;
        g_bytes.assign(contents, length);
        g_free(contents);
        targets.push_back({argv[4], 0, kData});
    } else {
        for (int i = 4; i < argc; ++i) {
            gchar* absolute = g_canonicalize_filename(argv[i], nullptr);
            g_paths.emplace_back(absolute);
            g_free(absolute);
        }
        targets.push_back({const_cast<gchar*>("text/uri-list"), 0, kUriList});
        targets.push_back({const_cast<gchar*>("text/plain;charset=utf-8"), 0, kText});
        targets.push_back({const_cast<gchar*>("UTF8_STRING"), 0, kText});
    }
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), "drag source");
    gtk_window_set_default_size(GTK_WINDOW(window), 160, 120);
    gtk_window_move(GTK_WINDOW(window), std::atoi(argv[1]), std::atoi(argv[2]));
    GtkWidget* area = gtk_event_box_new();
    gtk_container_add(GTK_CONTAINER(window), area);
    gtk_drag_source_set(area, GDK_BUTTON1_MASK, targets.data(), static_cast<gint>(targets.size()),
                        GDK_ACTION_COPY);
    g_signal_connect(area, "drag-begin", G_CALLBACK(OnDragBegin), nullptr);
    g_signal_connect(area, "drag-data-get", G_CALLBACK(OnDragDataGet), nullptr);
    g_signal_connect(area, "drag-failed", G_CALLBACK(OnDragFailed), nullptr);
    g_signal_connect(area, "drag-end", G_CALLBACK(OnDragEnd), nullptr);
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
    gtk_widget_show_all(window);
    gtk_main();
    return 0;
}
