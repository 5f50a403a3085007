// The XDND tests' peer process (see XdndPeer.h): started through a disabled
// test that only a peer's command line runs, with its role in the
// environment.
#include "tests/platform/host/gtk/XdndPeer.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <unistd.h>

#include "platform/base/GlobalMemory.h"
#include "platform/host/gtk/GtkHost.h"
#include "platform/mfc/Wnd.h"
#include "platform/ole/Clipboard.h"
#include "platform/ole/DragDrop.h"
#include "platform/ole/OleDataSource.h"
#include "platform/user/ModalLoop.h"
#include "platform/user/Paint.h"
#include "platform/user/Window.h"

namespace gtktest {
namespace {

constexpr const char* kRoleVariable = "KESTRAV_XDND_PEER";
constexpr const char* kPeerClass = "XdndPeerWindow";
// A peer that nothing ends goes by itself.
constexpr DWORD kPeerLifetime = 30000;

void Say(const std::string& line)
{
    std::printf("xdnd: %s\n", line.c_str());
    std::fflush(stdout);
}

std::string Hex(DWORD n)
{
    char text[16];
    std::snprintf(text, sizeof text, "%x", static_cast<unsigned>(n));
    return text;
}

bool s_bFinished = false;

// Runs our loop until the role is played out or its time is up.
void RunUntilFinished()
{
    const DWORD start = GetTickCount();
    MSG msg;
    while (!s_bFinished && GetTickCount() - start < kPeerLifetime) {
        if (!PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            platform::WaitForMessage();
            continue;
        }
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

// A target that answers by the keys and says what it was told.
class CPeerTarget : public IDropTarget {
public:
    explicit CPeerTarget(DWORD answer)
        : m_answer(answer)
    {
    }
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        if (riid == IID_IUnknown || riid == IID_IDropTarget) {
            *ppv = static_cast<IDropTarget*>(this);
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return 2; }
    ULONG Release() override { return 1; }
    HRESULT DragEnter(IDataObject*, DWORD keys, POINTL, DWORD* pEffect) override
    {
        return Answer("enter", keys, pEffect);
    }
    HRESULT DragOver(DWORD keys, POINTL, DWORD* pEffect) override { return Answer("over", keys, pEffect); }
    HRESULT DragLeave() override
    {
        Say("leave");
        s_bFinished = true;
        return S_OK;
    }
    HRESULT Drop(IDataObject* pData, DWORD keys, POINTL, DWORD* pEffect) override
    {
        const DWORD effect = Effect(keys, *pEffect);
        FORMATETC fe{static_cast<CLIPFORMAT>(RegisterClipboardFormat(kXdndFormat)), nullptr, DVASPECT_CONTENT,
                     -1, TYMED_HGLOBAL};
        STGMEDIUM medium{};
        std::string bytes = "absent";
        if (pData->GetData(&fe, &medium) == S_OK) {
            bytes.assign(static_cast<const char*>(GlobalLock(medium.hGlobal)), GlobalSize(medium.hGlobal));
            GlobalUnlock(medium.hGlobal);
            ReleaseStgMedium(&medium);
        }
        // Text travels through the desktop's UTF-8 and back into the code page.
        FORMATETC feText{CF_TEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
        std::string text = "absent";
        if (pData->GetData(&feText, &medium) == S_OK) {
            text = static_cast<const char*>(GlobalLock(medium.hGlobal));
            GlobalUnlock(medium.hGlobal);
            ReleaseStgMedium(&medium);
        }
        Say("drop effect=" + Hex(effect) + " allowed=" + Hex(*pEffect)
            + " data=" + (bytes == XdndPayload() ? "intact" : "wrong") + " text=" + text);
        *pEffect = effect;
        s_bFinished = true;
        return S_OK;
    }

private:
    DWORD Effect(DWORD keys, DWORD allowed) const
    {
        DWORD effect = m_answer;
        if (keys & MK_CONTROL)
            effect = DROPEFFECT_COPY;
        else if (keys & MK_SHIFT)
            effect = DROPEFFECT_MOVE;
        return effect & allowed;
    }
    HRESULT Answer(const char* what, DWORD keys, DWORD* pEffect)
    {
        const DWORD allowed = *pEffect;
        *pEffect = Effect(keys, allowed);
        Say(std::string(what) + " keys=" + Hex(keys) + " effect=" + Hex(*pEffect)
            + " allowed=" + Hex(allowed));
        return S_OK;
    }

    DWORD m_answer;
};

HGLOBAL PayloadBlock()
{
    const std::string bytes = XdndPayload();
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    std::memcpy(GlobalLock(h), bytes.data(), bytes.size());
    GlobalUnlock(h);
    return h;
}

DWORD s_dwAllowed = 0;

LRESULT CALLBACK SourceProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_LBUTTONDOWN && !s_bFinished) {
        COleDataSource source;
        source.CacheGlobalData(static_cast<CLIPFORMAT>(RegisterClipboardFormat(kXdndFormat)), PayloadBlock());
        Say("dragging");
        const DROPEFFECT effect = source.DoDragDrop(s_dwAllowed);
        Say("done effect=" + Hex(effect));
        s_bFinished = true;
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

HWND MakeWindow(WNDPROC proc)
{
    WNDCLASS wc{};
    wc.lpfnWndProc = proc;
    wc.lpszClassName = kPeerClass;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
    RegisterClass(&wc);
    return CreateWindowEx(0, kPeerClass, "Peer", WS_POPUP | WS_VISIBLE, kPeerRect.left, kPeerRect.top,
                          kPeerRect.right - kPeerRect.left, kPeerRect.bottom - kPeerRect.top, nullptr,
                          nullptr, nullptr, nullptr);
}

// Says ready once the window is on the server, to be seen under the pointer.
void ShowAndSayReady(platform::CGtkHost* host)
{
    platform::PresentChanges();
    host->Flush();
    gdk_display_sync(gdk_display_get_default());
    Say("ready");
}

// The file-list source: plain GTK, as another program on the desktop.
void PlayFiles(const std::vector<std::string>& uris)
{
    if (!gtk_init_check(nullptr, nullptr)) {
        Say("no display");
        return;
    }
    GtkWidget* window = gtk_window_new(GTK_WINDOW_POPUP);
    gtk_window_move(GTK_WINDOW(window), kPeerRect.left, kPeerRect.top);
    gtk_window_set_default_size(GTK_WINDOW(window), kPeerRect.right - kPeerRect.left,
                                kPeerRect.bottom - kPeerRect.top);
    GtkTargetEntry entry{const_cast<gchar*>("text/uri-list"), 0, 0};
    gtk_drag_source_set(window, GDK_BUTTON1_MASK, &entry, 1, GDK_ACTION_COPY);
    static std::vector<std::string> s_uris;
    s_uris = uris;
    g_signal_connect(window, "drag-data-get",
                     G_CALLBACK(+[](GtkWidget*, GdkDragContext*, GtkSelectionData* data, guint, guint) {
                         std::vector<gchar*> list;
                         for (std::string& uri : s_uris)
                             list.push_back(uri.data());
                         list.push_back(nullptr);
                         gtk_selection_data_set_uris(data, list.data());
                     }),
                     nullptr);
    g_signal_connect(window, "drag-begin", G_CALLBACK(+[](GtkWidget*, GdkDragContext* context) {
                         Say("begin");
                         g_signal_connect(context, "action-changed",
                                          G_CALLBACK(+[](GdkDragContext*, GdkDragAction action) {
                                              Say("action " + Hex(action));
                                          }),
                                          nullptr);
                     }),
                     nullptr);
    g_signal_connect(window, "drag-end", G_CALLBACK(+[](GtkWidget*, GdkDragContext* context) {
                         Say(std::string("end ") + (gdk_drag_drop_succeeded(context) ? "dropped" : "failed")
                             + " action=" + Hex(gdk_drag_context_get_selected_action(context)));
                         s_bFinished = true;
                     }),
                     nullptr);
    g_signal_connect(window, "map-event", G_CALLBACK(+[](GtkWidget*, GdkEvent*) {
                         gdk_display_sync(gdk_display_get_default());
                         Say("ready");
                         return FALSE;
                     }),
                     nullptr);
    gtk_widget_show(window);
    const gint64 end = g_get_monotonic_time() + gint64(kPeerLifetime) * 1000;
    while (!s_bFinished && g_get_monotonic_time() < end)
        g_main_context_iteration(nullptr, TRUE);
    // The drag has ended once the other side read what was dropped and said
    // so; what we last sent is on the server before the peer ends.
    gdk_display_sync(gdk_display_get_default());
}

}  // namespace

std::string XdndPayload()
{
    std::string bytes = "private bytes of the drag";
    bytes += '\0';
    bytes += "\x01\x02\xff after a zero";
    return bytes;
}

void StartXdndPeer(testenv::CChildProcess& peer, const std::string& role)
{
    char self[4096] = {};
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    ASSERT_GT(n, 0);
    setenv(kRoleVariable, role.c_str(), 1);
    // The peer ends without the sanitizer's search for leaks: every drag's
    // test waits for its end, and the code it runs is this program's, which
    // is searched as this program ends.
    const char* pszSanitizer = std::getenv("ASAN_OPTIONS");
    const std::string sanitizer = pszSanitizer != nullptr ? pszSanitizer : "";
    setenv("ASAN_OPTIONS", (sanitizer.empty() ? "" : sanitizer + ":").append("detect_leaks=0").c_str(), 1);
    std::string error;
    const bool bStarted = peer.Start(
        {self, "--gtest_filter=GtkXdndPeer.DISABLED_Play", "--gtest_also_run_disabled_tests"}, error);
    unsetenv(kRoleVariable);
    if (pszSanitizer != nullptr)
        setenv("ASAN_OPTIONS", sanitizer.c_str(), 1);
    else
        unsetenv("ASAN_OPTIONS");
    ASSERT_TRUE(bStarted) << error;
}

std::vector<std::string> XdndLines(testenv::CChildProcess& peer)
{
    peer.Poll();
    std::vector<std::string> lines;
    std::istringstream in(peer.Output());
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("xdnd: ", 0) == 0)
            lines.push_back(line.substr(6));
    }
    return lines;
}

bool HasXdndLine(testenv::CChildProcess& peer, const std::string& prefix, std::string* pLine)
{
    for (const std::string& line : XdndLines(peer)) {
        if (line.rfind(prefix, 0) == 0) {
            if (pLine != nullptr)
                *pLine = line;
            return true;
        }
    }
    return false;
}

}  // namespace gtktest

using namespace gtktest;

// Runs only in a peer started by StartXdndPeer.
TEST(GtkXdndPeer, DISABLED_Play)
{
    const char* role = std::getenv(kRoleVariable);
    if (role == nullptr)
        GTEST_SKIP() << "only a peer of the XDND tests plays";
    std::istringstream in(role);
    std::string kind;
    in >> kind;
    if (kind == "files") {
        std::vector<std::string> uris;
        for (std::string uri; in >> uri;)
            uris.push_back(uri);
        PlayFiles(uris);
        return;
    }
    std::string error;
    platform::CGtkHost* host = platform::CGtkHost::Start(error);
    ASSERT_NE(host, nullptr) << error;
    // Registered at the start, as a program does: a drag lists only the
    // formats this process knows by name.
    RegisterClipboardFormat(kXdndFormat);
    DWORD value = 0;
    in >> std::hex >> value;
    if (kind == "target") {
        CPeerTarget target(value);
        HWND hwnd = MakeWindow(DefWindowProc);
        ASSERT_EQ(RegisterDragDrop(hwnd, &target), S_OK);
        ShowAndSayReady(host);
        RunUntilFinished();
        RevokeDragDrop(hwnd);
        DestroyWindow(hwnd);
    } else if (kind == "source") {
        s_dwAllowed = value;
        HWND hwnd = MakeWindow(SourceProc);
        ShowAndSayReady(host);
        RunUntilFinished();
        DestroyWindow(hwnd);
    }
    // The drag is over for both sides (a source's DoDragDrop returns, a
    // target is done, once the other side has read what was dropped); what
    // we last sent, a target's finish among it, is on the server before the
    // peer ends.
    host->Flush();
    gdk_display_sync(gdk_display_get_default());
}
