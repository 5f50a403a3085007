// CStatic: the class library's wrapper of a "Static" control. Its members
// send the control's messages; pictures set through it stay the caller's.
#pragma once

#include "platform/mfc/Wnd.h"
#include "platform/user/Icon.h"

class CStatic : public CWnd {
    DECLARE_DYNAMIC(CStatic)
public:
    CStatic() = default;

    BOOL Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID = 0xffff);

    // Each returns the picture shown before (null when none or when the
    // control's type takes another kind).
    HICON SetIcon(HICON hIcon);
    HICON GetIcon() const;
    HBITMAP SetBitmap(HBITMAP hBitmap);
    HBITMAP GetBitmap() const;
    HENHMETAFILE SetEnhMetaFile(HENHMETAFILE hMetaFile);
    HENHMETAFILE GetEnhMetaFile() const;
};
