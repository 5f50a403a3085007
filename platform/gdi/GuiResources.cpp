// The process's GDI object count, read from the GDI's handle registry.
#include "platform/gdi/GuiResources.h"

#include "platform/gdi/GdiInternal.h"

HANDLE GetCurrentProcess()
{
    return reinterpret_cast<HANDLE>(static_cast<intptr_t>(-1));
}

DWORD GetGuiResources(HANDLE hProcess, DWORD uiFlags)
{
    if (hProcess != GetCurrentProcess() || uiFlags != GR_GDIOBJECTS)
        return 0;
    return static_cast<DWORD>(platform::gdi::CountLiveObjects());
}
