// The one keyboard layout.
#include "platform/user/KeyboardLayout.h"

HKL GetKeyboardLayout(DWORD /*idThread*/)
{
    return nullptr;
}

HKL ActivateKeyboardLayout(HKL /*hkl*/, UINT /*Flags*/)
{
    return nullptr;
}
