// The quick-symbol texts and their registry form: one REG_SZ value per
// replaced text, named by the symbol index in decimal.
#include "maps/QuickSymbols.h"

#include <cstdlib>
#include <map>

#include "engine/shapes/Paint.h"
#include "maps/BuiltInLibraries.h"
#include "maps/MasterLibrary.h"
#include "platform/os/Registry.h"

namespace {

constexpr const char* kQuickSymbolsKey = "Software\\Dunmoor\\Orbita\\QuickSymbols";
// The buffers a value is read into: a longer name or text is skipped.
constexpr DWORD kNameChars = 32;
// The last byte is kept for the terminating zero, so the longest text taken has 255 bytes.
constexpr DWORD kDataBytes = 256;

// Holds an entry only for a replaced symbol; a missing entry means the default name. As a
// function-local static it is built on first use.
std::map<int, CString>& QuickSymbolNames()
{
    static std::map<int, CString> names;
    return names;
}

}  // namespace

// Adds to the map without clearing it: entries the registry does not name stay, and a missing key
// changes nothing.
void LoadQuickSymbols()
{
    HKEY hKey = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, kQuickSymbolsKey, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return;
    for (DWORD nValue = 0;; ++nValue) {
        char szName[kNameChars] = {};
        BYTE data[kDataBytes] = {};
        // RegEnumValue overwrites both sizes with the lengths it found, so they are set again for
        // each value.
        DWORD nNameChars = kNameChars;
        DWORD nDataBytes = kDataBytes;
        DWORD nType = REG_NONE;
        const LONG nResult =
            RegEnumValue(hKey, nValue, szName, &nNameChars, nullptr, &nType, data, &nDataBytes);
        if (nResult == ERROR_NO_MORE_ITEMS)
            break;
        // A value too long for the buffers, or of another type, is passed over and the loop goes
        // on with the next index.
        if (nResult != ERROR_SUCCESS || nType != REG_SZ)
            continue;
        // The data need not carry its terminating zero.
        const DWORD nLength = nDataBytes > 0 && data[nDataBytes - 1] == 0 ? nDataBytes - 1 : nDataBytes;
        // "abc" gives length 3 whether stored as 3 bytes or as 4 with its zero. 256 bytes without
        // a zero leave no room to add one, so that value is skipped.
        if (nLength >= kDataBytes)
            continue;
        data[nLength] = 0;
        SetQuickSymbolName(std::atoi(szName), CString(reinterpret_cast<const char*>(data)));
    }
    RegCloseKey(hKey);
}

void SaveQuickSymbols()
{
    // Removing the key first drops the values of symbols reset since the last save; otherwise the
    // next load would bring them back.
    RegDeleteKey(HKEY_CURRENT_USER, kQuickSymbolsKey);
    HKEY hKey = nullptr;
    if (RegCreateKeyEx(HKEY_CURRENT_USER, kQuickSymbolsKey, 0, nullptr, REG_OPTION_NON_VOLATILE,
                       KEY_ALL_ACCESS, nullptr, &hKey, nullptr)
        != ERROR_SUCCESS)
        return;
    for (const auto& [nIndex, strText] : QuickSymbolNames()) {
        CString strName;
        strName.Format("%d", nIndex);
        // The size counts the terminating zero: "abc" is written as 4 bytes.
        RegSetValueEx(hKey, strName, 0, REG_SZ, reinterpret_cast<const BYTE*>(static_cast<LPCTSTR>(strText)),
                      static_cast<DWORD>(strText.GetLength() + 1));
    }
    RegCloseKey(hKey);
}

// An empty text is a replacement too: the lookup then returns it, not the default.
void SetQuickSymbolName(int nIndex, const CString& strText)
{
    QuickSymbolNames()[nIndex] = strText;
}

void ResetQuickSymbolName(int nIndex)
{
    QuickSymbolNames().erase(nIndex);
}

void ResetAllQuickSymbolNames()
{
    QuickSymbolNames().clear();
}

CString GetQuickSymbolName(int nIndex)
{
    // Uses find because operator[] would add an empty entry on a mere lookup, and that entry would
    // hide the default and be saved.
    const auto it = QuickSymbolNames().find(nIndex);
    return it != QuickSymbolNames().end() ? it->second : GetDefaultQuickSymbolName(nIndex);
}

// Gives an empty string when there is no codes library or it has no shape at that index.
CString GetDefaultQuickSymbolName(int nIndex)
{
    CMasterLibrary* pCodes = GetCodesLibrary();
    const CPaint* pMaster = pCodes != nullptr ? pCodes->GetItemShape(nIndex) : nullptr;
    return pMaster != nullptr ? pMaster->GetName() : CString();
}
