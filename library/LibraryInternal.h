// Helpers that the library folder's dialogs share; nothing outside library/
// includes this header.
#pragma once

#include <memory>

#include "dialogs/Control.h"
#include "platform/user/ControlCodes.h"

namespace library_support {

// Whether the button exists and is checked.
inline bool IsChecked(const std::unique_ptr<CControl>& pButton)
{
    return pButton != nullptr && pButton->GetValue() == BST_CHECKED;
}

}  // namespace library_support
