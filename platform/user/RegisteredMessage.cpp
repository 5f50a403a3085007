// RegisterWindowMessage: one process table of message names, compared
// ignoring A-Z case, handing out codes from WM_REGISTERED_FIRST up.
#include "platform/user/Messages.h"

#include <vector>

#include "platform/base/String.h"

UINT RegisterWindowMessage(LPCTSTR lpString)
{
    static std::vector<CString> s_names;
    if (lpString == nullptr || *lpString == '\0')
        return 0;
    for (size_t i = 0; i < s_names.size(); ++i) {
        if (CompareNoCaseAscii(s_names[i], lpString) == 0)
            return WM_REGISTERED_FIRST + static_cast<UINT>(i);
    }
    if (WM_REGISTERED_FIRST + s_names.size() > 0xFFFF)
        return 0;
    s_names.emplace_back(lpString);
    return WM_REGISTERED_FIRST + static_cast<UINT>(s_names.size() - 1);
}
