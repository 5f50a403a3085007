// A row of radio buttons that stands for one value, 0 for the first button,
// 1 for the second and so on, -1 for none: how the library's pages show and
// read an alignment.
#pragma once

#include <initializer_list>

class CControl;

// Checks the button of the value and clears the others (all of them for a
// value outside the row).
void SelectRadio(std::initializer_list<CControl*> buttons, int nValue);
// The first checked button's place in the row, or -1.
int SelectedRadio(std::initializer_list<CControl*> buttons);
