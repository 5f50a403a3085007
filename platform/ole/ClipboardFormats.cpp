// Registered clipboard format names (see Clipboard.h): one process table of
// names, matched with A-Z folded, numbered from 0xC000 in order of first
// registration.
#include "platform/ole/Clipboard.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr UINT kFirstRegistered = 0xC000;
constexpr UINT kLastRegistered = 0xFFFF;

// Index i holds the name of id kFirstRegistered + i. Never destroyed: static
// destructors of other modules may still register or look up names.
std::vector<std::string>& Names()
{
    static auto* names = new std::vector<std::string>;
    return *names;
}

bool SameNameFoldingAZ(const std::string& a, const char* b)
{
    const size_t n = std::strlen(b);
    if (a.size() != n)
        return false;
    for (size_t i = 0; i < n; ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z')
            x = static_cast<char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z')
            y = static_cast<char>(y - 'a' + 'A');
        if (x != y)
            return false;
    }
    return true;
}

}  // namespace

UINT RegisterClipboardFormat(LPCTSTR lpszFormat)
{
    if (!lpszFormat || !*lpszFormat)
        return 0;
    std::vector<std::string>& names = Names();
    for (size_t i = 0; i < names.size(); ++i) {
        if (SameNameFoldingAZ(names[i], lpszFormat))
            return kFirstRegistered + static_cast<UINT>(i);
    }
    if (names.size() > kLastRegistered - kFirstRegistered)
        return 0;
    names.emplace_back(lpszFormat);
    return kFirstRegistered + static_cast<UINT>(names.size() - 1);
}

int GetClipboardFormatName(UINT format, LPTSTR lpszFormatName, int cchMaxCount)
{
    const std::vector<std::string>& names = Names();
    if (format < kFirstRegistered || format - kFirstRegistered >= names.size() || !lpszFormatName
        || cchMaxCount <= 0)
        return 0;
    const std::string& name = names[format - kFirstRegistered];
    const size_t n = std::min(name.size(), static_cast<size_t>(cchMaxCount - 1));
    std::memcpy(lpszFormatName, name.data(), n);
    lpszFormatName[n] = '\0';
    return static_cast<int>(n);
}
