// CImageDropDownWnd: window class, showing, hot cell and painting.
#include "dialogs/ImageDropDownWnd.h"

BEGIN_MESSAGE_MAP(CImageDropDownWnd, CWnd)
ON_WM_PAINT()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

CImageDropDownWnd::CImageDropDownWnd() = default;
CImageDropDownWnd::~CImageDropDownWnd() = default;

BOOL CImageDropDownWnd::Create(CWnd*)
{
    return FALSE;
}

void CImageDropDownWnd::SetImageList(HIMAGELIST hImageList)
{
    m_hImageList = hImageList;
}

void CImageDropDownWnd::Show(int, int, int, int) {}
void CImageDropDownWnd::TrackPoint(CPoint) {}
void CImageDropDownWnd::Hide() {}
void CImageDropDownWnd::OnPaint()
{
    Default();
}
void CImageDropDownWnd::OnMouseMove(UINT, CPoint) {}
void CImageDropDownWnd::OnLButtonUp(UINT, CPoint) {}
