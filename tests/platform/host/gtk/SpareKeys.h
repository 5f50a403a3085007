// Keysyms put on keycodes the X server's key map leaves empty, for as long as
// the object lives. A tool that types a letter found on no key maps it onto a
// spare key only for the press and maps it back at once, and a process that
// reads the event after that reads it with the old map and loses the letter:
// with the letter on a key before the tool starts, the tool finds it there.
// Apart from the tests, since Xlib's macros clash with our headers.
#pragma once

#include <string>
#include <vector>

namespace gtktest {

class CSpareKeys {
public:
    // The keysyms by name ("udiaeresis"), each on a spare keycode of its own,
    // on GDK's connection.
    explicit CSpareKeys(const std::vector<std::string>& names);
    ~CSpareKeys();
    CSpareKeys(const CSpareKeys&) = delete;
    CSpareKeys& operator=(const CSpareKeys&) = delete;

    // Empty once every keysym is on a key, else what went wrong.
    const std::string& Error() const { return m_error; }
    // Whether this process's GDK key map has every keysym on a key: GDK reads
    // the server's change among its events.
    bool KnownToGdk() const;

private:
    std::vector<unsigned long> m_keysyms;
    std::vector<int> m_keycodes;
    std::string m_error;
};

}  // namespace gtktest
