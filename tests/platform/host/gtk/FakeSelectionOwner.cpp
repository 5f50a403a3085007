// The fake selection owner: plain Xlib on its own connection and thread.
#include "tests/platform/host/gtk/FakeSelectionOwner.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

namespace gtktest {

// Plays another X client that owns CLIPBOARD, on a thread with its own connection. The constructor
// starts the thread and waits until Serve has tried to take the selection. From then on the loop
// turns a SelectionRequest into a property on the requestor's window plus a SelectionNotify, and a
// deletion of that property into the next INCR piece. The settings are stored before the thread
// starts and the atomics carry state between the threads, so no lock is needed. The destructor
// raises m_bStop and joins.
CFakeSelectionOwner::CFakeSelectionOwner(std::vector<std::string> targets, std::string text, bool bSilent,
                                         Data data)
    : m_targets(std::move(targets))
    , m_text(std::move(text))
    , m_bSilent(bSilent)
    , m_data(std::move(data))
{
    m_thread = std::thread([this] { Serve(); });
    // Serve sets m_bReady even when no display opens, so this wait ends; Holds() then stays false.
    while (!m_bReady)
        std::this_thread::yield();
}

CFakeSelectionOwner::CFakeSelectionOwner(std::vector<std::string> targets, std::string text, bool bSilent)
    : CFakeSelectionOwner(std::move(targets), std::move(text), bSilent, Data{})
{
}

CFakeSelectionOwner::~CFakeSelectionOwner()
{
    m_bStop = true;
    m_thread.join();
}

void CFakeSelectionOwner::Serve()
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        m_bReady = true;
        return;
    }
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    // A property change gives a server time to take the selection at.
    XSelectInput(display, window, PropertyChangeMask);
    const Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
    const Atom targetsAtom = XInternAtom(display, "TARGETS", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    const Atom incr = XInternAtom(display, "INCR", False);
    const Atom dataTarget = m_data.target.empty() ? None : XInternAtom(display, m_data.target.c_str(), False);
    // The INCR transfer under way: each piece follows the requestor's
    // deleting the last one.
    Window requestor = None;
    Atom property = None;
    size_t nPieces = 0;
    // One buffer serves for each piece, so the data is the same byte throughout.
    const std::string piece(m_data.target.empty() ? 0 : kPieceBytes, '\x5a');
    std::vector<char*> names;
    for (std::string& name : m_targets)
        names.push_back(name.data());
    std::vector<Atom> atoms(names.size());
    if (!names.empty())
        XInternAtoms(display, names.data(), static_cast<int>(names.size()), False, atoms.data());
    // TARGETS lists itself, so the list has an entry even when no names were given.
    atoms.push_back(targetsAtom);
    // Nothing is added to the property, yet the server still reports a change. The event mask has
    // to be selected by now, or the wait below would not end.
    XChangeProperty(display, window, XA_STRING, XA_STRING, 8, PropModeReplace, nullptr, 0);
    XEvent event;
    XWindowEvent(display, window, PropertyChangeMask, &event);
    XSetSelectionOwner(display, clipboard, window, event.xproperty.time);
    // XSetSelectionOwner reports no failure, so the owner is read back. This comes before
    // m_bReady, so Holds() is settled when the constructor returns.
    m_bHolds = XGetSelectionOwner(display, clipboard) == window;
    XSync(display, False);
    m_bReady = true;
    pollfd fd{ConnectionNumber(display), POLLIN, 0};
    while (!m_bStop) {
        // Events already in Xlib's queue don't make the socket readable, so poll runs only when
        // the queue is empty. Its 20 ms limit lets an idle loop notice m_bStop.
        if (XPending(display) == 0) {
            poll(&fd, 1, 20);
            continue;
        }
        XNextEvent(display, &event);
        // Our own writes raise PropertyNotify too, with another state; without the check for
        // PropertyDelete they would set off pieces the requestor had not asked for.
        if (event.type == PropertyNotify && event.xproperty.window == requestor
            && event.xproperty.atom == property && event.xproperty.state == PropertyDelete) {
            if (nPieces < m_data.nPieces) {
                XChangeProperty(display, requestor, property, dataTarget, 8, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(piece.data()),
                                static_cast<int>(piece.size()));
                ++nPieces;
                ++m_nPiecesSent;
            } else {
                // With nPieces 2, the first two deletions each bring a piece and the third brings
                // the empty one, or nothing when bEnds is false.
                if (m_data.bEnds)
                    XChangeProperty(display, requestor, property, dataTarget, 8, PropModeReplace, nullptr, 0);
                requestor = None;
            }
            XFlush(display);
            continue;
        }
        if (event.type != SelectionRequest || m_bSilent)
            continue;
        if (event.xselectionrequest.target == dataTarget && m_data.bSilent)
            continue;
        const XSelectionRequestEvent& request = event.xselectionrequest;
        XSelectionEvent reply{};
        reply.type = SelectionNotify;
        reply.requestor = request.requestor;
        reply.selection = request.selection;
        reply.target = request.target;
        reply.time = request.time;
        // A requestor of the old convention names no property; the target's name then serves as
        // one.
        reply.property = request.property != None ? request.property : request.target;
        if (request.target == targetsAtom) {
            // Xlib takes format 32 data as an array of long, the size of an Atom, so the atoms go
            // in unconverted.
            XChangeProperty(display, request.requestor, reply.property, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(atoms.data()),
                            static_cast<int>(atoms.size()));
        } else if (request.target == utf8) {
            XChangeProperty(display, request.requestor, reply.property, utf8, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(m_text.data()),
                            static_cast<int>(m_text.size()));
        } else if (request.target == dataTarget && dataTarget != None) {
            requestor = request.requestor;
            property = reply.property;
            nPieces = 0;
            // Selected before the INCR property is written, so that the requestor's first deletion
            // can't be missed.
            XSelectInput(display, requestor, PropertyChangeMask);
            const long nAnnounced = static_cast<long>(m_data.nAnnounced);
            XChangeProperty(display, requestor, property, incr, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(&nAnnounced), 1);
        } else {
            // A notify with no property tells the requestor that the target is refused.
            reply.property = None;
        }
        XSendEvent(display, request.requestor, False, 0, reinterpret_cast<XEvent*>(&reply));
        XFlush(display);
    }
    XDestroyWindow(display, window);
    XCloseDisplay(display);
}

}  // namespace gtktest

// X11's None ("no resource") is a macro that would spoil enumerators of
// that name in the sources compiled after this one in a unity batch.
#undef None
