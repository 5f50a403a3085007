// CToolBar: creation, the image strip and the button table.
#include "platform/mfc/ToolBar.h"

#include "platform/mfc/ToolBarCtrl.h"

IMPLEMENT_DYNAMIC(CToolBar, CControlBar)

BEGIN_MESSAGE_MAP(CToolBar, CControlBar)
ON_WM_NCPAINT()
ON_MESSAGE(WM_NCCALCSIZE, OnNcCalcSize)
ON_WM_ERASEBKGND()
ON_WM_PAINT()
ON_WM_NCHITTEST()
ON_WM_WINDOWPOSCHANGING()
ON_MESSAGE(WM_SETTEXT, OnSetText)
END_MESSAGE_MAP()

CToolBar::CToolBar() : m_sizeButton(23, 22), m_sizeImage(16, 15), m_pToolBarCtrl(new CToolBarCtrl(this)) {}

CToolBar::~CToolBar()
{
    delete m_pToolBarCtrl;
}

BOOL CToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    return CreateEx(pParentWnd, 0, dwStyle, CRect(0, 0, 0, 0), nID);
}

BOOL CToolBar::CreateEx(CWnd*, DWORD, DWORD, CRect, UINT)
{
    return FALSE;
}

void CToolBar::SetSizes(SIZE sizeButton, SIZE sizeImage)
{
    m_sizeButton = sizeButton;
    m_sizeImage = sizeImage;
}

BOOL CToolBar::LoadBitmap(LPCTSTR)
{
    return FALSE;
}

BOOL CToolBar::LoadBitmap(UINT nIDResource)
{
    return LoadBitmap(MAKEINTRESOURCE(nIDResource));
}

BOOL CToolBar::SetBitmap(HBITMAP)
{
    return FALSE;
}

BOOL CToolBar::SetButtons(const UINT*, int)
{
    return FALSE;
}

int CToolBar::CommandToIndex(UINT) const
{
    return -1;
}

UINT CToolBar::GetItemID(int) const
{
    return 0;
}

void CToolBar::GetItemRect(int, LPRECT lpRect) const
{
    ::SetRectEmpty(lpRect);
}

UINT CToolBar::GetButtonStyle(int) const
{
    return 0;
}

void CToolBar::SetButtonStyle(int, UINT) {}

void CToolBar::GetButtonInfo(int, UINT& nID, UINT& nStyle, int& iImage) const
{
    nID = 0;
    nStyle = 0;
    iImage = 0;
}

void CToolBar::SetButtonInfo(int, UINT, UINT, int) {}

CToolBarCtrl& CToolBar::GetToolBarCtrl() const
{
    return *m_pToolBarCtrl;
}

int CToolBar::GetCount() const
{
    return 0;
}
