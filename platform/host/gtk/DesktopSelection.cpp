// The clipboard's own X connection (see DesktopSelection.h): plain Xlib on a
// second connection, so that the event masks it sets on other programs'
// windows never meet GDK's, watched by a GLib source of the main context.
// Errors on it (a requestor window gone, an atom unknown) are noted and
// ignored: the transfer concerned then ends by its timeout.
#include "platform/host/gtk/DesktopSelection.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <glib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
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
// touched for the first time costs far more than copying it, and a buffer
// from 128 KiB on is mapped afresh by malloc (or given back when freed) in
// us, in Xlib, which copies each reply into a buffer of its own, and in the
// X server. A piece of a property read in one request: its reply and Xlib's
// copy stay on the heap, warm from the last piece.
constexpr long kReadPiece = 64L << 10;
// The largest property written at once: the server's buffers for the
// request and the property stay warm, and there are few round trips.
constexpr size_t kWritePiece = size_t(256) << 10;
// An outgoing INCR transfer whose requestor stays silent this long is dropped.
constexpr gint64 kStalledUs = 10 * G_USEC_PER_SEC;

bool s_bError = false;

int NoteError(Display*, XErrorEvent*)
{
    s_bError = true;
    return 0;
}

// Errors of our connection are only read inside our own calls: our handler
// is installed around them, GDK's (which knows only its own connection)
// before and after.
class ErrorScope {
public:
    ErrorScope()
        : m_old(XSetErrorHandler(NoteError))
    {
    }
    ~ErrorScope() { XSetErrorHandler(m_old); }
    ErrorScope(const ErrorScope&) = delete;
    ErrorScope& operator=(const ErrorScope&) = delete;

private:
    XErrorHandler m_old;
};

}  // namespace

struct CDesktopSelection::Impl {
    Display* display = nullptr;
    Window window = 0;
    GSource* source = nullptr;
    gpointer fdTag = nullptr;
    guint stallTimer = 0;
    Atom clipboard = 0;
    Atom incr = 0;
    Atom properties[4] = {};
    unsigned nNextProperty = 0;
    size_t nWritePiece = kWritePiece;
    std::map<std::string, Atom> atoms;

    struct Incoming {
        std::shared_ptr<SelectionRead> read;
        Atom target = 0;
        Atom property = 0;
        size_t nMax = 0;
        bool bIncr = false;
    };
    bool bReading = false;
    Incoming incoming;
    unsigned nTraffic = 0;  // events of reads

    struct Outgoing {
        Window requestor = 0;
        Atom property = 0;
        Atom type = 0;
        std::shared_ptr<const CSelectionBytes> bytes;
        size_t nOffset = 0;
        gint64 lastUs = 0;
    };
    std::vector<Outgoing> outgoing;

    ~Impl();
    Atom Intern(const std::string& name);
    void Drain();
    void Handle(const XEvent& event);
    void Finish(bool bAnswered, bool bComplete);
    void OnNotify(const XSelectionEvent& event);
    void OnIncrPiece();
    // Appends our property's value to the read's bytes, in pieces; nothing
    // more once its size shows it would pass the bound.
    enum class Got { Nothing, Incr, TooLarge, Bytes, Failed };
    Got ReadProperty(size_t& nAnnounced);
    void SendPiece(Outgoing& transfer);
    void DropStalled();
};

namespace {

struct XSource {
    GSource source;
    CDesktopSelection::Impl* impl;
};

gboolean SourcePrepare(GSource* source, gint* timeout)
{
    *timeout = -1;
    Display* display = reinterpret_cast<XSource*>(source)->impl->display;
    XFlush(display);
    return XQLength(display) > 0;
}

gboolean SourceCheck(GSource* source)
{
    auto* x = reinterpret_cast<XSource*>(source);
    return (g_source_query_unix_fd(source, x->impl->fdTag) & (G_IO_IN | G_IO_HUP | G_IO_ERR)) != 0
        || XQLength(x->impl->display) > 0;
}

gboolean SourceDispatch(GSource* source, GSourceFunc, gpointer)
{
    reinterpret_cast<XSource*>(source)->impl->Drain();
    return G_SOURCE_CONTINUE;
}

GSourceFuncs s_sourceFuncs = {SourcePrepare, SourceCheck, SourceDispatch, nullptr, nullptr, nullptr};

}  // namespace

CDesktopSelection::Impl::~Impl()
{
    if (stallTimer != 0)
        g_source_remove(stallTimer);
    if (source != nullptr) {
        g_source_destroy(source);
        g_source_unref(source);
    }
    if (display != nullptr) {
        ErrorScope scope;
        XDestroyWindow(display, window);
        XCloseDisplay(display);
    }
}

Atom CDesktopSelection::Impl::Intern(const std::string& name)
{
    auto found = atoms.find(name);
    if (found != atoms.end())
        return found->second;
    const Atom atom = XInternAtom(display, name.c_str(), False);
    atoms[name] = atom;
    return atom;
}

void CDesktopSelection::Impl::Drain()
{
    ErrorScope scope;
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        Handle(event);
    }
}

void CDesktopSelection::Impl::Handle(const XEvent& event)
{
    if (event.type == SelectionNotify) {
        const XSelectionEvent& notify = event.xselection;
        // An answer to a read given up has another property (or none).
        if (bReading && !incoming.bIncr && notify.requestor == window && notify.target == incoming.target
            && (notify.property == incoming.property || notify.property == None)) {
            ++nTraffic;
            OnNotify(notify);
        }
        return;
    }
    if (event.type != PropertyNotify)
        return;
    const XPropertyEvent& property = event.xproperty;
    if (property.window == window) {
        if (bReading && incoming.bIncr && property.atom == incoming.property
            && property.state == PropertyNewValue) {
            ++nTraffic;
            OnIncrPiece();
        }
        return;
    }
    if (property.state != PropertyDelete)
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

void CDesktopSelection::Impl::OnNotify(const XSelectionEvent& notify)
{
    if (notify.property == None) {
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
        XDeleteProperty(display, window, incoming.property);
        XFlush(display);
        return;
    }
    XDeleteProperty(display, window, incoming.property);
    XFlush(display);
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
        XDeleteProperty(display, window, incoming.property);
        XFlush(display);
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
    long nOffset = 0;  // in 32-bit units, as the server counts
    for (bool bFirst = true;; bFirst = false) {
        Atom type = None;
        int format = 0;
        unsigned long nItems = 0;
        unsigned long nAfter = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display, window, incoming.property, nOffset, kReadPiece / 4, False,
                               AnyPropertyType, &type, &format, &nItems, &nAfter, &data)
                != Success
            || type == None) {
            if (data != nullptr)
                XFree(data);
            return bFirst ? Got::Nothing : Got::Failed;
        }
        const size_t nUnit = format == 32 ? 4 : format == 16 ? 2 : 1;
        if (bFirst) {
            if (type == incr) {
                nAnnounced = nItems == 1 && format == 32 ? *reinterpret_cast<unsigned long*>(data) : 0;
                XFree(data);
                return Got::Incr;
            }
            // The whole size shows in the first reply: refused before more
            // is read.
            const size_t nBytes = nItems * nUnit + nAfter;
            if (nBytes > incoming.nMax - nStart) {
                XFree(data);
                return Got::TooLarge;
            }
            nEnd = nStart + nBytes;
            if (nStart == 0 && !bytes.Reserve(nEnd)) {
                XFree(data);
                return Got::Failed;
            }
        }
        bool bKept = true;
        if (format == 32) {
            // Xlib hands 32-bit items as longs.
            const auto* items = reinterpret_cast<const unsigned long*>(data);
            for (unsigned long i = 0; i < nItems && bKept; ++i) {
                const auto item = static_cast<uint32_t>(items[i]);
                bKept = bytes.Append(&item, 4);
            }
        } else if (format == 16) {
            const auto* items = reinterpret_cast<const unsigned short*>(data);
            for (unsigned long i = 0; i < nItems && bKept; ++i) {
                const auto item = static_cast<uint16_t>(items[i]);
                bKept = bytes.Append(&item, 2);
            }
        } else {
            bKept = bytes.Append(data, nItems);
        }
        XFree(data);
        const size_t nPiece = nItems * nUnit;
        // More than the first reply said (the property changed meanwhile).
        if (!bKept || bytes.size() > nEnd)
            return Got::Failed;
        if (nAfter == 0)
            return bytes.size() == nEnd ? Got::Bytes : Got::Failed;
        if (nPiece == 0 || nPiece % 4 != 0)
            return Got::Failed;
        nOffset += static_cast<long>(nPiece / 4);
    }
}

void CDesktopSelection::Impl::SendPiece(Outgoing& transfer)
{
    const size_t nLeft = transfer.bytes->size() - transfer.nOffset;
    const size_t nPiece = std::min(nLeft, nWritePiece);
    XChangeProperty(display, transfer.requestor, transfer.property, transfer.type, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(transfer.bytes->data() + transfer.nOffset),
                    static_cast<int>(nPiece));
    transfer.nOffset += nPiece;
    transfer.lastUs = g_get_monotonic_time();
    if (nPiece == 0) {
        // The empty piece was the last: the requestor's windows are let go.
        const Window requestor = transfer.requestor;
        const Outgoing* done = &transfer;
        outgoing.erase(std::remove_if(outgoing.begin(), outgoing.end(),
                                      [done](const Outgoing& o) { return &o == done; }),
                       outgoing.end());
        if (std::none_of(outgoing.begin(), outgoing.end(),
                         [requestor](const Outgoing& o) { return o.requestor == requestor; }))
            XSelectInput(display, requestor, NoEventMask);
    }
    XFlush(display);
}

void CDesktopSelection::Impl::DropStalled()
{
    const gint64 now = g_get_monotonic_time();
    std::vector<Window> dropped;
    for (const Outgoing& transfer : outgoing) {
        if (now - transfer.lastUs > kStalledUs)
            dropped.push_back(transfer.requestor);
    }
    outgoing.erase(std::remove_if(outgoing.begin(), outgoing.end(),
                                  [now](const Outgoing& o) { return now - o.lastUs > kStalledUs; }),
                   outgoing.end());
    ErrorScope scope;
    for (const Window requestor : dropped) {
        if (std::none_of(outgoing.begin(), outgoing.end(),
                         [requestor](const Outgoing& o) { return o.requestor == requestor; }))
            XSelectInput(display, requestor, NoEventMask);
    }
    XFlush(display);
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
    impl->display = XOpenDisplay(displayName);
    if (impl->display == nullptr)
        return nullptr;
    Display* display = impl->display;
    ErrorScope scope;
    impl->window = XCreateSimpleWindow(display, DefaultRootWindow(display), -10, -10, 1, 1, 0, 0, 0);
    XSelectInput(display, impl->window, PropertyChangeMask);
    impl->clipboard = XInternAtom(display, "CLIPBOARD", False);
    impl->incr = XInternAtom(display, "INCR", False);
    for (unsigned i = 0; i < 4; ++i)
        impl->properties[i] =
            XInternAtom(display, ("_KESTRAV_SELECTION_" + std::to_string(i)).c_str(), False);
    // Within the server's request size, less room for the request's header.
    const long nMaxRequest = XExtendedMaxRequestSize(display) > 0 ? XExtendedMaxRequestSize(display)
                                                                  : XMaxRequestSize(display);
    impl->nWritePiece = std::min(kWritePiece, static_cast<size_t>(nMaxRequest) * 4 - 100);
    auto* source = reinterpret_cast<XSource*>(g_source_new(&s_sourceFuncs, sizeof(XSource)));
    source->impl = impl.get();
    impl->source = &source->source;
    impl->fdTag = g_source_add_unix_fd(impl->source, ConnectionNumber(display), G_IO_IN);
    g_source_set_can_recurse(impl->source, TRUE);
    g_source_attach(impl->source, nullptr);
    XFlush(display);
    return std::unique_ptr<CDesktopSelection>(new CDesktopSelection(std::move(impl)));
}

void CDesktopSelection::Request(const std::string& target, const std::shared_ptr<SelectionRead>& read,
                                size_t nMaxBytes)
{
    Impl& impl = *m_impl;
    ErrorScope scope;
    if (impl.bReading)
        impl.Finish(false, false);
    impl.bReading = true;
    impl.incoming.read = read;
    impl.incoming.target = impl.Intern(target);
    // A property of its own, so that late pieces of a read given up are
    // never taken for this one's.
    impl.incoming.property = impl.properties[impl.nNextProperty++ % 4];
    impl.incoming.nMax = nMaxBytes;
    XConvertSelection(impl.display, impl.clipboard, impl.incoming.target, impl.incoming.property, impl.window,
                      CurrentTime);
    XFlush(impl.display);
}

void CDesktopSelection::Answer(const void* xrequest, std::shared_ptr<const CSelectionBytes> bytes)
{
    Impl& impl = *m_impl;
    const auto& request = *static_cast<const XSelectionRequestEvent*>(xrequest);
    ErrorScope scope;
    XSelectionEvent reply{};
    reply.type = SelectionNotify;
    reply.display = impl.display;
    reply.requestor = request.requestor;
    reply.selection = request.selection;
    reply.target = request.target;
    reply.time = request.time;
    // An obsolete requestor names no property: the target is used.
    reply.property = request.property != None ? request.property : request.target;
    if (bytes == nullptr || bytes->size() == 0) {
        reply.property = None;
    } else if (bytes->size() <= impl.nWritePiece) {
        XChangeProperty(impl.display, request.requestor, reply.property, request.target, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(bytes->data()),
                        static_cast<int>(bytes->size()));
    } else {
        // In pieces: each one follows the requestor's deleting the last. A
        // transfer to the same property before it is given up.
        const Window requestor = request.requestor;
        const Atom property = reply.property;
        impl.outgoing.erase(std::remove_if(impl.outgoing.begin(), impl.outgoing.end(),
                                           [requestor, property](const Impl::Outgoing& o) {
                                               return o.requestor == requestor && o.property == property;
                                           }),
                            impl.outgoing.end());
        XSelectInput(impl.display, request.requestor, PropertyChangeMask);
        const long nSize = static_cast<long>(bytes->size());
        XChangeProperty(impl.display, request.requestor, reply.property, impl.incr, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&nSize), 1);
        impl.outgoing.push_back(Impl::Outgoing{request.requestor, reply.property, request.target,
                                               std::move(bytes), 0, g_get_monotonic_time()});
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
    XSendEvent(impl.display, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
    XFlush(impl.display);
}

std::vector<std::string> CDesktopSelection::AtomNames(const CSelectionBytes& atoms)
{
    Impl& impl = *m_impl;
    std::vector<Atom> list(atoms.size() / 4);
    for (size_t i = 0; i < list.size(); ++i) {
        uint32_t atom = 0;
        std::memcpy(&atom, atoms.data() + i * 4, 4);
        list[i] = atom;
    }
    std::vector<std::string> names;
    if (list.empty())
        return names;
    std::vector<char*> raw(list.size(), nullptr);
    ErrorScope scope;
    XGetAtomNames(impl.display, list.data(), static_cast<int>(list.size()), raw.data());
    for (char* name : raw) {
        if (name != nullptr) {
            names.emplace_back(name);
            XFree(name);
        }
    }
    return names;
}

unsigned CDesktopSelection::Traffic() const
{
    return m_impl->nTraffic;
}

}  // namespace platform::gtkhost
