// CException::ReportError: the class library's error box for an exception.
// It lives with the message boxes, which the exceptions of platform/base do
// not know.
#include "platform/base/Exceptions.h"
#include "platform/user/MessageBox.h"
#include "resources/PlatformIds.h"

int CException::ReportError(UINT nType, UINT nMessageID) const
{
    CString text = GetErrorMessage();
    if (text.IsEmpty())
        text.LoadString(nMessageID != 0 ? nMessageID : UINT(AFX_IDP_INTERNAL_FAILURE));
    return AfxMessageBox(text, nType);
}
