// What the GTK host does for the program as a whole: descriptors watched in
// the context (the single-instance socket), the desktop's font changes, and
// the start report of the start benchmark.
#include <glib-unix.h>

#include <cstdio>
#include <cstdlib>

#include "platform/host/gtk/GtkInternal.h"
#include "platform/user/Messages.h"
#include "platform/user/Window.h"

namespace platform {
namespace {

// WM_SETTINGCHANGE's text goes in posted messages, so it must outlive them.
const char kFontsSection[] = "fonts";

BOOL CALLBACK PostFontsChanged(HWND hwnd, LPARAM /*lParam*/)
{
    PostMessage(hwnd, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(kFontsSection));
    return TRUE;
}

}  // namespace

void CGtkHost::WatchDescriptor(int fd, std::function<void()> onReadable)
{
    UnwatchDescriptor(fd);
    Watch& watch = m_watches[fd];
    watch.onReadable = std::move(onReadable);
    watch.source = g_unix_fd_add(fd, static_cast<GIOCondition>(G_IO_IN | G_IO_HUP | G_IO_ERR),
                                 reinterpret_cast<GUnixFDSourceFunc>(&CGtkHost::OnDescriptorReady), this);
}

void CGtkHost::UnwatchDescriptor(int fd)
{
    auto it = m_watches.find(fd);
    if (it == m_watches.end())
        return;
    if (it->second.source != 0)
        g_source_remove(it->second.source);
    m_watches.erase(it);
}

int CGtkHost::OnDescriptorReady(int fd, unsigned /*condition*/, void* data)
{
    // Inside GTK nothing of the program may run: the call waits for the
    // wait to end.
    auto* host = static_cast<CGtkHost*>(data);
    if (auto it = host->m_watches.find(fd); it != host->m_watches.end())
        it->second.bReady = true;
    host->Wake();
    return G_SOURCE_CONTINUE;
}

void CGtkHost::OnFontsChanged(void* /*object*/, void* /*detail*/, void* data)
{
    EnumWindows(&PostFontsChanged, 0);
    static_cast<CGtkHost*>(data)->Wake();
}

void CGtkHost::ReportStarted()
{
    const char* pszReport = std::getenv("KESTRAV_REPORT_START");
    if (pszReport == nullptr || *pszReport == '\0' || m_bReported)
        return;
    m_bReportArmed = true;
}

void CGtkHost::RunSessionWork()
{
    std::vector<int> ready;
    for (auto& [fd, watch] : m_watches) {
        if (watch.bReady) {
            watch.bReady = false;
            ready.push_back(fd);
        }
    }
    for (int fd : ready) {
        // A call may remove its own watch or another's.
        auto it = m_watches.find(fd);
        if (it == m_watches.end())
            continue;
        std::function<void()> onReadable = it->second.onReadable;
        onReadable();
    }
    if (m_bReportArmed) {
        // The wait that just ended began by drawing what was presented;
        // the server has it once the connection is synced.
        Flush();
        gdk_display_sync(gdk_display_get_default());
        m_bReportArmed = false;
        m_bReported = true;
        std::fputs("started\n", stdout);
        std::fflush(stdout);
        PostQuitMessage(0);
    }
}

}  // namespace platform
