// CFrameWnd's default tooltip texts: the tool id names a string of the
// resource chain whose part after the first newline is the tip ("Opens a
// file\nOpen" gives "Open"). The tip window's id is 0, so the frame's
// entries for ids 0-0xFFFF see every tip; tool ids beyond 0xFFFF are not
// strings and are left to a derived frame.
#include "platform/mfc/FrameWnd.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/base/CodePage.h"
#include "platform/base/Resource.h"
#include "platform/user/Tooltip.h"

namespace {

constexpr int kTipBuffer = 80;  // the notification's buffer, with its zero

// The second part of a '\n'-separated string (up to the next newline).
CString TipPart(const CString& strFull)
{
    const int nStart = strFull.Find('\n');
    if (nStart < 0)
        return CString();
    CString strTip = strFull.Mid(nStart + 1);
    const int nEnd = strTip.Find('\n');
    return nEnd >= 0 ? strTip.Left(nEnd) : strTip;
}

// UTF-8 to UTF-16, at most nMax units (a surrogate pair is kept whole or
// left out).
std::u16string Utf8ToUtf16(const std::string& utf8, size_t nMax)
{
    std::u16string out;
    size_t i = 0;
    while (i < utf8.size()) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        char32_t c = 0xFFFD;
        size_t n = 1;
        if (b < 0x80) {
            c = b;
        } else if ((b & 0xE0) == 0xC0 && i + 1 < utf8.size()) {
            c = ((b & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu);
            n = 2;
        } else if ((b & 0xF0) == 0xE0 && i + 2 < utf8.size()) {
            c = ((b & 0x0Fu) << 12) | ((static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu) << 6)
                | (static_cast<unsigned char>(utf8[i + 2]) & 0x3Fu);
            n = 3;
        } else if ((b & 0xF8) == 0xF0 && i + 3 < utf8.size()) {
            c = ((b & 0x07u) << 18) | ((static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu) << 12)
                | ((static_cast<unsigned char>(utf8[i + 2]) & 0x3Fu) << 6)
                | (static_cast<unsigned char>(utf8[i + 3]) & 0x3Fu);
            n = 4;
        }
        i += n;
        if (c >= 0x10000) {
            if (out.size() + 2 > nMax)
                break;
            c -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (c >> 10));
            out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        } else {
            if (out.size() + 1 > nMax)
                break;
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

}  // namespace

BOOL CFrameWnd::OnToolTipText(UINT, NMHDR* pNMHDR, LRESULT* pResult)
{
    if (pNMHDR == nullptr || (pNMHDR->code != TTN_NEEDTEXTA && pNMHDR->code != TTN_NEEDTEXTW))
        return FALSE;
    const bool bWide = pNMHDR->code == TTN_NEEDTEXTW;
    auto* pTTTA = reinterpret_cast<TOOLTIPTEXTA*>(pNMHDR);
    auto* pTTTW = reinterpret_cast<TOOLTIPTEXTW*>(pNMHDR);
    UINT_PTR nID = pNMHDR->idFrom;
    // A control as the tool: its id names the string.
    if (((bWide ? pTTTW->uFlags : pTTTA->uFlags) & TTF_IDISHWND) != 0)
        nID = static_cast<UINT_PTR>(static_cast<UINT>(::GetDlgCtrlID(reinterpret_cast<HWND>(nID))));
    // Ids beyond the string ids (a bar's own ranges) are a derived frame's.
    if (nID > 0xFFFF)
        return FALSE;
    CString strTip;
    if (nID != 0) {  // 0: a separator
        CString strFull;
        AfxLoadString(static_cast<UINT>(nID), strFull);
        strTip = TipPart(strFull);
    }
    // Cut to the buffer.
    if (bWide) {
        const std::u16string wide =
            Utf8ToUtf16(platform::AnsiToUtf8(static_cast<LPCTSTR>(strTip)), kTipBuffer - 1);
        wide.copy(pTTTW->szText, wide.size());
        pTTTW->szText[wide.size()] = 0;
    } else {
        const int n = std::min(strTip.GetLength(), kTipBuffer - 1);
        std::memcpy(pTTTA->szText, static_cast<LPCTSTR>(strTip), static_cast<size_t>(n));
        pTTTA->szText[n] = 0;
    }
    if (pResult != nullptr)
        *pResult = 0;
    // The tip above other popups (a floating bar's frame).
    ::SetWindowPos(pNMHDR->hwndFrom, HWND_TOP, 0, 0, 0, 0,
                   SWP_NOACTIVATE | SWP_NOSIZE | SWP_NOMOVE | SWP_NOOWNERZORDER);
    return TRUE;
}
