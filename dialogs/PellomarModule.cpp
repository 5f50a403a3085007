// The library's resource handle. The module itself is generated from
// resources/pellomar.rc and registers itself when the library loads.
#include "dialogs/PellomarModule.h"

#include "platform/base/Resource.h"

HINSTANCE PellomarResourceHandle()
{
    // Registered by the generated module's static registrar before any
    // caller can reach this function.
    const platform::ResourceModule* module = platform::FindResourceModule("pellomar");
    return module != nullptr ? platform::ResourceModuleHandle(*module) : nullptr;
}
