// Typed picture sizes read and clamped.
#include "dialogs/PictureSize.h"

#include <algorithm>

#include "platform/user/Dialog.h"

int ReadPictureSize(HWND hDlg, int nID)
{
    BOOL bRead = FALSE;
    const int nValue = static_cast<int>(GetDlgItemInt(hDlg, nID, &bRead, TRUE));
    return std::clamp(bRead ? nValue : 0, kMinPictureSize, kMaxPictureSize);
}
