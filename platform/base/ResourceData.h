// Resources as raw bytes: FindResource, LoadResource, LockResource and
// SizeofResource over the kinds kept as bytes (custom types, RCDATA, and
// RT_BITMAP, whose bytes are the packed DIB after the file header).
#pragma once

#include "platform/base/Resource.h"
#include "platform/base/WinTypes.h"

KESTRAV_DECLARE_HANDLE(HRSRC);

// The resource of that name (MAKEINTRESOURCE(id) or "#id") and type
// (RT_BITMAP, RT_RCDATA, another number, or a type name with A-Z folded),
// searched through the chain, or in hModule alone when it names a module;
// null when missing or of another kind.
HRSRC FindResource(HMODULE hModule, LPCTSTR lpName, LPCTSTR lpType);
// The resource's bytes, as a handle that LockResource turns into their
// address. Unlike Windows the handle is not a global memory block: the
// bytes are read-only and live as long as their module; GlobalLock refuses it.
HGLOBAL LoadResource(HMODULE hModule, HRSRC hResInfo);
LPVOID LockResource(HGLOBAL hResData);
DWORD SizeofResource(HMODULE hModule, HRSRC hResInfo);
// Nothing to free: the bytes belong to their module.
BOOL FreeResource(HGLOBAL hResData);
