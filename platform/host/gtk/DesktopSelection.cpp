// The clipboard's own X connection (see DesktopSelection.h): XCB on a second
// connection, so that the event masks it sets on other programs' windows
// never meet GDK's, watched by a GLib source of the main context. XCB hands
// each reply over in one buffer (Xlib copies it into a second one), and
// errors (a requestor window gone, an atom unknown) arrive as events that are
// dropped: the transfer concerned then ends by its timeout.
#include "platform/host/gtk/DesktopSelection.h"

#include <X11/Xlib.h>
#include <glib.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>

#include "platform/base/LargePages.h"

namespace platform::gtkhost {

// --- CSelectionBytes ---------------------------------------------------------

CSelectionBytes::~CSelectionBytes()
{
    if (m_bMapped)
        UnmapLargePages(m_p, m_capacity);
    else
        std::free(m_p);
}

bool CSelectionBytes::Reserve(size_t n)
{
    if (n <= m_capacity)
        return true;
    if (n < kLargePagesFrom) {
        void* p = std::realloc(m_p, n);
        if (p == nullptr)
            return false;
        m_p = static_cast<char*>(p);
    } else if (m_bMapped) {
        void* p = RemapLargePages(m_p, m_capacity, n);
        if (p == nullptr)
            return false;
        m_p = static_cast<char*>(p);
    } else {
        auto* p = static_cast<char*>(MapLargePages(n));
        if (p == nullptr)
            return false;
        if (m_size != 0)
            std::memcpy(p, m_p, m_size);
        std::free(m_p);
        m_p = p;
        m_bMapped = true;
    }
    m_capacity = n;
    return true;
}

bool CSelectionBytes::Append(const void* p, size_t n)
{
    if (n == 0)
        return true;
    if (m_size + n > m_capacity && !Reserve(std::max(m_size + n, m_capacity + m_capacity / 2)))
        return false;
    std::memcpy(m_p + m_size, p, n);
    m_size += n;
    return true;
}

// --- The connection ----------------------------------------------------------

namespace {

// The sizes of the pieces decide the cost of a large transfer: a page
// touched for the first time costs far more than copying it, and malloc maps
// a buffer from 128 KiB on afresh, or gives it back when it is freed, unless
// one of that size was freed before. A piece of a property read in one
// request: XCB's reply buffer, one at a time, stays warm on the heap.
constexpr uint32_t kReadPiece = 256u << 10;
// The largest property written at once: the server's buffers for the
// request and the property stay warm, and there are few round trips.
constexpr size_t kWritePiece = size_t(256) << 10;
// An outgoing INCR transfer whose requestor stays silent this long is dropped.
constexpr gint64 kStalledUs = 10 * G_USEC_PER_SEC;

}  // namespace

struct CDesktopSelection::Impl {
    xcb_connection_t* connection = nullptr;
    xcb_window_t window = 0;
    GSource* source = nullptr;
    gpointer fdTag = nullptr;
    guint stallTimer = 0;
    xcb_atom_t clipboard = 0;
    xcb_atom_t incr = 0;
    xcb_atom_t properties[4] = {};
    unsigned nNextProperty = 0;
    size_t nWritePiece = kWritePiece;
    std::map<std::string, xcb_atom_t> atoms;
    std::deque<xcb_generic_event_t*> queued;  // owned: read while waiting for a reply

    struct Incoming {
        std::shared_ptr<SelectionRead> read;
        xcb_atom_t target = 0;
        xcb_atom_t property = 0;
        size_t nMax = 0;
        bool bIncr = false;
    };
    bool bReading = false;
    Incoming incoming;
    unsigned nTraffic = 0;  // events of reads

    struct Outgoing {
        xcb_window_t requestor = 0;
        xcb_atom_t property = 0;
        xcb_atom_t type = 0;
        std::shared_ptr<const CSelectionBytes> bytes;
        size_t nOffset = 0;
        gint64 lastUs = 0;
    };
    std::vector<Outgoing> outgoing;

    ~Impl();
    xcb_atom_t Intern(const std::string& name);
    void TakeQueued();
    void Drain();
    void Handle(const xcb_generic_event_t* event);
    void Finish(bool bAnswered, bool bComplete);
    void OnNotify(const xcb_selection_notify_event_t& notify);
    void OnIncrPiece();
    // Appends our property's value to the read's bytes, in pieces; nothing
    // more once its size shows it would pass the bound.
    enum class Got { Nothing, Incr, TooLarge, Bytes, Failed };
    Got ReadProperty(size_t& nAnnounced);
    void DeleteProperty();
    void SendPiece(Outgoing& transfer);
    void LetGo(xcb_window_t requestor);
    void DropStalled();
};

namespace {

struct XcbSource {
    GSource source;
    CDesktopSelection::Impl* impl;
};

gboolean SourcePrepare(GSource* source, gint* timeout)
{
    *timeout = -1;
    CDesktopSelection::Impl* impl = reinterpret_cast<XcbSource*>(source)->impl;
    xcb_flush(impl->connection);
    impl->TakeQueued();
    return !impl->queued.empty();
}

gboolean SourceCheck(GSource* source)
{
    CDesktopSelection::Impl* impl = reinterpret_cast<XcbSource*>(source)->impl;
    return (g_source_query_unix_fd(source, impl->fdTag) & (G_IO_IN | G_IO_HUP | G_IO_ERR)) != 0
        || !impl->queued.empty();
}

gboolean SourceDispatch(GSource* source, GSourceFunc, gpointer)
{
    reinterpret_cast<XcbSource*>(source)->impl->Drain();
    return G_SOURCE_CONTINUE;
}

GSourceFuncs s_sourceFuncs = {SourcePrepare, SourceCheck, SourceDispatch, nullptr, nullptr, nullptr};

template <typename Reply>
struct Freed {
    Reply* p;
    explicit Freed(Reply* reply)
        : p(reply)
    {
    }
    ~Freed() { std::free(p); }
    Freed(const Freed&) = delete;
    Freed& operator=(const Freed&) = delete;
};

}  // namespace

CDesktopSelection::Impl::~Impl()
{
    if (stallTimer != 0)
        g_source_remove(stallTimer);
    if (source != nullptr) {
        g_source_destroy(source);
        g_source_unref(source);
    }
    for (xcb_generic_event_t* event : queued)
        std::free(event);
    if (connection != nullptr)
        xcb_disconnect(connection);
}

xcb_atom_t CDesktopSelection::Impl::Intern(const std::string& name)
{
    auto found = atoms.find(name);
    if (found != atoms.end())
        return found->second;
    Freed reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(name.size()), name.c_str()),
        nullptr));
    const xcb_atom_t atom = reply.p != nullptr ? reply.p->atom : xcb_atom_t{XCB_ATOM_NONE};
    if (atom != XCB_ATOM_NONE)
        atoms[name] = atom;
    return atom;
}

void CDesktopSelection::Impl::TakeQueued()
{
    while (xcb_generic_event_t* event = xcb_poll_for_queued_event(connection))
        queued.push_back(event);
}

void CDesktopSelection::Impl::Drain()
{
    for (;;) {
        xcb_generic_event_t* event = nullptr;
        if (!queued.empty()) {
            event = queued.front();
            queued.pop_front();
        } else {
            event = xcb_poll_for_event(connection);
        }
        if (event == nullptr)
            break;
        Handle(event);
        std::free(event);
    }
    if (xcb_connection_has_error(connection) != 0 && fdTag != nullptr) {
        // The server is gone: nothing more comes, reads end unanswered.
        g_source_remove_unix_fd(source, fdTag);
        fdTag = nullptr;
        if (bReading)
            Finish(false, false);
    }
    xcb_flush(connection);
}

void CDesktopSelection::Impl::Handle(const xcb_generic_event_t* event)
{
    const uint8_t type = event->response_type & 0x7f;
    if (type == XCB_SELECTION_NOTIFY) {
        const auto& notify = *reinterpret_cast<const xcb_selection_notify_event_t*>(event);
        // An answer to a read given up has another property (or none).
        if (bReading && !incoming.bIncr && notify.requestor == window && notify.target == incoming.target
            && (notify.property == incoming.property || notify.property == XCB_ATOM_NONE)) {
            ++nTraffic;
            OnNotify(notify);
        }
        return;
    }
    if (type != XCB_PROPERTY_NOTIFY)
        return;
    const auto& property = *reinterpret_cast<const xcb_property_notify_event_t*>(event);
    if (property.window == window) {
        if (bReading && incoming.bIncr && property.atom == incoming.property
            && property.state == XCB_PROPERTY_NEW_VALUE) {
            ++nTraffic;
            OnIncrPiece();
        }
        return;
    }
    if (property.state != XCB_PROPERTY_DELETE)
        return;
    for (Outgoing& transfer : outgoing) {
        if (transfer.requestor == property.window && transfer.property == property.atom) {
            SendPiece(transfer);
            return;
        }
    }
}

void CDesktopSelection::Impl::Finish(bool bAnswered, bool bComplete)
{
    std::shared_ptr<SelectionRead> read = std::move(incoming.read);
    bReading = false;
    incoming = Incoming{};
    read->bDone = true;
    read->bAnswered = bAnswered;
    read->bComplete = bAnswered && bComplete;
}

void CDesktopSelection::Impl::DeleteProperty()
{
    xcb_delete_property(connection, window, incoming.property);
    xcb_flush(connection);
}

void CDesktopSelection::Impl::OnNotify(const xcb_selection_notify_event_t& notify)
{
    if (notify.property == XCB_ATOM_NONE) {
        Finish(false, false);
        return;
    }
    size_t nAnnounced = 0;
    const Got got = ReadProperty(nAnnounced);
    if (got == Got::Nothing) {
        Finish(false, false);
        return;
    }
    if (got == Got::Incr) {
        // The announced size is a lower bound: more is counted as it comes.
        if (nAnnounced > incoming.nMax) {
            // Left there undeleted, so that the owner sends nothing.
            Finish(true, false);
            return;
        }
        incoming.read->bytes.Reserve(nAnnounced);
        incoming.bIncr = true;
        // Deleting the property asks for the first piece.
        DeleteProperty();
        return;
    }
    DeleteProperty();
    Finish(true, got == Got::Bytes);
}

void CDesktopSelection::Impl::OnIncrPiece()
{
    const size_t nBefore = incoming.read->bytes.size();
    size_t nAnnounced = 0;
    switch (ReadProperty(nAnnounced)) {
    case Got::Nothing:
        return;  // not there any more: not a piece
    case Got::Bytes:
        DeleteProperty();
        // The empty piece ends the transfer.
        if (incoming.read->bytes.size() == nBefore)
            Finish(true, true);
        return;
    default:
        // Too much or unreadable: the property stays, so that the owner
        // sends no more.
        Finish(true, false);
        return;
    }
}

CDesktopSelection::Impl::Got CDesktopSelection::Impl::ReadProperty(size_t& nAnnounced)
{
    CSelectionBytes& bytes = incoming.read->bytes;
    const size_t nStart = bytes.size();
    size_t nEnd = nStart;
    uint32_t nOffset = 0;  // in 32-bit units, as the server counts
    for (bool bFirst = true;; bFirst = false) {
        const xcb_get_property_cookie_t cookie = xcb_get_property(
            connection, 0, window, incoming.property, XCB_GET_PROPERTY_TYPE_ANY, nOffset, kReadPiece / 4);
        Freed reply(xcb_get_property_reply(connection, cookie, nullptr));
        // Events that came before the reply wait for the source.
        TakeQueued();
        if (reply.p == nullptr || reply.p->type == XCB_ATOM_NONE)
            return bFirst ? Got::Nothing : Got::Failed;
        const void* value = xcb_get_property_value(reply.p);
        const auto nPiece = static_cast<size_t>(xcb_get_property_value_length(reply.p));
        if (bFirst) {
            if (reply.p->type == incr) {
                uint32_t n = 0;
                if (reply.p->format == 32 && nPiece == 4)
                    std::memcpy(&n, value, 4);
                nAnnounced = n;
                return Got::Incr;
            }
            // The whole size shows in the first reply: refused before more
            // is read.
            const size_t nBytes = nPiece + reply.p->bytes_after;
            if (nBytes > incoming.nMax - nStart)
                return Got::TooLarge;
            nEnd = nStart + nBytes;
            if (nStart == 0 && !bytes.Reserve(nEnd))
                return Got::Failed;
        }
        // More than the first reply said (the property changed meanwhile).
        if (!bytes.Append(value, nPiece) || bytes.size() > nEnd)
            return Got::Failed;
        if (reply.p->bytes_after == 0)
            return bytes.size() == nEnd ? Got::Bytes : Got::Failed;
        if (nPiece == 0 || nPiece % 4 != 0)
            return Got::Failed;
        nOffset += static_cast<uint32_t>(nPiece / 4);
    }
}

void CDesktopSelection::Impl::SendPiece(Outgoing& transfer)
{
    const size_t nLeft = transfer.bytes->size() - transfer.nOffset;
    const size_t nPiece = std::min(nLeft, nWritePiece);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, transfer.requestor, transfer.property,
                        transfer.type, 8, static_cast<uint32_t>(nPiece),
                        transfer.bytes->data() + transfer.nOffset);
    transfer.nOffset += nPiece;
    transfer.lastUs = g_get_monotonic_time();
    if (nPiece == 0) {
        // The empty piece was the last.
        const xcb_window_t requestor = transfer.requestor;
        const Outgoing* done = &transfer;
        outgoing.erase(std::remove_if(outgoing.begin(), outgoing.end(),
                                      [done](const Outgoing& o) { return &o == done; }),
                       outgoing.end());
        LetGo(requestor);
    }
    xcb_flush(connection);
}

void CDesktopSelection::Impl::LetGo(xcb_window_t requestor)
{
    // Its events are no longer wanted once no transfer goes to it.
    if (std::none_of(outgoing.begin(), outgoing.end(),
                     [requestor](const Outgoing& o) { return o.requestor == requestor; })) {
        const uint32_t mask = XCB_EVENT_MASK_NO_EVENT;
        xcb_change_window_attributes(connection, requestor, XCB_CW_EVENT_MASK, &mask);
    }
}

void CDesktopSelection::Impl::DropStalled()
{
    const gint64 now = g_get_monotonic_time();
    std::vector<xcb_window_t> dropped;
    for (const Outgoing& transfer : outgoing) {
        if (now - transfer.lastUs > kStalledUs)
            dropped.push_back(transfer.requestor);
    }
    outgoing.erase(std::remove_if(outgoing.begin(), outgoing.end(),
                                  [now](const Outgoing& o) { return now - o.lastUs > kStalledUs; }),
                   outgoing.end());
    for (const xcb_window_t requestor : dropped)
        LetGo(requestor);
    xcb_flush(connection);
}

// --- CDesktopSelection ----------------------------------------------------------

CDesktopSelection::CDesktopSelection(std::unique_ptr<Impl> impl)
    : m_impl(std::move(impl))
{
}

CDesktopSelection::~CDesktopSelection() = default;

std::unique_ptr<CDesktopSelection> CDesktopSelection::Open(const char* displayName)
{
    auto impl = std::make_unique<Impl>();
    int nScreen = 0;
    impl->connection = xcb_connect(displayName, &nScreen);
    xcb_connection_t* connection = impl->connection;
    if (xcb_connection_has_error(connection) != 0)
        return nullptr;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < nScreen && screens.rem > 1; ++i)
        xcb_screen_next(&screens);
    if (screens.rem == 0)
        return nullptr;
    impl->window = xcb_generate_id(connection);
    const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, impl->window, screens.data->root, -10, -10, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
    impl->clipboard = impl->Intern("CLIPBOARD");
    impl->incr = impl->Intern("INCR");
    for (unsigned i = 0; i < 4; ++i)
        impl->properties[i] = impl->Intern("_KESTRAV_SELECTION_" + std::to_string(i));
    // Within the server's request size (in 32-bit units), less room for the
    // request's header.
    const uint32_t nMaxRequest = xcb_get_maximum_request_length(connection);
    impl->nWritePiece = std::min(kWritePiece, static_cast<size_t>(nMaxRequest) * 4 - 100);
    auto* source = reinterpret_cast<XcbSource*>(g_source_new(&s_sourceFuncs, sizeof(XcbSource)));
    source->impl = impl.get();
    impl->source = &source->source;
    impl->fdTag = g_source_add_unix_fd(impl->source, xcb_get_file_descriptor(connection), G_IO_IN);
    g_source_set_can_recurse(impl->source, TRUE);
    g_source_attach(impl->source, nullptr);
    xcb_flush(connection);
    return std::unique_ptr<CDesktopSelection>(new CDesktopSelection(std::move(impl)));
}

void CDesktopSelection::Request(const std::string& target, const std::shared_ptr<SelectionRead>& read,
                                size_t nMaxBytes)
{
    Impl& impl = *m_impl;
    if (impl.bReading)
        impl.Finish(false, false);
    if (impl.fdTag == nullptr) {
        read->bDone = true;
        return;
    }
    impl.bReading = true;
    impl.incoming.read = read;
    impl.incoming.target = impl.Intern(target);
    // A property of its own, so that late pieces of a read given up are
    // never taken for this one's.
    impl.incoming.property = impl.properties[impl.nNextProperty++ % 4];
    impl.incoming.nMax = nMaxBytes;
    xcb_convert_selection(impl.connection, impl.window, impl.clipboard, impl.incoming.target,
                          impl.incoming.property, XCB_CURRENT_TIME);
    xcb_flush(impl.connection);
}

void CDesktopSelection::Answer(const void* xrequest, std::shared_ptr<const CSelectionBytes> bytes)
{
    Impl& impl = *m_impl;
    const auto& request = *static_cast<const XSelectionRequestEvent*>(xrequest);
    const auto requestor = static_cast<xcb_window_t>(request.requestor);
    const auto target = static_cast<xcb_atom_t>(request.target);
    xcb_selection_notify_event_t reply{};
    reply.response_type = XCB_SELECTION_NOTIFY;
    reply.time = static_cast<xcb_timestamp_t>(request.time);
    reply.requestor = requestor;
    reply.selection = static_cast<xcb_atom_t>(request.selection);
    reply.target = target;
    // An obsolete requestor names no property: the target is used.
    const auto property = static_cast<xcb_atom_t>(request.property);
    reply.property = property != XCB_ATOM_NONE ? property : target;
    if (bytes == nullptr || bytes->size() == 0) {
        reply.property = XCB_ATOM_NONE;
    } else if (bytes->size() <= impl.nWritePiece) {
        xcb_change_property(impl.connection, XCB_PROP_MODE_REPLACE, requestor, reply.property, target, 8,
                            static_cast<uint32_t>(bytes->size()), bytes->data());
    } else {
        // In pieces: each one follows the requestor's deleting the last. A
        // transfer to the same property before it is given up.
        const xcb_atom_t property = reply.property;
        impl.outgoing.erase(std::remove_if(impl.outgoing.begin(), impl.outgoing.end(),
                                           [requestor, property](const Impl::Outgoing& o) {
                                               return o.requestor == requestor && o.property == property;
                                           }),
                            impl.outgoing.end());
        const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(impl.connection, requestor, XCB_CW_EVENT_MASK, &events);
        const auto nSize = static_cast<uint32_t>(bytes->size());
        xcb_change_property(impl.connection, XCB_PROP_MODE_REPLACE, requestor, property, impl.incr, 32, 1,
                            &nSize);
        impl.outgoing.push_back(
            Impl::Outgoing{requestor, property, target, std::move(bytes), 0, g_get_monotonic_time()});
        if (impl.stallTimer == 0) {
            impl.stallTimer = g_timeout_add_seconds(
                2,
                [](gpointer data) -> gboolean {
                    auto* self = static_cast<Impl*>(data);
                    self->DropStalled();
                    if (!self->outgoing.empty())
                        return G_SOURCE_CONTINUE;
                    self->stallTimer = 0;
                    return G_SOURCE_REMOVE;
                },
                &impl);
        }
    }
    xcb_send_event(impl.connection, 0, requestor, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&reply));
    xcb_flush(impl.connection);
}

std::vector<std::string> CDesktopSelection::AtomNames(const CSelectionBytes& atoms)
{
    Impl& impl = *m_impl;
    // All asked at once, then the answers read: one round trip.
    std::vector<xcb_get_atom_name_cookie_t> cookies(atoms.size() / 4);
    for (size_t i = 0; i < cookies.size(); ++i) {
        xcb_atom_t atom = 0;
        std::memcpy(&atom, atoms.data() + i * 4, 4);
        cookies[i] = xcb_get_atom_name(impl.connection, atom);
    }
    std::vector<std::string> names;
    for (const xcb_get_atom_name_cookie_t& cookie : cookies) {
        Freed reply(xcb_get_atom_name_reply(impl.connection, cookie, nullptr));
        if (reply.p != nullptr)
            names.emplace_back(xcb_get_atom_name_name(reply.p),
                               static_cast<size_t>(xcb_get_atom_name_name_length(reply.p)));
    }
    impl.TakeQueued();
    return names;
}

unsigned CDesktopSelection::Traffic() const
{
    return m_impl->nTraffic;
}

}  // namespace platform::gtkhost

// X11's None ("no resource") is a macro that would spoil our enumerators of
// that name in the sources compiled after this one in a unity batch.
#undef None
