// String resources (stub until krc lands).
#include "platform/base/Resource.h"

BOOL AfxLoadString(UINT, CString&)
{
    return FALSE;
}
