// The raw-bytes resource calls. An HRSRC is the address of a record's bytes
// descriptor inside a registered module; every call checks it against the
// modules, so a made-up handle, or one of a module since unloaded, fails.
#include "platform/base/ResourceData.h"

namespace {

// True when the descriptor belongs to a registered module's raw kinds.
bool IsRawResource(const platform::ResourceBytes* bytes)
{
    for (const platform::ResourceModule* module : platform::RegisteredResourceModules()) {
        for (size_t i = 0; module->bitmaps != nullptr && i < module->bitmapCount; ++i) {
            if (&module->bitmaps[i].dib == bytes)
                return true;
        }
        for (size_t i = 0; module->customs != nullptr && i < module->customCount; ++i) {
            if (&module->customs[i].bytes == bytes)
                return true;
        }
    }
    return false;
}

const platform::ResourceBytes* Descriptor(HRSRC hResInfo)
{
    const auto* bytes = reinterpret_cast<const platform::ResourceBytes*>(hResInfo);
    return bytes != nullptr && IsRawResource(bytes) ? bytes : nullptr;
}

HRSRC ToHandle(const platform::ResourceBytes& bytes)
{
    return reinterpret_cast<HRSRC>(const_cast<platform::ResourceBytes*>(&bytes));
}

}  // namespace

HRSRC FindResource(HMODULE hModule, LPCTSTR lpName, LPCTSTR lpType)
{
    UINT nID = 0;
    if (lpName == nullptr || lpType == nullptr || !platform::ResourceNumber(lpName, nID))
        return nullptr;
    UINT type = 0;
    if (platform::ResourceNumber(lpType, type) && type == 2) {  // RT_BITMAP
        const platform::BitmapResource* bitmap = platform::FindBitmapResource(hModule, nID);
        return bitmap != nullptr ? ToHandle(bitmap->dib) : nullptr;
    }
    const platform::CustomResource* custom = platform::FindCustomResource(hModule, lpType, nID);
    return custom != nullptr ? ToHandle(custom->bytes) : nullptr;
}

HGLOBAL LoadResource(HMODULE, HRSRC hResInfo)
{
    const platform::ResourceBytes* bytes = Descriptor(hResInfo);
    return bytes != nullptr ? const_cast<char*>(bytes->data) : nullptr;
}

LPVOID LockResource(HGLOBAL hResData)
{
    return hResData;
}

DWORD SizeofResource(HMODULE, HRSRC hResInfo)
{
    const platform::ResourceBytes* bytes = Descriptor(hResInfo);
    return bytes != nullptr ? static_cast<DWORD>(bytes->size) : 0;
}

BOOL FreeResource(HGLOBAL)
{
    return FALSE;
}
