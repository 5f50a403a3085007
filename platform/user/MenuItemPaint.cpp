// Drawing shared by the menu bar and the menu popups: embossed grey text
// and the WM_DRAWITEM of owner-drawn items.
#include "platform/user/MenuItemPaint.h"

#include "platform/gdi/GdiText.h"
#include "platform/user/ControlMessages.h"
#include "platform/user/Menu.h"
#include "platform/user/SystemValues.h"

namespace platform::wm {

// The highlight goes first so the face text covers it and leaves only an edge; in the other order
// the highlight would lie over the letters. The DC keeps face as its text colour afterwards.
void DrawEmbossedText(HDC hdc, const CString& text, const RECT& rc, UINT format, COLORREF face)
{
    RECT rcLight = rc;
    OffsetRect(&rcLight, 1, 1);
    SetTextColor(hdc, GetSysColor(COLOR_3DHILIGHT));
    DrawText(hdc, text, text.GetLength(), &rcLight, format);
    RECT rcFace = rc;
    SetTextColor(hdc, face);
    DrawText(hdc, text, text.GetLength(), &rcFace, format);
}

void SendDrawMenuItem(HWND hwndOwner, HDC hdc, HMENU hMenu, UINT id, UINT flags, ULONG_PTR itemData,
                      const RECT& rc, bool bSelected)
{
    DRAWITEMSTRUCT dis;
    dis.CtlType = ODT_MENU;
    dis.itemID = id;
    dis.itemAction = ODA_DRAWENTIRE;
    dis.itemState = (bSelected ? ODS_SELECTED : 0u) | ((flags & MF_GRAYED) ? ODS_GRAYED : 0u)
        | ((flags & MF_DISABLED) ? ODS_DISABLED : 0u) | ((flags & MF_CHECKED) ? ODS_CHECKED : 0u);
    dis.hwndItem = reinterpret_cast<HWND>(hMenu);
    dis.hDC = hdc;
    dis.rcItem = rc;
    dis.itemData = itemData;
    // The owner may select fonts, colours or a clip region into the DC, so its state is saved
    // around the call. SendMessage returns only once the owner has handled the message, which lets
    // dis live on the stack.
    const int nSaved = SaveDC(hdc);
    SendMessage(hwndOwner, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&dis));
    RestoreDC(hdc, nSaved);
}

}  // namespace platform::wm
