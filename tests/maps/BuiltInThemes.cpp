// The built-in theme list and the list choice of the theme tests.
#include "tests/maps/BuiltInThemes.h"

#include "maps/FormatMapList.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/ControlMessages.h"

namespace themetest {

// Rebuilds the global theme list from the presets, and plays a user's choice in a dialog's list.
void UseBuiltInThemes()
{
    g_FormatMaps.RemoveAll();
    CFormatMap preset;
    for (int n = 0; n < CFormatMap::kPresetCount; ++n) {
        preset.ApplyPreset(n);
        g_FormatMaps.Add(preset, FALSE);
    }
    g_FormatMaps.SetCurrent(-1);
}

void ChooseItem(platform::CTestDriver& driver, HWND hDlg, int nID, int nItem)
{
    const HWND hList = driver.Get({.id = nID, .hwndParent = hDlg});
    // CB_SETCURSEL raises no CBN_SELCHANGE of its own, so the dialog would not notice the choice
    // without the WM_COMMAND below.
    SendMessage(hList, CB_SETCURSEL, nItem, 0);
    SendMessage(hDlg, WM_COMMAND, static_cast<WPARAM>(MAKELONG(nID, CBN_SELCHANGE)),
                reinterpret_cast<LPARAM>(hList));
    driver.RunUntilIdle();
}

}  // namespace themetest
