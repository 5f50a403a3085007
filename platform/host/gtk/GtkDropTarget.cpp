// The GTK host as the target of other programs' drags (XDND through GDK's
// drag events): each of our top-level windows is drag-aware; a drag's events
// are kept and handled once the wait returns, where a CDropTracker speaks
// to our targets under the pointer with the keys the pointer's modifiers
// give. The data object lists what the drag's targets give (the format
// table's incoming side) and reads a format from the other program only
// when a target asks. A file list let go where no target is registered
// reaches the nearest window that accepts files as WM_DROPFILES.
#include <algorithm>

#include "platform/host/gtk/DesktopData.h"
#include "platform/host/gtk/DragActions.h"
#include "platform/host/gtk/GtkInternal.h"
#include "platform/ole/Clipboard.h"
#include "platform/ole/DroppedFiles.h"
#include "platform/ole/FetchingDataObject.h"
#include "platform/user/Window.h"

namespace platform {
namespace {

POINT DropPoint(const GdkEvent* event)
{
    return POINT{static_cast<LONG>(event->dnd.x_root), static_cast<LONG>(event->dnd.y_root)};
}

// XDND tells no keys: the pointer's own state has the buttons and modifiers.
DWORD PointerKeys()
{
    GdkDisplay* display = gdk_display_get_default();
    GdkSeat* seat = gdk_display_get_default_seat(display);
    GdkDevice* pointer = seat != nullptr ? gdk_seat_get_pointer(seat) : nullptr;
    if (pointer == nullptr)
        return 0;
    GdkModifierType mask = static_cast<GdkModifierType>(0);
    gdk_window_get_device_position(gdk_get_default_root_window(), pointer, nullptr, nullptr, &mask);
    DWORD keys = MouseFlagsFromState(mask);
    if (mask & GDK_MOD1_MASK)
        keys |= MK_ALT;
    return keys;
}

// The names of a file list offered as CF_HDROP; empty when it gives none.
std::vector<CString> DroppedNames(IDataObject* pData)
{
    FORMATETC fe{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium{};
    if (pData->GetData(&fe, &medium) != S_OK)
        return {};
    std::vector<CString> names = ReadDropFiles(medium.hGlobal);
    ReleaseStgMedium(&medium);
    return names;
}

}  // namespace

CGtkHost::DropData::~DropData()
{
    if (context != nullptr)
        g_object_unref(context);
}

CGtkHost::DropIn::~DropIn()
{
    // The tracker leaves its target before the data goes.
    tracker.reset();
    if (pData != nullptr)
        pData->Release();
    // A target may keep the data object: what it reads from now on is absent.
    if (data)
        data->bEnded = true;
}

void CGtkHost::QueueDropEvent(GdkEvent* event)
{
    m_dropEvents.push_back(gdk_event_copy(event));
    Wake();
}

void CGtkHost::ProcessDropEvents()
{
    // A target that runs a loop of its own meets its events when it returns.
    if (m_bInDropEvents)
        return;
    m_bInDropEvents = true;
    try {
        while (!m_dropEvents.empty()) {
            GdkEvent* event = m_dropEvents.front();
            m_dropEvents.erase(m_dropEvents.begin());
            std::unique_ptr<GdkEvent, void (*)(GdkEvent*)> owned(event, gdk_event_free);
            // Only the last of the moves waiting is answered: each was
            // asked with the same drag, and the peer waits for one answer.
            if (event->type == GDK_DRAG_MOTION && !m_dropEvents.empty()
                && m_dropEvents.front()->type == GDK_DRAG_MOTION
                && m_dropEvents.front()->dnd.context == event->dnd.context)
                continue;
            HandleDropEvent(event);
        }
    } catch (...) {
        m_bInDropEvents = false;
        throw;
    }
    m_bInDropEvents = false;
}

void CGtkHost::EndDropIn()
{
    // Reset before the tracker's DragLeave runs, which may start another drag.
    std::unique_ptr<DropIn> ended = std::move(m_dropIn);
}

void CGtkHost::HandleDropEvent(GdkEvent* event)
{
    GdkDragContext* context = event->dnd.context;
    if (event->type == GDK_DRAG_ENTER) {
        EndDropIn();
        // Our own drag handed to the desktop is taken back over our windows.
        if (m_dragOut && m_dragOut->context == context)
            return;
        auto drop = std::make_unique<DropIn>();
        drop->data = std::make_shared<DropData>();
        drop->data->context = GDK_DRAG_CONTEXT(g_object_ref(context));
        drop->data->nTime = event->dnd.time;
        std::vector<std::string> targets;
        for (GList* l = gdk_drag_context_list_targets(context); l != nullptr; l = l->next) {
            if (targets.size() > gtkhost::kMaxTargets)
                break;
            targets.push_back(AtomName(GDK_POINTER_TO_ATOM(l->data)));
        }
        drop->data->formats = gtkhost::FormatsOfTargets(targets);
        std::vector<UINT> formats;
        for (const gtkhost::IncomingFormat& incoming : drop->data->formats) {
            formats.push_back(incoming.format);
            drop->bFiles = drop->bFiles || incoming.format == CF_HDROP;
        }
        std::weak_ptr<DropData> weak = drop->data;
        drop->pData = CreateFetchingDataObject(std::move(formats), [this, weak](UINT format) -> HANDLE {
            const std::shared_ptr<DropData> data = weak.lock();
            return data ? FetchDropFormat(*data, format) : nullptr;
        });
        drop->tracker = std::make_unique<CDropTracker>(
            drop->pData, gtkhost::EffectsOfActions(gdk_drag_context_get_actions(context)));
        m_dropIn = std::move(drop);
        return;
    }
    if (!m_dropIn || m_dropIn->data->context != context)
        return;
    DropIn& drop = *m_dropIn;
    drop.data->nTime = event->dnd.time;
    if (event->type == GDK_DRAG_LEAVE) {
        EndDropIn();
        return;
    }
    const POINT pt = DropPoint(event);
    // The drop is told the keys of the last move without the buttons: by
    // the time it is handled, the keys may have been let go too.
    DWORD keys = drop.dwLastKeys & ~DWORD(MK_LBUTTON | MK_RBUTTON | MK_MBUTTON);
    if (event->type == GDK_DRAG_MOTION)
        keys = drop.dwLastKeys = PointerKeys();
    bool bTarget = false;
    const HWND hwndFiles = drop.bFiles ? FileDropWindowAt(pt, &bTarget) : nullptr;
    const bool bToFiles = hwndFiles != nullptr && !bTarget;
    if (event->type == GDK_DRAG_MOTION) {
        DWORD effect = drop.tracker->Update(pt, keys);
        // A window that takes file lists, with no target of its own, copies.
        if (bToFiles && drop.tracker->TargetWindow() == nullptr)
            effect = DROPEFFECT_COPY;
        // The tracker's call may have ended the drag (a nested loop).
        if (m_dropIn && m_dropIn->data->context == context)
            gdk_drag_status(context, static_cast<GdkDragAction>(gtkhost::ActionOfEffect(effect)),
                            event->dnd.time);
        return;
    }
    // GDK_DROP_START: our answer, then the other program is told we are done.
    DWORD effect = DROPEFFECT_NONE;
    if (bToFiles) {
        drop.tracker->Leave();
        const std::vector<CString> names = DroppedNames(drop.pData);
        if (!names.empty())
            effect = DropFilesFromDesktop(pt, names, keys);
    } else {
        effect = drop.tracker->Drop(pt, keys);
    }
    const auto action = static_cast<GdkDragAction>(gtkhost::ActionOfEffect(effect));
    const guint32 time = event->dnd.time;
    g_object_ref(context);
    EndDropIn();
    // The action finished with is the one last answered.
    gdk_drag_status(context, action, time);
    gdk_drop_finish(context, action != 0, time);
    g_object_unref(context);
}

HANDLE CGtkHost::FetchDropFormat(DropData& data, UINT format)
{
    std::vector<std::string> targets;
    for (const gtkhost::IncomingFormat& incoming : data.formats) {
        if (incoming.format == format)
            targets = incoming.targets;
    }
    if (m_dropWidget == nullptr) {
        m_dropWidget = gtk_invisible_new();
        gtk_widget_show(m_dropWidget);
        g_signal_connect(m_dropWidget, "selection-received", G_CALLBACK(&CGtkHost::OnDropReceived), this);
    }
    for (const std::string& target : targets) {
        if (data.bEnded)
            return nullptr;
        auto found = data.received.find(target);
        if (found == data.received.end()) {
            // One read at a time: a read asked while another waits is absent.
            if (m_dropRequest)
                return nullptr;
            auto request = std::make_shared<DropRequest>();
            request->target = gdk_atom_intern(target.c_str(), FALSE);
            m_dropRequest = request;
            if (!gtk_selection_convert(m_dropWidget, gdk_drag_get_selection(data.context), request->target,
                                       data.nTime)) {
                m_dropRequest.reset();
                return nullptr;
            }
            WaitForAnswer(request->bDone);
            if (m_dropRequest == request)
                m_dropRequest.reset();
            std::unique_ptr<std::string> bytes;
            if (request->bAnswered)
                bytes = std::make_unique<std::string>(std::move(request->bytes));
            found = data.received.emplace(target, std::move(bytes)).first;
        }
        if (found->second == nullptr)
            continue;
        if (HANDLE h = gtkhost::DataFromDesktop(format, target, *found->second))
            return h;
    }
    return nullptr;
}

void CGtkHost::OnDropReceived(void* /*widget*/, void* selection, unsigned /*time*/, void* data)
{
    auto* host = static_cast<CGtkHost*>(data);
    auto* selectionData = static_cast<GtkSelectionData*>(selection);
    // A late answer to a read that gave up is dropped.
    if (!host->m_dropRequest || selectionData == nullptr
        || gtk_selection_data_get_target(selectionData) != host->m_dropRequest->target)
        return;
    std::shared_ptr<DropRequest> request = std::move(host->m_dropRequest);
    request->bDone = true;
    const gint length = selectionData != nullptr ? gtk_selection_data_get_length(selectionData) : -1;
    if (length > 0 && static_cast<size_t>(length) <= gtkhost::kMaxIncomingBytes) {
        request->bAnswered = true;
        request->bytes.assign(reinterpret_cast<const char*>(gtk_selection_data_get_data(selectionData)),
                              static_cast<size_t>(length));
    }
}

}  // namespace platform
