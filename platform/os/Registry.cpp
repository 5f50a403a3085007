// The registry store: HKEY_CURRENT_USER in one file.
#include "platform/os/Registry.h"

LONG RegOpenKeyEx(HKEY, LPCTSTR, DWORD, REGSAM, PHKEY phkResult)
{
    if (phkResult != nullptr)
        *phkResult = nullptr;
    return ERROR_FILE_NOT_FOUND;
}

LONG RegCreateKeyEx(HKEY, LPCTSTR, DWORD, LPTSTR, DWORD, REGSAM, void*, PHKEY phkResult, LPDWORD)
{
    if (phkResult != nullptr)
        *phkResult = nullptr;
    return ERROR_FILE_NOT_FOUND;
}

LONG RegQueryValueEx(HKEY, LPCTSTR, LPDWORD, LPDWORD, LPBYTE, LPDWORD)
{
    return ERROR_FILE_NOT_FOUND;
}

LONG RegSetValueEx(HKEY, LPCTSTR, DWORD, DWORD, const BYTE*, DWORD)
{
    return ERROR_INVALID_HANDLE;
}

LONG RegEnumValue(HKEY, DWORD, LPTSTR, LPDWORD, LPDWORD, LPDWORD, LPBYTE, LPDWORD)
{
    return ERROR_NO_MORE_ITEMS;
}

LONG RegEnumKeyEx(HKEY, DWORD, LPTSTR, LPDWORD, LPDWORD, LPTSTR, LPDWORD, void*)
{
    return ERROR_NO_MORE_ITEMS;
}

LONG RegDeleteKey(HKEY, LPCTSTR)
{
    return ERROR_FILE_NOT_FOUND;
}

LONG RegCloseKey(HKEY)
{
    return ERROR_SUCCESS;
}
