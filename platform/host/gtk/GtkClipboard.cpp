// The GTK host's clipboard: our CF_TEXT (in the code page of its CF_LOCALE)
// offered on the CLIPBOARD selection as UTF-8 text targets, converted when a
// program asks; another program's text brought into the process's clipboard
// before it is read, waiting at most 2 s while the context turns (input stays
// queued) and kept until the selection changes hands. PRIMARY is not used.
#include <chrono>
#include <cstdlib>
#include <cstring>

#include "platform/base/CodePage.h"
#include "platform/base/GlobalMemory.h"
#include "platform/host/gtk/DesktopText.h"
#include "platform/host/gtk/GtkInternal.h"
#include "platform/ole/Clipboard.h"

namespace platform {
namespace {

// How long another program may take to send its clipboard's text.
constexpr guint kReadTimeoutMs = 2000;

gboolean OnReadTimeout(gpointer data)
{
    *static_cast<bool*>(data) = true;
    return G_SOURCE_REMOVE;
}

GtkClipboard* DesktopClipboard()
{
    return gtk_clipboard_get_for_display(gdk_display_get_default(), GDK_SELECTION_CLIPBOARD);
}

// Our text as the desktop wants it: the block up to its first zero.
std::string OurText()
{
    HANDLE hText = PeekClipboardData(CF_TEXT);
    if (hText == nullptr)
        return {};
    const size_t cb = GlobalSize(hText);
    const auto* bytes = static_cast<const char*>(GlobalLock(hText));
    if (bytes == nullptr)
        return {};
    const std::string text(bytes, strnlen(bytes, cb));
    GlobalUnlock(hText);
    UINT codePage = GetACP();
    HANDLE hLocale = PeekClipboardData(CF_LOCALE);
    if (hLocale != nullptr && GlobalSize(hLocale) >= 4) {
        LCID lcid = 0;
        std::memcpy(&lcid, GlobalLock(hLocale), 4);
        GlobalUnlock(hLocale);
        codePage = gtkhost::CodePageOfLocale(lcid);
    }
    return gtkhost::TextToDesktop(text, codePage);
}

HANDLE Block(const void* bytes, size_t cb)
{
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, cb);
    if (h == nullptr)
        return nullptr;
    std::memcpy(GlobalLock(h), bytes, cb);
    GlobalUnlock(h);
    return h;
}

// A read of another program's text, shared with its callback, which may come
// after the wait gave up.
struct TextRequest {
    bool bDone = false;
    bool bHasText = false;
    std::string utf8;
};

void OnText(GtkClipboard*, const gchar* text, gpointer data)
{
    auto* request = static_cast<std::shared_ptr<TextRequest>*>(data);
    (*request)->bDone = true;
    if (text != nullptr) {
        (*request)->bHasText = true;
        (*request)->utf8 = text;
    }
    delete request;
}

void StoreAtExit()
{
    if (CGtkHost* host = CGtkHost::Get())
        host->StoreClipboard();
}

}  // namespace

void CGtkHost::ClipboardChanged()
{
    if (PeekClipboardData(CF_TEXT) == nullptr)
        return;  // FIXME(issue 48): other formats join the table with their first callers
    GtkTargetList* list = gtk_target_list_new(nullptr, 0);
    gtk_target_list_add(list, gdk_atom_intern_static_string("text/plain;charset=utf-8"), 0, 0);
    gtk_target_list_add_text_targets(list, 0);
    gint count = 0;
    GtkTargetEntry* targets = gtk_target_table_new_from_list(list, &count);
    GtkClipboard* clipboard = DesktopClipboard();
    const bool bTaken = gtk_clipboard_set_with_data(
        clipboard, targets, static_cast<guint>(count),
        reinterpret_cast<GtkClipboardGetFunc>(&CGtkHost::OnClipboardGet),
        reinterpret_cast<GtkClipboardClearFunc>(&CGtkHost::OnClipboardClear), this);
    gtk_target_table_free(targets, count);
    gtk_target_list_unref(list);
    // After the call: it clears what we offered before.
    m_bClipboardOwned = bTaken;
    if (bTaken) {
        gtk_clipboard_set_can_store(clipboard, nullptr, 0);
        static bool s_bAtExit = (std::atexit(StoreAtExit), true);
        (void)s_bAtExit;
    }
}

void CGtkHost::ClipboardNeeded()
{
    if (m_bClipboardOwned || m_bClipboardFetched)
        return;
    static bool s_bWatching = false;
    if (!s_bWatching) {
        s_bWatching = true;
        g_signal_connect(DesktopClipboard(), "owner-change", G_CALLBACK(&CGtkHost::OnClipboardOwnerChange),
                         this);
    }
    auto request = std::make_shared<TextRequest>();
    gtk_clipboard_request_text(DesktopClipboard(), OnText, new std::shared_ptr<TextRequest>(request));
    bool bTimedOut = false;
    const guint timeout = g_timeout_add(kReadTimeoutMs, OnReadTimeout, &bTimedOut);
    while (!request->bDone && !bTimedOut)
        g_main_context_iteration(nullptr, TRUE);
    if (!bTimedOut)
        g_source_remove(timeout);
    // Without notice of owner changes, every read asks again.
    m_bClipboardFetched = request->bDone
        && gdk_display_supports_selection_notification(gdk_display_get_default());
    std::vector<std::pair<UINT, HANDLE>> data;
    if (request->bHasText) {
        const gtkhost::IncomingText incoming = gtkhost::TextFromDesktop(request->utf8);
        data.emplace_back(CF_TEXT, Block(incoming.text.c_str(), incoming.text.size() + 1));
        if (incoming.lcid != 0)
            data.emplace_back(CF_LOCALE, Block(&incoming.lcid, 4));
    }
    // A timeout reads as no data.
    SetClipboardFromDesktop(data);
}

void CGtkHost::StoreClipboard()
{
    if (m_bClipboardOwned)
        gtk_clipboard_store(DesktopClipboard());
}

void CGtkHost::OnClipboardGet(void* /*clipboard*/, void* selection, unsigned /*info*/, void* data)
{
    auto* host = static_cast<CGtkHost*>(data);
    try {
        const std::string text = OurText();
        gtk_selection_data_set_text(static_cast<GtkSelectionData*>(selection), text.c_str(),
                                    static_cast<gint>(text.size()));
    } catch (...) {
        host->NoteFailure();
    }
}

void CGtkHost::OnClipboardClear(void* /*clipboard*/, void* data)
{
    static_cast<CGtkHost*>(data)->m_bClipboardOwned = false;
}

void CGtkHost::OnClipboardOwnerChange(void* /*clipboard*/, void* /*event*/, void* data)
{
    static_cast<CGtkHost*>(data)->m_bClipboardFetched = false;
}

}  // namespace platform
