// A small desktop program for the tests: a window titled "file list source"
// at a given place of the screen, whose whole area starts a drag of the files
// named on its command line, offered as a file list (text/uri-list) and, as
// file managers offer them too, as the text of their paths. It writes
// "drag ended" when a drag from it has ended, dropped or not.
// Usage: drag_file_list X Y FILE...
#include <gtk/gtk.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::vector<std::string> g_paths;

enum Target : guint { kUriList, kText };

void OnDragDataGet(GtkWidget*, GdkDragContext*, GtkSelectionData* data, guint info, guint, gpointer)
{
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

void OnDragEnd(GtkWidget*, GdkDragContext*, gpointer)
{
    std::fputs("drag ended\n", stdout);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    gtk_init(&argc, &argv);
    if (argc < 4)
        return 2;
    for (int i = 3; i < argc; ++i) {
        gchar* absolute = g_canonicalize_filename(argv[i], nullptr);
        g_paths.emplace_back(absolute);
        g_free(absolute);
    }
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), "file list source");
    gtk_window_set_default_size(GTK_WINDOW(window), 160, 120);
    gtk_window_move(GTK_WINDOW(window), std::atoi(argv[1]), std::atoi(argv[2]));
    GtkWidget* area = gtk_event_box_new();
    gtk_container_add(GTK_CONTAINER(window), area);
    GtkTargetEntry targets[] = {{const_cast<gchar*>("text/uri-list"), 0, kUriList},
                                {const_cast<gchar*>("text/plain;charset=utf-8"), 0, kText},
                                {const_cast<gchar*>("UTF8_STRING"), 0, kText}};
    gtk_drag_source_set(area, GDK_BUTTON1_MASK, targets, G_N_ELEMENTS(targets), GDK_ACTION_COPY);
    g_signal_connect(area, "drag-data-get", G_CALLBACK(OnDragDataGet), nullptr);
    g_signal_connect(area, "drag-end", G_CALLBACK(OnDragEnd), nullptr);
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
    gtk_widget_show_all(window);
    gtk_main();
    return 0;
}
