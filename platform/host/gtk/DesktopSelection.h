// The clipboard's own X connection. It reads a target of the CLIPBOARD
// selection straight from its owner into large pages, whole or in INCR pieces,
// refusing more than a bound as soon as it shows; and it answers the requests
// for our data formats that reach GTK's clipboard window, without GTK's
// copies of the data. Its events are handled whenever the main context turns.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::gtkhost {

// Bytes moved through a selection; from 1 MiB on in a large-page mapping, so
// that a block of many MiB is not faulted in 4 KiB at a time.
class CSelectionBytes {
public:
    CSelectionBytes() = default;
    ~CSelectionBytes();
    CSelectionBytes(const CSelectionBytes&) = delete;
    CSelectionBytes& operator=(const CSelectionBytes&) = delete;

    const char* data() const { return m_p; }
    size_t size() const { return m_size; }
    std::string_view view() const { return {m_p, m_size}; }
    // Room for n bytes in all; false when memory is short.
    bool Reserve(size_t n);
    bool Append(const void* p, size_t n);

private:
    char* m_p = nullptr;
    size_t m_size = 0;
    size_t m_capacity = 0;
    bool m_bMapped = false;
};

// A read of a target, shared with the connection, which may end it after
// its waiter gave up.
struct SelectionRead {
    bool bDone = false;
    bool bAnswered = false;  // the owner gave data (maybe more than the bound)
    bool bComplete = false;  // and bytes hold all of it
    CSelectionBytes bytes;   // 32-bit items (atoms) as 4 bytes each
};

class CDesktopSelection {
public:
    // A connection to the named display (GDK's); null when it cannot be made.
    static std::unique_ptr<CDesktopSelection> Open(const char* displayName);
    ~CDesktopSelection();
    CDesktopSelection(const CDesktopSelection&) = delete;
    CDesktopSelection& operator=(const CDesktopSelection&) = delete;

    // Asks CLIPBOARD's owner for a target; the read ends as the main context
    // turns. Data over nMaxBytes (announced or counted) ends it unanswered
    // without being read further. A read still running is given up.
    void Request(const std::string& target, const std::shared_ptr<SelectionRead>& read, size_t nMaxBytes);
    // Answers a SelectionRequest (an XSelectionRequestEvent another
    // connection of ours received) with bytes of the target's type, in one
    // property or in INCR pieces; null refuses it.
    void Answer(const void* xrequest, std::shared_ptr<const CSelectionBytes> bytes);
    // The names of a list of atoms read as 32-bit items (one round trip);
    // unknown atoms are left out.
    std::vector<std::string> AtomNames(const CSelectionBytes& atoms);
    // Events of the read in progress so far: its waiter tells a slow owner
    // from a silent one by them.
    unsigned Traffic() const;

    struct Impl;

private:
    explicit CDesktopSelection(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
};

}  // namespace platform::gtkhost
