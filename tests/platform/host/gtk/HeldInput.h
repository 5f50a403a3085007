// Whether the X server holds a key or a pointer button down. A tool killed
// between a press and its release leaves it so, and the next press of it in
// this process is never seen: the GTK host tests' fixture checks after each
// test. Apart from the fixture, since Xlib's macros clash with our headers.
#pragma once

namespace gtktest {

bool ServerHoldsInput();

}  // namespace gtktest
