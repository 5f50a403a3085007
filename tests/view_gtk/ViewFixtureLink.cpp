// The map view tests' ViewFixture.cpp, compiled into this program as well: the
// view runs on the desktop host in the same frame and application as in the
// headless tests.
#include "tests/view/ViewFixture.cpp"
