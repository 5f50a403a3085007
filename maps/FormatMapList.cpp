// The process-wide theme list and its settings store: one sub-key per theme
// under the key below, holding its 31 numbers as REG_DWORD values and its
// two font names as REG_SZ values (the spares are never stored).
#include "maps/FormatMapList.h"

#include <cstring>
#include <string>
#include <vector>

#include "platform/os/Registry.h"
#include "resources/DocumentIds.h"

CFormatMapList g_FormatMaps;

namespace {

constexpr const char* kFormatMapKey = "Software\\Dunmoor\\Tavolen\\Orbita\\FormatMap";
// Theme and font names are read into buffers of this size: at most 255
// characters each.
constexpr DWORD kNameBytes = 256;

// What a stored number may be; one outside its range counts as absent.
bool AnyValue(int)
{
    return true;
}
bool IsSwitch(int n)
{
    return n == 0 || n == 1;
}
bool IsColor(int n)
{
    return n >= 0 && n <= 255;
}
bool IsAlignment(int n)
{
    return n >= 0 && n <= 2;
}
bool IsLinePattern(int n)
{
    return n >= 0 && n <= 16;
}
// Points, as far as the text format takes them.
bool IsFontSize(int n)
{
    return n >= 1 && n <= 1638;
}
// None, solid, the 37 stock patterns, the four graded fills.
bool IsFillPattern(int n)
{
    return (n >= 0 && n <= 38) || (n >= 50 && n <= 53);
}

// The stored numbers in the order they are written; the code pages (bytes)
// take the low byte of what is stored.
struct NumberItem {
    const char* pszName;
    CFormatInt CFormatMap::*pInt;
    CFormatByte CFormatMap::*pByte;
    bool (*pValid)(int);
};
constexpr NumberItem kNumbers[] = {
    {"sub_alignment", &CFormatMap::sub_alignment, nullptr, IsAlignment},
    {"sub_bold", &CFormatMap::sub_bold, nullptr, IsSwitch},
    {"sub_code_page", nullptr, &CFormatMap::sub_code_page, AnyValue},
    {"sub_font_size", &CFormatMap::sub_font_size, nullptr, IsFontSize},
    {"sub_italic", &CFormatMap::sub_italic, nullptr, IsSwitch},
    {"sub_line_color", &CFormatMap::sub_line_color, nullptr, IsColor},
    {"sub_line_style", &CFormatMap::sub_line_style, nullptr, IsLinePattern},
    {"sub_line_width", &CFormatMap::sub_line_width, nullptr, AnyValue},
    {"sub_shape", &CFormatMap::sub_shape, nullptr, AnyValue},
    {"sub_strikeout", &CFormatMap::sub_strikeout, nullptr, IsSwitch},
    {"sub_text_back", &CFormatMap::sub_text_back, nullptr, IsColor},
    {"sub_text_fore", &CFormatMap::sub_text_fore, nullptr, IsColor},
    {"sub_text_transparent", &CFormatMap::sub_text_transparent, nullptr, IsSwitch},
    {"sub_underline", &CFormatMap::sub_underline, nullptr, IsSwitch},
    {"topic_alignment", &CFormatMap::topic_alignment, nullptr, IsAlignment},
    {"topic_bold", &CFormatMap::topic_bold, nullptr, IsSwitch},
    {"topic_code_page", nullptr, &CFormatMap::topic_code_page, AnyValue},
    {"topic_fill_back", &CFormatMap::topic_fill_back, nullptr, IsColor},
    {"topic_fill_fore", &CFormatMap::topic_fill_fore, nullptr, IsColor},
    {"topic_fill_pattern", &CFormatMap::topic_fill_pattern, nullptr, IsFillPattern},
    {"topic_font_size", &CFormatMap::topic_font_size, nullptr, IsFontSize},
    {"topic_italic", &CFormatMap::topic_italic, nullptr, IsSwitch},
    {"topic_line_color", &CFormatMap::topic_line_color, nullptr, IsColor},
    {"topic_line_style", &CFormatMap::topic_line_style, nullptr, IsLinePattern},
    {"topic_line_width", &CFormatMap::topic_line_width, nullptr, AnyValue},
    {"topic_shape", &CFormatMap::topic_shape, nullptr, AnyValue},
    {"topic_strikeout", &CFormatMap::topic_strikeout, nullptr, IsSwitch},
    {"topic_text_back", &CFormatMap::topic_text_back, nullptr, IsColor},
    {"topic_text_fore", &CFormatMap::topic_text_fore, nullptr, IsColor},
    {"topic_text_transparent", &CFormatMap::topic_text_transparent, nullptr, IsSwitch},
    {"topic_underline", &CFormatMap::topic_underline, nullptr, IsSwitch},
};
struct TextItem {
    const char* pszName;
    CFormatText CFormatMap::*pHolder;
};
constexpr TextItem kFontNames[] = {
    {"sub_font_name", &CFormatMap::sub_font_name},
    {"topic_font_name", &CFormatMap::topic_font_name},
};

// The stored number; false when absent, of another type or size.
bool ReadNumber(HKEY hKey, const char* pszName, DWORD& rnValue)
{
    DWORD nType = REG_NONE;
    DWORD nValue = 0;
    DWORD nBytes = sizeof(nValue);
    if (RegQueryValueEx(hKey, pszName, nullptr, &nType, reinterpret_cast<BYTE*>(&nValue), &nBytes)
            != ERROR_SUCCESS
        || nType != REG_DWORD || nBytes != sizeof(nValue))
        return false;
    rnValue = nValue;
    return true;
}

// The stored text up to its first zero; false when absent, of another type
// or longer than the buffer.
bool ReadText(HKEY hKey, const char* pszName, CString& rstrText)
{
    DWORD nType = REG_NONE;
    char buffer[kNameBytes] = {};
    DWORD nBytes = kNameBytes;
    if (RegQueryValueEx(hKey, pszName, nullptr, &nType, reinterpret_cast<BYTE*>(buffer), &nBytes)
            != ERROR_SUCCESS
        || nType != REG_SZ)
        return false;
    // Stored without its terminating zero, a text of 256 characters has no
    // room for one.
    const size_t nLength = strnlen(buffer, nBytes);
    if (nLength >= kNameBytes)
        return false;
    rstrText = CString(buffer, static_cast<int>(nLength));
    return true;
}

// Whether the theme's name can be one sub-key: not empty, no separator, no
// longer than the reader takes.
bool IsKeyName(const CString& strName)
{
    return !strName.IsEmpty() && strName.Find('\\') < 0 && strName.GetLength() < static_cast<int>(kNameBytes);
}

void ReadTheme(HKEY hTheme, CFormatMap& map)
{
    for (const NumberItem& item : kNumbers) {
        DWORD nStored = 0;
        if (!ReadNumber(hTheme, item.pszName, nStored))
            continue;
        if (item.pByte != nullptr) {
            (map.*item.pByte).Set(static_cast<BYTE>(nStored & 0xFF));
            continue;
        }
        const int nValue = static_cast<int>(static_cast<int32_t>(nStored));
        if (item.pValid(nValue))
            (map.*item.pInt).Set(nValue);
    }
    for (const TextItem& item : kFontNames) {
        CString strText;
        if (ReadText(hTheme, item.pszName, strText))
            (map.*item.pHolder).Set(strText);
    }
}

void WriteTheme(HKEY hTheme, const CFormatMap& map)
{
    for (const NumberItem& item : kNumbers) {
        const DWORD nValue = item.pByte != nullptr ? static_cast<DWORD>((map.*item.pByte).Get())
                                                   : static_cast<DWORD>((map.*item.pInt).Get());
        RegSetValueEx(hTheme, item.pszName, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&nValue),
                      sizeof(nValue));
    }
    for (const TextItem& item : kFontNames) {
        const CString& strText = (map.*item.pHolder).Get();
        RegSetValueEx(hTheme, item.pszName, 0, REG_SZ,
                      reinterpret_cast<const BYTE*>(static_cast<LPCTSTR>(strText)),
                      static_cast<DWORD>(strText.GetLength() + 1));
    }
}

}  // namespace

CFormatMapList::CFormatMapList() = default;
CFormatMapList::~CFormatMapList() = default;

int CFormatMapList::GetCount() const
{
    return static_cast<int>(m_Maps.size());
}

CFormatMap* CFormatMapList::GetAt(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_Maps[static_cast<size_t>(nIndex)].get() : nullptr;
}

CString CFormatMapList::GetName(int nIndex) const
{
    const CFormatMap* pMap = GetAt(nIndex);
    return pMap != nullptr ? pMap->GetName() : CString();
}

int CFormatMapList::IndexOf(const CString& strName) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (m_Maps[static_cast<size_t>(i)]->GetName() == strName)
            return i;
    return -1;
}

CFormatMap* CFormatMapList::Find(const CString& strName) const
{
    return GetAt(IndexOf(strName));
}

void CFormatMapList::Add(const CFormatMap& map, BOOL bAppend)
{
    auto pCopy = std::make_unique<CFormatMap>(map);
    const int nAt = bAppend ? -1 : IndexOf(map.GetName());
    if (nAt < 0)
        m_Maps.push_back(std::move(pCopy));
    else
        m_Maps[static_cast<size_t>(nAt)] = std::move(pCopy);
}

void CFormatMapList::RemoveAt(int nIndex)
{
    if (nIndex >= 0 && nIndex < GetCount())
        m_Maps.erase(m_Maps.begin() + nIndex);
}

void CFormatMapList::RemoveAll()
{
    m_Maps.clear();
}

CFormatMap* CFormatMapList::GetCurrent() const
{
    return GetAt(m_nCurrent);
}

void CFormatMapList::SetCurrent(int nIndex)
{
    m_nCurrent = nIndex;
}

int CFormatMapList::GetCurrentIndex() const
{
    return m_nCurrent;
}

int CFormatMapList::Next()
{
    if (++m_nCurrent >= GetCount())
        m_nCurrent = 0;
    return GetCount();
}

void CFormatMapList::LoadFromRegistry()
{
    // One working map for every theme: a value a sub-key lacks keeps what
    // the sub-keys before it gave.
    CFormatMap working;
    HKEY hKey = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, kFormatMapKey, 0, KEY_READ, &hKey) != ERROR_SUCCESS) {
        try {
            for (int n = 0; n < CFormatMap::kPresetCount; ++n) {
                working.ApplyPreset(n);
                Add(working, FALSE);
            }
        } catch (...) {
            // The themes made so far stay.
        }
        return;
    }
    for (DWORD nIndex = 0;; ++nIndex) {
        char szName[kNameBytes] = {};
        DWORD nNameChars = kNameBytes;
        if (RegEnumKeyEx(hKey, nIndex, szName, &nNameChars, nullptr, nullptr, nullptr, nullptr)
            != ERROR_SUCCESS)
            break;
        HKEY hTheme = nullptr;
        if (szName[0] == '\0' || RegOpenKeyEx(hKey, szName, 0, KEY_READ, &hTheme) != ERROR_SUCCESS)
            continue;
        working.SetName(CString(szName));
        ReadTheme(hTheme, working);
        RegCloseKey(hTheme);
        Add(working, FALSE);
    }
    RegCloseKey(hKey);
}

void CFormatMapList::SaveToRegistry() const
{
    HKEY hKey = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, kFormatMapKey, 0, KEY_ALL_ACCESS, &hKey) == ERROR_SUCCESS) {
        // The themes stored before go: a deleted one must not come back.
        std::vector<std::string> names;
        for (DWORD nIndex = 0;; ++nIndex) {
            char szName[kNameBytes] = {};
            DWORD nNameChars = kNameBytes;
            if (RegEnumKeyEx(hKey, nIndex, szName, &nNameChars, nullptr, nullptr, nullptr, nullptr)
                != ERROR_SUCCESS)
                break;
            names.emplace_back(szName);
        }
        for (const std::string& name : names)
            RegDeleteKey(hKey, name.c_str());
    } else if (RegCreateKeyEx(HKEY_CURRENT_USER, kFormatMapKey, 0, nullptr, REG_OPTION_NON_VOLATILE,
                              KEY_ALL_ACCESS, nullptr, &hKey, nullptr)
               != ERROR_SUCCESS) {
        return;
    }
    for (const auto& pMap : m_Maps) {
        // A name that cannot be one sub-key would be stored under nested
        // keys, or not read back: it is not written.
        if (!IsKeyName(pMap->GetName()))
            continue;
        HKEY hTheme = nullptr;
        if (RegCreateKeyEx(hKey, pMap->GetName(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                           nullptr, &hTheme, nullptr)
            != ERROR_SUCCESS)
            continue;
        WriteTheme(hTheme, *pMap);
        RegCloseKey(hTheme);
    }
    RegCloseKey(hKey);
}

void LoadThemeSettings(CFormatMapList& list)
{
    list.LoadFromRegistry();
    CString strDefault;
    strDefault.LoadString(IDS_THEME_DEFAULT);
    if (list.Find(strDefault) == nullptr) {
        CFormatMap map;
        map.SetName(strDefault);
        list.Add(map, FALSE);
    }
    // Nothing is current until a theme is picked.
    list.SetCurrent(-1);
}

void SaveThemeSettings(const CFormatMapList& list)
{
    list.SaveToRegistry();
}
