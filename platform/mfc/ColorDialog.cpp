// The colour dialog's wrapper: the record prepared as the class library
// does, the owner found as for any modal dialog of the library.
#include "platform/mfc/ColorDialog.h"

#include <array>

#include "platform/user/MessageBox.h"

namespace {

std::array<COLORREF, 16>& SavedCustomColors()
{
    static std::array<COLORREF, 16> s_colors = [] {
        std::array<COLORREF, 16> colors{};
        colors.fill(RGB(255, 255, 255));
        return colors;
    }();
    return s_colors;
}

}  // namespace

IMPLEMENT_DYNAMIC(CColorDialog, CDialog)

CColorDialog::CColorDialog(COLORREF clrInit, DWORD dwFlags, CWnd* pParentWnd)
    : CDialog(0u, pParentWnd)
{
    m_cc.Flags = dwFlags;
    m_cc.lpCustColors = GetSavedCustomColors();
    if (clrInit != 0)
        SetCurrentColor(clrInit);
}

void CColorDialog::SetCurrentColor(COLORREF color)
{
    m_cc.rgbResult = color;
    m_cc.Flags |= CC_RGBINIT;
}

COLORREF* CColorDialog::GetSavedCustomColors()
{
    return SavedCustomColors().data();
}

INT_PTR CColorDialog::DoModal()
{
    m_cc.hwndOwner = FindModalOwner();
    return ChooseColor(&m_cc) ? IDOK : IDCANCEL;
}
