// The GTK host's clipboard on the CLIPBOARD selection (PRIMARY is not used).
// Ours: the formats we hold offered under the targets of the format table
// through GTK, each converted when a program asks; the requests for data
// formats are answered through the clipboard's own X connection, in large
// pieces. Another program's: its target list read when our clipboard is
// about to be read, the formats it gives listed, and each format's target
// fetched when that format is first read, through that connection too. A
// wait ends when the other program stays silent for 2 s (30 s in all) and
// turns the context meanwhile (input stays queued).
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <set>

#include <gdk/gdkx.h>

#include "platform/base/CodePage.h"
#include "platform/base/GlobalMemory.h"
#include "platform/host/gtk/DesktopData.h"
#include "platform/host/gtk/DesktopText.h"
#include "platform/host/gtk/GtkInternal.h"
#include "platform/ole/Clipboard.h"

namespace platform {
namespace {

// How long another program may stay silent while it answers a request, and
// how long the whole answer may take.
constexpr guint kSilenceMs = 2000;
constexpr guint kAnswerMs = 30000;

struct WaitState {
    std::function<unsigned()> traffic;
    unsigned nSeen = 0;
    guint nTicks = 0;
    bool bTimedOut = false;
};

gboolean OnSilence(gpointer data)
{
    auto* wait = static_cast<WaitState*>(data);
    const unsigned nTraffic = wait->traffic();
    if (nTraffic != wait->nSeen && ++wait->nTicks < kAnswerMs / kSilenceMs) {
        wait->nSeen = nTraffic;
        return G_SOURCE_CONTINUE;
    }
    wait->bTimedOut = true;
    return G_SOURCE_REMOVE;
}

GtkClipboard* DesktopClipboard()
{
    return gtk_clipboard_get_for_display(gdk_display_get_default(), GDK_SELECTION_CLIPBOARD);
}

void StoreAtExit()
{
    if (CGtkHost* host = CGtkHost::Get())
        host->StoreClipboard();
}

// CF_UNICODETEXT as UTF-8 with LF line ends; false when there is none.
bool UnicodeTextOf(const std::function<HANDLE(UINT)>& get, std::string& lf)
{
    HANDLE hUnicode = get(CF_UNICODETEXT);
    if (hUnicode == nullptr)
        return false;
    const size_t units = GlobalSize(hUnicode) / 2;
    const auto* p = static_cast<const char*>(GlobalLock(hUnicode));
    if (p == nullptr)
        return false;
    std::u16string text(units, u'\0');
    std::memcpy(text.data(), p, units * 2);
    GlobalUnlock(hUnicode);
    text.resize(std::char_traits<char16_t>::length(text.c_str()));
    const std::string utf8 = Utf16ToUtf8(text);
    lf.clear();
    for (size_t i = 0; i < utf8.size(); ++i) {
        if (!(utf8[i] == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n'))
            lf += utf8[i];
    }
    return true;
}

}  // namespace

std::string DesktopTextOf(const std::function<HANDLE(UINT)>& get)
{
    // The wide text first: a program sets it beside the 8-bit text when one
    // code page cannot hold every character, and the 8-bit text then has
    // some of them wrong.
    std::string lf;
    if (UnicodeTextOf(get, lf))
        return lf;
    HANDLE hText = get(CF_TEXT);
    if (hText == nullptr)
        return {};
    const size_t cb = GlobalSize(hText);
    const auto* bytes = static_cast<const char*>(GlobalLock(hText));
    if (bytes == nullptr)
        return {};
    const std::string text(bytes, strnlen(bytes, cb));
    GlobalUnlock(hText);
    UINT codePage = GetACP();
    HANDLE hLocale = get(CF_LOCALE);
    if (hLocale != nullptr && GlobalSize(hLocale) == 4) {
        LCID lcid = 0;
        std::memcpy(&lcid, GlobalLock(hLocale), 4);
        GlobalUnlock(hLocale);
        codePage = gtkhost::CodePageOfLocale(lcid);
    }
    return gtkhost::TextToDesktop(text, codePage);
}

std::string AtomName(GdkAtom atom)
{
    gchar* name = gdk_atom_name(atom);
    std::string text = name != nullptr ? name : "";
    g_free(name);
    return text;
}

GtkTargetList* DesktopTargetList(const std::vector<UINT>& formats, bool* pbAny)
{
    const bool bHasDib = std::find(formats.begin(), formats.end(), CF_DIB) != formats.end();
    GtkTargetList* list = gtk_target_list_new(nullptr, 0);
    std::set<std::string> offered;
    for (const UINT format : formats) {
        if (format == CF_TEXT || format == CF_UNICODETEXT) {
            if (offered.insert(gtkhost::kUtf8Text).second) {
                gtk_target_list_add(list, gdk_atom_intern_static_string(gtkhost::kUtf8Text), 0,
                                    kTextTargetInfo);
                gtk_target_list_add_text_targets(list, kTextTargetInfo);
            }
            continue;
        }
        for (const std::string& target : gtkhost::TargetsOfFormat(format, bHasDib)) {
            if (offered.insert(target).second)
                gtk_target_list_add(list, gdk_atom_intern(target.c_str(), FALSE), 0, format);
        }
    }
    if (pbAny != nullptr)
        *pbAny = !offered.empty();
    return list;
}

void CGtkHost::ClipboardChanged()
{
    const std::vector<UINT> formats = ClipboardFormatList();
    const bool bHasDib = std::find(formats.begin(), formats.end(), CF_DIB) != formats.end();
    GtkTargetList* list = DesktopTargetList(formats);
    // The data formats' targets, answered by us in large pieces.
    m_answered.clear();
    GdkDisplay* display = gdk_display_get_default();
    if (Selection() != nullptr) {
        for (const UINT format : formats) {
            if (format == CF_TEXT || format == CF_UNICODETEXT)
                continue;
            for (const std::string& target : gtkhost::TargetsOfFormat(format, bHasDib))
                m_answered.emplace(gdk_x11_get_xatom_by_name_for_display(display, target.c_str()), format);
        }
    }
    gint count = 0;
    GtkTargetEntry* targets = gtk_target_table_new_from_list(list, &count);
    gtk_target_list_unref(list);
    GtkClipboard* clipboard = DesktopClipboard();
    m_incoming.clear();
    m_received.clear();
    m_bClipboardFetched = false;
    if (count == 0) {
        // Nothing another program reads: it no longer sees what we offered.
        gtk_target_table_free(targets, count);
        if (m_bClipboardOwned)
            gtk_clipboard_clear(clipboard);
        m_bClipboardOwned = false;
        return;
    }
    const bool bTaken = gtk_clipboard_set_with_data(
        clipboard, targets, static_cast<guint>(count),
        reinterpret_cast<GtkClipboardGetFunc>(&CGtkHost::OnClipboardGet),
        reinterpret_cast<GtkClipboardClearFunc>(&CGtkHost::OnClipboardClear), this);
    gtk_target_table_free(targets, count);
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
    static bool s_bWatching = false;
    if (!s_bWatching) {
        s_bWatching = true;
        g_signal_connect(DesktopClipboard(), "owner-change", G_CALLBACK(&CGtkHost::OnClipboardOwnerChange),
                         this);
    }
    // The notice that another program took the selection may still be on
    // its way: after a round trip it has arrived, and is handled here.
    GdkDisplay* display = gdk_display_get_default();
    gdk_display_sync(display);
    for (int i = 0; i < 100 && g_main_context_pending(nullptr); ++i)
        g_main_context_iteration(nullptr, FALSE);
    if (m_bClipboardOwned || m_bClipboardFetched)
        return;
    std::vector<std::string> targets;
    bool bAnswered = false;
    if (gtkhost::CDesktopSelection* selection = Selection()) {
        auto read = std::make_shared<gtkhost::SelectionRead>();
        // A list past the bound is not read (or named, a round trip each).
        selection->Request("TARGETS", read, gtkhost::kMaxTargets * 4);
        WaitForAnswer(read->bDone);
        bAnswered = read->bAnswered;
        if (read->bComplete)
            targets = selection->AtomNames(read->bytes);
    }
    // Without notice of owner changes, every read asks again.
    m_bClipboardFetched = bAnswered && gdk_display_supports_selection_notification(display);
    m_received.clear();
    // A timeout or a refusal reads as no data.
    m_incoming = gtkhost::FormatsOfTargets(targets);
    std::vector<std::pair<UINT, HANDLE>> listed;
    for (const gtkhost::IncomingFormat& incoming : m_incoming)
        listed.emplace_back(incoming.format, nullptr);
    SetClipboardFromDesktop(listed);
}

bool CGtkHost::WaitForAnswer(const bool& bDone)
{
    WaitState wait;
    wait.traffic = [this] {
        return m_nSelectionTraffic + (m_selection != nullptr ? m_selection->Traffic() : 0);
    };
    wait.nSeen = wait.traffic();
    const guint timeout = g_timeout_add(kSilenceMs, OnSilence, &wait);
    while (!bDone && !wait.bTimedOut)
        g_main_context_iteration(nullptr, TRUE);
    if (!wait.bTimedOut)
        g_source_remove(timeout);
    return bDone;
}

gtkhost::CDesktopSelection* CGtkHost::Selection()
{
    if (!m_bSelectionTried) {
        m_bSelectionTried = true;
        m_selection = gtkhost::CDesktopSelection::Open(gdk_display_get_name(gdk_display_get_default()));
        gdk_window_add_filter(nullptr, reinterpret_cast<GdkFilterFunc>(&CGtkHost::OnSelectionRequest), this);
    }
    return m_selection.get();
}

const gtkhost::CSelectionBytes* CGtkHost::ReceivedTarget(const std::string& target)
{
    auto found = m_received.find(target);
    if (found != m_received.end())
        return found->second != nullptr ? &found->second->bytes : nullptr;
    gtkhost::CDesktopSelection* selection = Selection();
    if (selection == nullptr)
        return nullptr;
    auto read = std::make_shared<gtkhost::SelectionRead>();
    selection->Request(target, read, gtkhost::kMaxIncomingBytes);
    WaitForAnswer(read->bDone);
    // Empty, refused, too large or given up: the format reads as absent.
    if (!read->bComplete || read->bytes.size() == 0)
        read.reset();
    const gtkhost::CSelectionBytes* received = read != nullptr ? &read->bytes : nullptr;
    m_received[target] = std::move(read);
    return received;
}

HANDLE CGtkHost::RenderDesktopFormat(UINT format)
{
    // A copy: fetching turns the loop, which may bring a new owner's list.
    std::vector<std::string> targets;
    for (const gtkhost::IncomingFormat& incoming : m_incoming) {
        if (incoming.format == format)
            targets = incoming.targets;
    }
    for (const std::string& target : targets) {
        const gtkhost::CSelectionBytes* bytes = ReceivedTarget(target);
        if (bytes == nullptr)
            continue;
        if (HANDLE h = gtkhost::DataFromDesktop(format, target, bytes->view()))
            return h;
    }
    return nullptr;
}

void CGtkHost::StoreClipboard()
{
    if (m_bClipboardOwned)
        gtk_clipboard_store(DesktopClipboard());
}

void CGtkHost::OnClipboardGet(void* /*clipboard*/, void* selection, unsigned info, void* data)
{
    auto* host = static_cast<CGtkHost*>(data);
    auto* selectionData = static_cast<GtkSelectionData*>(selection);
    try {
        if (info == kTextTargetInfo) {
            const std::string text = DesktopTextOf([](UINT format) { return PeekClipboardData(format); });
            gtk_selection_data_set_text(selectionData, text.c_str(), static_cast<gint>(text.size()));
            return;
        }
        // Rendered now if it was set for delayed rendering.
        HANDLE h = PeekClipboardData(info);
        const GdkAtom target = gtk_selection_data_get_target(selectionData);
        std::string bytes;
        if (h != nullptr && gtkhost::DataToDesktop(info, h, AtomName(target), bytes))
            gtk_selection_data_set(selectionData, target, 8, reinterpret_cast<const guchar*>(bytes.data()),
                                   static_cast<gint>(bytes.size()));
        // Else nothing set: the requestor hears of a refusal.
    } catch (...) {
        host->NoteFailure();
    }
}

int CGtkHost::OnSelectionRequest(void* xevent, void* /*event*/, void* data)
{
    auto* host = static_cast<CGtkHost*>(data);
    const auto* x = static_cast<const XEvent*>(xevent);
    if (x->type != SelectionRequest || !host->m_bClipboardOwned)
        return GDK_FILTER_CONTINUE;
    return host->AnswerSelectionRequest(&x->xselectionrequest) ? GDK_FILTER_REMOVE : GDK_FILTER_CONTINUE;
}

bool CGtkHost::AnswerSelectionRequest(const void* xrequest)
{
    const auto& request = *static_cast<const XSelectionRequestEvent*>(xrequest);
    GdkDisplay* display = gdk_display_get_default();
    if (request.selection != gdk_x11_get_xatom_by_name_for_display(display, "CLIPBOARD")
        || m_selection == nullptr)
        return false;
    const auto found = m_answered.find(request.target);
    if (found == m_answered.end())
        return false;
    const UINT format = found->second;
    auto bytes = std::make_shared<gtkhost::CSelectionBytes>();
    try {
        // Rendered now if it was set for delayed rendering.
        HANDLE h = PeekClipboardData(format);
        const std::string target = gdk_x11_get_xatom_name_for_display(display, request.target);
        if (h == nullptr) {
            bytes.reset();
        } else if (gtkhost::RegisteredTarget(format) == target) {
            // A registered format's block goes as it is, copied once.
            const size_t cb = GlobalSize(h);
            const void* p = GlobalLock(h);
            if (p == nullptr || !bytes->Append(p, cb))
                bytes.reset();
            GlobalUnlock(h);
        } else {
            std::string converted;
            if (!gtkhost::DataToDesktop(format, h, target, converted)
                || !bytes->Append(converted.data(), converted.size()))
                bytes.reset();
        }
    } catch (...) {
        NoteFailure();
        bytes.reset();
    }
    // Refused when nothing came of it, as GTK would.
    m_selection->Answer(&request, std::move(bytes));
    return true;
}

void CGtkHost::OnClipboardClear(void* /*clipboard*/, void* data)
{
    auto* host = static_cast<CGtkHost*>(data);
    host->m_bClipboardOwned = false;
    host->m_bClipboardFetched = false;
}

void CGtkHost::OnClipboardOwnerChange(void* /*clipboard*/, void* /*event*/, void* data)
{
    auto* host = static_cast<CGtkHost*>(data);
    host->m_bClipboardFetched = false;
    // What was read belongs to the owner before.
    host->m_received.clear();
}

}  // namespace platform

// X11's None ("no resource") is a macro that would spoil our enumerators of
// that name in the sources compiled after this one in a unity batch.
#undef None
