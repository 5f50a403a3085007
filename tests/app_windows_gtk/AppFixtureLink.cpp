// The application tests' fixtures, compiled into this program as well: the
// program runs on the desktop host started as in the headless tests.
#include "tests/app/AppTestFixture.cpp"
#include "tests/app/EmbeddedMapFixture.cpp"
