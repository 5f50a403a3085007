// Clipboard text with its character set (see ClipboardText.h), on the
// platform's clipboard, locale and global memory calls.
#include "engine/render/ClipboardText.h"

#include <cstring>

#include "platform/base/GlobalMemory.h"
#include "platform/base/Locale.h"
#include "platform/base/NumberText.h"
#include "platform/ole/Clipboard.h"

namespace {

// A new moveable block holding the bytes; null when memory is short.
HGLOBAL NewBlock(const void* bytes, size_t size)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE, size);
    if (!block)
        return nullptr;
    void* p = GlobalLock(block);
    if (!p) {
        GlobalFree(block);
        return nullptr;
    }
    std::memcpy(p, bytes, size);
    GlobalUnlock(block);
    return block;
}

// Hands the block to the open clipboard; frees it when the clipboard refuses.
bool SetBlock(UINT format, HGLOBAL block)
{
    if (!block)
        return false;
    if (SetClipboardData(format, block))
        return true;
    GlobalFree(block);
    return false;
}

// The text of a CF_TEXT block: its bytes up to the first zero or its end.
bool ReadTextBlock(HANDLE block, CString& text)
{
    const size_t size = GlobalSize(block);
    const auto* p = static_cast<const char*>(GlobalLock(block));
    if (!p)
        return false;
    const void* zero = std::memchr(p, '\0', size);
    const size_t length = zero ? static_cast<size_t>(static_cast<const char*>(zero) - p) : size;
    text = CString(std::string_view(p, length));
    GlobalUnlock(block);
    return true;
}

// The locale of the clipboard's text: its CF_LOCALE block when that holds a
// whole locale id (only its low 16 bits, the language, count), else the
// user's.
LCID ClipboardLocale()
{
    if (HANDLE block = GetClipboardData(CF_LOCALE); block && GlobalSize(block) >= sizeof(LCID)) {
        if (const auto* p = static_cast<const BYTE*>(GlobalLock(block))) {
            const LCID lcid = static_cast<LCID>(p[0] | (p[1] << 8));
            GlobalUnlock(block);
            return lcid;
        }
    }
    return GetUserDefaultLCID();
}

// The search of LocaleFromCharset, for its enumeration callback.
struct LocaleSearch {
    UINT codePage = 0;
    LCID found = 0;
};
LocaleSearch g_search;

BOOL MatchLocale(LPTSTR idText)
{
    LCID id = 0;
    for (const char* p = idText; *p; ++p) {
        const int digit = platform::HexDigitValue(*p);
        if (digit < 0)
            return TRUE;
        id = (id << 4) | static_cast<LCID>(digit);
    }
    char codePage[6] = {};
    if (GetLocaleInfo(id, LOCALE_IDEFAULTANSICODEPAGE, codePage, sizeof codePage) == 0
        || static_cast<UINT>(platform::AtoI(codePage)) != g_search.codePage)
        return TRUE;
    g_search.found = id;
    return FALSE;
}

}  // namespace

int CopyTextToClipboard(HWND hWnd, LPCTSTR pszText, const BYTE* pCharset, const WCHAR* pszWide)
{
    if (!pszText || !OpenClipboard(hWnd))
        return 0;
    bool set = false;
    if (EmptyClipboard()) {
        set = SetBlock(CF_TEXT, NewBlock(pszText, std::strlen(pszText) + 1));
        LCID lcid = 0;
        if (set && pCharset && LocaleFromCharset(*pCharset, &lcid)) {
            const BYTE bytes[4] = {static_cast<BYTE>(lcid), static_cast<BYTE>(lcid >> 8),
                                   static_cast<BYTE>(lcid >> 16), static_cast<BYTE>(lcid >> 24)};
            SetBlock(CF_LOCALE, NewBlock(bytes, sizeof bytes));  // the text stands without it
        }
        if (set && pszWide != nullptr) {
            size_t nUnits = 0;
            while (pszWide[nUnits] != 0)
                ++nUnits;
            set = SetBlock(CF_UNICODETEXT, NewBlock(pszWide, (nUnits + 1) * sizeof(WCHAR)));
            // Both texts or neither: the 8-bit one alone would lose what the
            // Unicode one was added for.
            if (!set)
                EmptyClipboard();
        }
    }
    CloseClipboard();
    return set ? 1 : 0;
}

int PasteTextFromClipboard(HWND hWnd, CString* pText, BYTE* pCharset)
{
    if (!hWnd || !pText || !OpenClipboard(hWnd))
        return 0;
    HANDLE block = GetClipboardData(CF_TEXT);
    bool read = block && ReadTextBlock(block, *pText);
    if (read && pCharset)
        CharsetFromLocale(ClipboardLocale(), pCharset);
    CloseClipboard();
    return read ? 1 : 0;
}

int CharsetFromLocale(LCID lcid, BYTE* pCharset)
{
    char text[6] = {};
    if (!pCharset || GetLocaleInfo(lcid, LOCALE_IDEFAULTANSICODEPAGE, text, sizeof text) == 0)
        return 0;
    const int codePage = platform::AtoI(text);
    CHARSETINFO info;
    if (codePage <= 0
        || !TranslateCharsetInfo(platform::CharsetInfoSource(static_cast<DWORD>(codePage)), &info,
                                 TCI_SRCCODEPAGE))
        return 0;
    *pCharset = static_cast<BYTE>(info.ciCharset);
    return 1;
}

int LocaleFromCharset(BYTE charset, LCID* pLcid)
{
    CHARSETINFO info;
    if (!pLcid || !TranslateCharsetInfo(platform::CharsetInfoSource(charset), &info, TCI_SRCCHARSET))
        return 0;
    g_search = LocaleSearch{info.ciACP, 0};
    EnumSystemLocales(MatchLocale, LCID_INSTALLED);
    if (!g_search.found)
        return 0;
    *pLcid = g_search.found;
    return 1;
}
