// Reaching a dialog's controls by id: messages, texts, numbers and the
// check state of buttons.
#include "platform/user/DialogInternal.h"

#include <string>

namespace {

// Reads and writes a dialog's controls by id, each call finding the control with GetDlgItem or,
// for radio groups, by walking the dialog's children. A missing control gives 0 or FALSE instead
// of an error. Numbers travel as window text: SetDlgItemInt formats them and GetDlgItemInt parses
// them strictly.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

}  // namespace

LRESULT SendDlgItemMessage(HWND hDlg, int nIDDlgItem, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    const HWND hCtl = GetDlgItem(hDlg, nIDDlgItem);
    return hCtl != nullptr ? SendMessage(hCtl, Msg, wParam, lParam) : 0;
}

BOOL SetDlgItemText(HWND hDlg, int nIDDlgItem, LPCTSTR lpString)
{
    const HWND hCtl = GetDlgItem(hDlg, nIDDlgItem);
    return hCtl != nullptr ? SetWindowText(hCtl, lpString) : FALSE;
}

UINT GetDlgItemText(HWND hDlg, int nIDDlgItem, LPTSTR lpString, int cchMax)
{
    const HWND hCtl = GetDlgItem(hDlg, nIDDlgItem);
    if (hCtl == nullptr) {
        // Leaves the caller with an empty string rather than whatever the buffer held before.
        if (lpString != nullptr && cchMax > 0)
            lpString[0] = '\0';
        return 0;
    }
    return static_cast<UINT>(GetWindowText(hCtl, lpString, cchMax));
}

BOOL SetDlgItemInt(HWND hDlg, int nIDDlgItem, UINT uValue, BOOL bSigned)
{
    // The same bits give different texts: 0xFFFFFFFF is written as "-1" when signed and
    // "4294967295" when not.
    const std::string text = bSigned ? std::to_string(static_cast<int>(uValue))
                                     : std::to_string(static_cast<unsigned>(uValue));
    return SetDlgItemText(hDlg, nIDDlgItem, text.c_str());
}

// Returns 0 for every failure, so only lpTranslated tells a failure from a real zero. Blanks
// around the number are accepted; a plus sign or other trailing text is not.
UINT GetDlgItemInt(HWND hDlg, int nIDDlgItem, BOOL* lpTranslated, BOOL bSigned)
{
    if (lpTranslated != nullptr)
        *lpTranslated = FALSE;
    const HWND hCtl = GetDlgItem(hDlg, nIDDlgItem);
    if (hCtl == nullptr)
        return 0;
    const int nLength = GetWindowTextLength(hCtl);
    std::string text(static_cast<size_t>(nLength) + 1, '\0');
    // Trims the buffer to what was actually copied, dropping the terminator's place.
    text.resize(static_cast<size_t>(GetWindowText(hCtl, text.data(), nLength + 1)));
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    bool bNegative = false;
    if (i < text.size() && bSigned && text[i] == '-') {
        bNegative = true;
        ++i;
    }
    const size_t nDigits = i;
    unsigned long long value = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        value = value * 10 + static_cast<unsigned>(text[i] - '0');
        // Checking after each digit keeps the 64-bit value from overflowing, however long the
        // text.
        if (value > 0xFFFFFFFFull)
            return 0;  // out of range
        ++i;
    }
    if (i == nDigits)
        return 0;  // no digits
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    if (i != text.size())
        return 0;  // something else follows
    // The negative side reaches one further: "-2147483648" passes, "2147483648" does not.
    if (bSigned && value > (bNegative ? 0x80000000ull : 0x7FFFFFFFull))
        return 0;
    if (lpTranslated != nullptr)
        *lpTranslated = TRUE;
    // A negative result comes back as its 32-bit pattern, so "-5" returns 4294967291 and the
    // caller casts it to int.
    return bNegative ? static_cast<UINT>(-static_cast<long long>(value)) : static_cast<UINT>(value);
}

BOOL CheckDlgButton(HWND hDlg, int nIDButton, UINT uCheck)
{
    const HWND hCtl = GetDlgItem(hDlg, nIDButton);
    if (hCtl == nullptr)
        return FALSE;
    SendMessage(hCtl, BM_SETCHECK, uCheck, 0);
    return TRUE;
}

// A missing control reads as 0, the same as an unchecked button.
UINT IsDlgButtonChecked(HWND hDlg, int nIDButton)
{
    return static_cast<UINT>(SendDlgItemMessage(hDlg, nIDButton, BM_GETCHECK, 0, 0));
}

// Goes by id range, not by button type, so every child whose id lies in the range gets
// BM_SETCHECK. If no child in the range has nIDCheckButton, they are all unchecked and the result
// is FALSE.
BOOL CheckRadioButton(HWND hDlg, int nIDFirstButton, int nIDLastButton, int nIDCheckButton)
{
    BOOL bFound = FALSE;
    for (HWND h = GetWindow(hDlg, GW_CHILD); h != nullptr; h = GetWindow(h, GW_HWNDNEXT)) {
        const int nId = GetDlgCtrlID(h);
        if (nId < nIDFirstButton || nId > nIDLastButton)
            continue;
        SendMessage(h, BM_SETCHECK, nId == nIDCheckButton ? BST_CHECKED : BST_UNCHECKED, 0);
        bFound = bFound || nId == nIDCheckButton;
    }
    return bFound;
}
