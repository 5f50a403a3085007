// GetVersionEx.
#include "platform/base/Version.h"

BOOL GetVersionEx(LPOSVERSIONINFO /*lpVersionInformation*/)
{
    return FALSE;
}
