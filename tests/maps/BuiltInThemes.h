// Helpers of the tests that run Format Map over the themes: the theme list
// a first start has, and a list entry chosen as the user chooses it.
#pragma once

#include "platform/host/TestDriver.h"

namespace themetest {

// The process-wide theme list holds the seven built-in themes, in their
// order, and none is current.
void UseBuiltInThemes();

// Entry nItem of the dialog's list nID selected and the choice reported to
// the dialog, then everything it set off dispatched.
void ChooseItem(platform::CTestDriver& driver, HWND hDlg, int nID, int nItem);

}  // namespace themetest
