// Typed picture sizes read and clamped.
#include "dialogs/PictureSize.h"

#include <algorithm>

#include "platform/base/NumberText.h"
#include "platform/user/Dialog.h"

int ReadPictureSize(HWND hDlg, int nID)
{
    char text[64] = {};
    GetDlgItemText(hDlg, nID, text, static_cast<int>(sizeof text));
    char* pEnd = nullptr;
    // Saturating: a number past the integer range is as large as allowed.
    const long nValue = platform::StrToLong(text, &pEnd);
    while (pEnd != nullptr && (*pEnd == ' ' || *pEnd == '\t'))
        ++pEnd;
    const bool bNumber = pEnd != nullptr && pEnd != text && *pEnd == '\0';
    const long nTaken = bNumber ? std::clamp<long>(nValue, kMinPictureSize, kMaxPictureSize)
                                : kMinPictureSize;
    return static_cast<int>(nTaken);
}
