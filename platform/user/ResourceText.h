// The platform's own texts as this folder's dialogs load them: a string
// resource by its id, straight into a CString. Private to platform/user.
#pragma once

#include "platform/base/Resource.h"
#include "platform/base/String.h"

namespace platform::wm {

// The string resource nID in the ANSI code page; empty when no module has it.
inline CString LoadText(UINT nID)
{
    CString text;
    AfxLoadString(nID, text);
    return text;
}

}  // namespace platform::wm
