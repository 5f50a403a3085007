// The Print and Print Setup dialogs and the print-to-file name.
#include "platform/user/PrintDialog.h"

BOOL PrintDlg(LPPRINTDLG /*pPrintDlg*/)
{
    return FALSE;
}

BOOL platform::GetPrintToFileName(HWND /*hwndOwner*/, std::string* /*pstrFile*/)
{
    return FALSE;
}
