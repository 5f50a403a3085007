// The GTK host as the source of a drag over other programs: when DoDragDrop's
// pointer leaves our windows, a GTK drag of a hidden widget takes the pointer
// and offers the data object's formats under the format table's targets,
// each rendered when the other program asks. The pointer coming back over
// our windows ends that drag (our loop tracks the pointer again, so drags
// between our windows stay in the process); the action another program
// chose becomes the source's effect. Escape is GTK's cancel.
#include <cstring>
#include <list>

#include "platform/base/CodePage.h"
#include "platform/base/GlobalMemory.h"
#include "platform/host/gtk/DesktopData.h"
#include "platform/host/gtk/DesktopText.h"
#include "platform/host/gtk/DragActions.h"
#include "platform/host/gtk/GtkInternal.h"
#include "platform/ole/Clipboard.h"
#include "platform/user/InputEvent.h"
#include "platform/user/Window.h"

namespace platform {
namespace {

constexpr DWORD kAnyMedium = TYMED_HGLOBAL | TYMED_GDI | TYMED_MFPICT | TYMED_ENHMF;

// A format of the data object, in the medium the clipboard holds it in.
class FormatData {
public:
    FormatData(IDataObject* pData, UINT format)
    {
        FORMATETC fe{static_cast<CLIPFORMAT>(format), nullptr, DVASPECT_CONTENT, -1, kAnyMedium};
        m_bHave = pData->GetData(&fe, &m_medium) == S_OK && m_medium.tymed != TYMED_ISTREAM
            && m_medium.tymed != TYMED_FILE && m_medium.tymed != TYMED_ISTORAGE;
    }
    ~FormatData()
    {
        if (m_medium.tymed != TYMED_NULL)
            ReleaseStgMedium(&m_medium);
    }
    FormatData(const FormatData&) = delete;
    FormatData& operator=(const FormatData&) = delete;

    HANDLE Handle() const { return m_bHave ? m_medium.hGlobal : nullptr; }

private:
    STGMEDIUM m_medium{};
    bool m_bHave = false;
};

// The data object's text as the desktop wants it; false when it has none.
bool TextOf(IDataObject* pData, std::string& utf8)
{
    std::list<FormatData> read;
    bool bAny = false;
    utf8 = DesktopTextOf([&](UINT format) {
        HANDLE h = read.emplace_back(pData, format).Handle();
        bAny = bAny || h != nullptr;
        return h;
    });
    return bAny;
}

// The targets offered for the data object's formats, as the clipboard
// offers them; null when it offers nothing another program reads.
GtkTargetList* TargetsOf(IDataObject* pData)
{
    std::vector<UINT> formats;
    IEnumFORMATETC* pEnum = nullptr;
    if (pData->EnumFormatEtc(DATADIR_GET, &pEnum) == S_OK && pEnum != nullptr) {
        FORMATETC fe{};
        while (pEnum->Next(1, &fe, nullptr) == S_OK && formats.size() <= gtkhost::kMaxTargets)
            formats.push_back(fe.cfFormat);
        pEnum->Release();
    }
    bool bAny = false;
    GtkTargetList* list = DesktopTargetList(formats, &bAny);
    if (!bAny) {
        gtk_target_list_unref(list);
        return nullptr;
    }
    return list;
}

}  // namespace

CGtkHost::DragOut::~DragOut()
{
    if (pData != nullptr)
        pData->Release();
    if (context != nullptr)
        g_object_unref(context);
}

GtkWidget* CGtkHost::DragWidget()
{
    if (m_dragWidget == nullptr) {
        m_dragWidget = gtk_invisible_new();
        gtk_widget_show(m_dragWidget);
        g_signal_connect(m_dragWidget, "drag-data-get", G_CALLBACK(&CGtkHost::OnDragDataGet), this);
        g_signal_connect(m_dragWidget, "drag-failed", G_CALLBACK(&CGtkHost::OnDragFailed), this);
        g_signal_connect(m_dragWidget, "drag-end", G_CALLBACK(&CGtkHost::OnDragEnd), this);
    }
    return m_dragWidget;
}

bool CGtkHost::BeginDesktopDrag(IDataObject* pData, DWORD dwOKEffects, const POINT& pt)
{
    if (m_dragOut || pData == nullptr)
        return false;
    const unsigned actions = gtkhost::ActionsOfEffects(dwOKEffects);
    if (actions == 0)
        return false;
    GtkTargetList* list = TargetsOf(pData);
    if (list == nullptr)
        return false;
    auto out = std::make_unique<DragOut>();
    out->pData = pData;
    pData->AddRef();
    out->dwOKEffects = dwOKEffects;
    // GTK's callbacks may come while the drag begins.
    m_dragOut = std::move(out);
    GdkDragContext* context = gtk_drag_begin_with_coordinates(
        DragWidget(), list, static_cast<GdkDragAction>(actions), 1, nullptr, pt.x, pt.y);
    gtk_target_list_unref(list);
    if (context == nullptr) {
        m_dragOut.reset();
        return false;
    }
    if (m_dragOut && m_dragOut->context == nullptr)
        m_dragOut->context = GDK_DRAG_CONTEXT(g_object_ref(context));
    return true;
}

DesktopDragState CGtkHost::PollDesktopDrag(DWORD* pdwEffect)
{
    *pdwEffect = DROPEFFECT_NONE;
    if (!m_dragOut)
        return DesktopDragState::Cancelled;
    if (!m_dragOut->bEnded)
        return DesktopDragState::Running;
    std::unique_ptr<DragOut> out = std::move(m_dragOut);
    if (out->bTakenBack)
        return DesktopDragState::Returned;
    *pdwEffect = out->dwEffect;
    return out->dwEffect != DROPEFFECT_NONE ? DesktopDragState::Dropped : DesktopDragState::Cancelled;
}

void CGtkHost::CancelDesktopDrag()
{
    if (m_dragOut && !m_dragOut->bEnded && m_dragOut->context != nullptr)
        gtk_drag_cancel(m_dragOut->context);
    // Whatever GTK still says of it is not heard.
    m_dragOut.reset();
}

bool CGtkHost::TakeBackDragOut(GdkEvent* event)
{
    if (!m_dragOut || m_dragOut->bEnded || m_dragOut->bTakenBack || m_dragOut->context == nullptr)
        return false;
    // GDK runs the drag's input itself: the pointer back over our windows
    // shows as the drag reaching one of them (only ours runs meanwhile).
    POINT pt{};
    if (event->type == GDK_DRAG_ENTER || event->type == GDK_DRAG_MOTION)
        pt = POINT{event->dnd.x_root, event->dnd.y_root};
    else if (event->type == GDK_MOTION_NOTIFY)
        pt = POINT{static_cast<LONG>(event->motion.x_root), static_cast<LONG>(event->motion.y_root)};
    else
        return false;
    if (event->type == GDK_DRAG_ENTER) {
        // Entered: the first move tells where.
        return true;
    }
    if (WindowFromPoint(pt) == nullptr)
        return false;
    // GTK lets the pointer go, and our loop, which still holds the drag,
    // hears of the move.
    m_dragOut->bTakenBack = true;
    gtk_drag_cancel(m_dragOut->context);
    gdk_seat_ungrab(gdk_display_get_default_seat(gdk_display_get_default()));
    GdkDisplay* display = gdk_display_get_default();
    GdkDevice* pointer = gdk_seat_get_pointer(gdk_display_get_default_seat(display));
    GdkModifierType mask = static_cast<GdkModifierType>(0);
    gdk_window_get_device_position(gdk_get_default_root_window(), pointer, nullptr, nullptr, &mask);
    InputEvent input;
    input.kind = InputKind::MouseMove;
    input.pt = pt;
    input.nModifiers = MouseFlagsFromState(mask);
    QueueInputEvent(input);
    Wake();
    return true;
}

void CGtkHost::OnDragDataGet(void* /*widget*/, void* /*context*/, void* selection, unsigned info,
                             unsigned /*time*/, void* data)
{
    auto* host = static_cast<CGtkHost*>(data);
    auto* selectionData = static_cast<GtkSelectionData*>(selection);
    try {
        if (!host->m_dragOut)
            return;
        IDataObject* pData = host->m_dragOut->pData;
        if (info == kTextTargetInfo) {
            std::string text;
            if (TextOf(pData, text))
                gtk_selection_data_set_text(selectionData, text.c_str(), static_cast<gint>(text.size()));
            return;
        }
        FormatData format(pData, info);
        const GdkAtom target = gtk_selection_data_get_target(selectionData);
        std::string bytes;
        if (format.Handle() != nullptr
            && gtkhost::DataToDesktop(info, format.Handle(), AtomName(target), bytes))
            gtk_selection_data_set(selectionData, target, 8, reinterpret_cast<const guchar*>(bytes.data()),
                                   static_cast<gint>(bytes.size()));
        // Else nothing set: the other program hears of a refusal.
    } catch (...) {
        host->NoteFailure();
    }
}

int CGtkHost::OnDragFailed(void* /*widget*/, void* /*context*/, int /*result*/, void* data)
{
    auto* host = static_cast<CGtkHost*>(data);
    if (host->m_dragOut)
        host->m_dragOut->bFailed = true;
    // No animation back to where the drag left our windows.
    return TRUE;
}

void CGtkHost::OnDragEnd(void* /*widget*/, void* context, void* data)
{
    auto* host = static_cast<CGtkHost*>(data);
    if (!host->m_dragOut || host->m_dragOut->bEnded)
        return;
    DragOut& out = *host->m_dragOut;
    out.bEnded = true;
    auto* dragContext = static_cast<GdkDragContext*>(context);
    if (!out.bTakenBack && !out.bFailed && gdk_drag_drop_succeeded(dragContext))
        out.dwEffect =
            gtkhost::EffectOfAction(gdk_drag_context_get_selected_action(dragContext), out.dwOKEffects);
    if (!out.bTakenBack) {
        // The release went to GTK's drag: the window manager sees it now.
        InputEvent up;
        up.kind = InputKind::ButtonUp;
        up.button = MouseButton::Left;
        gint x = 0;
        gint y = 0;
        GdkSeat* seat = gdk_display_get_default_seat(gdk_display_get_default());
        if (GdkDevice* pointer = seat != nullptr ? gdk_seat_get_pointer(seat) : nullptr)
            gdk_device_get_position(pointer, nullptr, &x, &y);
        up.pt = POINT{x, y};
        QueueInputEvent(up);
    }
    host->Wake();
}

}  // namespace platform
