// The text-note window's placement in the registry store.
#include "library/TextNotePlacement.h"

#include <algorithm>
#include <cstring>

#include "platform/mfc/ControlBar.h"
#include "platform/os/Registry.h"
#include "platform/user/SystemValues.h"

namespace {

// nIndex counts fields, not bytes: field 3 is bytes 12 to 15. The loop goes from the highest byte
// down, so 10 27 00 00 in hex becomes 0x2710, or 10000, on a machine of either byte order.
int32_t ReadInt(const BYTE* pData, int nIndex)
{
    uint32_t nValue = 0;
    for (int i = 3; i >= 0; --i)
        nValue = (nValue << 8) | pData[nIndex * 4 + i];
    return static_cast<int32_t>(nValue);
}

// The inverse of ReadInt. Working on the unsigned bits keeps negative values whole: -2 is stored
// as FE FF FF FF.
void WriteInt(BYTE* pData, int nIndex, int32_t nValue)
{
    const auto nBits = static_cast<uint32_t>(nValue);
    for (int i = 0; i < 4; ++i)
        pData[nIndex * 4 + i] = static_cast<BYTE>(nBits >> (8 * i));
}

}  // namespace

BOOL CTextNotePlacement::Read()
{
    HKEY hKey = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, kKey, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return FALSE;
    BYTE data[kBytes] = {};
    DWORD nType = 0;
    // Goes in as the buffer's size and comes back as the value's size. A longer value makes the
    // query fail; a shorter one is caught by the size check below.
    DWORD nBytes = kBytes;
    const LONG nResult = RegQueryValueEx(hKey, kValue, nullptr, &nType, data, &nBytes);
    RegCloseKey(hKey);
    // A value of another size or type was not written by this window.
    if (nResult != ERROR_SUCCESS || nType != REG_BINARY || nBytes != kBytes)
        return FALSE;
    // The members are touched only after all checks have passed, so a failed read leaves them as
    // they were.
    m_bVisible = ReadInt(data, 0);
    m_bDocked = ReadInt(data, 1);
    m_dwStyle = ReadInt(data, 2);
    m_nFloatX = ReadInt(data, 3);
    m_nFloatY = ReadInt(data, 4);
    m_nWidth = ReadInt(data, 5);
    m_nHeight = ReadInt(data, 6);
    Sanitize();
    return TRUE;
}

void CTextNotePlacement::Sanitize()
{
    m_bVisible = m_bVisible != 0 ? 1 : 0;
    m_bDocked = m_bDocked != 0 ? 1 : 0;
    if ((static_cast<DWORD>(m_dwStyle) & CBRS_ALIGN_ANY) == 0)
        m_dwStyle = static_cast<int32_t>(static_cast<DWORD>(m_dwStyle) | CBRS_ALIGN_BOTTOM);
    // The lower bound keeps each clamp's minimum from exceeding its maximum, for which std::clamp
    // is undefined.
    const int cxScreen = std::max<int>(GetSystemMetrics(SM_CXSCREEN), kMinWidth);
    const int cyScreen = std::max<int>(GetSystemMetrics(SM_CYSCREEN), kMinHeight);
    // Sizes come before places, whose limits depend on them: on a screen 1920 wide, a width of
    // 5000 becomes 1920 and x can then only be 0.
    m_nWidth = std::clamp<int32_t>(m_nWidth, kMinWidth, cxScreen);
    m_nHeight = std::clamp<int32_t>(m_nHeight, kMinHeight, cyScreen);
    // A floating window comes back where it can be seen and reached.
    m_nFloatX = std::clamp<int32_t>(m_nFloatX, 0, cxScreen - m_nWidth);
    m_nFloatY = std::clamp<int32_t>(m_nFloatY, 0, cyScreen - m_nHeight);
}

BOOL CTextNotePlacement::Write() const
{
    HKEY hKey = nullptr;
    if (RegCreateKeyEx(HKEY_CURRENT_USER, kKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                       &hKey, nullptr)
        != ERROR_SUCCESS)
        return FALSE;
    BYTE data[kBytes] = {};
    // The order here is the stored layout and must match the indexes in Read. Seven fields of 4
    // bytes fill the 28 exactly.
    const int32_t fields[] = {m_bVisible, m_bDocked, m_dwStyle, m_nFloatX, m_nFloatY, m_nWidth, m_nHeight};
    for (int i = 0; i < 7; ++i)
        WriteInt(data, i, fields[i]);
    const LONG nResult = RegSetValueEx(hKey, kValue, 0, REG_BINARY, data, kBytes);
    RegCloseKey(hKey);
    return nResult == ERROR_SUCCESS;
}
