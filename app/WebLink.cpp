// The About box's web links.
#include "app/WebLink.h"

BEGIN_MESSAGE_MAP(CWebLink, CStatic)
ON_WM_PAINT()
END_MESSAGE_MAP()

BOOL CWebLink::Create(int /*nLeft*/, int /*nTop*/, int /*nRight*/, int /*nBottom*/, CWnd* pParent)
{
    m_pParent = pParent;
    return TRUE;
}

void CWebLink::HandleClick(UINT /*nFlags*/, int /*x*/, int /*y*/, UINT /*nAddressID*/)
{
}

void CWebLink::OnPaint()
{
    CStatic::OnPaint();
}

BOOL OpenWebAddress(CWnd* /*pWnd*/, const CString& /*strAddress*/)
{
    return FALSE;
}
