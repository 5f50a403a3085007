// CBitmapButton: an owner-drawn button shown as one of up to four bitmaps of
// the resources: normal, selected (pushed), focused and disabled. Only the
// normal one is required; a missing one falls back to the normal picture.
#pragma once

#include "platform/mfc/Button.h"
#include "platform/mfc/GdiObject.h"

class CBitmapButton : public CButton {
    DECLARE_DYNAMIC(CBitmapButton)
public:
    CBitmapButton() = default;

    // Loads the pictures (null names, or ids 0, leave a state without one);
    // the ones held before are freed. FALSE when the normal picture is
    // missing (nothing is loaded then) or another one named is.
    BOOL LoadBitmaps(LPCTSTR lpszBitmapResource, LPCTSTR lpszBitmapResourceSel = nullptr,
                     LPCTSTR lpszBitmapResourceFocus = nullptr, LPCTSTR lpszBitmapResourceDisabled = nullptr);
    BOOL LoadBitmaps(UINT nIDBitmapResource, UINT nIDBitmapResourceSel = 0, UINT nIDBitmapResourceFocus = 0,
                     UINT nIDBitmapResourceDisabled = 0);
    // Subclasses the parent's control nID and loads the pictures named after
    // its text with the suffixes "U" (normal), "D" (pushed), "F" (focused)
    // and "X" (disabled), then sizes the button to them. Only the normal one
    // is required. Unlike Windows, resources are named by number only,
    // so names built from a text find nothing and AutoLoad fails after the
    // subclassing: programs load their pictures by id with LoadBitmaps.
    BOOL AutoLoad(UINT nID, CWnd* pParent);
    // Resizes the button to its normal picture.
    void SizeToContent();

    // The pushed picture while pushed, else the focused one while focused,
    // else the disabled one while disabled, else the normal one.
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

    CBitmap m_bitmap;
    CBitmap m_bitmapSel;
    CBitmap m_bitmapFocus;
    CBitmap m_bitmapDisabled;
};
