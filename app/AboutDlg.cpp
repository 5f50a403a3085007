// The About box: its picture and its four web links.
#include "app/AboutDlg.h"

#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/Cursor.h"
#include "platform/user/Window.h"
#include "resources/KestravIds.h"
#include "resources/ViewIds.h"

namespace {

// The links' rectangles from the centre of the client area (left, top,
// right, bottom): the maker's site, the maker's mail, the product's site
// and the maker's site again, over the texts of the picture.
struct LinkPlace {
    double left, top, right, bottom;
};
constexpr std::array<LinkPlace, 4> kLinkPlaces = {{
    {35, -177, 190, -162},
    {195, -200, 235, -160},
    {60, 145, 235, 156},
    {60, 157, 235, 168},
}};

void ShowStatus(UINT nID, const CString* pText)
{
    auto* pFrame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    if (pFrame == nullptr || pFrame->GetSafeHwnd() == nullptr)
        return;
    if (pText != nullptr)
        pFrame->SetMessageText(*pText);
    else
        pFrame->SetMessageText(nID);
}

}  // namespace

const std::array<UINT, 4> CAboutDlg::kAddressIds = {IDS_ABOUT_MAKER_SITE, IDS_ABOUT_MAKER_MAIL,
                                                    IDS_ABOUT_PRODUCT_SITE, IDS_ABOUT_MAKER_SITE};

BEGIN_MESSAGE_MAP(CAboutDlg, CDialog)
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

CAboutDlg::CAboutDlg(CWnd* pParent)
    : CDialog(IDD_ABOUTBOX, pParent)
{
}

BOOL CAboutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The box takes its picture's size, so the links lie over the texts the
    // picture shows whatever the dialog font makes of the template.
    if (CWnd* pPicture = GetDlgItem(IDC_ABOUT_PICTURE)) {
        CRect rcPicture, rcClient, rcWindow;
        pPicture->GetWindowRect(&rcPicture);
        GetClientRect(&rcClient);
        GetWindowRect(&rcWindow);
        if (rcPicture.Width() > 0 && rcPicture.Height() > 0) {
            pPicture->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            SetWindowPos(nullptr, 0, 0, rcWindow.Width() - rcClient.Width() + rcPicture.Width(),
                         rcWindow.Height() - rcClient.Height() + rcPicture.Height(),
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            if (CWnd* pOK = GetDlgItem(IDOK)) {
                CRect rcOK;
                pOK->GetWindowRect(&rcOK);
                pOK->SetWindowPos(nullptr, 10, rcPicture.Height() - rcOK.Height() - 10, 0, 0,
                                  SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            }
        }
    }
    CRect rc;
    GetClientRect(&rc);
    const double cx = rc.Width() / 2.0, cy = rc.Height() / 2.0;
    for (size_t i = 0; i < m_links.size(); ++i) {
        const LinkPlace& place = kLinkPlaces[i];
        m_links[i].Create(static_cast<int>(cx + place.left), static_cast<int>(cy + place.top),
                          static_cast<int>(cx + place.right), static_cast<int>(cy + place.bottom), this);
    }
    return TRUE;
}

void CAboutDlg::OnMouseMove(UINT nFlags, CPoint point)
{
    int nOver = -1;
    for (size_t i = 0; i < m_links.size() && nOver < 0; ++i) {
        if (m_links[i].HitTest(point.x, point.y))
            nOver = static_cast<int>(i);
    }
    const HCURSOR hCursor = ::LoadCursor(nullptr, nOver >= 0 ? IDC_HAND : IDC_ARROW);
    // The class cursor too, or the next WM_SETCURSOR would put it back.
    ::SetClassLongPtr(m_hWnd, GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(hCursor));
    ::SetCursor(hCursor);
    if (nOver >= 0) {
        CString strAddress;
        strAddress.LoadString(kAddressIds[static_cast<size_t>(nOver)]);
        ShowStatus(0, &strAddress);
    } else {
        ShowStatus(IDS_READY, nullptr);
    }
    CDialog::OnMouseMove(nFlags, point);
}

void CAboutDlg::OnLButtonDown(UINT nFlags, CPoint point)
{
    for (size_t i = 0; i < m_links.size(); ++i)
        m_links[i].HandleClick(nFlags, point.x, point.y, kAddressIds[i]);
    CDialog::OnLButtonDown(nFlags, point);
}
