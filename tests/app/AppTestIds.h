// Resource ids of the application tests' own module (tests/app/AppTests.rc),
// clear of the program's and the dialog library's.
#pragma once

// Three 16 x 15 alternatives of a drop-down button: red, green and blue
// squares on light grey.
#define IDB_TEST_ALTERNATIVES 21412
