// The rich-edit control's clipboard: the selection out as CF_UNICODETEXT and
// CF_TEXT with CF_LOCALE; Unicode text in, or CF_TEXT in its locale's code
// page. No RTF either way.
#include <cstring>

#include "platform/base/GlobalMemory.h"
#include "platform/base/Locale.h"
#include "platform/base/NumberText.h"
#include "platform/base/WideText.h"
#include "platform/ole/Clipboard.h"
#include "platform/user/RichEditInternal.h"

namespace platform::richedit {

namespace {

// A block holding the bytes; null when memory ran out.
HGLOBAL BlockOf(const void* pData, size_t nBytes)
{
    HGLOBAL hMem = GlobalAlloc(GMEM_MOVEABLE, nBytes);
    if (hMem == nullptr)
        return nullptr;
    std::memcpy(GlobalLock(hMem), pData, nBytes);
    GlobalUnlock(hMem);
    return hMem;
}

bool Put(UINT format, HGLOBAL hMem)
{
    if (hMem == nullptr)
        return false;
    if (SetClipboardData(format, hMem) != nullptr)
        return true;
    GlobalFree(hMem);
    return false;
}

// Text on the clipboard as other programs read it: CR LF line ends, Unicode,
// and 8-bit in the process's code page ('?' for what it lacks) with the
// locale that names that code page.
bool PutText(HWND hwnd, std::u16string_view text)
{
    std::u16string crlf;
    crlf.reserve(text.size() + text.size() / 16 + 1);
    for (WCHAR ch : text) {
        if (ch == kBreak)
            crlf += u'\r';
        crlf += ch;
    }
    const int nUnits = static_cast<int>(crlf.size());
    std::string ansi;
    const int nBytes = WideCharToMultiByte(CP_ACP, 0, crlf.data(), nUnits, nullptr, 0, nullptr, nullptr);
    ansi.resize(static_cast<size_t>(nBytes));
    if (nBytes > 0)
        WideCharToMultiByte(CP_ACP, 0, crlf.data(), nUnits, ansi.data(), nBytes, nullptr, nullptr);
    const LCID lcid = GetUserDefaultLCID();

    if (!OpenClipboard(hwnd))
        return false;
    EmptyClipboard();
    bool bDone = Put(CF_UNICODETEXT, BlockOf(crlf.c_str(), (crlf.size() + 1) * sizeof(WCHAR)));
    bDone = Put(CF_TEXT, BlockOf(ansi.c_str(), ansi.size() + 1)) && bDone;
    bDone = Put(CF_LOCALE, BlockOf(&lcid, sizeof lcid)) && bDone;
    CloseClipboard();
    return bDone;
}

// The code page of the clipboard's CF_LOCALE; the process's without one.
UINT ClipboardCodePage()
{
    HGLOBAL hMem = GetClipboardData(CF_LOCALE);
    if (hMem == nullptr || GlobalSize(hMem) < sizeof(LCID))
        return GetACP();
    LCID lcid = 0;
    std::memcpy(&lcid, GlobalLock(hMem), sizeof lcid);
    GlobalUnlock(hMem);
    char text[8] = {};
    if (GetLocaleInfo(lcid, LOCALE_IDEFAULTANSICODEPAGE, text, sizeof text) == 0)
        return GetACP();
    const int nCodePage = AtoI(text);
    return nCodePage > 0 ? static_cast<UINT>(nCodePage) : GetACP();
}

// The clipboard's text up to its first zero (the block's size bounds it):
// CF_UNICODETEXT, else CF_TEXT in its locale's code page.
std::u16string TextOnClipboard()
{
    std::u16string text;
    if (HGLOBAL hMem = GetClipboardData(CF_UNICODETEXT)) {
        const size_t nMax = GlobalSize(hMem) / sizeof(WCHAR);
        const auto* p = static_cast<const WCHAR*>(GlobalLock(hMem));
        if (p != nullptr) {
            size_t n = 0;
            while (n < nMax && p[n] != 0)
                ++n;
            text.assign(p, n);
        }
        GlobalUnlock(hMem);
        return text;
    }
    HGLOBAL hMem = GetClipboardData(CF_TEXT);
    if (hMem == nullptr)
        return text;
    std::string ansi;
    const auto* p = static_cast<const char*>(GlobalLock(hMem));
    if (p != nullptr)
        ansi.assign(p, strnlen(p, GlobalSize(hMem)));
    GlobalUnlock(hMem);
    if (ansi.empty())
        return text;
    const UINT codePage = ClipboardCodePage();
    const int nBytes = static_cast<int>(ansi.size());
    const int nUnits = MultiByteToWideChar(codePage, 0, ansi.data(), nBytes, nullptr, 0);
    text.resize(static_cast<size_t>(nUnits));
    if (nUnits > 0)
        MultiByteToWideChar(codePage, 0, ansi.data(), nBytes, text.data(), nUnits);
    return text;
}

}  // namespace

bool CRichEditControl::Copy() const
{
    const int nStart = m_model.SelMin();
    const int nEnd = m_model.SelMax();
    if (nStart == nEnd)
        return false;
    return PutText(m_hwnd, m_model.TextOf(nStart, nEnd));
}

// The text goes to the clipboard only once the parent let it go: a refused
// cut changes nothing.
bool CRichEditControl::Cut()
{
    const int nStart = m_model.SelMin();
    const int nEnd = m_model.SelMax();
    if (nStart == nEnd || IsReadOnly())
        return false;
    const std::u16string text(m_model.TextOf(nStart, nEnd));
    const HWND hwnd = m_hwnd;
    if (!DeleteRange(nStart, nEnd, WM_CUT, 0, 0, UndoMode::Step))
        return false;
    return PutText(hwnd, text);
}

bool CRichEditControl::Paste()
{
    if (IsReadOnly() || !OpenClipboard(m_hwnd))
        return false;
    const std::u16string text = TextOnClipboard();
    CloseClipboard();
    if (text.empty())
        return false;
    return InsertUnicode(text, WM_PASTE, 0, 0, false);
}

bool CRichEditControl::Clear()
{
    return DeleteRange(m_model.SelMin(), m_model.SelMax(), WM_CLEAR, 0, 0, UndoMode::Step);
}

}  // namespace platform::richedit
