// The text conversions of WideText.h.
#include "platform/base/WideText.h"

int MultiByteToWideChar(UINT /*CodePage*/, DWORD /*dwFlags*/, LPCSTR /*lpMultiByteStr*/, int /*cbMultiByte*/,
                        LPWSTR /*lpWideCharStr*/, int /*cchWideChar*/)
{
    return 0;
}

int WideCharToMultiByte(UINT /*CodePage*/, DWORD /*dwFlags*/, LPCWSTR /*lpWideCharStr*/, int /*cchWideChar*/,
                        LPSTR /*lpMultiByteStr*/, int /*cbMultiByte*/, LPCSTR /*lpDefaultChar*/,
                        BOOL* /*lpUsedDefaultChar*/)
{
    return 0;
}

namespace platform {

bool CodePageHolds(UINT /*codePage*/, WCHAR /*ch*/)
{
    return false;
}

bool WideToAnsiChar(UINT /*codePage*/, WCHAR /*ch*/, char& out)
{
    out = '?';
    return false;
}

bool Utf8ToUtf16(std::string_view /*utf8*/, std::u16string& out)
{
    out.clear();
    return false;
}

}  // namespace platform
