// What the OLE dialog tests read of a dialog's controls: a control's text,
// whether it is enabled, and the strings of a list box.
#pragma once

#include <string>
#include <vector>

#include "platform/user/ControlCodes.h"
#include "platform/user/Dialog.h"
#include "platform/user/Window.h"

namespace oletest {

inline std::string ItemText(HWND hDlg, int nID)
{
    char text[512] = "";
    ::GetDlgItemText(hDlg, nID, text, sizeof text);
    return text;
}

inline bool IsEnabled(HWND hDlg, int nID)
{
    return ::IsWindowEnabled(::GetDlgItem(hDlg, nID)) != FALSE;
}

inline std::vector<std::string> ListBoxItems(HWND hDlg, int nID)
{
    std::vector<std::string> items;
    const auto n = static_cast<int>(::SendDlgItemMessage(hDlg, nID, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        char text[256] = "";
        ::SendDlgItemMessage(hDlg, nID, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        items.push_back(text);
    }
    return items;
}

}  // namespace oletest
