// The Find/Replace dialog in the registry store: the seven options as
// 4-byte binary values, the three histories as the 30-line default text of
// the subkey "FINDREPLACEDATA", and the window's place as the 44-byte
// "FINDREPLACEWND". What is read is checked: another size or type counts as
// missing.
#include "library/FindReplaceDlg.h"

#include <algorithm>
#include <vector>

#include "dialogs/Control.h"
#include "platform/mfc/Geometry.h"
#include "platform/os/Registry.h"
#include "platform/user/SystemValues.h"
#include "platform/user/Window.h"
#include "platform/user/WindowTypes.h"

namespace {

struct OptionValue {
    const char* name;
    int CFindReplaceOptions::*member;
};

const OptionValue s_options[] = {
    {"FINDREPLACECASE", &CFindReplaceOptions::m_bMatchCase},
    {"FINDREPLACEWORD", &CFindReplaceOptions::m_bWholeWord},
    {"FINDREPLACELINKS", &CFindReplaceOptions::m_bSearchLinked},
    {"FINDREPLACEINFOLDER", &CFindReplaceOptions::m_bInFolder},
    {"FINDREPLACESUBFOLDERS", &CFindReplaceOptions::m_bSubfolders},
    {"FINDREPLACEBACKWARDS", &CFindReplaceOptions::m_bBackwards},
    {"FINDREPLACETEXTNOTES", &CFindReplaceOptions::m_bTextNotes},
};

// A history entry longer than this is stored as an empty line: the thirty
// entries of the three histories then always fit one value of the store,
// and a cut pattern never comes back as if it had been typed.
constexpr int kMaxStoredEntry = 8192;

int ReadOption(HKEY hKey, const char* pszName)
{
    BYTE data[4] = {};
    DWORD nType = 0;
    DWORD nBytes = sizeof data;
    if (RegQueryValueEx(hKey, pszName, nullptr, &nType, data, &nBytes) != ERROR_SUCCESS || nType != REG_BINARY
        || nBytes != sizeof data)
        return 0;
    const uint32_t nValue = data[0] | (data[1] << 8) | (data[2] << 16)
        | (static_cast<uint32_t>(data[3]) << 24);
    return nValue != 0 ? 1 : 0;
}

void WriteOption(HKEY hKey, const char* pszName, int nValue)
{
    const auto nBits = static_cast<uint32_t>(nValue);
    const BYTE data[4] = {static_cast<BYTE>(nBits), static_cast<BYTE>(nBits >> 8),
                          static_cast<BYTE>(nBits >> 16), static_cast<BYTE>(nBits >> 24)};
    RegSetValueEx(hKey, pszName, 0, REG_BINARY, data, sizeof data);
}

// The entry as one line of the history text: up to its first line break
// (a pasted text may hold one), so the lines keep their places.
CString StoredLine(const CString& strEntry)
{
    int nEnd = strEntry.GetLength();
    for (const char cBreak : {'\r', '\n'}) {
        const int nAt = strEntry.Find(cBreak);
        if (nAt >= 0)
            nEnd = std::min(nEnd, nAt);
    }
    return nEnd > kMaxStoredEntry ? CString() : strEntry.Left(nEnd);
}

}  // namespace

CString CFindReplaceDlg::BuildHistoryText() const
{
    CString strText;
    for (const CControl* pCombo : {m_pFindCombo.get(), m_pReplaceCombo.get(), m_pPathCombo.get()}) {
        const int nCount = pCombo != nullptr ? pCombo->GetCount() : 0;
        for (int i = 0; i < kHistoryEntries; ++i) {
            CString strEntry;
            if (i < nCount)
                pCombo->GetLBText(i, strEntry);
            strText += StoredLine(strEntry) + "\n";
        }
    }
    return strText;
}

void CFindReplaceDlg::ReadHistoryText(const CString& strText)
{
    CControl* combos[] = {m_pFindCombo.get(), m_pReplaceCombo.get(), m_pPathCombo.get()};
    int nStart = 0;
    for (int nLine = 0; nLine < kHistoryLines && nStart < strText.GetLength(); ++nLine) {
        int nEnd = strText.Find('\n', nStart);
        if (nEnd < 0)
            nEnd = strText.GetLength();
        CString strLine = strText.Mid(nStart, nEnd - nStart);
        nStart = nEnd + 1;
        if (!strLine.IsEmpty() && strLine[strLine.GetLength() - 1] == '\r')
            strLine = strLine.Left(strLine.GetLength() - 1);
        // Empty lines count but add nothing; the entries of a history keep
        // their order after a gap.
        CControl* pCombo = combos[nLine / kHistoryEntries];
        if (!strLine.IsEmpty() && pCombo != nullptr)
            pCombo->AddString(strLine);
    }
}

int CFindReplaceDlg::SaveOptions()
{
    HKEY hKey = nullptr;
    if (RegCreateKeyEx(HKEY_CURRENT_USER, kKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                       &hKey, nullptr)
        != ERROR_SUCCESS)
        return 0;
    for (const OptionValue& option : s_options)
        WriteOption(hKey, option.name, this->*option.member);
    HKEY hHistory = nullptr;
    if (RegCreateKeyEx(hKey, kHistoryKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                       &hHistory, nullptr)
        == ERROR_SUCCESS) {
        const CString strText = BuildHistoryText();
        RegSetValueEx(hHistory, nullptr, 0, REG_SZ,
                      reinterpret_cast<const BYTE*>(static_cast<LPCTSTR>(strText)),
                      static_cast<DWORD>(strText.GetLength() + 1));
        RegCloseKey(hHistory);
    }
    RegCloseKey(hKey);
    return 1;
}

int CFindReplaceDlg::LoadOptions()
{
    HKEY hKey = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, kKey, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return 0;
    for (const OptionValue& option : s_options)
        this->*option.member = ReadOption(hKey, option.name);
    HKEY hHistory = nullptr;
    if (RegOpenKeyEx(hKey, kHistoryKey, 0, KEY_READ, &hHistory) == ERROR_SUCCESS) {
        DWORD nType = 0;
        DWORD nBytes = 0;
        if (RegQueryValueEx(hHistory, nullptr, nullptr, &nType, nullptr, &nBytes) == ERROR_SUCCESS
            && nType == REG_SZ && nBytes > 0) {
            std::vector<BYTE> data(nBytes + 1, 0);
            if (RegQueryValueEx(hHistory, nullptr, nullptr, &nType, data.data(), &nBytes) == ERROR_SUCCESS
                && nType == REG_SZ) {
                // The text ends at its first NUL, or where the value ends.
                data[std::min<size_t>(nBytes, data.size() - 1)] = 0;
                ReadHistoryText(CString(reinterpret_cast<const char*>(data.data())));
            }
        }
        RegCloseKey(hHistory);
    }
    RegCloseKey(hKey);
    return 1;
}

int CFindReplaceDlg::SavePlacement()
{
    if (m_hWnd == nullptr)
        return 0;
    WINDOWPLACEMENT placement;
    if (!::GetWindowPlacement(m_hWnd, &placement))
        return 0;
    HKEY hKey = nullptr;
    if (RegCreateKeyEx(HKEY_CURRENT_USER, kKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                       &hKey, nullptr)
        != ERROR_SUCCESS)
        return 0;
    const LONG nResult = RegSetValueEx(hKey, kPlacementValue, 0, REG_BINARY,
                                       reinterpret_cast<const BYTE*>(&placement), sizeof placement);
    RegCloseKey(hKey);
    return nResult == ERROR_SUCCESS ? 1 : 0;
}

int CFindReplaceDlg::RestorePlacement()
{
    if (m_hWnd == nullptr)
        return 0;
    HKEY hKey = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, kKey, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return 0;
    WINDOWPLACEMENT placement;
    DWORD nType = 0;
    DWORD nBytes = sizeof placement;
    const LONG nResult =
        RegQueryValueEx(hKey, kPlacementValue, nullptr, &nType, reinterpret_cast<BYTE*>(&placement), &nBytes);
    RegCloseKey(hKey);
    if (nResult != ERROR_SUCCESS || nType != REG_BINARY || nBytes != sizeof placement)
        return 0;
    // Only the place is restored: the dialog keeps its own size, and comes
    // back whole on this screen however large the one it was saved on.
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    const int cx = rcWindow.Width();
    const int cy = rcWindow.Height();
    RECT& rc = placement.rcNormalPosition;
    const int cxScreen = ::GetSystemMetrics(SM_CXSCREEN);
    const int cyScreen = ::GetSystemMetrics(SM_CYSCREEN);
    const int x = std::max(0, std::min(static_cast<int>(rc.left), cxScreen - cx));
    const int y = std::max(0, std::min(static_cast<int>(rc.top), cyScreen - cy));
    rc = {x, y, x + cx, y + cy};
    placement.length = sizeof placement;
    placement.flags = 0;
    // A dialog is neither minimised, maximised nor hidden.
    placement.showCmd = SW_SHOWNORMAL;
    ::SetWindowPlacement(m_hWnd, &placement);
    return 1;
}
