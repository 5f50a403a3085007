// The program's last picture folder.
#include "view/PictureFolder.h"

CString& LastPictureFolder()
{
    static CString strFolder;
    return strFolder;
}
