// The one keyboard layout: its handle is the user's language in both words,
// as Windows forms the handle of a language's standard layout.
#include "platform/user/KeyboardLayout.h"

#include <cstdint>

#include "platform/base/Locale.h"

namespace {

HKL TheLayout()
{
    const WORD lang = LANGIDFROMLCID(GetUserDefaultLCID());
    return reinterpret_cast<HKL>(static_cast<uintptr_t>(MAKELONG(lang, lang)));
}

}  // namespace

HKL GetKeyboardLayout(DWORD /*idThread*/)
{
    return TheLayout();
}

HKL ActivateKeyboardLayout(HKL hkl, UINT /*Flags*/)
{
    const HKL layout = TheLayout();
    const auto value = reinterpret_cast<uintptr_t>(hkl);
    if (hkl != layout && value != HKL_PREV && value != HKL_NEXT)
        return nullptr;
    return layout;  // the layout active before: the same one
}
